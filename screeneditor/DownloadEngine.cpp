/*
 * Carries a compiled image to the panel as a request-and-reply state machine with one frame out at
 * a time. Start opens the channel and sends page 0; OnByte collects the reply, has it judged once
 * its last byte is in, and so moves phase and page on, but sends nothing itself. It sets
 * replyComplete_, and the next OnTick builds the frame for the new phase and page, or for the same
 * page after a bad acknowledgement. OnTick also repeats unanswered frames and ends a download
 * whose line stays silent.
 */
#include "screeneditor/DownloadEngine.h"

#include <algorithm>
#include <stdexcept>

namespace vyra {

namespace {

// Log texts (GBK).
constexpr const char* kStarting = "\xbf\xaa\xca\xbc\xcf\xc2\xd4\xd8\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd,"
                                  "\xc7\xeb\xb5\xc8\xb4\xfd...\r\n"; // 开始下载画面数据,请等待...\r\n
constexpr const char* kPagesLead = "\xca\xfd\xbe\xdd\xbb\xad\xc3\xe6\xb9\xb2\xd3\xd0"; // 数据画面共有
constexpr const char* kPagesTail = "\xd2\xb3\xca\xfd\xbe\xdd,\xd5\xfd\xd4\xda\xcf\xc2\xd4\xd8\xb5\xda"
                                   "1\xd2\xb3..."; // 页数据,正在下载第1页...
constexpr const char* kPageTail = "\xd2\xb3...";   // 页...
constexpr const char* kTimedOut =
    "\r\n\xcd\xa8\xd1\xb6\xb3\xac\xca\xb1,\xcf\xc2\xd4\xd8\xcd\xa3\xd6\xb9!"
    "\r\n\xc7\xeb\xbc\xec\xb2\xe9\xba\xf3"
    "\xb3\xa2\xca\xd4\xd6\xd8\xd0\xc2\xcf\xc2\xd4\xd8\xa1\xa3"; // \r\n通讯超时,下载停止!\r\n请检查后尝试重新下载。
constexpr const char* kWriteFailed = "\r\n\xcf\xc2\xd4\xd8\xb4\xed\xce\xf3!"
                                     "\xc7\xeb\xd6\xd8\xd0\xc2\xb3\xa2\xca\xd4!"; // \r\n下载错误!请重新尝试!
constexpr const char* kWritten = "\xcf\xc2\xd4\xd8\xcd\xea\xb3\xc9!";             // 下载完成!
constexpr const char* kComparing = "\r\n\xd3\xeb\xc9\xcf\xce\xbb\xbb\xfa\xb1\xc8\xbd\xcf\xbb\xad\xc3\xe6\xca"
                                   "\xfd\xbe\xdd..."; // \r\n与上位机比较画面数据...
constexpr const char* kComparingFirst = "\r\n\xd5\xfd\xd4\xda\xb1\xc8\xbd\xcf\xb5\xda"
                                        "1\xd2\xb3..."; // \r\n正在比较第1页...
constexpr const char* kCompareFailed =
    "\r\n\xb1\xc8\xbd\xcf\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd\xb4\xed\xce\xf3!"
    "\xc7\xeb\xd6\xd8\xd0\xc2\xb3\xa2\xca\xd4!"; // \r\n比较画面数据错误!请重新尝试!
constexpr const char* kCompared = "\xb1\xc8\xbd\xcf\xcd\xea\xb3\xc9!"; // 比较完成!
constexpr const char* kBurning = "\r\n\xd0\xa3\xd1\xe9\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd\xb3\xc9\xb9\xa6,"
                                 "\xbf\xaa\xca\xbc\xb9\xcc\xbb\xaf..."; // \r\n校验画面数据成功,开始固化...
constexpr const char* kBurnFailed =
    "\r\n\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd\xb9\xcc\xbb\xaf\xb4\xed\xce\xf3!"
    "\xc7\xeb\xd6\xd8\xd0\xc2\xcf\xc2\xd4\xd8!"; // \r\n画面数据固化错误!请重新下载!
constexpr const char* kBurnt =
    "\r\n\xbb\xad\xc3\xe6\xca\xfd\xbe\xdd\xb9\xcc\xbb\xaf\xb3\xc9\xb9\xa6!"; // \r\n画面数据固化成功!
constexpr const char* kPortLead = "\r\n\xce\xde\xb7\xa8\xb4\xf2\xbf\xaa\xcf\xc2\xd4\xd8\xb6\xcb\xbf\xda"
                                  "COM";                                // \r\n无法打开下载端口COM
constexpr const char* kPortTail = ",\xcf\xc2\xd4\xd8\xcd\xa3\xd6\xb9!"; // ,下载停止!

// "正在下载第" and "正在比较第" with a page number and "页..." make the tail of
// the running line; the page number's text is cut separately.
constexpr std::size_t kRunningLead = 10;
// The character takes two GBK bytes and the dots three. CutLog counts bytes, so a changed
// kPageTail needs this number changed too, or the cut lands in the wrong place.
constexpr std::size_t kPageTailBytes = 5;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    throw std::logic_error("burn guard holds a character that is no hexadecimal digit");
}

std::array<std::uint8_t, panel::kBurnGuardBytes> BurnGuard()
{
    std::array<std::uint8_t, panel::kBurnGuardBytes> guard{};
    // Two characters make one byte, high digit first: the pair 3 and a gives 3 * 16 + 10 = 58.
    for (std::size_t i = 0; i < guard.size(); ++i)
        guard[i] = static_cast<std::uint8_t>(HexDigit(panel::kBurnGuardHex[2 * i]) * 16 +
                                             HexDigit(panel::kBurnGuardHex[2 * i + 1]));
    return guard;
}

} // namespace

