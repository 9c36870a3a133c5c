/*
 * Runs one recipe operation at a time as a state machine driven by replies. A request export
 * stores its parameters and sends a first frame; HandleReply then passes each reply to the handler
 * for the current step. The handler answers through two flags: advanced_ asks for the next frame,
 * ended_ for none, and neither means the last frame goes out again. BuildFrame derives the frame
 * and the reply to expect from operation_, subStep_ and bytesDone_, so these must be up to date
 * before it runs. Imports and exports end in a timer phase instead of on their last reply.
 */
#include "seriallink/RecipeLinkDlg.h"

#include "platform/ByteOrder.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/LinkFrame.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace seriallink {

namespace {

constexpr std::uint8_t kRunBit = 0x01;
// High byte of the command register word: load a recipe into the working
// registers, store them into a recipe.
constexpr std::uint8_t kLoadCommand = 0x21;
constexpr std::uint8_t kStoreCommand = 0x31;
// Written after a store: the end of the store command.
constexpr std::uint8_t kStoreEnd[] = {0x00, kLoadCommand};
// Percent at the acknowledge of each command step.
constexpr unsigned kImportGuardPercent = 15;
constexpr unsigned kExportGuardPercent = 10;
constexpr unsigned kExportCommandPercent = 20;
constexpr unsigned kCommandDonePercent = 30;

namespace sub {
constexpr std::uint8_t kRunState = 0;
constexpr std::uint8_t kData = 1;
// Shares the value 1 with kData: operation_ tells the two apart, which is why BuildFrame tests for
// a write before it tests for the guard step.
constexpr std::uint8_t kGuard = 1;
constexpr std::uint8_t kCommand = 2;
constexpr std::uint8_t kStoreEnd = 3;
} // namespace sub

} // namespace

CRecipeLinkDlg::CRecipeLinkDlg(LinkChannel& channel, LinkTimers& timers) : CLinkEngine(channel, timers)
{}

void CRecipeLinkDlg::WriteRecipeData(const std::uint8_t* data, std::uint16_t firstRegister,
                                     std::uint16_t byteCount)
{
    // The pointer is kept and the bytes are read chunk by chunk as frames are built, so the buffer
    // is still in use long after this call returns.
    writeData_ = data;
    readData_ = nullptr;
    if (data == nullptr || !StartData(Operation::kWrite, firstRegister, byteCount))
        Refuse(status::kIdle);
}

void CRecipeLinkDlg::ReadRecipeData(std::uint8_t* data, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    readData_ = data;
    writeData_ = nullptr;
    if (data == nullptr || !StartData(Operation::kRead, firstRegister, byteCount))
        Refuse(status::kIdle);
}

void CRecipeLinkDlg::ImportRecipe(std::uint16_t index)
{
    StartCommand(Operation::kImport, index);
}

void CRecipeLinkDlg::ExportRecipe(std::uint16_t index)
{
    StartCommand(Operation::kExport, index);
}

// Returns false without touching the transfer fields; the caller must then call Refuse.
// firstRegister counts two-byte registers while byteCount counts bytes.
bool CRecipeLinkDlg::StartData(Operation op, std::uint16_t firstRegister, std::uint16_t byteCount)
{
    // The percent divides by the byte count, and a block past the end of the
    // address space would wrap into the controller's system area.
    const unsigned start = kDataRegisterAddress + 2u * firstRegister;
    // The sum is formed in unsigned, so it cannot wrap at 16 bits before the test. A block that
    // ends exactly at 0x10000 still passes.
    if (byteCount == 0 || start + byteCount > 0x10000u)
        return false;
    register_ = firstRegister;
    byteCount_ = byteCount;
    Start(op);
    return true;
}

void CRecipeLinkDlg::StartCommand(Operation op, std::uint16_t index)
{
    // With kRecipeCount at 2, indexes 0 and 1 pass and 2 is refused before a frame is built.
    if (index >= kRecipeCount) {
        Refuse(status::kRecipeIndex);
        return;
    }
    index_ = index;
    Start(op);
}

// Also abandons an operation already under way: its timers stop and its reply is no longer
// expected, so nothing can overwrite the status set at the end.
void CRecipeLinkDlg::Refuse(std::uint8_t status)
{
    Timers().KillTimer(kRequestTimer);
    Timers().KillTimer(kLateReplyTimer);
    Timers().KillTimer(kSettleTimer);
    ExpectReply(0, 0);
    operation_ = Operation::kIdle;
    SetPercent(0);
    SetStatus(status);
}

