/*
 * Plays the controller's end of a serial line on the master side of a pty, so that link code can
 * be tested without a controller. Start launches a worker thread on Run, which feeds the received
 * bytes to codec_ and passes finished frames to Serve. Serve reads or changes the emulated memory,
 * carries out the commands that certain addresses trigger, and writes the reply at once or leaves
 * it in pending_ for SendDueReplies. The calling thread shares memory, faults and counters with
 * the worker under lock_, and changed_ wakes those who wait for a count.
 */
#include "testsupport/ControllerEmulator.h"

#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "seriallink/LinkConstants.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// How long the emulator rests when the line has no far end, instead of
// waking for nothing.
constexpr int kHangUpRestMs = 10;

} // namespace

// Memory starts as zeros. The recipe slots start empty and get their size when one is set, loaded
// or stored.
ControllerEmulator::ControllerEmulator()
    : data_(kSpaceSize, 0), extended_(kSpaceSize, 0), program_(kSpaceSize, 0), recipeSlots_(kRecipeSlots)
{}

// The worker uses the members, so it has to end before they are destroyed.
ControllerEmulator::~ControllerEmulator()
{
    Stop();
}

// Refuses a second start and a negative descriptor. master_ and codec_ are set before the worker
// starts because it uses them without lock_, and the reset keeps half a frame of an earlier run
// from joining the first bytes of this one.
bool ControllerEmulator::Start(int masterFd)
{
    if (worker_.IsRunning() || masterFd < 0)
        return false;
    master_ = masterFd;
    codec_.Reset();
    if (!worker_.Start([this] { Run(); }))
        return false;
    std::lock_guard lock(lock_);
    running_ = true;
    return true;
}

// lock_ is taken only after the worker has been stopped: Run takes it too and could not finish
// while this thread held it. Delayed replies that are still waiting are dropped unsent.
void ControllerEmulator::Stop()
{
    if (!worker_.IsRunning())
        return;
    worker_.Stop();
    std::lock_guard lock(lock_);
    pending_.clear();
    running_ = false;
}

bool ControllerEmulator::IsRunning() const
{
    std::lock_guard lock(lock_);
    return running_;
}

// The caller holds lock_. Addresses wrap at 64K, so a block of two bytes at 0xFFFF continues at
// 0x0000 instead of running past the end.
std::uint8_t& ControllerEmulator::At(EmulatorSpace space, std::uint32_t address)
{
    const std::size_t index = address & 0xFFFFu;
    switch (space) {
    case EmulatorSpace::Extended:
        return extended_[index];
    case EmulatorSpace::Program:
        return program_[index];
    case EmulatorSpace::Data:
        break;
    }
    return data_[index];
}

// The cast only saves a second switch; the result is a copy, so a const caller gets no way to
// change the memory.
std::uint8_t ControllerEmulator::At(EmulatorSpace space, std::uint32_t address) const
{
    return const_cast<ControllerEmulator*>(this)->At(space, address);
}

// One lock covers the whole block, so a read frame sees either the old bytes or the new ones, not
// a mixture.
void ControllerEmulator::SetBytes(EmulatorSpace space, std::uint16_t address,
                                  std::span<const std::uint8_t> bytes)
{
    std::lock_guard lock(lock_);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        At(space, address + static_cast<std::uint32_t>(i)) = bytes[i];
}

std::vector<std::uint8_t> ControllerEmulator::GetBytes(EmulatorSpace space, std::uint16_t address,
                                                       std::size_t count) const
{
    std::lock_guard lock(lock_);
    std::vector<std::uint8_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = At(space, address + static_cast<std::uint32_t>(i));
    return out;
}

// Low byte first: 0x1234 is stored as 0x34, 0x12. SetBytes takes the lock, so it must not be held
// here.
void ControllerEmulator::SetWord(EmulatorSpace space, std::uint16_t address, std::uint16_t value)
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter(bytes).U16LE(value);
    SetBytes(space, address, bytes);
}

// Fetches both bytes in one call, so a write by the worker cannot fall between them.
std::uint16_t ControllerEmulator::GetWord(EmulatorSpace space, std::uint16_t address) const
{
    const std::vector<std::uint8_t> bytes = GetBytes(space, address, 2);
    platform::ByteReader in(bytes);
    std::uint16_t value = 0;
    in.U16LE(value);
    return value;
}