CDownloadEngine::CDownloadEngine(DownloadChannel& channel, std::string& log) : channel_(channel), log_(log)
{}

// Meant for a time when no download runs: with running_ still set, the next resend would reach
// BuildFrame in kIdle, which throws.
void CDownloadEngine::Reset()
{
    phase_ = Phase::kIdle;
    pageCount_ = 0;
    currentPage_ = 0;
    badReplies_ = 0;
    ticks_ = 0;
    replyComplete_ = false;
    replyAwaited_ = false;
    received_ = 0;
}

void CDownloadEngine::Start(std::span<const std::uint8_t> image, int pageCount, int port)
{
    if (image.size() != panel::kImageSize)
        throw std::logic_error("download image must hold 128 pages");
    if (pageCount < 1 || pageCount > static_cast<int>(panel::kImagePages))
        throw std::out_of_range("download page count must lie between 1 and 128");
    // Only a view is kept: write frames and comparisons read the caller's bytes, which must stay
    // alive and unchanged until the download ends.
    image_ = image;
    pageCount_ = pageCount;

    progress_ = 0;
    // Integer division: a pageCount_ of 3 gives steps of 150, one of 128 gives steps of 3 that add
    // up to only 384. NextPage therefore sets the exact end value when a phase is done.
    progressStep_ = kProgressWritten / pageCount_;
    phase_ = Phase::kWrite;
    currentPage_ = 0;
    badReplies_ = 0;
    ticks_ = 0;
    replyComplete_ = false;
    currentPageText_ = "1";

    log_ = kStarting;
    // pageCount_ is the index of the last page sent, counted from 0, so 3 announces 4 pages.
    log_ += kPagesLead + std::to_string(pageCount_ + 1) + kPagesTail;

    if (channelOpen_) {
        channel_.Shutdown();
        channelOpen_ = false;
    }
    if (!channel_.Open(port)) {
        // Nothing could reach the panel: say so at once rather than after
        // the time-out of a silent line.
        log_ += kPortLead + std::to_string(port) + kPortTail;
        End();
        return;
    }
    channelOpen_ = true;
    running_ = true;
    SendFrame();
}

