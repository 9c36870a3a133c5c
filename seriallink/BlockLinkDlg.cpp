/*
 * Carries out program transfers and run/stop requests as a sequence of steps, one frame and one
 * reply at a time. A request fills the buffers and starts the first step; HandleReply then judges
 * each answer, the handlers choose the next step, and SendCurrent builds the next frame or repeats
 * the last. A write runs through run check, guard, stop, optional servo check, header, words, the
 * make-permanent command and a second stop. Reading program words needs a header already held,
 * because its series selects the file that the step codec is loaded from.
 */
#include "seriallink/BlockLinkDlg.h"

#include "model/ProgramImageLayout.h"
#include "platform/ByteOrder.h"
#include "platform/ByteReader.h"
#include "seriallink/AddressRangeFile.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkFrame.h"

#include <algorithm>
#include <stdexcept>

namespace seriallink {

namespace {

namespace image = model::image;

// Steps the controller's program memory can hold from kProgramWordsAddress
// to the end of the 16-bit address space.
constexpr int kMaxSteps = (0x10000 - kProgramWordsAddress) / 2;
constexpr std::uint8_t kHeadBytes = image::kHeaderSize;
constexpr std::uint8_t kServoBytes = 12;
constexpr std::uint8_t kMakePermanentCommand[] = {0x00, 0x20};
constexpr std::uint8_t kRunBit = 0x01;
// Servo block states that count as free-stop in its first byte.
constexpr std::uint8_t kServoIdle = 0x00;
constexpr std::uint8_t kServoStopped = 0x07;

// Twelve bytes are expected: the first 0x00 or 0x07 and the other eleven zero, so 07 00 01 ...
// does not count as stopped. The first byte is read without a size check, so the span must not be
// empty.
bool FreeStop(std::span<const std::uint8_t> servo)
{
    return (servo[0] == kServoIdle || servo[0] == kServoStopped) &&
           std::all_of(servo.begin() + 1, servo.end(), [](std::uint8_t b) { return b == 0; });
}

std::vector<std::uint8_t> GuardBytes()
{
    const auto bytes = platform::U16LEBytes(kBlockGuardWord);
    return {bytes.begin(), bytes.end()};
}

} // namespace

CBlockLinkDlg::CBlockLinkDlg(LinkChannel& channel, LinkTimers& timers) : CLinkEngine(channel, timers)
{}

void CBlockLinkDlg::SetPath(const char* folder)
{
    // A null pointer must not reach the string assignment. PathFor appends the file name directly,
    // so the folder has to end in its separator.
    dataFolder_ = folder != nullptr ? folder : "";
}

void CBlockLinkDlg::FreeBuffers()
{
    head_.clear();
    records_.clear();
    words_.clear();
}

void CBlockLinkDlg::SetM2Head()
{
    // A header that is already held stays as it is; only an empty buffer gets the 0xFF filler.
    if (head_.empty())
        head_.assign(kHeadBytes, 0xFF);
}

// ---- Request exports --------------------------------------------------------

bool CBlockLinkDlg::LoadSeriesOfHead()
{
    // The buffer is empty when the caller passed no header, so its size is checked before its
    // contents are looked at.
    if (head_.size() != kHeadBytes || !image::HasSignature(head_))
        return false;
    platform::ByteReader in(head_);
    image::Head head;
    if (!head.Read(in))
        return false;
    series_ = head.series;
    capacity_ = head.capacity;
    const std::optional<AddressRangeFile> file =
        AddressRangeFile::Load(AddressRangeFile::PathFor(dataFolder_, series_));
    return file && codec_.Load(*file) == StepWordCodec::LoadResult::kOk;
}

// Header and records are copied before this returns, so the caller's buffers are not needed while
// the transfer runs. A non-null head must point to at least kHeadBytes bytes. The last argument
// has no effect.
void CBlockLinkDlg::WriteM2ToPlc(const std::uint8_t* head, const std::uint8_t* records, std::int32_t first,
                                 std::int32_t last, std::int32_t /*encryptFlag*/)
{
    // StartSequence clears this too, but a refused request never gets there and would still show
    // the previous request's result.
    plcStopped_.store(false, std::memory_order_release);
    FreeBuffers();
    if (head != nullptr)
        head_.assign(head, head + kHeadBytes);
    // The order matters: LoadSeriesOfHead sets the capacity and loads the codec that PrepareWrite
    // relies on.
    if (!LoadSeriesOfHead() || !PrepareWrite(records, first, last)) {
        StopSequence(status::kBadHead);
        return;
    }
    currentStep_.store(first_, std::memory_order_release);
    // A step takes two bytes, so first_ = 100 starts 200 bytes past the base address.
    currentAddress_ = kProgramWordsAddress + 2 * first_;
    StartSequence(kWriteCheckRun);
}

// Turns an inclusive step range into whole records and then into program words. The range, word
// count and cursor are stored only after every check has passed, but records_ and words_ may
// already have changed when it returns false.
bool CBlockLinkDlg::PrepareWrite(const std::uint8_t* records, std::int32_t first, std::int32_t last)
{
    // The records cover the program up to its capacity, so a range beyond it
    // would walk past the caller's records.
    if (records == nullptr || first < 0 || last < first || last >= capacity_ || last >= kMaxSteps)
        return false;
    // Zero stands for a code of unknown length, which both walks below refuse; without that check
    // they would not advance through the steps.
    const auto stepsOf = [&](int index) -> int {
        const std::span<const std::uint8_t> record(
            records + static_cast<std::size_t>(index) * image::kRecordSize, image::kRecordSize);
        const std::optional<std::uint16_t> steps = codec_.StepLength(image::ReadCode(record));
        return steps ? *steps : 0;
    };
    // Every record takes at least one step, so neither walk passes record
    // `last`; a record of no known length, or a range that does not start
    // and end on an instruction's bounds, is refused.
    int index = 0;
    // Finds the record that starts at step `first`. With records of 1 and 2 steps, first = 3
    // counts down 3, 2, 0 and starts at record 2, while first = 2 is refused because it falls
    // inside the second record.
    for (int before = first; before > 0; ++index) {
        const int steps = stepsOf(index);
        if (steps == 0 || steps > before)
            return false;
        before -= steps;
    }
    const int start = index;
    // Both ends are included, so steps 3 to 6 leave 4 steps to cover.
    for (int left = last - first + 1; left > 0; ++index) {
        const int steps = stepsOf(index);
        if (steps == 0 || steps > left)
            return false;
        left -= steps;
    }
    records_.assign(records + static_cast<std::size_t>(start) * image::kRecordSize,
                    records + static_cast<std::size_t>(index) * image::kRecordSize);

    std::vector<std::uint16_t> words;
    for (std::size_t at = 0; at < records_.size(); at += image::kRecordSize) {
        const std::span<const std::uint8_t, image::kRecordSize> record(records_.data() + at,
                                                                       image::kRecordSize);
        if (!codec_.EncodeRecord(record, words))
            return false;
    }
    const int steps = last - first + 1;
    // The word buffer holds two bytes a step.
    if (words.size() > static_cast<std::size_t>(steps))
        return false;
    // Encoding may give fewer words than steps. The rest of the buffer stays 0xFF and is not sent,
    // because encodedWords_ limits the transfer.
    words_.assign(2 * static_cast<std::size_t>(steps), 0xFF);
    for (std::size_t i = 0; i < words.size(); ++i)
        platform::StoreU16LE(words_, 2 * i, words[i]);
    first_ = first;
    last_ = last;
    encodedWords_ = static_cast<int>(words.size());
    wordCursor_ = 0;
    return true;
}

void CBlockLinkDlg::ReadM2HeadFromPlc()
{
    // The old header is dropped at once, so a failed read leaves filler and not the header of an
    // earlier read.
    head_.assign(kHeadBytes, 0xFF);
    StartSequence(kReadHead);
}

void CBlockLinkDlg::ReadM2FromPlc(std::int32_t first, std::int32_t last)
{
    plcStopped_.store(false, std::memory_order_release);
    records_.clear();
    if (!LoadSeriesOfHead() || first < 0 || last < first || last >= kMaxSteps) {
        StopSequence(status::kBadHead);
        return;
    }
    first_ = first;
    last_ = last;
    wordsToRead_ = last - first + 1;
    words_.assign(2 * static_cast<std::size_t>(wordsToRead_), 0xFF);
    // One record is reserved for each step, which is enough because an instruction takes at least
    // one step.
    records_.assign(image::kRecordSize * static_cast<std::size_t>(wordsToRead_), 0xFF);
    wordCursor_ = 0;
    currentStep_.store(first_, std::memory_order_release);
    currentAddress_ = kProgramWordsAddress + 2 * first_;
    StartSequence(kReadWords);
}

void CBlockLinkDlg::SetPlcRun(std::int32_t run)
{
    // Kept for the whole sequence: it picks the force command after the guard is acknowledged and
    // is compared with the run state at the end.
    runRequest_ = run != 0;
    StartSequence(kRunGuard);
}

// ---- Sequence engine ----------------------------------------------------------

void CBlockLinkDlg::StartSequence(Step step)
{
    plcStopped_.store(false, std::memory_order_release);
    // The step has to be set before BuildFrame, which chooses the frame by it. For word transfers
    // the caller must also have set the range and currentAddress_ already.
    step_ = step;
    resends_ = 0;
    buildNext_ = true;
    SetStatus(status::kBusy);
    std::vector<std::uint8_t> frame = BuildFrame();
    SendRequest(std::move(frame));
}

// Also ends requests that were refused before any frame went out. The status is set last, after
// the timers are killed and the step is idle, because the polling caller acts on it.
void CBlockLinkDlg::StopSequence(std::uint8_t status)
{
    Timers().KillTimer(kRequestTimer);
    Timers().KillTimer(kLateReplyTimer);
    ExpectReply(0, 0);
    step_ = kIdle;
    SetStatus(status);
}

void CBlockLinkDlg::OnRequestTimeout()
{
    // The step stays as it was; only a new request goes on.
    ExpectReply(0, 0);
}

// Builds the frame for the next piece of the program and moves currentAddress_ past it, so calling
// it again goes on to the following piece; a repeat has to reuse the old frame instead.
std::vector<std::uint8_t> CBlockLinkDlg::NextWordChunk(bool write)
{
    const int total = 2 * (write ? encodedWords_ : wordsToRead_);
    // Bytes already handled, worked out from the address: with first_ = 10 and an address 28 bytes
    // past the base, 28 - 20 = 8 are done. If 5 words are to go, the total is 10 and the last
    // chunk is 2 bytes.
    const int done = currentAddress_ - kProgramWordsAddress - 2 * first_;
    chunk_ = static_cast<unsigned>(std::min<int>(kChunkBytes, total - done));
    const auto address = static_cast<std::uint16_t>(currentAddress_);
    currentAddress_ += static_cast<int>(chunk_);
    if (!write)
        return LinkFrame::Read(kCmdRead, kSpaceProgram, address, static_cast<std::uint8_t>(chunk_));
    // Progress counts the words of a chunk once its frame is on its way.
    currentStep_.fetch_add(static_cast<std::int32_t>(chunk_ / 2), std::memory_order_acq_rel);
    return LinkFrame::Write(
        kCmdWrite, kSpaceProgram, address,
        std::span<const std::uint8_t>(words_).subspan(static_cast<std::size_t>(done), chunk_));
}

std::vector<std::uint8_t> CBlockLinkDlg::BuildFrame()
{
    const auto expectData = [&](unsigned bytes) {
        expectLength_ = LinkFrame::DataReplyLength(bytes);
        expectStart_ = kStx;
    };
    // A single acknowledge byte is the default; steps that read data replace it through
    // expectData. HandleReply later uses the expected start byte to pick the handler, so a new
    // reading step must call expectData.
    expectLength_ = 1;
    expectStart_ = kAck;
    std::vector<std::uint8_t> frame;
    switch (step_) {
    case kReadWords:
        frame = NextWordChunk(false);
        expectData(chunk_);
        break;
    case kReadHead:
        frame = LinkFrame::Read(kCmdRead, kSpaceData, kProgramHeadAddress, kHeadBytes);
        expectData(kHeadBytes);
        break;
    case kWriteHead:
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kProgramHeadAddress, head_);
        break;
    case kWriteWords:
        frame = NextWordChunk(true);
        break;
    case kWriteCheckRun:
    case kRunCheck:
        frame = LinkFrame::Read(kCmdRead, kSpaceData, kRunStateAddress, 1);
        expectData(1);
        break;
    case kWriteGuard:
    case kRunGuard:
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kGuardRegister, GuardBytes());
        break;
    case kWriteStop:
    case kWriteStopAgain:
    case kRunOff:
        frame = LinkFrame::Force(kCmdForceOff, kRunCommandBit);
        break;
    case kRunOn:
        frame = LinkFrame::Force(kCmdForceOn, kRunCommandBit);
        break;
    case kMakePermanent:
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kCommandRegister, kMakePermanentCommand);
        break;
    case kWriteServo:
    case kStopServo:
        frame = LinkFrame::Read(kCmdRead, kSpaceData, kServoStateAddress, kServoBytes);
        expectData(kServoBytes);
        break;
    case kIdle:
        // Done and Fail leave the step idle, so a frame must not be built after either of them.
        throw std::logic_error("no frame without a step");
    }
    ExpectReply(expectLength_, expectStart_);
    return frame;
}