void CRecipeLinkDlg::Start(Operation op)
{
    // A settle phase left from an earlier command must not end this one.
    Timers().KillTimer(kSettleTimer);
    // Cleared before the status turns busy, so the 100 of an earlier operation is not shown as
    // progress of this one.
    SetPercent(0);
    operation_ = op;
    bytesDone_ = 0;
    // Reads start here too but never ask for the run state: BuildFrame and HandleReply test for
    // kRead first, and the sub-step stays 0 throughout.
    subStep_ = sub::kRunState;
    resends_ = 0;
    SetStatus(status::kBusy);
    std::vector<std::uint8_t> frame = BuildFrame();
    SendRequest(std::move(frame));
}

// Builds the frame for the current step and arms the matching reply expectation. It changes no
// progress, so the step must be advanced beforehand.
std::vector<std::uint8_t> CRecipeLinkDlg::BuildFrame()
{
    // Default for the write frames: a single acknowledge byte. The two branches that read replace
    // it with the length and start byte of a data reply.
    expectLength_ = 1;
    expectStart_ = kAck;
    // Register 10 with 32 bytes done gives kDataRegisterAddress + 52. The bound checked in
    // StartData keeps this within 16 bits for data transfers; the other steps do not use it.
    const auto dataAddress = static_cast<std::uint16_t>(kDataRegisterAddress + 2u * register_ + bytesDone_);
    std::vector<std::uint8_t> frame;
    if (operation_ == Operation::kRead) {
        // A 70-byte block goes as 32, 32 and 6. chunk_ is kept because HandleChunk needs the same
        // size to decode the reply and count the progress.
        chunk_ = std::min(kChunkBytes, byteCount_ - bytesDone_);
        frame = LinkFrame::Read(kCmdRead, kSpaceData, dataAddress, static_cast<std::uint8_t>(chunk_));
        expectLength_ = LinkFrame::DataReplyLength(chunk_);
        expectStart_ = kStx;
    } else if (subStep_ == sub::kRunState) {
        frame = LinkFrame::Read(kCmdRead, kSpaceData, kRunStateAddress, 1);
        expectLength_ = LinkFrame::DataReplyLength(1);
        expectStart_ = kStx;
    } else if (operation_ == Operation::kWrite) {
        chunk_ = std::min(kChunkBytes, byteCount_ - bytesDone_);
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, dataAddress,
                                 std::span<const std::uint8_t>(writeData_ + bytesDone_, chunk_));
    } else if (subStep_ == sub::kGuard) {
        const auto guard = platform::U16LEBytes(kRecipeGuardWord);
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kRecipeGuardRegister, guard);
    } else if (subStep_ == sub::kCommand) {
        const std::uint8_t command = operation_ == Operation::kImport ? kLoadCommand : kStoreCommand;
        // The command in the high byte, the recipe number below it.
        const auto word = platform::U16LEBytes(static_cast<std::uint16_t>(index_ + (command << 8)));
        // For recipe 1 the word is 0x2101 on import and 0x3101 on export, sent low byte first as
        // 01 21 or 01 31.
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kCommandRegister, word);
    } else {
        frame = LinkFrame::Write(kCmdWrite, kSpaceData, kCommandRegister, kStoreEnd);
    }
    ExpectReply(expectLength_, expectStart_);
    return frame;
}

void CRecipeLinkDlg::OnRequestTimeout()
{
    // The operation stays as it was; the next export starts afresh.
    ExpectReply(0, 0);
}

void CRecipeLinkDlg::HandleReply()
{
    // Both flags describe one reply only; a leftover advanced_ would turn a resend into a new
    // frame.
    advanced_ = false;
    ended_ = false;
    const std::span<const std::uint8_t> reply = Reply();
    const bool runState = operation_ != Operation::kRead && subStep_ == sub::kRunState;
    if (runState)
        HandleRunState(reply);
    else if (operation_ == Operation::kWrite || operation_ == Operation::kRead)
        HandleChunk(reply);
    else
        HandleCommand(!reply.empty() && reply[0] == kAck);
    // An idle operation gets no further frame, whatever the handler decided.
    if (ended_ || operation_ == Operation::kIdle)
        return;
    // Unlike the program transfer, the recipe engine throttles every frame
    // that awaits an acknowledge, not only a request's first.
    if (advanced_) {
        // Must come before the throttle call, which depends on the expectation BuildFrame arms.
        std::vector<std::uint8_t> frame = BuildFrame();
        ThrottleForExpectedReply();
        SendNext(std::move(frame), true);
        return;
    }
    // A resend skips BuildFrame, so the expectation is armed again from the values saved for this
    // step.
    ExpectReply(expectLength_, expectStart_);
    ThrottleForExpectedReply();
    std::vector<std::uint8_t> again = RequestFrame();
    SendNext(std::move(again), false);
}

