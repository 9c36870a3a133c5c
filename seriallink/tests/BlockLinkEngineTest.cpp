// The program-transfer engine on a fake clock and a fake channel: every step
// of the write, head read, program read, run and stop sequences with their
// statuses, the requests refused before any traffic, the resends after a bad
// checksum, the servo wait and the time-out.

#include "platform/ByteOrder.h"
#include "platform/ByteWriter.h"
#include "seriallink/BlockLinkDlg.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/FakeLink.h"
#include "seriallink/tests/TestFiles.h"
#include "testsupport/EmulatorFrameCodec.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace seriallink {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::EmulatorFrame;
using testsupport::EmulatorFrameCodec;
using testsupport::EmulatorSpace;
namespace image = model::image;

// The guard word as the link writes it into its register.
Bytes GuardBytes()
{
    const auto bytes = platform::U16LEBytes(kBlockGuardWord);
    return Bytes(bytes.begin(), bytes.end());
}

constexpr std::uint16_t kLd = 0x0001;  // LD: one bit device, 2 steps
constexpr std::uint16_t kMov = 0x0080; // MOV: two operands of form 4, 5 steps
constexpr std::uint16_t kNop = 0x001F;
constexpr std::uint16_t kEnd = 0x0020;
constexpr std::uint16_t kCapacity = 2000;

AddressRangeFile SeriesFile()
{
    AddressRangeFile tp;
    // Room for the program's two devices: M5 is bit address 0x0405, and 0x0405 >> 3 = 0x0080 is
    // the low bound of area 2; D3 is word address 0x1006, element 3 of area 9 with its unit of 2.
    tp.areas = {{2, 0x0080, 0x01FF, 1}, {9, 0x1000, 0x1FFF, 2}};
    // The first number of a pair is the index into the instructions below, so the two lists must
    // stay in step. The lengths agree with form and operand count: LD has form 2 with one operand,
    // 1 + 1 = 2 steps; MOV has form 4 with two operands, 1 + 2 * 2 = 5.
    tp.codePairs = {{0, kLd, 2}, {1, kMov, 5}, {2, kNop, 1}, {3, kEnd, 1}};
    tp.instructions = {{0x1000, 0, 2, 1}, {0x1042, 0, 4, 2}, {0x0000, 0, 0, 0}, {0x000F, 0, 0, 0}};
    return tp;
}

Bytes Head(std::uint16_t series = 1)
{
    Bytes head;
    platform::ByteWriter out(head);
    image::Head{series, 10, kCapacity}.Write(out);
    return head;
}

Bytes Record(std::uint16_t code, std::initializer_list<Bytes> fields = {})
{
    // 0xFF is the filler for whatever the fields do not set. Callers must pass fields no longer
    // than kFieldSize and few enough to fit the record.
    Bytes r(image::kRecordSize, 0xFF);
    image::WriteCode(r, code);
    std::size_t at = image::record::kFirstField;
    for (const Bytes& f : fields) {
        std::copy(f.begin(), f.end(), r.begin() + static_cast<std::ptrdiff_t>(at));
        at += image::kFieldSize;
    }
    return r;
}

// LD M5, seven times MOV K7 D3, END: 38 steps; NOPs up to the capacity.
Bytes Program()
{
    Bytes records = Record(kLd, {{0x00, 0x00, 0x04, 0x05, 0xFF, 0xFF}});
    for (int i = 0; i < 7; ++i) {
        const Bytes mov =
            Record(kMov, {{0xD0, 0x00, 0x00, 0x07, 0xFF, 0xFF}, {0x50, 0x00, 0x10, 0x06, 0xFF, 0xFF}});
        records.insert(records.end(), mov.begin(), mov.end());
    }
    const Bytes end = Record(kEnd);
    records.insert(records.end(), end.begin(), end.end());
    const Bytes nop = Record(kNop);
    // 2 + 7 * 5 + 1 = 38 steps in 9 records. A NOP takes one step and one record, so 1962 of them
    // fill the 2000 steps the head promises.
    for (int i = 0; i < kCapacity - 38; ++i)
        records.insert(records.end(), nop.begin(), nop.end());
    return records;
}