// Only changes the state and gives the new step its full number of resends; the frame itself goes
// out when HandleReply reaches SendCurrent.
void CBlockLinkDlg::Advance(Step step)
{
    resends_ = 0;
    buildNext_ = true;
    step_ = step;
}

void CBlockLinkDlg::Fail(std::uint8_t status)
{
    resends_ = 0;
    StopSequence(status);
    // Keeps HandleReply from sending another frame for a sequence that is over.
    ended_ = true;
}

void CBlockLinkDlg::Done()
{
    StopSequence(status::kDone);
    ended_ = true;
}

// Allows kResends repeats within one step before giving up. The cleared flag makes SendCurrent
// send the same frame again and not build a new one.
void CBlockLinkDlg::ResendOrFail(std::uint8_t status)
{
    if (resends_ >= kResends) {
        Fail(status);
        return;
    }
    ++resends_;
    buildNext_ = false;
}

// Keeps the step, so the servo state is read again until FreeStop accepts it. The resend count is
// not reset, so bad replies add up over the whole wait.
void CBlockLinkDlg::RepeatServoRead()
{
    // An answered read is progress: the time-out counts afresh for the next.
    buildNext_ = true;
}

void CBlockLinkDlg::SendCurrent()
{
    if (buildNext_) {
        std::vector<std::uint8_t> frame = BuildFrame();
        SendNext(std::move(frame), true);
        return;
    }
    // BuildFrame normally sets the expected reply; a repeat skips it, so the expectation is
    // renewed here from the stored values.
    ExpectReply(expectLength_, expectStart_);
    std::vector<std::uint8_t> again = RequestFrame();
    SendNext(std::move(again), false);
}

