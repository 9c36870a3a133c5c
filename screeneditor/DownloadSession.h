#pragma once
// One opening of the compile and download dialog without its window: the
// compiler, the download engine, the port choice and the internal library
// choice kept in "Vyra.INI", and the compile state machine that runs one
// stage per 100 ms tick and then starts the download on its own 150 ms
// tick. The dialog (or a test) calls OnCompileTick and OnDownloadTick while
// CompileTimerRunning / DownloadTimerRunning, and PumpBytes before each tick
// and whenever bytes arrive. Every message goes to one GBK log text.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DownloadChannel.h"
#include "screeneditor/DownloadEngine.h"
#include "screeneditor/DownloadPort.h"
#include "screeneditor/InternalLibraryFile.h"
#include "screeneditor/PanelCompiler.h"
#include "screeneditor/PortReportQueue.h"
#include "screeneditor/VyraIniKeys.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vyra {

class CDownloadSession {
public:
    static constexpr unsigned kCompileTickMs = 100;
    static constexpr unsigned kDownloadTickMs = CDownloadEngine::kTickMs;
    static constexpr int kPortEntries = 9; // COM1 to COM9
    static constexpr const char* kSettingsName = VyraIniKeys::kFileName;
    static constexpr const char* kListingName = "download.dx";

    enum class State : int {
        kDisplayRange = 0,
        kBitmaps = 1,
        kParameters = 2,
        kReport = 9,
        kGenerate = 10
    };

    // With no channel given, the session downloads through its own serial
    // port (CDownloadPort) on COM<n>.
    explicit CDownloadSession(CVyraDoc& doc, DownloadChannel* channel = nullptr);
    // Shuts its own port down first: the port's reports reach the session.
    ~CDownloadSession();
    CDownloadSession(const CDownloadSession&) = delete;
    CDownloadSession& operator=(const CDownloadSession&) = delete;

    // The dialog's start: erased image, style sizes, port and internal
    // library choice from "Vyra.INI" (COM1 and no internal library without
    // the file). The internal library's groups stay empty until the user
    // confirms a choice again. Returns the style files that could not be
    // read or are damaged (the session opens all the same, without the
    // sizes they could not give).
    std::vector<StyleLibrary::Fault> Open();

    // The port box: entry n stands for COM<n + 1>, -1 for none. A selection
    // is written to "Vyra.INI" at once.
    int SelectedEntry() const { return selectedEntry_; }
    void SelectPort(int entry);

    // The internal library dialog's OK: use flag, chosen row (-1 none); the
    // chosen library is loaded when used, and the choice written.
    void ConfirmInternalLibrary(bool use, int row);
    bool InternalLibraryUsed() const { return compiler_.useInternal; }
    int InternalLibraryIndex() const { return internalIndex_; }

    // The compile button: deletes the old listing, starts the compile ticks.
    // False (nothing started) when the old listing cannot be deleted.
    bool OnCompile();
    void OnCompileTick();
    // Sends the last compiled image (the compile's last state, and the
    // dialog's hidden start button).
    void OnStartDownload();
    void OnDownloadTick();
    // Hands the bytes the port received to the engine.
    void PumpBytes();
    // Hands one received byte to the engine (a port of the caller's own).
    void OnByte(std::uint8_t byte) { engine_.OnByte(byte); }
    // Close: shuts the port down.
    void Close();

    bool CompileTimerRunning() const { return compileRunning_; }
    bool DownloadTimerRunning() const { return engine_.Running(); }
    State CompileState() const { return state_; }
    bool CompileButtonEnabled() const { return !compileRunning_ && !engine_.Running(); }
    // The port can be changed whenever no download runs.
    bool PortBoxEnabled() const { return !engine_.Running(); }
    // The start button sends the image of the last compile: only after a
    // compile that reached the image, and not while anything runs.
    bool StartButtonEnabled() const { return compiled_ && CompileButtonEnabled(); }

    // Whether the last compile's listing could not be written, once: the
    // download goes on from the image in memory, and the log line saying so
    // is soon replaced by the download's.
    bool TakeListingFailure() { return std::exchange(listingFailed_, false); }

    const std::string& Log() const { return compiler_.log; }
    CPanelCompiler& Compiler() { return compiler_; }
    const CDownloadEngine& Engine() const { return engine_; }
    CDownloadPort* Port() { return ownPort_.get(); }
    // Failure reports of the serial port (shown as "Application Error"),
    // every one made, in order.
    std::vector<std::string> Reports() const;
    // The report to show the user now, if any (PortReportQueue): none while
    // the last one taken has not been closed (ReportClosed).
    std::optional<std::string> TakeReportToShow();
    void ReportClosed();
    // Called after each new report, on the thread that reported it (the
    // port's receive thread or the caller of a tick): it must only hand the
    // news on, never wait for the thread that drives the session. Set before
    // the first compile.
    void SetReportListener(std::function<void()> listener);

private:
    std::string SettingsPath() const { return doc_.LibraryPath(kSettingsName); }

    CVyraDoc& doc_;
    std::unique_ptr<CDownloadPort> ownPort_;
    DownloadChannel& channel_;
    CPanelCompiler compiler_;
    CDownloadEngine engine_;
    State state_ = State::kDisplayRange;
    bool compileRunning_ = false;
    bool compiled_ = false; // the last compile reached the image
    bool listingFailed_ = false;
    int selectedEntry_ = 0;
    int internalIndex_ = 0;
    mutable std::mutex reportLock_;
    std::vector<std::string> reports_;
    PortReportQueue toShow_;
    std::function<void()> reportListener_;
};

} // namespace vyra
