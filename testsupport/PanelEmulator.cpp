/*
 * Plays the panel's end of a serial line for tests. A worker thread runs Run, which polls the
 * master descriptor, feeds the bytes it reads to the codec and hands a finished frame to Serve.
 * Serve works on the RAM and flash images and queues a reply with the time it is due;
 * SendDueReplies writes it out. The tests share this state with the thread under lock_, and
 * changed_ wakes their waits. The codec and the descriptor are used without the lock, so Start
 * sets them before the thread runs.
 */
#include "testsupport/PanelEmulator.h"

#include "platform/ByteOrder.h"
#include "screeneditor/PanelProtocol.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;
namespace panel = vyra::panel;

// Poll reports a hang-up at once for as long as it lasts, so without this rest Run would spin.
constexpr int kHangUpRestMs = 10;

// Adds the bytes from `from` up to, but not including, `to`, modulo 256: 0xFF and 0x02 give 0x01.
// The cast keeps bytes of 0x80 and above from counting as negative where char is signed.
std::uint8_t Sum8(const std::string& bytes, std::size_t from, std::size_t to)
{
    unsigned sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<std::uint8_t>(bytes[i]);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

// Frame length by command; 0 for a command the panel does not know.
std::size_t FrameLength(std::uint8_t command)
{
    switch (command) {
    case panel::command::kWritePage:
        return panel::kWriteFrameLength;
    case panel::command::kReadPage:
        return panel::kReadFrameLength;
    case panel::command::kBurn:
        return panel::kBurnFrameLength;
    default:
        return 0;
    }
}

// Two hex digits make one byte ("1F" gives 31); a lone last digit would be left out.
std::vector<std::uint8_t> BurnGuard()
{
    std::vector<std::uint8_t> guard;
    for (std::size_t i = 0; i + 1 < panel::kBurnGuardHex.size(); i += 2)
        guard.push_back(static_cast<std::uint8_t>(
            std::stoi(std::string(panel::kBurnGuardHex.substr(i, 2)), nullptr, 16)));
    return guard;
}

// The baud rate must be above zero, which Serve checks first. Multiplying before dividing keeps
// the fraction lost below one microsecond.
std::chrono::microseconds WireTime(std::size_t bytes, int baud)
{
    return std::chrono::microseconds(static_cast<long long>(bytes) * panel::kBitsPerByte * 1000000LL / baud);
}

} // namespace

// Takes one byte and returns a frame once its last byte is in. raw_ holds what has come of the
// current frame; while it is empty, bytes other than the first start byte are dropped as noise.
std::optional<PanelFrame> PanelEmulator::Codec::Feed(std::uint8_t byte)
{
    if (raw_.empty()) {
        if (byte == panel::kFrameStart0)
            raw_.push_back(static_cast<char>(byte));
        return std::nullopt;
    }
    if (raw_.size() == 1) {
        if (byte == panel::kFrameStart1)
            raw_.push_back(static_cast<char>(byte));
        else
            raw_.assign(byte == panel::kFrameStart0 ? 1 : 0, static_cast<char>(byte));
        return std::nullopt;
    }
    raw_.push_back(static_cast<char>(byte));
    if (raw_.size() == 3) {
        // The third byte is the command and fixes the length. An unknown one gives no length to
        // wait for, so the three bytes go out as a frame at once and the search starts again.
        expected_ = FrameLength(byte);
        if (expected_ == 0) {
            PanelFrame bad;
            bad.command = byte;
            bad.raw = raw_;
            raw_.clear();
            return bad;
        }
    }
    if (raw_.size() < expected_ || raw_.size() < 3)
        return std::nullopt;
    PanelFrame frame;
    frame.raw = raw_;
    frame.command = static_cast<std::uint8_t>(raw_[2]);
    frame.parameter = static_cast<std::uint8_t>(raw_[3]);
    frame.page = static_cast<std::uint8_t>(raw_[4]);
    // Five bytes lead the data (two start bytes, command, parameter, page) and two follow it
    // (checksum, end byte).
    frame.data.assign(raw_.begin() + 5, raw_.end() - 2);
    frame.checksum = static_cast<std::uint8_t>(raw_[raw_.size() - 2]);
    // The sum runs from the command through the data. A wrong end byte also counts as a bad
    // checksum.
    frame.checksumOk = frame.checksum == Sum8(raw_, 2, raw_.size() - 2) &&
                       static_cast<std::uint8_t>(raw_.back()) == panel::kFrameEnd;
    raw_.clear();
    return frame;
}