void CRecipeLinkDlg::HandleRunState(std::span<const std::uint8_t> reply)
{
    const std::optional<std::vector<std::uint8_t>> data = LinkFrame::DecodeDataReply(reply, 1);
    if (!data) {
        ResendOrFinish(status::kChecksumError);
        return;
    }
    // A controller in RUN ends the operation at once; asking again is reserved for replies that do
    // not decode.
    if (((*data)[0] & kRunBit) != 0) {
        Finish(status::kRecipeRun);
        return;
    }
    Advance(operation_ == Operation::kWrite ? sub::kData : sub::kGuard);
}

void CRecipeLinkDlg::HandleChunk(std::span<const std::uint8_t> reply)
{
    if (operation_ == Operation::kWrite) {
        if (reply.empty() || reply[0] != kAck) {
            ResendOrFinish(status::kNoAcknowledge);
            return;
        }
        ChunkDone(chunk_);
        return;
    }
    const std::optional<std::vector<std::uint8_t>> data = LinkFrame::DecodeDataReply(reply, chunk_);
    if (!data) {
        ResendOrFinish(status::kChecksumError);
        return;
    }
    // Copied only after the reply has decoded, so a damaged chunk leaves the caller's buffer as it
    // was and its resend lands at the same offset.
    std::copy(data->begin(), data->end(), readData_ + bytesDone_);
    ChunkDone(chunk_);
}

void CRecipeLinkDlg::ChunkDone(unsigned bytes)
{
    bytesDone_ += bytes;
    // For 70 bytes the percent reads 45, 91 and 100. StartData has ruled out a zero byteCount_.
    SetPercent(bytesDone_ * 100 / byteCount_);
    if (bytesDone_ >= byteCount_) {
        Finish(status::kDone);
        return;
    }
    // The sub-step stays the same; the larger bytesDone_ is what makes BuildFrame pick the next
    // chunk.
    Advance(subStep_);
}

void CRecipeLinkDlg::HandleCommand(bool acknowledged)
{
    if (!acknowledged) {
        ResendOrFinish(status::kNoAcknowledge);
        return;
    }
    const bool import = operation_ == Operation::kImport;
    // An import ends at the acknowledge of its command, an export needs one more frame. The
    // default case is that last one, kStoreEnd.
    switch (subStep_) {
    case sub::kGuard:
        SetPercent(import ? kImportGuardPercent : kExportGuardPercent);
        Advance(sub::kCommand);
        break;
    case sub::kCommand:
        if (import) {
            SetPercent(kCommandDonePercent);
            Settle();
        } else {
            SetPercent(kExportCommandPercent);
            Advance(sub::kStoreEnd);
        }
        break;
    default:
        SetPercent(kCommandDonePercent);
        Settle();
        break;
    }
}

// Sends nothing itself: HandleReply builds the frame once the handler returns. Clearing resends_
// gives every step its own allowance.
void CRecipeLinkDlg::Advance(std::uint8_t subStep)
{
    resends_ = 0;
    subStep_ = subStep;
    advanced_ = true;
}

// Leaves the percent alone, so a failed operation keeps showing how far it got.
void CRecipeLinkDlg::Finish(std::uint8_t status)
{
    resends_ = 0;
    Timers().KillTimer(kRequestTimer);
    Timers().KillTimer(kLateReplyTimer);
    SetStatus(status);
    operation_ = Operation::kIdle;
    ended_ = true;
}

void CRecipeLinkDlg::ResendOrFinish(std::uint8_t status)
{
    // With kResends at 3, three bad replies in a step lead to a resend and the fourth ends the
    // operation, after four sends in all. Time-outs are not counted here.
    if (resends_ >= kResends) {
        Finish(status);
        return;
    }
    ++resends_;
}

void CRecipeLinkDlg::Settle()
{
    // The controller copies the recipe after acknowledging the command; the
    // status stays busy until it has had the time to.
    Timers().KillTimer(kRequestTimer);
    Timers().KillTimer(kLateReplyTimer);
    // The operation is idle from here on although the status still reads busy; the timer alone
    // brings the final status.
    operation_ = Operation::kIdle;
    settleTicks_ = 0;
    ended_ = true;
    Timers().StartTimer(kSettleTimer, kSettleMs);
}

void CRecipeLinkDlg::OnLibraryTimer(int id)
{
    if (id != kSettleTimer)
        return;
    // From 30 percent, eight ticks climb to 94 in steps of 8. The ninth, about 2250 ms after the
    // command's acknowledge, sets 100 and then the final status.
    if (settleTicks_ < kSettleTicks) {
        ++settleTicks_;
        SetPercent(GetCommPercent() + kSettleStep);
        return;
    }
    Timers().KillTimer(kSettleTimer);
    SetPercent(100);
    SetStatus(status::kDone);
}

} // namespace seriallink