// The upper bits choose the byte and the lowest three the bit in it: bit address 13 is byte 1,
// mask 0x20.
void ControllerEmulator::SetBit(std::uint16_t bitAddress, bool on)
{
    std::lock_guard lock(lock_);
    std::uint8_t& byte = At(EmulatorSpace::Data, bitAddress >> 3);
    const auto mask = static_cast<std::uint8_t>(1u << (bitAddress & 7));
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
}

bool ControllerEmulator::GetBit(std::uint16_t bitAddress) const
{
    std::lock_guard lock(lock_);
    return (At(EmulatorSpace::Data, bitAddress >> 3) >> (bitAddress & 7) & 1) != 0;
}

// Times 8 turns the byte address into the address of its bit 0, the same bit that OnForce changes
// on a guarded run command.
void ControllerEmulator::SetRunning(bool running)
{
    SetBit(static_cast<std::uint16_t>(seriallink::kRunStateAddress * 8), running);
}

bool ControllerEmulator::IsControllerRunning() const
{
    return GetBit(static_cast<std::uint16_t>(seriallink::kRunStateAddress * 8));
}

void ControllerEmulator::SetScanTime(std::uint16_t tenthsOfMs)
{
    SetWord(EmulatorSpace::Data, kScanTimeRegister, tenthsOfMs);
}

// Takes effect with the next frame served. Replies already waiting in pending_ keep their bytes
// and their time.
void ControllerEmulator::SetFaults(EmulatorFaults faults)
{
    std::lock_guard lock(lock_);
    faults_ = std::move(faults);
}

EmulatorFaults ControllerEmulator::Faults() const
{
    std::lock_guard lock(lock_);
    return faults_;
}

// Includes bad frames and frames left unanswered, and counts a frame before its reply is written.
std::size_t ControllerEmulator::FramesReceived() const
{
    std::lock_guard lock(lock_);
    return framesReceived_;
}

std::size_t ControllerEmulator::BadFrames() const
{
    std::lock_guard lock(lock_);
    return badFrames_;
}

std::size_t ControllerEmulator::RepliesSent() const
{
    std::lock_guard lock(lock_);
    return repliesSent_;
}

// Waits on framesDone_, not framesReceived_, so an undelayed reply has been written when this
// returns true. With a reply delay the frame is done while its reply still waits; use
// WaitForReplies then. The count is a total, not a number of further frames.
bool ControllerEmulator::WaitForFrames(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return framesDone_ >= count; });
}

bool ControllerEmulator::WaitForReplies(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return repliesSent_ >= count; });
}

// Bytes arrive in order, so once the bad frame is counted the worker has taken everything written
// to the slave before it. A bad frame gets no reply, so nothing is left on the line for the
// caller, but it does raise the frame counts by one.
bool ControllerEmulator::TakeTheLineUpToHere(const PtyHarness& pty, std::chrono::milliseconds timeout)
{
    // Read before writing, since the worker may count the frame before the wait below begins.
    std::size_t before = 0;
    {
        std::lock_guard lock(lock_);
        before = badFrames_;
    }
    // A read of the right shape whose checksum is one off (CE would be right).
    const std::string bad = std::string(1, '\x02') + "E00400002" + '\x03' + "CF";
    // The characters after the first one, up to and including '\x03', add up to 0x1CE, whose low
    // byte is the CE named above.
    if (!pty.WriteSlave(bad))
        return false;
    std::unique_lock lock(lock_);
    return changed_.wait_for(lock, timeout, [&] { return badFrames_ > before; });
}

EmulatorFrame ControllerEmulator::LastFrame() const
{
    std::lock_guard lock(lock_);
    return lastFrame_;
}