PanelEmulator::PanelEmulator()
    : ram_(kPages * kPageSize, 0), flash_(kPages * kPageSize, 0), written_(kPages, false)
{}

PanelEmulator::~PanelEmulator()
{
    Stop();
}

// Refuses a negative descriptor or a second start. Half a frame from an earlier line is dropped,
// while memory, counters and faults stay as they were.
bool PanelEmulator::Start(int masterFd)
{
    if (worker_.IsRunning() || masterFd < 0)
        return false;
    master_ = masterFd;
    codec_.Reset();
    if (!worker_.Start([this] { Run(); }))
        return false;
    return true;
}

void PanelEmulator::Stop()
{
    if (!worker_.IsRunning())
        return;
    // Must come before the lock is taken: the thread needs lock_ to finish its round, so waiting
    // for it with the lock held would deadlock.
    worker_.Stop();
    std::lock_guard lock(lock_);
    pending_.clear();
}

// Zero or less turns pacing off. Replies already queued keep their due time.
void PanelEmulator::SetBaudRate(int baud)
{
    std::lock_guard lock(lock_);
    baud_ = std::max(0, baud);
}

// Frames count from 1 and include those already received, so a number that has passed does not
// trigger. The callback runs on the worker thread, without lock_.
void PanelEmulator::HangUpAt(std::size_t frame, std::function<void()> hangUp)
{
    std::lock_guard lock(lock_);
    hangUpAt_ = frame;
    hangUp_ = std::move(hangUp);
}

void PanelEmulator::SetFaults(PanelFaults faults)
{
    std::lock_guard lock(lock_);
    faults_ = std::move(faults);
}

// The page must be below kPages; it is not checked here.
std::vector<std::uint8_t> PanelEmulator::RamPage(std::size_t page) const
{
    std::lock_guard lock(lock_);
    const auto from = ram_.begin() + static_cast<std::ptrdiff_t>(page * kPageSize);
    return {from, from + static_cast<std::ptrdiff_t>(kPageSize)};
}

std::vector<std::uint8_t> PanelEmulator::FlashPage(std::size_t page) const
{
    std::lock_guard lock(lock_);
    const auto from = flash_.begin() + static_cast<std::ptrdiff_t>(page * kPageSize);
    return {from, from + static_cast<std::ptrdiff_t>(kPageSize)};
}

std::vector<std::uint8_t> PanelEmulator::Flash(std::size_t count) const
{
    std::lock_guard lock(lock_);
    count = std::min(count, flash_.size());
    return {flash_.begin(), flash_.begin() + static_cast<std::ptrdiff_t>(count)};
}

std::size_t PanelEmulator::FramesReceived() const
{
    std::lock_guard lock(lock_);
    return framesReceived_;
}

std::size_t PanelEmulator::BadFrames() const
{
    std::lock_guard lock(lock_);
    return badFrames_;
}

std::size_t PanelEmulator::RepliesSent() const
{
    std::lock_guard lock(lock_);
    return repliesSent_;
}

std::size_t PanelEmulator::Burns() const
{
    std::lock_guard lock(lock_);
    return burns_;
}

std::vector<std::uint8_t> PanelEmulator::Commands() const
{
    std::lock_guard lock(lock_);
    return commands_;
}

// Waits for a total, not for new frames, and returns at once when it is already reached. It looks
// at framesDone_, which lags behind FramesReceived while an unpaced reply is still to be written.
bool PanelEmulator::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return framesDone_ >= count; });
}

bool PanelEmulator::WaitForBurns(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return burns_ >= count; });
}