void CDownloadEngine::BuildFrame()
{
    transmit_.fill(0);
    receive_.fill(0);
    const auto page = static_cast<std::uint8_t>(currentPage_ & 0xFF);
    transmit_[0] = panel::kFrameStart0;
    transmit_[1] = panel::kFrameStart1;
    transmit_[4] = page;
    // dataEnd is the index where the checksum goes. A read request carries no data, so it stays 5
    // and the frame is 7 bytes long.
    std::size_t dataEnd = 5;
    switch (phase_) {
    case Phase::kWrite:
        transmit_[2] = panel::command::kWritePage;
        transmit_[3] = panel::command::kWritePageParameter;
        for (std::size_t i = 0; i < panel::kPageSize; ++i)
            transmit_[5 + i] = PageByte(currentPage_, i);
        dataEnd = 5 + panel::kPageSize;
        replyLength_ = panel::kAckLength;
        break;
    case Phase::kCompare:
        transmit_[2] = panel::command::kReadPage;
        transmit_[3] = panel::command::kReadPageParameter;
        replyLength_ = panel::kReadBackLength;
        break;
    case Phase::kBurn: {
        transmit_[2] = panel::command::kBurn;
        transmit_[3] = panel::command::kBurnParameter;
        transmit_[4] = static_cast<std::uint8_t>((pageCount_ + 1) & 0xFF);
        const auto guard = BurnGuard();
        std::copy(guard.begin(), guard.end(), transmit_.begin() + 5);
        dataEnd = 5 + guard.size();
        replyLength_ = panel::kAckLength;
        break;
    }
    case Phase::kIdle:
        throw std::logic_error("no download frame while idle");
    }
    unsigned sum = 0;
    // The sum starts at the command byte, leaving out the two start bytes, and keeps only its low
    // 8 bits: 300 is sent as 44.
    for (std::size_t i = 2; i < dataEnd; ++i)
        sum += transmit_[i];
    transmit_[dataEnd] = static_cast<std::uint8_t>(sum & 0xFF);
    transmit_[dataEnd + 1] = panel::kFrameEnd;
    frameLength_ = dataEnd + 2;
}

std::uint8_t CDownloadEngine::PageByte(int page, std::size_t i) const
{
    const std::size_t offset = static_cast<std::size_t>(page) * panel::kPageSize + i;
    // The image holds pages 0 to 127. With a pageCount_ of 128 the last page sent is page 128,
    // which lies past the end and reads as 0xFF, in writing and comparing alike.
    return offset < image_.size() ? image_[offset] : 0xFF;
}

void CDownloadEngine::SendFrame()
{
    BuildFrame();
    received_ = 0;
    replyAwaited_ = true;
    channel_.QueueWrite(std::span<const std::uint8_t>(transmit_.data(), frameLength_));
}

void CDownloadEngine::OnTick()
{
    if (!running_)
        return;
    if (replyComplete_) {
        SendFrame();
        replyComplete_ = false;
        ticks_ = 0;
        return;
    }
    ++ticks_;
    if (ticks_ % kResendTicks == 0)
        SendFrame();
    // Tick 100 still resends and tick 101 ends the download. SendFrame leaves ticks_ alone, so
    // resends do not prolong the wait.
    if (ticks_ > kTimeoutTicks) {
        log_ += kTimedOut;
        End();
    }
}

void CDownloadEngine::OnByte(std::uint8_t byte)
{
    // SendFrame sets this flag and the reply's last byte clears it, so extra bytes between a reply
    // and the next frame are ignored.
    if (!replyAwaited_)
        return;
    // received_ returns to 0 on reaching replyLength_, so the index stays below the length
    // BuildFrame chose for this phase.
    receive_[received_++] = byte;
    if (received_ < replyLength_)
        return;
    received_ = 0;
    OnReply();
    replyComplete_ = true;
    replyAwaited_ = false;
}