void ControllerEmulator::Run()
{
    for (;;) {
        // Built anew on each pass, so after an interrupted poll both revents are 0 and the pass
        // goes on to the due replies.
        pollfd p[2] = {{worker_.StopFd(), POLLIN, 0}, {master_, POLLIN, 0}};
        const int ready = ::poll(p, 2, MillisecondsToNextReply());
        if (ready < 0 && errno != EINTR)
            break;
        if (p[0].revents != 0)
            break;
        // A hang-up counts only when there is nothing to read; bytes sent before the far end
        // closed are served first.
        bool hungUp = (p[1].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && (p[1].revents & POLLIN) == 0;
        if ((p[1].revents & POLLIN) != 0) {
            std::uint8_t buffer[256];
            for (;;) {
                // The loop ends when a read brings nothing, so master_ must be non-blocking.
                // Otherwise this read would keep the thread from the stop descriptor and from
                // delayed replies.
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) {
                    // On Linux a pty master reports EIO when no slave side is open; other errors
                    // just end the reading.
                    hungUp = hungUp || (n < 0 && errno == EIO);
                    break;
                }
                const std::chrono::nanoseconds perByte = ByteTime();
                // Bytes read together are spread out from this moment: three of them on an idle
                // line arrive one, two and three byte times after it.
                const Clock::time_point readAt = Clock::now();
                for (ssize_t i = 0; i < n; ++i) {
                    // On a paced line each byte arrives one byte time after
                    // the one before it, however fast the pty delivered it.
                    if (perByte.count() > 0)
                        receiveFree_ = std::max(receiveFree_, readAt) + perByte;
                    std::optional<EmulatorFrame> frame = codec_.Feed(buffer[i]);
                    if (!frame)
                        continue;
                    // A paced frame is served only when its last byte would have arrived. False
                    // means the worker is being stopped.
                    if (perByte.count() > 0 && !PauseUntil(receiveFree_))
                        return;
                    if (TakeAsHangUp(*frame)) {
                        // Called without lock_, so the function may use the emulator's own
                        // methods. The thread ends afterwards and the frame stays unanswered.
                        hangUp_();
                        return;
                    }
                    Serve(*frame);
                }
            }
        }
        if (hungUp) {
            // No slave side is open: rest rather than spin, still ready to stop.
            pollfd stop{worker_.StopFd(), POLLIN, 0};
            if (::poll(&stop, 1, kHangUpRestMs) > 0)
                break;
        }
        SendDueReplies();
    }
}

// Frames are numbered from 1, bad ones included. Frame 0, a number already passed or an empty
// function means no hang-up.
void ControllerEmulator::HangUpAt(std::size_t frame, std::function<void()> hangUp)
{
    std::lock_guard lock(lock_);
    hangUpAt_ = frame;
    hangUp_ = std::move(hangUp);
}

// Only records the frame: it is counted as done, but its write or command is not carried out.
bool ControllerEmulator::TakeAsHangUp(const EmulatorFrame& frame)
{
    std::lock_guard lock(lock_);
    if (!hangUp_ || framesReceived_ + 1 != hangUpAt_)
        return false;
    lastFrame_ = frame;
    ++framesReceived_;
    ++framesDone_;
    pending_.clear(); // nothing more leaves on a dead line
    changed_.notify_all();
    return true;
}

