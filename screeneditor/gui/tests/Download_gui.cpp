// Compile and download from Vyra's window: a project saved by the document's
// own writer is opened in the main frame, and "编译下载" is pressed in the
// download dialog with COM1 led to a pseudo-terminal on which the panel
// emulator answers.

#include "screeneditor/RecordListFile.h"
#include "screeneditor/gui/CSortListCtrl.h"
#include "screeneditor/gui/DownloadDlg.h"
#include "screeneditor/gui/SysLibSetDlg.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "platform/GbkText.h"
#include "platform/ProfileFile.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/SlmBuilder.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/XKeyboard.h"

#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

namespace vyra::gui::guitest {
namespace {

std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string WithoutCr(std::string text)
{
    std::erase(text, '\r');
    return text;
}

// A static text record: font 0, characters of 8 x 16 dots.
std::string Static(int x, int y, const std::string& gbk)
{
    char head[32];
    std::snprintf(head, sizeof head, "000%04x%04x0000810%02x", x, y, static_cast<unsigned>(gbk.size()));
    return head + gbk;
}

// The captions and styles of the message boxes shown, in order; the
// scripted dialogs answer them.
class BoxRecorder : public wxModalDialogHook {
public:
    struct Box {
        std::string caption;
        std::string text;
        long style = 0;
    };
    std::vector<Box> boxes;

    std::vector<Box> WithCaption(const std::string& caption) const
    {
        std::vector<Box> found;
        for (const Box& box : boxes) {
            if (box.caption == caption)
                found.push_back(box);
        }
        return found;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            boxes.push_back({platform::WxToGbk(box->GetCaption()), platform::WxToGbk(box->GetMessage()),
                             box->GetMessageDialogStyle()});
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// Every record logged to the toolkit's log while it is the active target.
class RecordingLog : public wxLog {
public:
    std::vector<std::string> records;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        records.push_back(platform::WxToGbk(message));
    }
};

// Keeps the first text the download dialog's log box shows that holds
// `mark`. The box is read before each event the program handles, so a text
// shown for a single tick of a timer is seen however soon the next tick
// comes.
class FirstShownLog : public wxEventFilter {
public:
    FirstShownLog(CDownloadDlg& dialog, std::string mark) : dialog_(dialog), mark_(std::move(mark))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~FirstShownLog() override { wxEvtHandler::RemoveFilter(this); }
    FirstShownLog(const FirstShownLog&) = delete;
    FirstShownLog& operator=(const FirstShownLog&) = delete;

    std::string text;

protected:
    int FilterEvent(wxEvent&) override
    {
        if (text.empty()) {
            const std::string shown = dialog_.ShownLog();
            if (shown.find(mark_) != std::string::npos)
                text = shown;
        }
        return Event_Skip;
    }

private:
    CDownloadDlg& dialog_;
    std::string mark_;
};

// The port's report boxes as a user meets them: the windows with their
// caption that stand on the screen. Each one is closed as a user does, by
// a press of Return once it has the keyboard, when the line has failed
// twice more while it stood (or once the download is over).
class ReportBoxes : public wxModalDialogHook {
public:
    ReportBoxes(CDownloadSession& session, wxWindow& dialog) : session_(session), dialog_(dialog)
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.Start(20);
    }
    ~ReportBoxes() override
    {
        timer_.Stop();
        Unregister();
        for (GtkWindow* window : opened_)
            g_object_weak_unref(G_OBJECT(window), &ReportBoxes::Gone, this);
    }
    ReportBoxes(const ReportBoxes&) = delete;
    ReportBoxes& operator=(const ReportBoxes&) = delete;

    int OnScreen() const { return static_cast<int>(Standing().size()); }
    bool KeyboardReady() const { return keyboard_.Ready(); }

