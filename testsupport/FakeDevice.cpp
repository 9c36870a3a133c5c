/*
 * Plays a device in memory: it takes requests, reports busy for a set number of status polls, then
 * carries the request out and shows its final status. Request stores the work, Status counts the
 * polls down, and Finish touches the memory or the reply buffer. The remaining calls either log
 * what the code under test did or let a test set results and read the logs. The state is shared by
 * every caller of Instance and guarded by lock_, so a test calls Reset to start from a known
 * state.
 */
#include "testsupport/FakeDevice.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {
constexpr std::uint8_t kBusy = 255;
constexpr std::uint8_t kAcknowledged = 1;
constexpr std::uint8_t kDataReady = 2;
} // namespace

// ResetLocked expects lock_ to be held; the constructor can do without it because no other thread
// can reach the object yet.
FakeDevice::FakeDevice()
{
    ResetLocked();
}

FakeDevice& FakeDevice::Instance()
{
    static FakeDevice device;
    return device;
}

void FakeDevice::ResetLocked()
{
    memory_.assign(kMemorySize, 0);
    // A request's count is one byte, so 256 entries hold the longest reply, 255 bytes.
    reply_.assign(256, 0);
    hasReply_ = false;
    status_ = 0;
    final_ = 0;
    busyLeft_ = 0;
    busyPolls_ = 1;
    holdNext_ = false;
    holding_ = false;
    queued_.clear();
    requests_.clear();
    openResult_ = 1;
    selectResult_ = 1;
    opens_.clear();
    closes_ = 0;
    timeouts_.clear();
    portCalls_.clear();
    statusResets_.clear();
    path_.clear();
    series_.clear();
    records_.clear();
    dataPath_.clear();
    // The list carries its own length in front, so a single 0 means no lines.
    unsupported_ = {0};
    runState_ = 0;
    closed_ = false;
    nowLine_ = 0;
    debug_ = {};
    saves_ = 0;
    loads_ = 0;
}

void FakeDevice::Reset()
{
    std::lock_guard guard(lock_);
    ResetLocked();
    // A poll held in Status sleeps until holding_ is false; without this wake-up it would sleep on
    // after the reset.
    holdChanged_.notify_all();
}

void FakeDevice::Request(std::int32_t type, std::uint16_t address, std::uint8_t count,
                         const std::uint8_t* data)
{
    std::lock_guard guard(lock_);
    FakeRequest request{type, address, count, {}};
    // Only type 5 brings data. With a null pointer the request is still logged, but Finish then
    // has nothing to write.
    if (type == 5 && data != nullptr) {
        request.data.assign(data, data + count);
    }
    requests_.push_back(request);
    current_ = request;
    status_ = kBusy;
    busyLeft_ = busyPolls_;
    // A queued status is used up by one request, oldest first, and fixed here, so it has to be
    // queued before the request is made. Queuing 255 leaves the device busy after its polls have
    // run out.
    if (!queued_.empty()) {
        final_ = queued_.front();
        queued_.erase(queued_.begin());
    } else {
        final_ = (type == 1 || type == 4) ? kDataReady : kAcknowledged;
    }
    // With a busy count of zero or less the request is served at once and the first poll already
    // sees the final status.
    if (busyLeft_ <= 0) {
        Finish();
    }
}

// Serves the current request when it succeeds and shows its final status.
void FakeDevice::Finish()
{
    const FakeRequest& r = current_;
    // Any other final status is a failed request: memory and reply stay as they were and only the
    // status changes.
    if (final_ == kDataReady || final_ == kAcknowledged) {
        switch (r.type) {
        case 1:
            for (std::size_t i = 0; i < r.count; ++i) {
                // Type 1 gives a bit address but reads whole bytes from the one holding that bit;
                // type 4 gives the byte address itself. The mask wraps a read past 0xFFFF to 0.
                reply_[i] = memory_[(r.address / 8u + i) & 0xFFFFu];
            }
            hasReply_ = true;
            break;
        case 4:
            for (std::size_t i = 0; i < r.count; ++i) {
                reply_[i] = memory_[(r.address + i) & 0xFFFFu];
            }
            hasReply_ = true;
            break;
        case 2:
        case 3: {
            // Bit address 19 is bit 3 of byte 2: 19 / 8 = 2, 19 % 8 = 3, mask 0x08. Type 2 sets
            // the bit, type 3 clears it.
            std::uint8_t& byte = memory_[r.address / 8u];
            const auto bit = static_cast<std::uint8_t>(1u << (r.address % 8u));
            byte = static_cast<std::uint8_t>(r.type == 2 ? (byte | bit) : (byte & ~bit));
            break;
        }
        case 5:
            for (std::size_t i = 0; i < r.data.size(); ++i) {
                memory_[(r.address + i) & 0xFFFFu] = r.data[i];
            }
            break;
        default:
            break;
        }
    }
    status_ = final_;
}