// Works in three steps: change the memory and build the reply under lock_, write without it, then
// take it again to count. A paced reply can take long, and holding the lock meanwhile would block
// every getter of the test.
void ControllerEmulator::Serve(const EmulatorFrame& frame)
{
    std::string reply;
    {
        std::lock_guard lock(lock_);
        lastFrame_ = frame;
        // A bad frame is done at once: it gets no answer and changes no memory.
        if (frame.kind == EmulatorFrame::Kind::Invalid || !frame.checksumOk) {
            ++badFrames_;
            ++framesReceived_;
            ++framesDone_;
            changed_.notify_all();
            return;
        }
        // Frames are numbered from 1 since Start; this one is framesReceived_ + 1.
        const bool cut = faults_.silentFromFrame != 0 && framesReceived_ + 1 >= faults_.silentFromFrame;
        // Counted before it is answered: once the caller has the reply, the
        // count holds its frame, so a fault set then falls on the frames
        // that follow. It is done only once its reply is written, below.
        ++framesReceived_;
        // A silenced frame is not carried out either, so its write leaves the memory as it was.
        // With silentFromFrame 3, frames 1 and 2 are served and the rest are not.
        if (!faults_.silent && !cut) {
            const std::string ack(1, static_cast<char>(seriallink::kAck));
            switch (frame.kind) {
            case EmulatorFrame::Kind::Enquiry:
                reply = ack;
                break;
            case EmulatorFrame::Kind::Read:
                // The checksum fault shows only here, as the other replies are a bare
                // acknowledgement.
                reply = EmulatorFrameCodec::EncodeReadReply(ReadForFrame(frame), faults_.badChecksum);
                break;
            case EmulatorFrame::Kind::Write:
                // The bytes are stored before the command is looked at. Only a write of exactly
                // two bytes that starts at the command register acts as a command; a longer block
                // across it is plain data.
                for (std::size_t i = 0; i < frame.data.size(); ++i)
                    At(frame.space, frame.address + static_cast<std::uint32_t>(i)) = frame.data[i];
                if (frame.space == EmulatorSpace::Data && frame.address == seriallink::kCommandRegister &&
                    frame.data.size() == 2)
                    OnCommand(platform::LoadU16LE(frame.data, 0));
                reply = ack;
                break;
            case EmulatorFrame::Kind::ForceOn:
            case EmulatorFrame::Kind::ForceOff:
                OnForce(frame);
                reply = ack;
                break;
            case EmulatorFrame::Kind::Invalid:
                break;
            }
            reply = std::string(faults_.bytesBefore.begin(), faults_.bytesBefore.end()) + reply +
                    std::string(faults_.bytesAfter.begin(), faults_.bytesAfter.end());
            if (faults_.replyDelay.count() > 0) {
                // The time is taken now, so the delay runs from the serving of the frame.
                pending_.push_back({Clock::now() + faults_.replyDelay, std::move(reply)});
                // A moved-from string may hold anything, and the tests for empty below decide
                // whether the reply is written and counted now. SendDueReplies does both for a
                // delayed one.
                reply.clear();
            }
        }
    }
    if (!reply.empty())
        WriteToLine(reply);
    std::lock_guard lock(lock_);
    if (!reply.empty())
        ++repliesSent_;
    ++framesDone_;
    changed_.notify_all();
}

// The caller holds lock_. A read that starts at the servo state address does not show the memory:
// it gives zeros, with 0x01 in the first byte while the servo is still moving.
std::vector<std::uint8_t> ControllerEmulator::ReadForFrame(const EmulatorFrame& frame)
{
    std::vector<std::uint8_t> bytes(frame.length);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = At(frame.space, frame.address + static_cast<std::uint32_t>(i));
    if (frame.space == EmulatorSpace::Data && frame.address == seriallink::kServoStateAddress) {
        ++servoReads_;
        // A moving servo shows a state other than idle or stopped.
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        if (servoMovingReads_ != 0 && !bytes.empty())
            bytes[0] = 0x01;
        // A count of 2 gives two moving reads and then a stopped one. A negative count is not
        // lowered, so the servo keeps moving.
        if (servoMovingReads_ > 0)
            --servoMovingReads_;
    }
    return bytes;
}

// Tells whether the guard word stands in the register, low byte first. With useUp a match is also
// cleared, so it allows one command only; a word that does not match stays.
bool ControllerEmulator::TakeGuard(std::uint16_t reg, std::uint16_t word, bool useUp)
{
    const std::uint8_t stored[] = {At(EmulatorSpace::Data, reg), At(EmulatorSpace::Data, reg + 1u)};
    const bool present = platform::LoadU16LE(stored, 0) == word;
    if (present && useUp) {
        At(EmulatorSpace::Data, reg) = 0;
        At(EmulatorSpace::Data, reg + 1u) = 0;
    }
    return present;
}

// The forced bit is stored in any case. If it is the run command and the block guard is in place,
// the run state follows it; without the guard the state stays as it is.
void ControllerEmulator::OnForce(const EmulatorFrame& frame)
{
    const bool on = frame.kind == EmulatorFrame::Kind::ForceOn;
    std::uint8_t& byte = At(EmulatorSpace::Data, frame.address >> 3);
    const auto mask = static_cast<std::uint8_t>(1u << (frame.address & 7));
    byte = static_cast<std::uint8_t>(on ? byte | mask : byte & ~mask);
    if (frame.address != seriallink::kRunCommandBit ||
        !TakeGuard(seriallink::kGuardRegister, seriallink::kBlockGuardWord, false))
        return;
    std::uint8_t& state = At(EmulatorSpace::Data, seriallink::kRunStateAddress);
    state = static_cast<std::uint8_t>(on ? state | 1u : state & ~1u);
}