    int mostAtOnce = 0;
    std::vector<std::string> shown; // the texts, in order
    std::string screenshot;         // of the first box

protected:
    int Enter(wxDialog* dialog) override
    {
        if (const std::optional<std::string> text = ReportOf(dialog))
            shown.push_back(*text);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    static std::optional<std::string> ReportOf(wxDialog* dialog)
    {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        if (box == nullptr || platform::WxToGbk(box->GetCaption()) != CDownloadDlg::kReportCaption)
            return std::nullopt;
        return platform::WxToGbk(box->GetMessage());
    }

    // The report boxes mapped on the display, the one opened last at the end.
    std::vector<GtkWindow*> Standing() const
    {
        std::vector<GtkWindow*> standing;
        for (GtkWindow* window : opened_) {
            if (gtk_widget_get_mapped(GTK_WIDGET(window)) != FALSE)
                standing.push_back(window);
        }
        return standing;
    }

    void FindNewBoxes()
    {
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w != nullptr; w = w->next) {
            auto* window = GTK_WINDOW(w->data);
            const char* title = gtk_window_get_title(window);
            if (title != nullptr && CDownloadDlg::kReportCaption == std::string(title) &&
                gtk_widget_get_mapped(GTK_WIDGET(window)) != FALSE &&
                std::find(opened_.begin(), opened_.end(), window) == opened_.end()) {
                opened_.push_back(window);
                g_object_weak_ref(G_OBJECT(window), &ReportBoxes::Gone, this);
            }
        }
        g_list_free(windows);
    }

    // A closed box is destroyed: it is forgotten before its address can
    // come back as another box's.
    static void Gone(gpointer self, GObject* window)
    {
        auto& boxes = *static_cast<ReportBoxes*>(self);
        std::erase(boxes.opened_, reinterpret_cast<GtkWindow*>(window));
        boxes.pressed_.erase(reinterpret_cast<GtkWindow*>(window));
        if (boxes.front_ == reinterpret_cast<GtkWindow*>(window))
            boxes.front_ = nullptr;
    }

    static wxRect ScreenRect(GtkWindow* window)
    {
        GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(window));
        int x = 0;
        int y = 0;
        gdk_window_get_origin(shown, &x, &y);
        return {x, y, gdk_window_get_width(shown), gdk_window_get_height(shown)};
    }

    void Look()
    {
        FindNewBoxes();
        const std::vector<GtkWindow*> standing = Standing();
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(standing.size()));
        if (standing.empty())
            return;
        GtkWindow* top = standing.back();
        if (top != front_) {
            front_ = top;
            reportsWhenSeen_ = session_.Reports().size();
            presented_ = false;
        }
        const bool read =
            session_.Reports().size() >= reportsWhenSeen_ + 2 || !session_.DownloadTimerRunning();
        if (!read)
            return;
        if (!presented_) {
            if (screenshot.empty()) {
                const wxRect area = dialog_.GetScreenRect().Union(ScreenRect(top));
                screenshot = testsupport::WxTestApp::SaveImage(testsupport::WxTestApp::GrabScreen(area),
                                                               "vyra-download-port-report");
            }
            // No window manager runs on the test's display to give the box
            // the keyboard as it comes up: the box is raised and takes it as
            // it would from one.
            gtk_window_present(top);
            presented_ = true;
            return;
        }
        // A key that went nowhere (the box not yet drawn) is pressed again.
        const auto now = std::chrono::steady_clock::now();
        const auto pressed = pressed_.find(top);
        if (gtk_window_is_active(top) != FALSE && (pressed == pressed_.end() || now - pressed->second > 1s)) {
            pressed_[top] = now;
            keyboard_.TapKey(testsupport::XKeyboard::kReturn);
        }
    }

    CDownloadSession& session_;
    wxWindow& dialog_;
    wxTimer timer_;
    // Its keys wait for nothing, unlike wxUIActionSimulator's, which run
    // the loop and with it the next box inside this handler.
    testsupport::XKeyboard keyboard_;
    std::vector<GtkWindow*> opened_;
    GtkWindow* front_ = nullptr;
    std::size_t reportsWhenSeen_ = 0;
    bool presented_ = false;
    std::map<GtkWindow*, std::chrono::steady_clock::time_point> pressed_;
};

class Download : public VyraGuiTest {
protected:
    void SetUp() override
    {
        pty_ = std::make_unique<testsupport::PtyHarness>();
        pty_->MapAsCom(1);
        ASSERT_TRUE(panel_.Start(*pty_));
        // Registered after the scripted dialogs, so it sees each box before
        // they answer it.
        recorder_.Register();
        hook_->answers.clear();
    }
    void TearDown() override
    {
        recorder_.Unregister();
        hook_->whileShown = nullptr;
        panel_.Stop();
        pty_.reset();
    }

