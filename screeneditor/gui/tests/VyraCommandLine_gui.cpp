// Vyra started with a project on its command line under a window manager,
// as a desktop starts it: once the project is open the main window fits the
// whole form and stands in the middle of the screen, whenever the open comes
// while the toolkit and the window manager are still settling the window.

#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "testsupport/wx/WindowManager.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace vyra::gui::guitest {
namespace {

// Runs an action once, inside the first emission of a GTK signal of a window
// after which a condition holds, after the toolkit's own handlers of that
// emission: an event the test holds back then comes at that very moment.
class AtSignal {
public:
    AtSignal(wxWindow& window, const char* signal, std::function<bool()> when, std::function<void()> action)
        : when_(std::move(when)), action_(std::move(action)), widget_(window.GetHandle())
    {
        if (widget_ != nullptr)
            handler_ = g_signal_connect_after(widget_, signal, G_CALLBACK(&AtSignal::OnSignal), this);
    }
    ~AtSignal()
    {
        if (handler_ != 0)
            g_signal_handler_disconnect(widget_, handler_);
    }
    AtSignal(const AtSignal&) = delete;
    AtSignal& operator=(const AtSignal&) = delete;

    bool Connected() const { return handler_ != 0; }
    bool Fired() const { return fired_; }

private:
    static gboolean OnSignal(GtkWidget*, GdkEvent*, gpointer self)
    {
        auto& hook = *static_cast<AtSignal*>(self);
        if (!hook.fired_ && hook.when_()) {
            hook.fired_ = true;
            hook.action_();
        }
        return FALSE; // the emission goes on
    }

    std::function<bool()> when_;
    std::function<void()> action_;
    GtkWidget* widget_ = nullptr;
    gulong handler_ = 0;
    bool fired_ = false;
};

// The form of a VC-192 project (a canvas of 432 x 144 pixels), which the
// main window's client area holds.
const wxSize kVc192Form(822, 424);

std::string SizeText(const wxSize& size)
{
    return std::to_string(size.x) + " x " + std::to_string(size.y);
}

class VyraCommandLine : public VyraGuiTest {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
        MakeProgramFolder();
        project_ = Dir() + "line.vyra";
        WriteProject(Dir(), project_, "VC-192");
        StartVyra({project_});
    }
    static void TearDownTestSuite()
    {
        VyraGuiTest::TearDownTestSuite();
        testsupport::WindowManager::EndForSuite();
    }

    // The main window holds the whole form: the view, and so the element
    // list at its right edge, are not cut.
    static void ExpectFormFits(const char* when)
    {
        SCOPED_TRACE(when);
        CVyraView& view = Frame()->View();
        EXPECT_EQ(SizeText(view.FormSize()), SizeText(kVc192Form));
        EXPECT_EQ(Frame()->GetClientSize().x, kVc192Form.x);
        EXPECT_EQ(SizeText(view.GetSize()), SizeText(kVc192Form));
        EXPECT_LE(view.ElementList()->GetRect().GetRight(), Frame()->GetClientSize().x);
        // The window with the window manager's frame stands in the middle
        // of the screen.
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(Frame()->GetHandle()), &frame);
        const wxSize screen = wxGetDisplaySize();
        EXPECT_LE(std::abs((screen.x - frame.width) / 2 - frame.x), 1) << frame.x << " of " << frame.width;
        EXPECT_LE(std::abs((screen.y - frame.height) / 2 - frame.y), 1) << frame.y << " of " << frame.height;
    }
    static inline std::string project_;
};

TEST_F(VyraCommandLine, OpenWhileTheWindowManagerFramesTheWindowFitsTheForm)
{
    ASSERT_NE(app_, nullptr);
    // The open the start queued waits until the window manager's frame has
    // just reached the toolkit (the window's outer size has grown by it) and
    // the window is not laid out again yet: then it runs.
    const wxSize unframed = Frame()->GetSize();
    wxTheApp->SuspendProcessingOfPendingEvents();
    AtSignal framed(
        *Frame(), "property-notify-event", [unframed] { return Frame()->GetSize() != unframed; },
        [] {
            wxTheApp->ResumeProcessingOfPendingEvents();
            wxTheApp->ProcessPendingEvents();
        });
    ASSERT_TRUE(framed.Connected());
    const bool opened = PumpUntil([] { return Editor().Ready(); });
    wxTheApp->ResumeProcessingOfPendingEvents();
    ASSERT_TRUE(framed.Fired()) << "the window manager never framed the window";
    ASSERT_TRUE(opened);
    ASSERT_EQ(Doc().ProjectPath(), project_);
    ASSERT_EQ(Store().Display().name, "VC-192");

    // A picture is taken once the window has been laid out and painted.
    EXPECT_FALSE(Screenshot(*Frame(), "vyra-command-line-start").empty());
    ExpectFormFits("once painted");
    // Nothing shrinks it later either.
    Pump(500ms);
    EXPECT_FALSE(Screenshot(*Frame(), "vyra-command-line-start-later").empty());
    ExpectFormFits("a while later");
}

} // namespace
} // namespace vyra::gui::guitest