// The high byte is the kind and the low byte the slot: 0x2103 loads slot 3 and 0x3103 stores to
// it. The caller holds lock_.
void ControllerEmulator::OnCommand(std::uint16_t command)
{
    constexpr std::uint16_t kMakePermanent = 0x2000;
    constexpr std::uint8_t kLoad = 0x21;
    constexpr std::uint8_t kStore = 0x31;
    const auto kind = static_cast<std::uint8_t>(command >> 8);
    const std::size_t slot = command & 0xFF;
    // Returns before storeEndPending_ is touched, so this command does not stand in the way of the
    // end of a store. The block guard is not used up.
    if (command == kMakePermanent) {
        if (TakeGuard(seriallink::kGuardRegister, seriallink::kBlockGuardWord, false))
            ++permanentWrites_;
        return;
    }
    // After a store, 0x2100 ends it and is not a load of slot 0, so it needs no guard. A second
    // 0x2100 is a load again.
    if (kind == kLoad && slot == 0 && storeEndPending_) {
        storeEndPending_ = false;
        return;
    }
    storeEndPending_ = false;
    // The guard is tested last, so an unknown kind or slot does not use it up.
    if ((kind != kLoad && kind != kStore) || slot >= kRecipeSlots ||
        !TakeGuard(seriallink::kRecipeGuardRegister, seriallink::kRecipeGuardWord, true))
        return;
    // A register is two bytes, so register 10 starts 20 bytes into the data registers.
    const std::uint32_t block = seriallink::kDataRegisterAddress + 2u * recipeRegister_;
    std::vector<std::uint8_t>& stored = recipeSlots_[slot];
    // Fits the slot to the current block: a slot that was never filled loads zeros, and one that
    // is too long loses its end.
    stored.resize(recipeBytes_, 0);
    for (std::size_t i = 0; i < recipeBytes_; ++i) {
        std::uint8_t& reg = At(EmulatorSpace::Data, block + static_cast<std::uint32_t>(i));
        if (kind == kLoad)
            reg = stored[i];
        else
            stored[i] = reg;
    }
    if (kind == kLoad) {
        ++recipeLoads_;
    } else {
        ++recipeStores_;
        storeEndPending_ = true;
    }
}

std::vector<std::uint8_t> ControllerEmulator::ProgramHead() const
{
    return GetBytes(EmulatorSpace::Data, seriallink::kProgramHeadAddress, 32);
}

// A step is one word, so step 3 lies 6 bytes after the first.
std::uint16_t ControllerEmulator::StepWord(std::uint16_t step) const
{
    return GetWord(EmulatorSpace::Program,
                   static_cast<std::uint16_t>(seriallink::kProgramWordsAddress + 2u * step));
}

void ControllerEmulator::SetStepWord(std::uint16_t step, std::uint16_t word)
{
    SetWord(EmulatorSpace::Program, static_cast<std::uint16_t>(seriallink::kProgramWordsAddress + 2u * step),
            word);
}

std::size_t ControllerEmulator::PermanentWrites() const
{
    std::lock_guard lock(lock_);
    return permanentWrites_;
}

// Zero shows a stopped servo from the first read, and a negative number one that does not stop.
void ControllerEmulator::SetServoReadsUntilFreeStop(int reads)
{
    std::lock_guard lock(lock_);
    servoMovingReads_ = reads;
}

std::size_t ControllerEmulator::ServoReads() const
{
    std::lock_guard lock(lock_);
    return servoReads_;
}

// The first value is a register number, not an address, while the size is in bytes. Both are used
// when the next recipe command arrives.
void ControllerEmulator::SetRecipeBlock(std::uint16_t firstRegister, std::size_t bytes)
{
    std::lock_guard lock(lock_);
    recipeRegister_ = firstRegister;
    recipeBytes_ = bytes;
}

// Returns a copy; a slot outside the range throws std::out_of_range.
std::vector<std::uint8_t> ControllerEmulator::RecipeSlot(std::size_t slot) const
{
    std::lock_guard lock(lock_);
    return recipeSlots_.at(slot);
}

// Any length is accepted; the next load or store of the slot fits it to the block size.
void ControllerEmulator::SetRecipeSlot(std::size_t slot, std::span<const std::uint8_t> bytes)
{
    std::lock_guard lock(lock_);
    recipeSlots_.at(slot).assign(bytes.begin(), bytes.end());
}

std::size_t ControllerEmulator::RecipeLoads() const
{
    std::lock_guard lock(lock_);
    return recipeLoads_;
}