    // Two internal libraries in the program folder, 标准字库 and 面板字库,
    // each with a character of its own.
    static void WriteTwoLibraries()
    {
        folder_->Write("Vyra.slm", testing::SlmBuilder()
                                       .Count(2)
                                       .Library(1, Gbk("标准字库"), 1)
                                       .Group(1, 8, 16, {{0, "A"}})
                                       .Library(2, Gbk("面板字库"), 1)
                                       .Group(3, 8, 16, {{0, "H"}})
                                       .bytes);
    }

    // A project on the program folder's first display and device models,
    // written by the document's own project writer.
    static std::string SaveProject(const std::string& name, const std::vector<std::string>& texts)
    {
        std::vector<std::string> displays;
        std::vector<std::string> devices;
        EXPECT_EQ(RecordListFile::Read(Dir() + "screen.lib", displays), RecordListFile::Result::kOk);
        EXPECT_EQ(RecordListFile::Read(Dir() + "device.lib", devices), RecordListFile::Result::kOk);
        RecordingView view;
        CVyraDoc doc{Dir(), &view};
        doc.DecodeDisplayRecord(displays.at(0));
        doc.DecodeDeviceRecord(devices.at(0));
        doc.FindFirstVariables();
        doc.Store().SetDeviceName(DeviceRecord::NameOf(devices.at(0)));
        char header[16];
        std::snprintf(header, sizeof header, "010201%02x", static_cast<unsigned>(texts.size()));
        doc.Store().Text(0, 0) = header;
        for (std::size_t i = 0; i < texts.size(); ++i)
            doc.Store().Text(0, static_cast<int>(i) + 1) = texts[i];
        EXPECT_TRUE(doc.WriteProjectTo(Dir() + name + ".vyra"));
        return doc.ProjectPath();
    }

    static void Open(const std::string& path)
    {
        paths_.push_back(path);
        hook_->answers.push_back(wxID_NO); // the open project is not saved
        Command(cmd::kOpenProject);
        hook_->answers.clear();
        ASSERT_EQ(Doc().ProjectPath(), path);
    }

    // Runs the download dialog from its command; `work` runs inside the
    // dialog's own loop, `library` inside the internal library dialog's.
    void RunDialog(const std::function<void(CDownloadDlg&)>& work,
                   const std::function<void(CSysLibSetDlg&)>& library = {})
    {
        bool ran = false;
        hook_->whileShown = [&](wxDialog& dialog) {
            if (auto* download = dynamic_cast<CDownloadDlg*>(&dialog)) {
                work(*download);
                ran = true;
                if (dialog.IsModal())
                    Press(dialog, wxID_CANCEL);
            } else if (auto* choice = dynamic_cast<CSysLibSetDlg*>(&dialog)) {
                ASSERT_TRUE(library);
                library(*choice);
            } else {
                ADD_FAILURE() << "unexpected dialog";
                dialog.EndModal(wxID_CANCEL);
            }
        };
        Command(cmd::kDownload);
        hook_->whileShown = nullptr;
        EXPECT_TRUE(ran) << "the download dialog did not open";
    }

    // Presses "编译下载" and waits until the compile and the download are
    // over.
    static void CompileAndDownload(CDownloadDlg& dialog)
    {
        Press(dialog, CDownloadDlg::kCompileButton);
        CDownloadSession& session = dialog.Session();
        EXPECT_TRUE(session.CompileTimerRunning());
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
        ASSERT_TRUE(PumpUntil(
            [&] { return !session.CompileTimerRunning() && !session.DownloadTimerRunning(); }, 60000ms))
            << session.Log();
        Pump(30ms);
    }

    std::vector<std::uint8_t> Sent(CDownloadSession& session) const
    {
        const auto& image = session.Compiler().Image();
        const auto bytes = static_cast<std::ptrdiff_t>(session.Compiler().PageCount() + 1) * 128;
        return {image.begin(), image.begin() + bytes};
    }

    std::unique_ptr<testsupport::PtyHarness> pty_;
    testsupport::PanelEmulator panel_;
    BoxRecorder recorder_;
};

const std::string kBurnt = Gbk("\r\n画面数据固化成功!");