void CBlockLinkDlg::HandleReply()
{
    ended_ = false;
    // Repeating the last frame is the default, so a handler that wants a new one must set the
    // flag, directly or through Advance.
    buildNext_ = false;
    const std::span<const std::uint8_t> reply = Reply();
    if (expectStart_ == kAck)
        HandleAcknowledge(!reply.empty() && reply[0] == kAck);
    else
        HandleData(reply);
    if (!ended_)
        SendCurrent();
}

void CBlockLinkDlg::HandleAcknowledge(bool acknowledged)
{
    if (!acknowledged) {
        // A chunk of program words is never sent twice.
        if (step_ == kWriteWords)
            Fail(status::kNoAcknowledge);
        else
            ResendOrFail(status::kNoAcknowledge);
        return;
    }
    switch (step_) {
    case kWriteGuard:
        Advance(kWriteStop);
        break;
    case kRunGuard:
        Advance(runRequest_ ? kRunOn : kRunOff);
        break;
    case kWriteStop:
        // Set as soon as the stop is acknowledged, so it holds even if the servo wait or a later
        // step fails.
        plcStopped_.store(true, std::memory_order_release);
        if (servoCheck_) {
            SetStatus(status::kServoCheck);
            Advance(kWriteServo);
        } else {
            Advance(kWriteHead);
        }
        break;
    case kRunOff:
        plcStopped_.store(true, std::memory_order_release);
        Advance(kRunCheck);
        break;
    case kRunOn:
        Advance(kRunCheck);
        break;
    case kWriteHead:
        Advance(kWriteWords);
        break;
    case kWriteWords:
        buildNext_ = true;
        // Progress was advanced when the chunk was built, so equality at this point means the last
        // chunk has been acknowledged: with first_ = 10 and 5 words the transfer ends at 15.
        // Otherwise the step stays and the next chunk is built.
        if (currentStep_.load(std::memory_order_acquire) - first_ == encodedWords_) {
            wordCursor_ = 0;
            SetStatus(status::kMakingPermanent);
            Advance(kMakePermanent);
        }
        break;
    case kMakePermanent:
        Advance(kWriteStopAgain);
        break;
    case kWriteStopAgain:
        Done();
        break;
    default:
        break;
    }
}