void PanelEmulator::Run()
{
    Clock::time_point firstByte = Clock::now();
    for (;;) {
        pollfd p[2] = {{worker_.StopFd(), POLLIN, 0}, {master_, POLLIN, 0}};
        // The wait ends when a reply falls due. After EINTR both revents are still zero, so the
        // loop just goes round again.
        const int ready = ::poll(p, 2, MillisecondsToNextReply());
        if (ready < 0 && errno != EINTR)
            break;
        if (p[0].revents != 0)
            break;
        // Data still waiting on a closed line is read first; the hang-up counts once none is left.
        bool hungUp = (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p[1].revents & POLLIN) == 0;
        if ((p[1].revents & POLLIN) != 0) {
            std::uint8_t buffer[256];
            // Reads until nothing is left, so the descriptor must be non-blocking.
            for (;;) {
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) {
                    hungUp = hungUp || (n < 0 && errno == EIO);
                    break;
                }
                const Clock::time_point now = Clock::now();
                for (ssize_t i = 0; i < n; ++i) {
                    // Pacing counts from a frame's first byte, so a frame split over two reads
                    // keeps the time of the first.
                    if (!codec_.Started())
                        firstByte = now;
                    std::optional<PanelFrame> frame = codec_.Feed(buffer[i]);
                    if (frame && TakeAsHangUp(*frame)) {
                        hangUp_();
                        return;
                    }
                    if (frame)
                        Serve(*frame, firstByte);
                }
            }
        }
        if (hungUp) {
            // Resting on the stop descriptor lets a stop end the loop without delay.
            pollfd stop{worker_.StopFd(), POLLIN, 0};
            if (::poll(&stop, 1, kHangUpRestMs) > 0)
                break;
        }
        SendDueReplies();
    }
}

// The checksum covers command, parameter, page and status. A badAcks fault makes it one too high
// and is used up by one reply. The caller holds lock_.
std::string PanelEmulator::Acknowledge(const PanelFrame& frame, std::uint8_t status)
{
    std::string reply(panel::kAckLength, '\0');
    reply[0] = static_cast<char>(panel::ack::kHeader0);
    reply[1] = static_cast<char>(panel::ack::kHeader1);
    reply[2] = static_cast<char>(frame.command);
    reply[3] = static_cast<char>(frame.parameter);
    reply[4] = static_cast<char>(frame.page);
    reply[5] = static_cast<char>(status);
    std::uint8_t sum = Sum8(reply, 2, 6);
    if (faults_.badAcks > 0) {
        --faults_.badAcks;
        sum = static_cast<std::uint8_t>(sum + 1);
    }
    reply[6] = static_cast<char>(sum);
    reply[7] = static_cast<char>(panel::ack::kEndByte);
    return reply;
}

std::string PanelEmulator::ReadBack(const PanelFrame& frame)
{
    std::string reply(panel::kReadBackLength, '\0');
    reply[0] = static_cast<char>(panel::readback::kHeader0);
    reply[1] = static_cast<char>(panel::readback::kHeader1);
    reply[2] = static_cast<char>(panel::readback::kHeader2);
    reply[3] = static_cast<char>(frame.parameter);
    reply[4] = static_cast<char>(frame.page);
    // A page past the end reads the last page, though the reply and its checksum carry the number
    // asked for.
    const std::size_t page = std::min<std::size_t>(frame.page, kPages - 1);
    unsigned sum = panel::readback::kChecksumBase + frame.page;
    for (std::size_t i = 0; i < kPageSize; ++i) {
        std::uint8_t b = ram_[page * kPageSize + i];
        // Changed before it is summed, so the checksum still fits and only comparing the data
        // shows the fault.
        if (i == 0 && faults_.wrongReadBack)
            b = static_cast<std::uint8_t>(b ^ 0x5A);
        reply[panel::readback::kData + i] = static_cast<char>(b);
        sum += b;
    }
    reply[panel::readback::kChecksum] = static_cast<char>(sum & 0xFF);
    reply[panel::readback::kEnd] = static_cast<char>(panel::readback::kEndByte);
    return reply;
}

// Makes every check before touching flash, so a refused burn changes nothing. The caller holds
// lock_ and wakes the waits.
std::uint8_t PanelEmulator::Burn(const PanelFrame& frame)
{
    if (frame.data != BurnGuard())
        return panel::status::kBurnRefused;
    // Here the page field is a count: 3 burns pages 0 to 2, and each must have been written since
    // the last burn.
    const std::size_t pages = frame.page;
    if (pages == 0 || pages > kPages)
        return panel::status::kBurnRefused;
    for (std::size_t p = 0; p < pages; ++p) {
        if (!written_[p])
            return panel::status::kBurnRefused;
    }
    // The first two bytes give the length after an 8-byte header: 0x01 0x00 means 256, so 264
    // bytes in all, which must fit in the pages burned.
    const std::size_t length = std::size_t{platform::LoadU16BE(ram_, 0)} + 8;
    if (length > pages * kPageSize)
        return panel::status::kBurnRefused;
    unsigned sum = 0;
    for (std::size_t i = 8; i < length; ++i)
        sum += ram_[i];
    if ((sum & 0xFFFF) != platform::LoadU16BE(ram_, 2))
        return panel::status::kBurnRefused;
    std::copy(ram_.begin(), ram_.begin() + static_cast<std::ptrdiff_t>(pages * kPageSize), flash_.begin());
    // Clears the marks of all pages, also those beyond the count, so the next burn needs its pages
    // sent again.
    std::fill(written_.begin(), written_.end(), false);
    ++burns_;
    return panel::status::kOk;
}