TEST_F(Download, CompiledProjectEndsUpInThePanelsFlash)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello"), Static(0, 0x14, Gbk("中文"))}));
    ASSERT_TRUE(Enabled(cmd::kDownload));
    RecordingLog log;
    wxLog* const before = wxLog::SetActiveTarget(&log);
    RunDialog([this, &log](CDownloadDlg& dialog) {
        recorder_.boxes.clear(); // those of opening the project
        CDownloadSession& session = dialog.Session();
        EXPECT_EQ(dialog.PortBox()->GetCount(), 9u);
        EXPECT_EQ(dialog.PortBox()->GetStringSelection(), "COM1");
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kStartButton)->IsShown());
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kStartButton)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kFillBox)->IsShown());
        EXPECT_EQ(dialog.GetClientSize(), wxSize(318, 210));

        // The compile's report shows in the box before the download replaces it.
        FirstShownLog report(dialog, Gbk("没有检查出错误。"));
        Press(dialog, CDownloadDlg::kCompileButton);
        ASSERT_TRUE(PumpUntil([&] { return session.DownloadTimerRunning(); }));
        const std::string compileLog = report.text;
        EXPECT_EQ(compileLog.rfind(Gbk("开始编译工程...\n"), 0), 0u) << compileLog;
        EXPECT_NE(compileLog.find(Gbk("正在生成download.dx...")), std::string::npos) << compileLog;
        EXPECT_FALSE(dialog.PortBox()->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
        ASSERT_TRUE(PumpUntil([&] { return !session.DownloadTimerRunning(); }, 60000ms)) << session.Log();
        Pump(30ms);

        EXPECT_TRUE(EndsWith(session.Log(), kBurnt)) << session.Log();
        EXPECT_EQ(dialog.ShownLog(), WithoutCr(session.Log()));
        EXPECT_EQ(dialog.LogBox()->GetInsertionPoint(), dialog.LogBox()->GetLastPosition())
            << "the log is shown at its end";
        EXPECT_EQ(dialog.ProgressBar()->GetValue(), 1000);
        EXPECT_TRUE(dialog.PortBox()->IsEnabled());
        EXPECT_TRUE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
        ASSERT_TRUE(panel_.WaitForBurns(1, 2s));
        EXPECT_EQ(panel_.Flash(Sent(session).size()), Sent(session));

        // The pseudo-terminal has no modem lines to set; that is no failure
        // of the port: no report, no box, nothing in the toolkit's log.
        Pump(300ms);
        wxLog::FlushActive();
        EXPECT_TRUE(session.Reports().empty()) << session.Reports().front();
        EXPECT_TRUE(recorder_.boxes.empty())
            << recorder_.boxes.front().caption << ": " << recorder_.boxes.front().text;
        EXPECT_TRUE(log.records.empty()) << log.records.front();
        Screenshot(dialog, "vyra-download");
    });
    wxLog::SetActiveTarget(before);
    EXPECT_TRUE(std::filesystem::exists(Dir() + "download.dx"));
}

TEST_F(Download, ProjectWithCheckErrorsSendsNothing)
{
    // A text far beyond the right edge of every display model.
    Open(SaveProject("faulty", {Static(0x400, 0, "ABC")}));
    RunDialog([](CDownloadDlg& dialog) {
        CompileAndDownload(dialog);
        EXPECT_TRUE(EndsWith(dialog.Session().Log(), Gbk("检查出 1 处错误!\r\n"))) << dialog.Session().Log();
        EXPECT_EQ(dialog.ShownLog(), WithoutCr(dialog.Session().Log()));
        EXPECT_TRUE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(CDownloadDlg::kStartButton)->IsEnabled());
    });
    Pump(300ms);
    EXPECT_EQ(panel_.FramesReceived(), 0u);
    EXPECT_TRUE(recorder_.WithCaption(CDownloadDlg::kReportCaption).empty());
}

TEST_F(Download, PortThatCannotBeOpenedEndsTheDownloadAtOnce)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    const testsupport::ScopedEnv nowhere("COM1", "/nonexistent/vyra-port");
    RunDialog([](CDownloadDlg& dialog) {
        Press(dialog, CDownloadDlg::kCompileButton);
        CDownloadSession& session = dialog.Session();
        ASSERT_TRUE(PumpUntil([&] { return !session.CompileTimerRunning(); }));
        EXPECT_FALSE(session.DownloadTimerRunning()) << "no time-out to wait for";
        Pump(30ms);
        EXPECT_TRUE(EndsWith(dialog.ShownLog(), Gbk("\n无法打开下载端口COM1,下载停止!"))) << session.Log();
        EXPECT_TRUE(dialog.PortBox()->IsEnabled());
        EXPECT_TRUE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
    });
    EXPECT_EQ(panel_.FramesReceived(), 0u);
}