bool CDownloadEngine::AcknowledgementGood() const
{
    const unsigned sum = receive_[panel::ack::kCommand] + receive_[panel::ack::kParameter] +
                         receive_[panel::ack::kPage] + receive_[panel::ack::kStatus];
    return receive_[panel::ack::kStatus] == panel::status::kOk &&
           receive_[panel::ack::kChecksum] == (sum & 0xFF);
}

bool CDownloadEngine::ReadBackGood() const
{
    // The page asked for goes into the sum, so matching data with a checksum made for the
    // neighbouring page is off by 1 and fails.
    unsigned sum = panel::readback::kChecksumBase + static_cast<unsigned>(currentPage_);
    for (std::size_t i = 0; i < panel::kPageSize; ++i) {
        const std::uint8_t b = receive_[panel::readback::kData + i];
        if (b != PageByte(currentPage_, i))
            return false;
        sum += b;
    }
    return receive_[panel::readback::kChecksum] == (sum & 0xFF);
}

void CDownloadEngine::OnReply()
{
    switch (phase_) {
    case Phase::kWrite:
        OnWriteAcknowledged();
        break;
    case Phase::kCompare:
        OnPageReadBack();
        break;
    case Phase::kBurn:
        OnBurnAcknowledged();
        break;
    case Phase::kIdle:
        break;
    }
}

void CDownloadEngine::CutLog(std::size_t bytes)
{
    log_.resize(log_.size() - std::min(bytes, log_.size()));
}

bool CDownloadEngine::NextPage(int phaseDoneProgress)
{
    ++currentPage_;
    // Pages run from 0 to pageCount_ inclusive: with a pageCount_ of 3 the phase is done when
    // currentPage_ reaches 4.
    if (currentPage_ == pageCount_ + 1) {
        // The running line goes; the phase's closing words follow.
        progress_ = phaseDoneProgress;
        CutLog(kRunningLead + kPageTailBytes + currentPageText_.size());
        return true;
    }
    progress_ += progressStep_;
    // The cut length comes from the number now shown: going from 9 to 10 removes 5 + 1 bytes, the
    // next step 5 + 2. currentPageText_ must therefore always match the log's end.
    CutLog(kPageTailBytes + currentPageText_.size());
    currentPageText_ = std::to_string(currentPage_ + 1);
    log_ += currentPageText_ + kPageTail;
    return false;
}

void CDownloadEngine::OnWriteAcknowledged()
{
    // Bad acknowledgements add up over the whole write phase, not per page: three are tolerated,
    // the fourth ends the download. currentPage_ stays put, which makes the next frame a repeat.
    if (!AcknowledgementGood()) {
        // The page goes again at the next tick, up to the download's limit.
        if (++badReplies_ > kMaxBadAcks) {
            log_ += kWriteFailed;
            End();
        }
        return;
    }
    if (!NextPage(kProgressWritten))
        return;
    log_ += kWritten;
    log_ += kComparing;
    log_ += kComparingFirst;
    phase_ = Phase::kCompare;
    currentPage_ = 0;
    ticks_ = 0;
    currentPageText_ = "1";
}

void CDownloadEngine::OnPageReadBack()
{
    // Unlike a bad write acknowledgement, one wrong page ends the download without a retry, so the
    // burn phase is reached only after every page has matched.
    if (!ReadBackGood()) {
        log_ += kCompareFailed;
        End();
        return;
    }
    if (!NextPage(kProgressCompared))
        return;
    log_ += kCompared;
    log_ += kBurning;
    phase_ = Phase::kBurn;
    currentPage_ = pageCount_ + 1;
    ticks_ = 0;
}

void CDownloadEngine::OnBurnAcknowledged()
{
    if (!AcknowledgementGood()) {
        log_ += kBurnFailed;
        End();
        return;
    }
    log_ += kBurnt;
    End();
    // End leaves progress_ where it stopped, so only a confirmed burn shows the full 1000.
    progress_ = kProgressDone;
}

void CDownloadEngine::End()
{
    running_ = false;
    if (channelOpen_) {
        channel_.Shutdown();
        channelOpen_ = false;
    }
}

} // namespace vyra