// The step words of Program(), little-endian, as the controller keeps them.
Bytes ProgramWords()
{
    std::vector<std::uint16_t> words = {0x1000, 0x0005};
    for (int i = 0; i < 7; ++i)
        words.insert(words.end(), {0x1042, 0xD000, 0x0007, 0x5000, 0x1003});
    words.push_back(0x000F);
    Bytes bytes;
    platform::ByteWriter out(bytes);
    for (std::uint16_t w : words)
        out.U16LE(w);
    return bytes;
}

Bytes Reply(const Bytes& data, bool corrupt = false)
{
    const std::string r = EmulatorFrameCodec::EncodeReadReply(data, corrupt);
    return Bytes(r.begin(), r.end());
}

// The two servo replies differ in the first byte alone, so that byte is what these tests fix as
// the sign of motion.
const Bytes kServoMoving = {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Bytes kServoFree = Bytes(12, 0x00);

// The tests play the controller: they feed a reply, then check the frame and status that follow
// from it. Inside this namespace testing:: means seriallink::testing with the shared fakes, so
// googletest has to be written ::testing.
class BlockLinkEngineTest : public ::testing::Test {
protected:
    BlockLinkEngineTest() : link(channel, clock)
    {
        clock.Attach(&link);
        folder.Write("InsSys1.tp", SeriesFile().Bytes());
        link.SetPath((folder.Path() + "/").c_str());
        EXPECT_EQ(link.OpenUartPort(1, 9600, 2, 7, 1), 1);
    }

    ::testing::AssertionResult SentIs(EmulatorFrame::Kind kind, EmulatorSpace space, std::uint16_t address,
                                      std::uint8_t length = 0, const Bytes& data = {}) const
    {
        return testing::SentIs(channel, kind, space, address, length, data);
    }
    void Ack() { testing::Feed(link, {kAck}); }
    void Data(const Bytes& data, bool corrupt = false) { testing::Feed(link, Reply(data, corrupt)); }
    std::uint8_t Status() const { return link.GetCommStatus(); }

    void StartWrite(int first = 0, int last = 37)
    {
        link.WriteM2ToPlc(head.data(), records.data(), first, last, 0);
    }
    // From the start of a write to the head frame, the servo free at once.
    void WriteUpToHead()
    {
        // Answers in order the run-state read (0, stopped), the guard word, the run command bit
        // and the servo read. The head frame has then been sent and still waits for its
        // acknowledge.
        Data({0x00});
        Ack();
        Ack();
        Data(kServoFree);
    }

    // The link comes after the channel and clock it is built with, since members are built in
    // declaration order and destroyed in reverse.
    testing::FakeChannel channel;
    testing::FakeClock clock;
    testing::TempFolder folder;
    CBlockLinkDlg link;
    Bytes head = Head();
    Bytes records = Program();
};

TEST_F(BlockLinkEngineTest, WriteWalksEveryStepWithItsStatus)
{
    using Kind = EmulatorFrame::Kind;
    StartWrite();
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_TRUE(SentIs(Kind::Read, EmulatorSpace::Data, kRunStateAddress, 1));
    Data({0x00});
    EXPECT_TRUE(SentIs(Kind::Write, EmulatorSpace::Data, kGuardRegister, 2, GuardBytes()));
    Ack();
    EXPECT_TRUE(SentIs(Kind::ForceOff, EmulatorSpace::Data, kRunCommandBit));
    Ack();
    EXPECT_EQ(Status(), status::kServoCheck);
    EXPECT_TRUE(SentIs(Kind::Read, EmulatorSpace::Data, kServoStateAddress, 12));
    // The repeated read is identical to the one before it, so only the count of writes shows that
    // a new frame went out.
    const std::size_t before = channel.writes.size();
    Data(kServoMoving);
    EXPECT_EQ(Status(), status::kServoCheck);
    EXPECT_EQ(channel.writes.size(), before + 1) << "the servo block is read again";
    EXPECT_TRUE(SentIs(Kind::Read, EmulatorSpace::Data, kServoStateAddress, 12));
    Data(kServoFree);
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_TRUE(SentIs(Kind::Write, EmulatorSpace::Data, kProgramHeadAddress, 32, head));

    // 38 steps: chunks of 32, 32 and 12 bytes; progress counts each chunk
    // as it goes out.
    const Bytes words = ProgramWords();
    // A step is two bytes, so step n lies at 0x8080 + 2 * n: step 16 is at 0x80A0 and step 32 at
    // 0x80C0. The last chunk is what remains, 76 - 64 = 12 bytes.
    const struct {
        std::uint16_t address;
        std::uint8_t length;
        int step;
    } chunks[] = {{0x8080, 32, 16}, {0x80A0, 32, 32}, {0x80C0, 12, 38}};
    std::size_t done = 0;
    for (const auto& c : chunks) {
        // Acknowledges the frame before: the head in the first round, then the previous chunk. The
        // last chunk therefore still waits after the loop.
        Ack();
        const Bytes part(words.begin() + static_cast<std::ptrdiff_t>(done),
                         words.begin() + static_cast<std::ptrdiff_t>(done + c.length));
        EXPECT_TRUE(SentIs(Kind::Write, EmulatorSpace::Program, c.address, c.length, part));
        EXPECT_EQ(link.GetNowCommStep(), c.step);
        EXPECT_EQ(Status(), status::kBusy);
        done += c.length;
    }
    Ack();
    EXPECT_EQ(Status(), status::kMakingPermanent);
    EXPECT_TRUE(SentIs(Kind::Write, EmulatorSpace::Data, kCommandRegister, 2, {0x00, 0x20}));
    Ack();
    // The permanent copy does not end the write: the run command bit is forced off a second time,
    // and the acknowledge of that frame completes it.
    EXPECT_TRUE(SentIs(Kind::ForceOff, EmulatorSpace::Data, kRunCommandBit));
    Ack();
    EXPECT_EQ(Status(), status::kDone);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    EXPECT_EQ(channel.throttle, 0)
        << "the write began with a data reply: its acknowledges are read unthrottled";
}

TEST_F(BlockLinkEngineTest, WriteOfARangeStartsAtItsFirstStep)
{
    // Steps 2..6: the first MOV alone, one 10-byte chunk at step 2's address.
    StartWrite(2, 6);
    WriteUpToHead();
    Ack();
    const Bytes words = ProgramWords();
    // Step 2 is at 0x8080 + 2 * 2 = 0x8084, and the five words make 10 bytes. Progress is a
    // position in the program and not a count of words sent, so it ends at 7, the step after the
    // last.
    EXPECT_TRUE(SentIs(EmulatorFrame::Kind::Write, EmulatorSpace::Program, 0x8084, 10,
                       Bytes(words.begin() + 4, words.begin() + 14)));
    EXPECT_EQ(link.GetNowCommStep(), 7);
    Ack();
    EXPECT_EQ(Status(), status::kMakingPermanent);
}

TEST_F(BlockLinkEngineTest, FirstWriteToARunningControllerIsRefusedOnceTheSecondGoesOn)
{
    StartWrite();
    Data({0x01});
    EXPECT_EQ(Status(), status::kControllerRun);
    EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    // The same request again, answered with the same run state, passes: the link remembers that it
    // refused once, and the caller's repeat carries the write past the check.
    StartWrite();
    Data({0x01});
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_TRUE(SentIs(EmulatorFrame::Kind::Write, EmulatorSpace::Data, kGuardRegister, 2, GuardBytes()));
}

TEST_F(BlockLinkEngineTest, UnusableWriteRequestsEndWith177BeforeAnyTraffic)
{
    Bytes noSignature = Head();
    noSignature[4] = 0x56;
    Bytes unknownSeries = Head(7);
    Bytes unknownCode = Program();
    // Record 2 is the second MOV, steps 7 to 11, well inside the requested range. The index counts
    // records, not steps.
    image::WriteCode(std::span(unknownCode).subspan(2 * image::kRecordSize), 0x0999);
    // The ranges are chosen against the steps of Program(). LD covers 0 and 1, so 1 is inside it;
    // the last MOV covers 32 to 36, so 35 is inside it. 7 and 6 are both proper instruction
    // borders, which leaves their order as the reason to refuse. Steps count from 0, so 2000 is
    // one past the capacity.
    struct Case {
        const char* what;
        Bytes head;
        Bytes records;
        int first;
        int last;
    } cases[] = {
        {"head without the signature", noSignature, Program(), 0, 37},
        {"series without an address-range file", unknownSeries, Program(), 0, 37},
        {"first step inside an instruction", Head(), Program(), 1, 37},
        {"last step inside an instruction", Head(), Program(), 0, 35},
        {"record of an unknown code", Head(), unknownCode, 0, 37},
        {"range beyond the capacity", Head(), Program(), 0, kCapacity},
        {"range ending before it starts", Head(), Program(), 7, 6},
        {"negative first step", Head(), Program(), -2, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t sent = channel.writes.size();
        link.WriteM2ToPlc(c.head.data(), c.records.data(), c.first, c.last, 0);
        EXPECT_EQ(Status(), status::kBadHead);
        EXPECT_EQ(channel.writes.size(), sent);
        EXPECT_FALSE(clock.Running(CLinkEngine::kRequestTimer));
    }
    link.WriteM2ToPlc(nullptr, records.data(), 0, 37, 0);
    EXPECT_EQ(Status(), status::kBadHead);
    link.WriteM2ToPlc(head.data(), nullptr, 0, 37, 0);
    EXPECT_EQ(Status(), status::kBadHead);
    EXPECT_TRUE(channel.writes.empty());
}

TEST_F(BlockLinkEngineTest, EncryptionFlagChangesNoFrame)
{
    std::vector<std::vector<std::uint8_t>> frames[2];
    for (int flag : {0, 1}) {
        channel.writes.clear();
        link.WriteM2ToPlc(head.data(), records.data(), 0, 37, flag);
        WriteUpToHead();
        // Six acknowledges: the head, three chunks, the permanent copy and the run command bit.
        for (int i = 0; i < 6; ++i)
            Ack();
        EXPECT_EQ(Status(), status::kDone);
        frames[flag] = channel.writes;
    }
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(BlockLinkEngineTest, HeadReadFillsTheHeadBuffer)
{
    link.ReadM2HeadFromPlc();
    EXPECT_TRUE(SentIs(EmulatorFrame::Kind::Read, EmulatorSpace::Data, kProgramHeadAddress, 32));
    Data(head);
    EXPECT_EQ(Status(), status::kDone);
    ASSERT_NE(link.GetM2Head(), nullptr);
    EXPECT_EQ(Bytes(link.GetM2Head(), link.GetM2Head() + 32), head);
}

TEST_F(BlockLinkEngineTest, ProgramReadNeedsAHead)
{
    link.ReadM2FromPlc(0, 37);
    EXPECT_EQ(Status(), status::kBadHead);
    EXPECT_TRUE(channel.writes.empty());
    EXPECT_EQ(link.GetM2(), nullptr);
    // A head the caller gives without the signature is no head either.
    link.SetM2Head();
    link.ReadM2FromPlc(0, 37);
    EXPECT_EQ(Status(), status::kBadHead);
    EXPECT_TRUE(channel.writes.empty());
}

TEST_F(BlockLinkEngineTest, ProgramReadComesInChunksAndDecodesIntoRecords)
{
    // The other way to a head besides reading it: SetM2Head provides the buffer and the caller
    // fills it through GetM2Head before asking for the program.
    link.SetM2Head();
    std::copy(head.begin(), head.end(), link.GetM2Head());
    link.ReadM2FromPlc(0, 37);
    const Bytes words = ProgramWords();
    const struct {
        std::uint16_t address;
        std::uint8_t length;
    } chunks[] = {{0x8080, 32}, {0x80A0, 32}, {0x80C0, 12}};
    std::size_t done = 0;
    for (const auto& c : chunks) {
        EXPECT_TRUE(SentIs(EmulatorFrame::Kind::Read, EmulatorSpace::Program, c.address, c.length));
        // 0, 16 and 32 when the requests go out, whereas a write already counts the chunk it is
        // sending.
        EXPECT_EQ(link.GetNowCommStep(), static_cast<int>(done / 2)) << "progress counts what came back";
        Data(Bytes(words.begin() + static_cast<std::ptrdiff_t>(done),
                   words.begin() + static_cast<std::ptrdiff_t>(done + c.length)));
        done += c.length;
    }
    EXPECT_EQ(Status(), status::kDone);
    EXPECT_EQ(link.GetNowCommStep(), 38);
    ASSERT_NE(link.GetM2(), nullptr);
    const Bytes got(link.GetM2(), link.GetM2() + 38 * image::kRecordSize);
    // Decoding gives one record per instruction, not per step: the 38 steps become 9 records at
    // the front, and the other 29 records of the compared stretch stay 0xFF.
    Bytes want(records.begin(), records.begin() + 9 * image::kRecordSize);
    want.resize(38 * image::kRecordSize, 0xFF);
    EXPECT_EQ(got, want);
}

TEST_F(BlockLinkEngineTest, RunAndStopWithTheirStatuses)
{
    using Kind = EmulatorFrame::Kind;
    // The final read decides: the run state must be what was asked for, 1 after a run and 0 after
    // a stop. Otherwise the request ends with kControllerRun, even when it was a run that did not
    // take.
    struct Case {
        const char* what;
        int run;
        std::uint8_t runState;
        std::uint8_t result;
    } cases[] = {
        {"run taken", 1, 0x01, status::kDone},
        {"run not taken", 1, 0x00, status::kControllerRun},
        {"stop not taken", 0, 0x01, status::kControllerRun},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.SetPlcRun(c.run);
        EXPECT_TRUE(SentIs(Kind::Write, EmulatorSpace::Data, kGuardRegister, 2, GuardBytes()));
        Ack();
        EXPECT_TRUE(SentIs(c.run ? Kind::ForceOn : Kind::ForceOff, EmulatorSpace::Data, kRunCommandBit));
        Ack();
        EXPECT_TRUE(SentIs(Kind::Read, EmulatorSpace::Data, kRunStateAddress, 1));
        EXPECT_EQ(channel.throttle, 10) << "run and stop begin with an acknowledge: throttled throughout";
        Data({c.runState});
        EXPECT_EQ(Status(), c.result);
    }
    // A stop that is taken waits for the servo.
    link.SetPlcRun(0);
    // The acknowledges are for the guard word and the run command bit; run state 0 then confirms
    // the stop and leads to the same servo check as in a write.
    Ack();
    Ack();
    Data({0x00});
    EXPECT_EQ(Status(), status::kServoCheck);
    EXPECT_TRUE(SentIs(Kind::Read, EmulatorSpace::Data, kServoStateAddress, 12));
    Data(kServoMoving);
    EXPECT_EQ(Status(), status::kServoCheck);
    Data(kServoFree);
    EXPECT_EQ(Status(), status::kDone);
}

TEST_F(BlockLinkEngineTest, BadChecksumIsAnsweredByThreeResendsThen161)
{
    link.ReadM2HeadFromPlc();
    // A resend has to be the very same bytes, so the first frame is kept for comparison. Four bad
    // replies end the request: one to the first frame and one to each resend.
    const auto frame = channel.writes.back();
    for (int resend = 1; resend <= 3; ++resend) {
        Data(head, true);
        EXPECT_EQ(Status(), status::kBusy);
        ASSERT_EQ(channel.writes.size(), static_cast<std::size_t>(1 + resend));
        EXPECT_EQ(channel.writes.back(), frame);
    }
    Data(head, true);
    EXPECT_EQ(Status(), status::kChecksumError);
    EXPECT_EQ(channel.writes.size(), 4u);

    // The run-state read of a write counts its own resends.
    StartWrite();
    // Three bad replies and then a good one succeed only if the count began again at zero, since
    // the request before used up its resends.
    for (int i = 0; i < 3; ++i)
        Data({0x00}, true);
    Data({0x00});
    EXPECT_EQ(Status(), status::kBusy);
    EXPECT_TRUE(SentIs(EmulatorFrame::Kind::Write, EmulatorSpace::Data, kGuardRegister, 2, GuardBytes()));
}

TEST_F(BlockLinkEngineTest, BadChunkOfAReadIsAskedForAgainUntilTheTimeout)
{
    link.SetTimeouts(500);
    link.SetM2Head();
    std::copy(head.begin(), head.end(), link.GetM2Head());
    link.ReadM2FromPlc(0, 37);
    const auto frame = channel.writes.back();
    // Six bad replies, twice the resends a head read allows, do not end a chunk read. The fake
    // clock stands still meanwhile, so the 500 ms below are the whole time-out.
    for (int i = 0; i < 6; ++i) {
        Data(Bytes(32, 0x11), true);
        EXPECT_EQ(channel.writes.back(), frame);
        EXPECT_EQ(Status(), status::kBusy);
    }
    clock.Advance(500);
    EXPECT_EQ(Status(), status::kTimeout);
}

TEST_F(BlockLinkEngineTest, ServoWaitLastsAsLongAsTheServoAnswersMoving)
{
    struct Case {
        const char* what;
        bool write;
    } cases[] = {{"write", true}, {"stop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link.SetTimeouts(1000);
        // The servo check is reached in two ways: a write gets the run state first and then two
        // acknowledges, a stop gets the acknowledges first and the run state last.
        if (c.write) {
            StartWrite();
            Data({0x00});
            Ack();
            Ack();
        } else {
            link.SetPlcRun(0);
            Ack();
            Ack();
            Data({0x00});
        }
        ASSERT_EQ(Status(), status::kServoCheck);
        // Each answered read is progress: the wait outlasts many time-outs.
        for (int read = 0; read < 30; ++read) {
            clock.Advance(900);
            Data(kServoMoving);
            ASSERT_EQ(Status(), status::kServoCheck) << "read " << read;
            ASSERT_TRUE(SentIs(EmulatorFrame::Kind::Read, EmulatorSpace::Data, kServoStateAddress, 12));
        }
        Data(kServoFree);
        if (c.write) {
            EXPECT_EQ(Status(), status::kBusy);
            EXPECT_TRUE(
                SentIs(EmulatorFrame::Kind::Write, EmulatorSpace::Data, kProgramHeadAddress, 32, head));
        } else {
            EXPECT_EQ(Status(), status::kDone);
        }
        // The write case is left waiting for the acknowledge of its head; closing and reopening
        // the port drops it, so the stop case starts from an idle link.
        link.CloseUartPort();
        ASSERT_EQ(link.OpenUartPort(1, 9600, 2, 7, 1), 1);
    }
}

TEST_F(BlockLinkEngineTest, ServoReadThatIsNotAnsweredEndsWithTheTimeout)
{
    link.SetTimeouts(1000);
    StartWrite();
    Data({0x00});
    Ack();
    Ack();
    Data(kServoMoving);
    // 900 ms after the last reply the request still waits; the next 100 ms complete the 1000
    // counted from that reply.
    clock.Advance(900);
    ASSERT_EQ(Status(), status::kServoCheck);
    clock.Advance(100);
    EXPECT_EQ(Status(), status::kTimeout);
    EXPECT_EQ(link.CurrentStep(), CBlockLinkDlg::kWriteServo) << "the step stays where it was";

    // A reply that comes after the time-out is not taken for anything.
    const std::size_t sent = channel.writes.size();
    Data(kServoFree);
    EXPECT_EQ(Status(), status::kTimeout);
    EXPECT_EQ(channel.writes.size(), sent);
}

TEST_F(BlockLinkEngineTest, ProgressingWriteDoesNotTimeOut)
{
    link.SetTimeouts(300);
    StartWrite();
    WriteUpToHead();
    // Each acknowledged chunk starts the time-out afresh.
    for (int i = 0; i < 4; ++i) {
        // Four acknowledges, for the head and the three chunks, take 800 ms in total, far more
        // than the 300 allowed for one.
        clock.Advance(200);
        Ack();
    }
    EXPECT_EQ(Status(), status::kMakingPermanent);
}

TEST_F(BlockLinkEngineTest, ClosingFreesTheBuffers)
{
    link.ReadM2HeadFromPlc();
    Data(head);
    ASSERT_NE(link.GetM2Head(), nullptr);
    // Closing ends the life of the buffers, so a pointer got earlier from GetM2Head must not be
    // used after it.
    link.CloseUartPort();
    EXPECT_EQ(link.GetM2Head(), nullptr);
    EXPECT_EQ(link.GetM2(), nullptr);
}

} // namespace
} // namespace seriallink