// The click on "编译下载" greys the button; a letter and Return, pressed
// where the keyboard is, leave the download it started running (no "关闭"
// holds the keyboard), and Escape still ends it.
TEST_F(Download, EscapeEndsARunningDownloadStartedByAClick)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    panel_.Stop(); // a panel that never answers: the download runs on
    bool running = false;
    bool left = false;
    RunDialog([&](CDownloadDlg& dialog) {
        CDownloadSession& session = dialog.Session();
        wxWindow* compile = dialog.FindWindow(CDownloadDlg::kCompileButton);
        Click(*compile);
        running = PumpUntil([&] { return session.DownloadTimerRunning(); });
        EXPECT_FALSE(compile->IsEnabled());
        EXPECT_TRUE(session.DownloadTimerRunning())
            << "a panel that never answers keeps the download running";
        wxUIActionSimulator().Text("Q");
        PressKey(WXK_RETURN);
        Pump(300ms);
        EXPECT_TRUE(dialog.IsModal()) << "Return closed the dialog";
        EXPECT_TRUE(session.DownloadTimerRunning()) << "Return ended the download";
        PressKey(WXK_ESCAPE);
        left = PumpUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_TRUE(running);
    EXPECT_TRUE(left) << "Escape went nowhere";
}

TEST_F(Download, PortChoiceIsKeptForTheNextOpening)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    const auto choose = [](CDownloadDlg& dialog, int entry) {
        dialog.PortBox()->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, CDownloadDlg::kPortBox);
        event.SetInt(entry);
        event.SetEventObject(dialog.PortBox());
        dialog.PortBox()->GetEventHandler()->ProcessEvent(event);
    };
    RunDialog([&](CDownloadDlg& dialog) { choose(dialog, 2); });
    EXPECT_EQ(platform::ProfileReadInt(Dir() + "Vyra.INI", "COMM", "PORT", 0), 3);
    RunDialog([&](CDownloadDlg& dialog) {
        EXPECT_EQ(dialog.PortBox()->GetStringSelection(), "COM3");
        choose(dialog, 0);
    });
    EXPECT_EQ(platform::ProfileReadInt(Dir() + "Vyra.INI", "COMM", "PORT", 0), 1);
}

TEST_F(Download, ChosenInternalLibraryChangesTheImage)
{
    // The project's characters, in the sizes the compiler may look them up
    // in: with the library used they go as the panel's own characters.
    std::vector<std::pair<int, std::string>> letters;
    for (const char* c : {"H", "e", "l", "o"})
        letters.emplace_back(0, c);
    const std::vector<std::pair<int, std::string>> chinese = {{0, Gbk("中")}, {0, Gbk("文")}};
    folder_->Write("Vyra.slm", testing::SlmBuilder()
                                   .Count(1)
                                   .Library(2, Gbk("面板字库"), 3)
                                   .Group(1, 8, 16, letters)
                                   .Group(2, 16, 16, chinese)
                                   .Group(3, 8, 16, chinese)
                                   .bytes);
    platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "USED", "0");
    Open(SaveProject("panel", {Static(0, 0, "Hello"), Static(0, 0x14, Gbk("中文"))}));

    std::vector<std::uint8_t> plain;
    std::vector<std::uint8_t> withLibrary;
    RunDialog(
        [&](CDownloadDlg& dialog) {
            CompileAndDownload(dialog);
            ASSERT_TRUE(EndsWith(dialog.Session().Log(), kBurnt)) << dialog.Session().Log();
            plain = Sent(dialog.Session());

            // Closing the library dialog without OK changes nothing.
            Press(dialog, CDownloadDlg::kLibraryButton);
            EXPECT_EQ(platform::ProfileReadString(Dir() + "Vyra.INI", "SYSLIB", "USED", ""), "0");
            EXPECT_FALSE(dialog.Session().InternalLibraryUsed());

            Press(dialog, CDownloadDlg::kLibraryButton);
            EXPECT_EQ(platform::ProfileReadString(Dir() + "Vyra.INI", "SYSLIB", "USED", ""), "1");
            EXPECT_EQ(platform::ProfileReadString(Dir() + "Vyra.INI", "SYSLIB", "INDEX", ""), "0");
            CompileAndDownload(dialog);
            ASSERT_TRUE(EndsWith(dialog.Session().Log(), kBurnt)) << dialog.Session().Log();
            withLibrary = Sent(dialog.Session());
            ASSERT_TRUE(panel_.WaitForBurns(2, 2s));
            EXPECT_EQ(panel_.Flash(withLibrary.size()), withLibrary);
        },
        [opened = 0](CSysLibSetDlg& library) mutable {
            ++opened;
            ASSERT_EQ(library.LibraryList()->GetItemCount(), 1);
            EXPECT_EQ(library.LibraryList()->CellText(0, 1), " " + Gbk("面板字库"));
            EXPECT_TRUE(library.NotUsedRadio()->GetValue());
            EXPECT_FALSE(library.LibraryList()->IsEnabled());
            if (opened == 1) {
                library.Close();
                return;
            }
            library.UsedRadio()->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, CSysLibSetDlg::kUsedRadio);
            event.SetEventObject(library.UsedRadio());
            library.UsedRadio()->GetEventHandler()->ProcessEvent(event);
            EXPECT_TRUE(library.LibraryList()->IsEnabled());
            EXPECT_EQ(library.LibraryList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0);
            Screenshot(library, "vyra-internal-library");
            Press(library, wxID_OK);
        });
    EXPECT_NE(plain, withLibrary) << "the library's characters are no longer sent as dots";
}

