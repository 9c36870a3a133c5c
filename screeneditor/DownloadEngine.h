#pragma once
// Sends a compiled download image to the operator panel: every page written
// (phase 1), every page read back and compared (phase 2), then the burn
// command (phase 3). A plain class: its owner calls OnTick every 150 ms while
// Running() and hands it every received byte with OnByte, both on one thread;
// the engine tests drive it by hand with a fake channel.
//
// Progress goes to a GBK log text that the owner shows (the compile log, which
// the start of a download replaces), and to a progress position 0 to 1000.
// One line of the log names the page count and shows the running page number,
// rewritten in place; each later step adds a line.

#include "screeneditor/DownloadChannel.h"
#include "screeneditor/PanelProtocol.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vyra {

class CDownloadEngine {
public:
    enum class Phase : int {
        kIdle = 0,
        kWrite = 1,
        kCompare = 2,
        kBurn = 3
    };

    static constexpr unsigned kTickMs = 150;
    // A frame without a complete reply is sent again every 10 ticks (1.5 s);
    // the download ends after 100 ticks (about 15 s).
    static constexpr int kResendTicks = 10;
    static constexpr int kTimeoutTicks = 100;
    // Bad acknowledgements of page writes tolerated in one download.
    static constexpr int kMaxBadAcks = 3;
    static constexpr int kProgressWritten = 450;
    static constexpr int kProgressCompared = 900;
    static constexpr int kProgressDone = 1000;

    CDownloadEngine(DownloadChannel& channel, std::string& log);

    // Back to idle with every counter 0 (the dialog's start).
    void Reset();

    // Starts a download of pages 0 to pageCount of `image` (pageCount 1 to
    // 128: the used pages and the one after them) over COM<port>. A port that
    // does not open ends the download at once with a log line.
    void Start(std::span<const std::uint8_t> image, int pageCount, int port);

    void OnTick();
    void OnByte(std::uint8_t byte);

    bool Running() const { return running_; }
    Phase CurrentPhase() const { return phase_; }
    int CurrentPage() const { return currentPage_; }
    int PageCount() const { return pageCount_; }
    int BadReplies() const { return badReplies_; }
    int Ticks() const { return ticks_; }
    int Progress() const { return progress_; }
    int ProgressStep() const { return progressStep_; }

private:
    void BuildFrame();
    void SendFrame();
    void OnReply();
    void OnWriteAcknowledged();
    void OnPageReadBack();
    void OnBurnAcknowledged();
    bool AcknowledgementGood() const;
    bool ReadBackGood() const;
    // The page's byte i; the page after a full image reads as erased.
    std::uint8_t PageByte(int page, std::size_t i) const;
    void CutLog(std::size_t bytes);
    // One more page done: the running line shows the next page; true (the
    // line cut away, the progress at phaseDoneProgress) after page N.
    bool NextPage(int phaseDoneProgress);
    void End();

    DownloadChannel& channel_;
    std::string& log_;
    std::span<const std::uint8_t> image_;

    bool running_ = false;
    bool channelOpen_ = false;
    Phase phase_ = Phase::kIdle;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int badReplies_ = 0;
    int ticks_ = 0;
    bool replyComplete_ = false;
    bool replyAwaited_ = false;
    std::size_t received_ = 0;
    std::size_t frameLength_ = 0;
    std::size_t replyLength_ = 0;
    std::array<std::uint8_t, panel::kLongestFrame> transmit_{};
    std::array<std::uint8_t, panel::kReadBackLength> receive_{};
    int progress_ = 0;
    int progressStep_ = 0;
    std::string currentPageText_;
};

} // namespace vyra