std::size_t ControllerEmulator::RecipeStores() const
{
    std::lock_guard lock(lock_);
    return recipeStores_;
}

// Due replies are moved out under lock_ and written without it, as in Serve. They leave in the
// order their frames came.
void ControllerEmulator::SendDueReplies()
{
    std::vector<std::string> due;
    {
        std::lock_guard lock(lock_);
        const Clock::time_point now = Clock::now();
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->due <= now) {
                due.push_back(std::move(it->bytes));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (due.empty())
        return;
    for (const std::string& bytes : due)
        WriteToLine(bytes);
    std::lock_guard lock(lock_);
    repliesSent_ += due.size();
    changed_.notify_all();
}

// The result is a timeout for poll, where -1 means to wait without limit.
int ControllerEmulator::MillisecondsToNextReply() const
{
    std::lock_guard lock(lock_);
    if (pending_.empty())
        return -1;
    Clock::time_point next = pending_.front().due;
    for (const PendingReply& reply : pending_)
        next = std::min(next, reply.due);
    // Rounded up, so 1.4 ms becomes 2: rounding down would wake the worker early and let it spin
    // until the reply is due.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now());
    // An overdue reply must give 0, since poll takes a negative time as no limit.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
}

// Zero or less turns pacing off. The worker picks up a change with its next read or reply, not in
// the middle of one.
void ControllerEmulator::SetPacing(std::int32_t baud)
{
    pacingBaud_.store(baud > 0 ? baud : 0);
}

std::chrono::nanoseconds ControllerEmulator::WireTime(std::size_t bytes, std::int32_t baud)
{
    if (baud <= 0)
        return std::chrono::nanoseconds::zero();
    // Widened to 64 bits before the multiplication by a billion below. At 1000 baud a bit takes
    // 1'000'000 ns, and a byte kBitsPerByte times that.
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes) * kBitsPerByte;
    return std::chrono::nanoseconds(bits * 1'000'000'000ull / static_cast<std::uint64_t>(baud));
}

std::chrono::nanoseconds ControllerEmulator::ByteTime() const
{
    return WireTime(1, pacingBaud_.load());
}

// Waits on the stop descriptor, so a long pause does not hold up Stop. True means the time has
// come or poll failed, false that the worker shall end.
bool ControllerEmulator::PauseUntil(Clock::time_point when) const
{
    for (;;) {
        const Clock::duration left = when - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec wait{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
        pollfd stop{worker_.StopFd(), POLLIN, 0};
        // A byte time can be shorter than a millisecond, which poll could not express.
        const int r = ::ppoll(&stop, 1, &wait, nullptr);
        if (r > 0)
            return false;
        if (r < 0 && errno != EINTR)
            return true;
    }
}

void ControllerEmulator::WriteToLine(const std::string& bytes)
{
    const std::chrono::nanoseconds perByte = ByteTime();
    if (perByte.count() > 0)
        WritePaced(bytes, perByte);
    else
        PtyHarness::WriteWithin(master_, bytes, kWriteTimeout);
}

void ControllerEmulator::WritePaced(const std::string& bytes, std::chrono::nanoseconds perByte)
{
    // Deadlines are absolute, so the time spent writing and waking does not
    // add up over a long reply.
    const Clock::time_point start = std::max(Clock::now(), sendFree_);
    // Reserves the line for the whole reply, so the next one starts after its last byte even if
    // both are ready at once.
    sendFree_ = start + perByte * static_cast<std::int64_t>(bytes.size());
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const Clock::duration elapsed = Clock::now() - start;
        // Whole byte times since the start. If the thread wakes after 2.5 of them, two bytes are
        // due and go out together, which makes up for a late wake-up.
        const auto onWire = static_cast<std::size_t>(std::max<std::int64_t>(0, elapsed / perByte));
        const std::size_t due = std::min(bytes.size(), onWire);
        if (due > sent) {
            if (!PtyHarness::WriteWithin(master_, std::string_view(bytes).substr(sent, due - sent),
                                         kWriteTimeout))
                return;
            sent = due;
            continue;
        }
        // Sleeps until the next byte would be complete; a stop drops the rest of the reply.
        if (!PauseUntil(start + perByte * static_cast<std::int64_t>(sent + 1)))
            return;
    }
}

} // namespace testsupport