// A listing that cannot be written is told in a file error box (the log
// line saying so is soon replaced by the download's); the download goes on
// from the image in memory.
TEST_F(Download, ListingThatCannotBeWrittenIsReported)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    RunDialog([this](CDownloadDlg& dialog) {
        recorder_.boxes.clear();
        CDownloadSession& session = dialog.Session();
        {
            // Far smaller than the listing: the folder takes no such file.
            const testsupport::FileSizeLimit full(512);
            Click(*dialog.FindWindow(CDownloadDlg::kCompileButton));
            ASSERT_TRUE(PumpUntil([&] { return session.DownloadTimerRunning(); })) << session.Log();
        }
        ASSERT_TRUE(PumpUntil([&] { return !session.DownloadTimerRunning(); }, 60000ms)) << session.Log();
        Pump(30ms);
        EXPECT_TRUE(EndsWith(session.Log(), kBurnt)) << session.Log();
        const std::vector<BoxRecorder::Box> boxes = recorder_.WithCaption("Vyra");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, Gbk("无法访问文件: ") + Dir() + "download.dx");
        EXPECT_TRUE(boxes[0].style & wxICON_ERROR);
    });
    EXPECT_FALSE(std::filesystem::exists(Dir() + "download.dx"));
}

// Return where the keyboard rests on the port box compiles and downloads,
// as "编译下载" does, instead of opening the box's list.
TEST_F(Download, ReturnOnThePortBoxCompiles)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    RunDialog([](CDownloadDlg& dialog) {
        CDownloadSession& session = dialog.Session();
        Activate(dialog);
        ASSERT_TRUE(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(dialog.GetHandle())) != FALSE; }));
        // Tab walks to the box from wherever the keyboard starts.
        wxChoice& box = *dialog.PortBox();
        for (int tab = 0; tab < 8 && !testsupport::KeyboardOn(box); ++tab) {
            PressKey(WXK_TAB);
            Pump(100ms);
        }
        ASSERT_TRUE(testsupport::KeyboardOn(box));
        PressKey(WXK_RETURN);
        const bool compiled = PumpUntil([&] { return !session.Log().empty(); });
        if (!compiled)
            PressKey(WXK_ESCAPE); // the list it opened
        EXPECT_TRUE(compiled) << "Return did not press 编译下载";
        ASSERT_TRUE(PumpUntil(
            [&] { return !session.CompileTimerRunning() && !session.DownloadTimerRunning(); }, 60000ms))
            << session.Log();
        Pump(30ms);
        EXPECT_TRUE(EndsWith(session.Log(), kBurnt)) << session.Log();
        EXPECT_EQ(dialog.PortBox()->GetStringSelection(), "COM1");
        Screenshot(dialog, "vyra-download-return-on-port");
    });
}

