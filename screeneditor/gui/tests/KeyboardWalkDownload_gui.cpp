// 工程下载 walked with the real Tab and Shift+Tab keys as it opens and after
// each way a compile ends (a whole download to the panel emulator, a compile
// stopped by an error, a port that cannot be opened): the keyboard is back
// on 编译下载 and the keys reach every control again. Enter leaves the
// dialog open, Escape and the close box close it; 内部专用库设置 is walked
// and ended the same way.

#include "screeneditor/gui/DownloadDlg.h"
#include "screeneditor/gui/SysLibSetDlg.h"
#include "screeneditor/gui/tests/KeyboardWalkHarness.h"

#include "testsupport/PanelEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/ScopedEnv.h"

#include <wx/radiobut.h>

namespace vyra::gui::guitest {
namespace {

class DownloadKeyboardWalk : public VyraKeyboardWalk {
protected:
    void SetUp() override
    {
        pty_ = std::make_unique<testsupport::PtyHarness>();
        pty_->MapAsCom(1);
        ASSERT_TRUE(panel_.Start(*pty_));
    }
    void TearDown() override
    {
        panel_.Stop();
        pty_.reset();
    }

    // 编译下载 clicked, and the compile (and the download it starts) over.
    static void CompileToTheEnd(wxDialog& dialog)
    {
        auto& download = dynamic_cast<CDownloadDlg&>(dialog);
        CDownloadSession& session = download.Session();
        Click(*dialog.FindWindow(CDownloadDlg::kCompileButton));
        ASSERT_TRUE(PumpUntil([&] { return !session.Log().empty(); })) << "the click did not compile";
        ASSERT_TRUE(PumpUntil(
            [&] { return !session.CompileTimerRunning() && !session.DownloadTimerRunning(); }, 60000ms))
            << session.Log();
        Pump(100ms);
    }

    std::unique_ptr<testsupport::PtyHarness> pty_;
    testsupport::PanelEmulator panel_;
};

TEST_F(DownloadKeyboardWalk, TheDownloadDialogIsWalkedAfterEachEndOfACompile)
{
    NewProject();
    Show({Text(0, 0, "ab"), Text(40, 16, "cd")});
    const auto offScreen = [] {
        // A text far beyond the right edge: the compile stops at its check.
        const std::vector<std::string> kept = {Store().Element(1), Store().Element(2)};
        Show({Text(0x400, 0, "ABC")});
        return std::shared_ptr<void>(nullptr, [kept](void*) { Show(kept); });
    };
    const auto noPort = [] {
        return std::shared_ptr<void>(new testsupport::ScopedEnv("COM1", "/nonexistent/vyra-port"),
                                     [](void* env) { delete static_cast<testsupport::ScopedEnv*>(env); });
    };
    using E = Ends;
    const WindowCase cases[] = {
        {"工程下载",
         ByTool(cmd::kDownload),
         {},
         FirstIs(&CDownloadDlg::PortBox),
         E::kOpen,
         nullptr,
         E::kCancelled,
         E::kCancelled},
        {"工程下载 after a whole download",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd},
        {"工程下载 after a compile stopped by an error",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd,
         offScreen},
        {"工程下载 after a port that cannot be opened",
         ByTool(cmd::kDownload),
         {},
         FirstIsId(CDownloadDlg::kCompileButton),
         E::kOpen,
         nullptr,
         E::kCancelled,
         std::nullopt,
         nullptr,
         CompileToTheEnd,
         noPort},
        {"内部专用库设置",
         ByTool(cmd::kDownload),
         {ByButton(CDownloadDlg::kLibraryButton)},
         FirstIs(&CSysLibSetDlg::NotUsedRadio),
         E::kConfirmed,
         nullptr,
         E::kCancelled,
         E::kCancelled},
    };
    WalkEach(cases);
}

} // namespace
} // namespace vyra::gui::guitest