std::uint8_t FakeDevice::Status()
{
    std::unique_lock guard(lock_);
    // The hold applies to one poll. Setting holding_ wakes WaitStatusHeld, and the wait gives up
    // lock_ so that the test can call in while this poll is stopped. After the release the poll
    // goes on with the state as it is then.
    if (holdNext_) {
        holdNext_ = false;
        holding_ = true;
        holdChanged_.notify_all();
        holdChanged_.wait(guard, [this] { return !holding_; });
    }
    // With 3 busy polls, polls one to three return 255 and the fourth returns the final status;
    // the third one serves the request.
    if (status_ == kBusy && busyLeft_ > 0 && --busyLeft_ == 0) {
        Finish();
        return kBusy; // the poll that ended the spell still saw it busy
    }
    return status_;
}

void FakeDevice::SetStatus(std::uint8_t status)
{
    std::lock_guard guard(lock_);
    status_ = status;
    statusResets_.push_back(status);
}

const std::uint8_t* FakeDevice::ReplyData() const
{
    // The lock covers fetching the pointer, not reading through it. The next read to be served
    // overwrites the same buffer, so the caller must be done with it by then.
    std::lock_guard guard(lock_);
    return hasReply_ ? reply_.data() : nullptr;
}

int FakeDevice::Open(const FakePortOpen& open)
{
    std::lock_guard guard(lock_);
    opens_.push_back(open);
    portCalls_.emplace_back("OpenUartPort");
    // Non-zero counts as opened and clears the status; a refused open leaves the status alone.
    if (openResult_ != 0) {
        status_ = 0;
    }
    return openResult_;
}

void FakeDevice::Close()
{
    std::lock_guard guard(lock_);
    ++closes_;
    portCalls_.emplace_back("CloseUartPort");
}

void FakeDevice::SetTimeout(std::uint32_t ms)
{
    std::lock_guard guard(lock_);
    timeouts_.push_back(ms);
    portCalls_.emplace_back("SetTimeouts");
}

void FakeDevice::SetPath(const char* folder)
{
    std::lock_guard guard(lock_);
    path_ = folder != nullptr ? folder : "";
    portCalls_.emplace_back("SetPath");
}

int FakeDevice::Select(std::uint16_t series)
{
    std::lock_guard guard(lock_);
    series_.push_back(series);
    return selectResult_;
}

void FakeDevice::TakeRecords(const std::uint8_t* records)
{
    std::lock_guard guard(lock_);
    // Copies a fixed kRecordBytes, so the caller's block must be at least that long.
    records_.assign(records, records + kRecordBytes);
}

void FakeDevice::SetDataPath(const char* path)
{
    std::lock_guard guard(lock_);
    dataPath_ = path != nullptr ? path : "";
}

bool FakeDevice::SaveData() const
{
    std::lock_guard guard(lock_);
    ++saves_;
    platform::AtomicFileWriter out(dataPath_);
    // The chain stops at the first failure, so Commit is reached only after both the signature and
    // the memory were written. The attempt is counted either way.
    return out.Open() && out.Write(kDataSignature, sizeof kDataSignature) &&
           out.Write(memory_.data(), memory_.size()) && out.Commit();
}

bool FakeDevice::LoadData()
{
    std::lock_guard guard(lock_);
    ++loads_;
    std::vector<std::uint8_t> file;
    if (!platform::ReadWholeFile(dataPath_, file, sizeof kDataSignature + kMemorySize)) {
        return false;
    }
    platform::ByteReader in(file);
    std::vector<std::uint8_t> signature;
    std::vector<std::uint8_t> memory;
    // The file must be exactly the signature followed by the memory image; a short file or
    // trailing bytes are refused. memory_ is replaced only after these checks, so a failed load
    // keeps the old contents.
    if (!in.Bytes(sizeof kDataSignature, signature) ||
        std::memcmp(signature.data(), kDataSignature, sizeof kDataSignature) != 0 ||
        !in.Bytes(kMemorySize, memory) || !in.AtEnd()) {
        return false;
    }
    memory_ = std::move(memory);
    return true;
}

std::uint16_t FakeDevice::NowLine() const
{
    std::lock_guard guard(lock_);
    return nowLine_;
}

void FakeDevice::SetNowLine(std::uint16_t line)
{
    std::lock_guard guard(lock_);
    nowLine_ = line;
}

void FakeDevice::Break(int on, std::uint16_t line)
{
    std::lock_guard guard(lock_);
    debug_.breaks.emplace_back(on, line);
}

void FakeDevice::ErrorStep(std::uint16_t step)
{
    std::lock_guard guard(lock_);
    debug_.errorSteps.push_back(step);
}