void CBlockLinkDlg::HandleData(std::span<const std::uint8_t> reply)
{
    // Gets the data byte count back from the expected reply length: 28 gives 12 servo bytes and 6
    // gives the single run-state byte. Word chunks vary in size, so theirs is taken from chunk_.
    const unsigned count = step_ == kReadWords ? chunk_ : static_cast<unsigned>((expectLength_ - 4) / 2);
    const std::optional<std::vector<std::uint8_t>> data = LinkFrame::DecodeDataReply(reply, count);
    if (!data) {
        if (step_ == kReadWords)
            buildNext_ = false; // the same chunk again until the time-out ends it
        else
            ResendOrFail(status::kChecksumError);
        return;
    }
    // Only the two run-check steps use this; for other replies the bit has no such meaning and the
    // value is ignored.
    const bool running = !data->empty() && ((*data)[0] & kRunBit) != 0;
    switch (step_) {
    case kWriteCheckRun:
        // The user is told once that the controller runs; a second write
        // stops it on its way.
        if (running && !runNoticeGiven_) {
            runNoticeGiven_ = true;
            Fail(status::kControllerRun);
        } else {
            Advance(kWriteGuard);
        }
        break;
    case kRunCheck:
        // The state must match the request in both directions, so a controller that did not start
        // ends with the same status as one that did not stop.
        if (running != runRequest_) {
            Fail(status::kControllerRun);
        } else if (runRequest_ || !servoCheck_) {
            Done();
        } else {
            SetStatus(status::kServoCheck);
            Advance(kStopServo);
        }
        break;
    case kWriteServo:
    case kStopServo:
        if (!FreeStop(*data)) {
            RepeatServoRead();
        } else if (step_ == kStopServo) {
            Done();
        } else {
            // Leaves the servo-check status, since a write still has the header and words to send,
            // while a stop request ends once the servos are free.
            SetStatus(status::kBusy);
            Advance(kWriteHead);
        }
        break;
    case kReadHead:
        head_.assign(data->begin(), data->end());
        Done();
        break;
    case kReadWords:
        HandleWordsRead(*data);
        break;
    default:
        break;
    }
}

void CBlockLinkDlg::HandleWordsRead(const std::vector<std::uint8_t>& data)
{
    // Each chunk is limited to what is left and decoded to exactly that size, so the copies
    // together just fill words_.
    std::copy(data.begin(), data.end(), words_.begin() + wordCursor_);
    wordCursor_ += static_cast<int>(data.size());
    currentStep_.fetch_add(static_cast<std::int32_t>(data.size() / 2), std::memory_order_acq_rel);
    // The cursor counts bytes and wordsToRead_ counts words, hence the factor of two.
    if (wordCursor_ < 2 * wordsToRead_) {
        buildNext_ = true;
        return;
    }
    wordCursor_ = 0;
    std::vector<std::uint16_t> words(static_cast<std::size_t>(wordsToRead_));
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = platform::LoadU16LE(words_, 2 * i);
    // Decoding waits for the whole range, because an instruction can take several words and a
    // chunk may end in the middle of one.
    codec_.Decode(words, records_);
    Done();
}

} // namespace seriallink