// The internal library dialog has no cancel button: Escape and the close
// box leave the choice as it was; Return on a library's row confirms that
// row as 确定 does.
TEST_F(Download, LibraryDialogKeysAndCloseBox)
{
    WriteTwoLibraries();
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    enum class Way {
        kEscape,
        kCloseBox,
        kReturnOnRow
    };
    const struct {
        Way way;
        const char* name;
        bool confirms;
    } cases[] = {{Way::kEscape, "Escape", false},
                 {Way::kCloseBox, "close box", false},
                 {Way::kReturnOnRow, "Return on the second row", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "USED", "0");
        platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "INDEX", "0");
        bool done = false;
        bool left = false;
        bool used = false;
        int index = -1;
        RunDialog(
            [&](CDownloadDlg& dialog) {
                Activate(dialog);
                Click(*dialog.FindWindow(CDownloadDlg::kLibraryButton));
                ASSERT_TRUE(PumpUntil([&] { return done; }));
                used = dialog.Session().InternalLibraryUsed();
                index = dialog.Session().InternalLibraryIndex();
            },
            [&](CSysLibSetDlg& library) {
                Activate(library);
                CSortListCtrl& list = *library.LibraryList();
                Click(*library.UsedRadio());
                ASSERT_TRUE(PumpUntil([&] { return list.IsEnabled(); }));
                wxRect row;
                ASSERT_TRUE(list.GetCellRect(1, 1, row));
                testsupport::ClickAt(list, row.GetPosition() + wxPoint(8, row.height / 2));
                ASSERT_TRUE(PumpUntil([&] {
                    return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1 &&
                           testsupport::KeyboardOn(list);
                }));
                switch (c.way) {
                case Way::kEscape:
                    PressKey(WXK_ESCAPE);
                    break;
                case Way::kCloseBox:
                    PressCloseBox(library);
                    break;
                case Way::kReturnOnRow:
                    Screenshot(library, "vyra-internal-library-second-row");
                    PressKey(WXK_RETURN);
                    break;
                }
                left = PumpUntil([&] { return !library.IsModal(); });
                if (!left)
                    library.EndModal(wxID_CANCEL);
                done = true;
            });
        EXPECT_TRUE(left) << "the dialog stayed open";
        EXPECT_EQ(used, c.confirms);
        EXPECT_EQ(index, c.confirms ? 1 : 0);
        EXPECT_EQ(platform::ProfileReadString(Dir() + "Vyra.INI", "SYSLIB", "USED", ""),
                  c.confirms ? "1" : "0");
        EXPECT_EQ(platform::ProfileReadString(Dir() + "Vyra.INI", "SYSLIB", "INDEX", ""),
                  c.confirms ? "1" : "0");
    }
}

// The library list is greyed while 不使用内部库 is chosen, no row of it lit,
// and drawn in its own colours once 使用内部库 is, the chosen row lit again;
// each row carries a check box, which a click ticks.
TEST_F(Download, LibraryListGreyedWhileUnusedWithCheckBoxes)
{
    WriteTwoLibraries();
    platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "USED", "0");
    platform::ProfileWriteString(Dir() + "Vyra.INI", "SYSLIB", "INDEX", "0");
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    bool done = false;
    testsupport::ShownCell unused[2];
    testsupport::ShownCell used[2];
    bool ticked = false;
    RunDialog(
        [&](CDownloadDlg& dialog) {
            Activate(dialog);
            Click(*dialog.FindWindow(CDownloadDlg::kLibraryButton));
            ASSERT_TRUE(PumpUntil([&] { return done; }));
        },
        [&](CSysLibSetDlg& library) {
            Activate(library);
            CSortListCtrl& list = *library.LibraryList();
            // The names of the rows as the screen shows them.
            const auto look = [&list](testsupport::ShownCell(&into)[2]) {
                const wxImage picture = testsupport::WxTestApp::Grab(list);
                for (long row = 0; row < 2; ++row) {
                    wxRect cell;
                    EXPECT_TRUE(list.GetItemRect(row, cell));
                    cell.SetLeft(cell.x + list.GetColumnWidth(0));
                    cell.Intersect(wxRect(picture.GetSize()));
                    cell.Deflate(2);
                    into[row] = testsupport::ColoursOf(picture.GetSubImage(cell));
                }
            };
            look(unused);
            Screenshot(library, "vyra-internal-library-unused");
            Click(*library.UsedRadio());
            ASSERT_TRUE(PumpUntil([&] { return list.IsEnabled(); }));
            look(used);
            wxRect row;
            ASSERT_TRUE(list.GetItemRect(1, row));
            const wxSize box = wxRendererNative::Get().GetCheckBoxSize(&list);
            testsupport::ClickAt(list, wxPoint(row.x + 6 + box.x / 2, row.y + row.height / 2));
            ticked = PumpUntil([&] { return list.IsItemChecked(1); }, 2000ms);
            Screenshot(library, "vyra-internal-library-used");
            library.EndModal(wxID_CANCEL);
            done = true;
        });
    const auto html = [](const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(); };
    EXPECT_EQ(html(unused[0].background), html(unused[1].background)) << "a row is lit in the unused list";
    EXPECT_GT(used[1].Contrast(), 2 * unused[1].Contrast())
        << "the unused list is drawn as the used one: " << unused[1].Contrast() << " against "
        << used[1].Contrast();
    EXPECT_NE(html(used[0].background), html(used[1].background)) << "the chosen row is not lit again";
    EXPECT_TRUE(ticked) << "the row shows no check box to tick";
}