void FakeDevice::Continue()
{
    std::lock_guard guard(lock_);
    ++debug_.continues;
    // Continuing also puts the run state to 1, whereas Step only counts.
    runState_ = 1;
}

void FakeDevice::Step()
{
    std::lock_guard guard(lock_);
    ++debug_.steps;
}

FakeSimDebug FakeDevice::SimDebug() const
{
    std::lock_guard guard(lock_);
    // Saves and loads are counted outside debug_ and filled into the copy here.
    FakeSimDebug d = debug_;
    d.saves = saves_;
    d.loads = loads_;
    return d;
}

void FakeDevice::SetRunState(std::uint8_t state)
{
    std::lock_guard guard(lock_);
    runState_ = state;
}

const std::uint16_t* FakeDevice::UnsupportedLines()
{
    std::lock_guard guard(lock_);
    return unsupported_.data();
}

void FakeDevice::MarkClosed()
{
    std::lock_guard guard(lock_);
    closed_ = true;
}

void FakeDevice::SetBytes(std::uint16_t address, std::span<const std::uint8_t> bytes)
{
    std::lock_guard guard(lock_);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        memory_[(address + i) & 0xFFFFu] = bytes[i];
    }
}

std::vector<std::uint8_t> FakeDevice::GetBytes(std::uint16_t address, std::size_t count) const
{
    std::lock_guard guard(lock_);
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = memory_[(address + i) & 0xFFFFu];
    }
    return out;
}

void FakeDevice::HoldStatus()
{
    std::lock_guard guard(lock_);
    holdNext_ = true;
}

// Returns at once when a poll is already held, and false on timeout. The usual order is
// HoldStatus, a poll on another thread, this wait, then ReleaseStatus.
bool FakeDevice::WaitStatusHeld(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(lock_);
    return holdChanged_.wait_for(guard, timeout, [this] { return holding_; });
}

void FakeDevice::ReleaseStatus()
{
    std::lock_guard guard(lock_);
    // Also cancels a hold that no poll has reached yet.
    holdNext_ = false;
    holding_ = false;
    holdChanged_.notify_all();
}

void FakeDevice::QueueStatus(std::uint8_t status)
{
    std::lock_guard guard(lock_);
    queued_.push_back(status);
}

void FakeDevice::SetBusyPolls(int polls)
{
    std::lock_guard guard(lock_);
    // Takes effect with the next Request, which copies the value; a request already busy keeps its
    // count.
    busyPolls_ = polls;
}

std::vector<FakeRequest> FakeDevice::Requests() const
{
    std::lock_guard guard(lock_);
    return requests_;
}

std::size_t FakeDevice::RequestCount() const
{
    std::lock_guard guard(lock_);
    return requests_.size();
}

void FakeDevice::SetOpenResult(int result)
{
    std::lock_guard guard(lock_);
    openResult_ = result;
}

void FakeDevice::SetSelectResult(int result)
{
    std::lock_guard guard(lock_);
    selectResult_ = result;
}

std::vector<FakePortOpen> FakeDevice::Opens() const
{
    std::lock_guard guard(lock_);
    return opens_;
}

int FakeDevice::Closes() const
{
    std::lock_guard guard(lock_);
    return closes_;
}

std::vector<std::uint32_t> FakeDevice::Timeouts() const
{
    std::lock_guard guard(lock_);
    return timeouts_;
}

std::vector<std::string> FakeDevice::PortCalls() const
{
    std::lock_guard guard(lock_);
    return portCalls_;
}

std::vector<std::uint8_t> FakeDevice::StatusResets() const
{
    std::lock_guard guard(lock_);
    return statusResets_;
}

std::string FakeDevice::PathGiven() const
{
    std::lock_guard guard(lock_);
    return path_;
}

std::vector<std::uint16_t> FakeDevice::SeriesSelected() const
{
    std::lock_guard guard(lock_);
    return series_;
}

std::vector<std::uint8_t> FakeDevice::Records() const
{
    std::lock_guard guard(lock_);
    return records_;
}

std::string FakeDevice::DataPath() const
{
    std::lock_guard guard(lock_);
    return dataPath_;
}

void FakeDevice::SetUnsupportedLines(std::vector<std::uint16_t> lines)
{
    std::lock_guard guard(lock_);
    unsupported_.clear();
    unsupported_.push_back(static_cast<std::uint16_t>(lines.size()));
    unsupported_.insert(unsupported_.end(), lines.begin(), lines.end());
}

std::uint8_t FakeDevice::RunState() const
{
    std::lock_guard guard(lock_);
    return runState_;
}

bool FakeDevice::Closed() const
{
    std::lock_guard guard(lock_);
    return closed_;
}

} // namespace testsupport
