// The programs' message boxes as a user meets them under a window manager:
// each kind of box shows the picture of its kind beside its text; Return
// typed on the keyboard answers it.

#include "platform/wx/WxMessageBox.h"
#include "testsupport/wx/GtkWidgets.h"
#include "testsupport/wx/Poll.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/msgdlg.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

struct BoxKind {
    const char* name;
    long style;
    const char* icon; // the picture's name in the desktop's icon theme
};

// A failing case names its kind, not the bytes of its record.
void PrintTo(const BoxKind& kind, std::ostream* out)
{
    *out << kind.name;
}

const BoxKind kKinds[] = {
    {"information", wxOK | wxICON_INFORMATION, "dialog-information"},
    {"question", wxYES_NO | wxICON_QUESTION, "dialog-question"},
    {"question_with_cancel", wxYES_NO | wxCANCEL | wxICON_QUESTION, "dialog-question"},
    {"warning", wxOK | wxICON_WARNING, "dialog-warning"},
    {"error", wxOK | wxICON_ERROR, "dialog-error"},
};

// The message box on the screen that has the keyboard, if one does.
GtkWidget* ShownBox()
{
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w != nullptr; w = w->next) {
        auto* widget = GTK_WIDGET(w->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && testsupport::GtkIsMapped(widget) &&
            gtk_window_has_toplevel_focus(GTK_WINDOW(widget)))
            found = widget;
    }
    g_list_free(windows);
    return found;
}

void CollectImages(GtkWidget* widget, std::vector<GtkWidget*>& images)
{
    if (GTK_IS_IMAGE(widget)) {
        images.push_back(widget);
        return;
    }
    if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                CollectImages(child, *static_cast<std::vector<GtkWidget*>*>(data));
            },
            &images);
    }
}

// What the display shows of the box's window in the area (window
// coordinates), read from the display at the moment of the call.
wxImage PictureOf(GtkWidget* box, const GdkRectangle& area)
{
    GdkWindow* window = gtk_widget_get_window(box);
    if (window == nullptr || area.width <= 0 || area.height <= 0)
        return wxImage();
    GdkPixbuf* pixels = gdk_pixbuf_get_from_window(window, area.x, area.y, area.width, area.height);
    if (pixels == nullptr)
        return wxImage();
    wxImage image(gdk_pixbuf_get_width(pixels), gdk_pixbuf_get_height(pixels));
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    const int channels = gdk_pixbuf_get_n_channels(pixels);
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const guchar* p = data + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    }
    g_object_unref(pixels);
    return image;
}

class WxMessageBoxGui : public ::testing::TestWithParam<BoxKind> {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        frame_ = new wxFrame(nullptr, wxID_ANY, "owner", wxDefaultPosition, wxSize(400, 300));
        frame_->Show();
        ASSERT_TRUE(testsupport::WxTestApp::PumpUntil([this] { return frame_->IsActive(); }));
    }
    void TearDown() override { frame_->Destroy(); }

    testsupport::XKeyboard keyboard_;
    wxFrame* frame_ = nullptr;
};

TEST_P(WxMessageBoxGui, TheBoxShowsThePictureOfItsKind)
{
    const BoxKind& kind = GetParam();
    std::vector<std::string> shownIcons;
    bool pictureDrawn = false;
    bool pressed = false;
    std::chrono::steady_clock::time_point seenAt;
    // While the box runs its own loop: once it has the keyboard and the
    // display has drawn it (or the wait limit ran out), what it shows is
    // read and a picture saved, then Return is typed.
    testsupport::Poll look([&] {
        GtkWidget* box = ShownBox();
        if (box == nullptr)
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (seenAt == std::chrono::steady_clock::time_point())
            seenAt = now;
        std::vector<GtkWidget*> images;
        CollectImages(box, images);
        std::vector<std::string> icons;
        bool drawn = false;
        for (GtkWidget* image : images) {
            if (!testsupport::GtkIsMapped(image))
                continue;
            gchar* name = nullptr;
            g_object_get(image, "icon-name", &name, nullptr);
            icons.emplace_back(name != nullptr ? name : "");
            g_free(name);
            GtkAllocation at{};
            gtk_widget_get_allocation(image, &at);
            drawn = at.width >= 32 && at.height >= 32 && !testsupport::WxTestApp::IsBlank(PictureOf(box, at));
        }
        const bool waited = now - seenAt > testsupport::WxTestApp::Limit(2000ms);
        if (!drawn && !waited)
            return false;
        shownIcons = icons;
        pictureDrawn = drawn;
        const GdkRectangle whole{0, 0, gtk_widget_get_allocated_width(box),
                                 gtk_widget_get_allocated_height(box)};
        testsupport::WxTestApp::SaveImage(PictureOf(box, whole), std::string("MessageBox-") + kind.name);
        keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        pressed = true;
        return true;
    });
    ShowMessageBox(frame_, "\xd4\xaa\xbc\xfe\xca\xe4\xc8\xeb\xd3\xd0\xce\xf3\xa1\xa3", "Ladix",
                   kind.style); // 元件输入有误。
    ASSERT_TRUE(pressed) << "the box never had the keyboard";
    EXPECT_EQ(shownIcons, std::vector<std::string>{kind.icon});
    EXPECT_TRUE(pictureDrawn) << "no picture on the screen beside the text";
}

std::string KindName(const ::testing::TestParamInfo<BoxKind>& kind)
{
    return kind.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, WxMessageBoxGui, ::testing::ValuesIn(kKinds), KindName);

} // namespace
} // namespace platform