// The panel's end of the line goes dead during the download (its adapter
// pulled): the port's wait, every write of the resends and the release of
// the port as the download gives up all fail, each in its own words. The
// user, answering each box at once, meets one report for the pulled cable,
// and the download ends with its own message. A download on a line opened
// afresh, whose cable is pulled too, shows its own one report.
TEST_F(Download, APulledCableShowsOneReportForEachOpeningOfThePort)
{
    Open(SaveProject("panel", {Static(0, 0, "Hello")}));
    hook_->captionLeftOnScreen = CDownloadDlg::kReportCaption;
    RunDialog([this](CDownloadDlg& dialog) {
        CDownloadSession& session = dialog.Session();
        ReportBoxes boxes(session, dialog);
        ASSERT_TRUE(boxes.KeyboardReady());
        const std::string failedWrite =
            "WARNING:  write() Failed with the following error: \nInput/output error\nPort: 1\n";
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE("opening " + std::to_string(opening));
            // A line of its own for each download, going dead as the third
            // frame comes in.
            panel_.Stop();
            pty_ = std::make_unique<testsupport::PtyHarness>();
            pty_->MapAsCom(1);
            const std::size_t framesBefore = panel_.FramesReceived();
            panel_.HangUpAt(framesBefore + 3, [pty = pty_.get()] { pty->HangUp(); });
            ASSERT_TRUE(panel_.Start(*pty_));
            const std::size_t reportsBefore = session.Reports().size();
            const std::size_t shownBefore = boxes.shown.size();

            Click(*dialog.FindWindow(CDownloadDlg::kCompileButton));
            ASSERT_TRUE(PumpUntil([&] { return session.DownloadTimerRunning(); })) << session.Log();
            ASSERT_TRUE(PumpUntil([&] { return panel_.FramesReceived() >= framesBefore + 3; }))
                << session.Log();
            EXPECT_TRUE(
                PumpUntil([&] { return !session.DownloadTimerRunning() && boxes.OnScreen() == 0; }, 120000ms))
                << session.Log();
            // What the port's release and the rest of the loop may still bring.
            Pump(500ms);
            EXPECT_EQ(boxes.OnScreen(), 0);

            const std::vector<std::string> all = session.Reports();
            const std::vector<std::string> reports(all.begin() + static_cast<std::ptrdiff_t>(reportsBefore),
                                                   all.end());
            EXPECT_GE(std::count(reports.begin(), reports.end(), failedWrite), 3)
                << "the download went on writing";
            const std::vector<std::string> shown(
                boxes.shown.begin() + static_cast<std::ptrdiff_t>(shownBefore), boxes.shown.end());
            ASSERT_FALSE(reports.empty());
            EXPECT_EQ(shown, std::vector<std::string>{reports.front()})
                << reports.size() << " failures of the port";

            EXPECT_TRUE(EndsWith(session.Log(), Gbk("\r\n通讯超时,下载停止!\r\n请检查后尝试重新下载。")))
                << session.Log();
            EXPECT_EQ(dialog.ShownLog(), WithoutCr(session.Log()));
            EXPECT_TRUE(dialog.FindWindow(CDownloadDlg::kCompileButton)->IsEnabled());
            EXPECT_TRUE(dialog.IsModal());
        }
        EXPECT_EQ(boxes.mostAtOnce, 1);
        EXPECT_FALSE(boxes.screenshot.empty());
    });
    hook_->captionLeftOnScreen.clear();
}

} // namespace
} // namespace vyra::gui::guitest