// Counts the frame as received and done although no reply follows, so WaitForFrames may return
// shortly before the callback runs.
bool PanelEmulator::TakeAsHangUp(const PanelFrame& frame)
{
    std::lock_guard lock(lock_);
    if (!hangUp_ || framesReceived_ + 1 != hangUpAt_)
        return false;
    ++framesReceived_;
    commands_.push_back(frame.command);
    ++framesDone_;
    pending_.clear(); // nothing more leaves on a dead line
    changed_.notify_all();
    return true;
}

void PanelEmulator::Serve(const PanelFrame& frame, Clock::time_point firstByte)
{
    std::string reply;
    std::chrono::microseconds wire{0};
    {
        std::lock_guard lock(lock_);
        ++framesReceived_;
        commands_.push_back(frame.command);
        const std::size_t length = FrameLength(frame.command);
        if (length == 0)
            ++badFrames_;
        // A silent panel also leaves memory alone: the frame is counted but not carried out.
        if (length == 0 || faults_.silent) {
            ++framesDone_;
            changed_.notify_all();
            return;
        }
        if (!frame.checksumOk) {
            ++badFrames_;
            reply = Acknowledge(frame, panel::status::kBadChecksum);
        } else if (frame.command == panel::command::kWritePage) {
            const std::size_t page = frame.page;
            if (page < kPages) {
                std::copy(frame.data.begin(), frame.data.end(),
                          ram_.begin() + static_cast<std::ptrdiff_t>(page * kPageSize));
                written_[page] = true;
            }
            reply = Acknowledge(frame, panel::status::kOk);
        } else if (frame.command == panel::command::kReadPage) {
            reply = ReadBack(frame);
        } else {
            reply = Acknowledge(frame, Burn(frame));
        }
        // Frame and reply share the line's time: 100 bytes in and 8 out are due 108 byte times
        // after the first byte. Taken before the faults below, which therefore do not shift it.
        if (baud_ > 0)
            wire = WireTime(frame.raw.size() + reply.size(), baud_);
        if (faults_.shortReplies)
            reply.pop_back();
        if (faults_.strayBytes > 0) {
            --faults_.strayBytes;
            reply.insert(reply.begin(), '\0');
        }
        // A paced reply waits for its time: its frame is dealt with now. An
        // unpaced one goes out at once, and its frame is done once it has.
        const bool paced = wire.count() > 0;
        pending_.push_back({firstByte + wire, reply, !paced});
        if (paced) {
            ++framesDone_;
            changed_.notify_all();
        }
    }
    // Called after the block has released lock_, which SendDueReplies takes itself.
    SendDueReplies();
}

void PanelEmulator::SendDueReplies()
{
    std::vector<PendingReply> due;
    {
        std::lock_guard lock(lock_);
        const Clock::time_point now = Clock::now();
        // Stops at the first reply not yet due, so replies leave in the order of their frames.
        while (!pending_.empty() && pending_.front().due <= now) {
            due.push_back(std::move(pending_.front()));
            pending_.pop_front();
        }
    }
    if (due.empty())
        return;
    // Written without the lock, so a slow line does not hold up the tests' calls.
    for (const PendingReply& reply : due)
        PtyHarness::WriteWithin(master_, reply.bytes, kWriteTimeout);
    std::lock_guard lock(lock_);
    repliesSent_ += due.size();
    // Paced replies were counted in Serve already; counting them here again would end a wait too
    // early.
    framesDone_ += static_cast<std::size_t>(
        std::count_if(due.begin(), due.end(), [](const PendingReply& reply) { return reply.endsItsFrame; }));
    changed_.notify_all();
}

int PanelEmulator::MillisecondsToNextReply() const
{
    std::lock_guard lock(lock_);
    if (pending_.empty())
        return -1;
    // Rounded up, so that poll does not wake before the reply is due: 1.2 ms waits 2. An overdue
    // reply gives 0, an empty queue -1, which waits without limit.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(pending_.front().due - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

} // namespace testsupport
