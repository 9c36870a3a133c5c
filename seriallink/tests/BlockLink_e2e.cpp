// The built program-transfer library, loaded from the program folder as the
// programs load it, talking over a pseudo-terminal to the controller
// emulator: a program that uses every instruction of series 1 written and
// read back byte for byte, a write into part of the program, the write to a
// running controller, run and stop with the servo wait, and the requests
// refused before any traffic.

#include "platform/ByteWriter.h"
#include "platform/DynamicLibrary.h"
#include "seriallink/BlockLinkApi.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace seriallink {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
namespace image = model::image;

// Drives the built transfer library through its exported functions against an emulated controller,
// with a pseudo-terminal as the serial line between them. A test starts a transfer with one call,
// polls it to its end with WaitFinal, and compares what the emulator holds or counted with the
// program that was sent. The fixture connects port, emulator, library and program before each
// test. The library keeps state between calls, such as the last head and a refused write, so the
// order of calls within a test matters.
constexpr std::uint8_t kPort = 9;

// Load fills these pointers, and the library must stay loaded while they are in use. A further
// export needs its field, its entry in the name list and its fetch.
struct BlockLinkExports {
    platform::DynamicLibrary library;
    api::SetPathFn SetPath = nullptr;
    api::OpenUartPortFn OpenUartPort = nullptr;
    api::CloseUartPortFn CloseUartPort = nullptr;
    api::SetTimeoutsFn SetTimeouts = nullptr;
    api::GetCommStatusFn GetCommStatus = nullptr;
    api::GetNowCommStepFn GetNowCommStep = nullptr;
    api::WriteM2ToPlcFn WriteM2ToPlc = nullptr;
    api::ReadM2FromPlcFn ReadM2FromPlc = nullptr;
    api::ReadM2HeadFromPlcFn ReadM2HeadFromPlc = nullptr;
    api::GetM2HeadFn GetM2Head = nullptr;
    api::GetM2Fn GetM2 = nullptr;
    api::SetM2HeadFn SetM2Head = nullptr;
    api::SetPlcRunFn SetPlcRun = nullptr;

    ::testing::AssertionResult Load()
    {
        const auto result =
            library.Load(std::string(LADIX_PROGRAM_DIR) + "/dll/Serlo12.so",
                         {"SetPath", "OpenUartPort", "CloseUartPort", "SetTimeouts", "GetCommStatus",
                          "GetNowCommStep", "WriteM2ToPlc", "ReadM2FromPlc", "ReadM2HeadFromPlc", "GetM2Head",
                          "GetM2", "SetM2Head", "SetPlcRun"});
        if (result != platform::DynamicLibrary::Result::Ok)
            return ::testing::AssertionFailure() << library.Error();
        SetPath = library.Function<api::SetPathFn>("SetPath");
        OpenUartPort = library.Function<api::OpenUartPortFn>("OpenUartPort");
        CloseUartPort = library.Function<api::CloseUartPortFn>("CloseUartPort");
        SetTimeouts = library.Function<api::SetTimeoutsFn>("SetTimeouts");
        GetCommStatus = library.Function<api::GetCommStatusFn>("GetCommStatus");
        GetNowCommStep = library.Function<api::GetNowCommStepFn>("GetNowCommStep");
        WriteM2ToPlc = library.Function<api::WriteM2ToPlcFn>("WriteM2ToPlc");
        ReadM2FromPlc = library.Function<api::ReadM2FromPlcFn>("ReadM2FromPlc");
        ReadM2HeadFromPlc = library.Function<api::ReadM2HeadFromPlcFn>("ReadM2HeadFromPlc");
        GetM2Head = library.Function<api::GetM2HeadFn>("GetM2Head");
        GetM2 = library.Function<api::GetM2Fn>("GetM2");
        SetM2Head = library.Function<api::SetM2HeadFn>("SetM2Head");
        SetPlcRun = library.Function<api::SetPlcRunFn>("SetPlcRun");
        return ::testing::AssertionSuccess();
    }
};

// Members are destroyed in reverse order of declaration, so the library goes before the emulator
// and the pseudo-terminal it talks over.
class BlockLinkE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        ASSERT_TRUE(link.Load());
        const std::string relate = std::string(LADIX_PROGRAM_DIR) + "/relate/";
        link.SetPath(relate.c_str());
        ASSERT_EQ(link.OpenUartPort(kPort, 115200, 2, 7, 1), 1);
        link.SetTimeouts(3000);
        const auto built = testing::EveryInstructionProgram(1, 10, 16000);
        ASSERT_TRUE(built.has_value());
        program = *built;
    }
    void TearDown() override
    {
        // gtest calls TearDown even when SetUp stopped at a failed assertion, so the library may
        // not have been loaded and its pointers may still be null.
        if (link.library.IsLoaded())
            link.CloseUartPort();
        plc.Stop();
    }

    // Polls as the transfer dialog does until the sequence has ended (128
    // and 129 are shown on the way), noting the progress seen.
    std::uint8_t WaitFinal(std::chrono::milliseconds limit = 60s)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        // Each wait records its own progress, so steps.back() and StepsRose speak of the latest
        // sequence alone. One poll is made in any case, so steps is not empty afterwards.
        steps.clear();
        for (;;) {
            // The status is read before the step: once a final status is seen, the step read after
            // it belongs to the ended sequence. The other way round, an older step could be paired
            // with the final status.
            const std::uint8_t s = link.GetCommStatus();
            steps.push_back(link.GetNowCommStep());
            const bool running =
                s == status::kBusy || s == status::kMakingPermanent || s == status::kServoCheck;
            // A sequence still going at the limit returns its running status, so the caller's
            // comparison fails and shows where it stood.
            if (!running || std::chrono::steady_clock::now() > end)
                return s;
            std::this_thread::sleep_for(1ms);
        }
    }
    bool StepsRose() const { return std::is_sorted(steps.begin(), steps.end()); }

    const std::uint8_t* Head() const { return program.image.data(); }
    const std::uint8_t* Records() const { return program.image.data() + image::kHeaderSize; }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    BlockLinkExports link;
    testing::SeriesProgram program;
    std::vector<std::int32_t> steps;
};

TEST_F(BlockLinkE2e, ProgramOfEveryInstructionIsWrittenAndReadBackByteForByte)
{
    plc.SetServoReadsUntilFreeStop(3);
    // Steps count from 0, so with 100 used steps the range is 0 to 99, while the progress ends at
    // 100, the count of steps done.
    const int last = program.usedSteps - 1;
    link.WriteM2ToPlc(Head(), Records(), 0, last, 0);
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(StepsRose());
    EXPECT_EQ(steps.back(), program.usedSteps);
    // Three reads find the servo still busy and the fourth finds it stopped, hence 3 + 1.
    EXPECT_EQ(plc.ServoReads(), 4u) << "the write waited for the servo";
    EXPECT_EQ(plc.ProgramHead(), Bytes(Head(), Head() + image::kHeaderSize));
    EXPECT_EQ(plc.PermanentWrites(), 1u);
    EXPECT_FALSE(plc.IsControllerRunning());

    link.ReadM2HeadFromPlc();
    ASSERT_EQ(WaitFinal(), status::kDone);
    ASSERT_NE(link.GetM2Head(), nullptr);
    EXPECT_EQ(Bytes(link.GetM2Head(), link.GetM2Head() + image::kHeaderSize), plc.ProgramHead());

    link.ReadM2FromPlc(0, last);
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(StepsRose());
    EXPECT_EQ(steps.back(), program.usedSteps);
    const std::uint8_t* back = link.GetM2();
    ASSERT_NE(back, nullptr);
    // The read-back buffer has room for a record for each step of the range, but an instruction
    // takes one record however many steps it uses. Five instructions in eight steps would give
    // five records followed by three filled with 0xFF.
    const std::size_t written = program.lines * image::kRecordSize;
    EXPECT_EQ(Bytes(back, back + written), Bytes(Records(), Records() + written));
    // One record per instruction: the records behind the last one stay unwritten.
    EXPECT_EQ(Bytes(back + written, back + program.usedSteps * image::kRecordSize),
              Bytes(program.usedSteps * image::kRecordSize - written, 0xFF));
}

TEST_F(BlockLinkE2e, WriteOfPartOfTheProgramLeavesTheOtherStepsAlone)
{
    // lineSteps gives the first step of an instruction, so the range runs from the start of
    // instruction 3 to the step before instruction 7: the whole of instructions 3, 4, 5 and 6.
    const int first = program.lineSteps[3];
    const int last = program.lineSteps[7] - 1;
    plc.SetStepWord(static_cast<std::uint16_t>(first - 1), 0xABCD);
    plc.SetStepWord(static_cast<std::uint16_t>(last + 1), 0xDCBA);
    link.WriteM2ToPlc(Head(), Records(), first, last, 0);
    ASSERT_EQ(WaitFinal(), status::kDone);
    EXPECT_EQ(steps.back(), last + 1);
    EXPECT_EQ(plc.StepWord(static_cast<std::uint16_t>(first - 1)), 0xABCD);
    EXPECT_EQ(plc.StepWord(static_cast<std::uint16_t>(last + 1)), 0xDCBA);

    // Read back, the range gives the records of its instructions.
    link.ReadM2FromPlc(first, last);
    // No head is read here: the one handed to WriteM2ToPlc above serves this read. Without a head
    // it would be refused with kBadHead.
    ASSERT_EQ(WaitFinal(), status::kDone);
    const std::uint8_t* back = link.GetM2();
    ASSERT_NE(back, nullptr);
    // The buffer starts with the first record of the range, so its record 0 is record 3 of the
    // program, and 7 - 3 = 4 records are compared.
    EXPECT_EQ(Bytes(back, back + 4 * image::kRecordSize),
              Bytes(Records() + 3 * image::kRecordSize, Records() + 7 * image::kRecordSize));
}

TEST_F(BlockLinkE2e, WriteToARunningControllerIsRefusedOnceThenStopsIt)
{
    plc.SetRunning(true);
    const int last = program.lineSteps[10] - 1;
    link.WriteM2ToPlc(Head(), Records(), 0, last, 0);
    EXPECT_EQ(WaitFinal(), status::kControllerRun);
    EXPECT_TRUE(plc.IsControllerRunning());
    EXPECT_EQ(plc.PermanentWrites(), 0u);
    // The user agreed: the second call stops the controller and writes.
    link.WriteM2ToPlc(Head(), Records(), 0, last, 0);
    // Both calls have the same arguments. The library itself remembers the refusal and takes the
    // repeated call as consent.
    EXPECT_EQ(WaitFinal(), status::kDone);
    EXPECT_FALSE(plc.IsControllerRunning());
    EXPECT_EQ(plc.PermanentWrites(), 1u);
}

TEST_F(BlockLinkE2e, RunAndStopTheController)
{
    link.SetPlcRun(1);
    EXPECT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(plc.IsControllerRunning());
    plc.SetServoReadsUntilFreeStop(2);
    link.SetPlcRun(0);
    EXPECT_EQ(WaitFinal(), status::kDone);
    EXPECT_FALSE(plc.IsControllerRunning());
    EXPECT_EQ(plc.ServoReads(), 3u);
}

TEST_F(BlockLinkE2e, StopWaitsForTheServoPastTheTimeoutUntilItStopsFreely)
{
    link.SetPlcRun(1);
    ASSERT_EQ(WaitFinal(), status::kDone);
    // -1 keeps the servo from reporting a free stop, so the wait cannot end by itself.
    plc.SetServoReadsUntilFreeStop(-1);
    link.SetTimeouts(1000);
    link.SetPlcRun(0);
    // However many reads the line carries meanwhile, an answered servo read
    // keeps the wait going: three time-outs pass and it still waits.
    const auto until = std::chrono::steady_clock::now() + 3s;
    std::uint8_t seen = status::kBusy;
    while (std::chrono::steady_clock::now() < until) {
        seen = link.GetCommStatus();
        if (seen != status::kBusy && seen != status::kServoCheck)
            break;
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(seen, status::kServoCheck);
    // The controller is already stopped during the wait: the run state changes first, the servo is
    // awaited after.
    EXPECT_FALSE(plc.IsControllerRunning());
    // The axis comes to rest: the stop ends as done.
    plc.SetServoReadsUntilFreeStop(0);
    EXPECT_EQ(WaitFinal(), status::kDone);
}

TEST_F(BlockLinkE2e, ReplyAfterTheTimeoutIsNotTaken)
{
    testsupport::EmulatorFaults faults;
    faults.replyDelay = 600ms;
    plc.SetFaults(faults);
    link.SetTimeouts(200);
    link.ReadM2HeadFromPlc();
    ASSERT_EQ(WaitFinal(), status::kTimeout);
    // The late reply must have been written, and had 200 ms to arrive, before the status is
    // checked; otherwise the check would pass without testing anything.
    ASSERT_TRUE(plc.WaitForReplies(1, 3s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(link.GetCommStatus(), status::kTimeout) << "the late head is not taken for an answer";
    // The next request gets its own reply, not the late one.
    plc.SetFaults({});
    link.SetTimeouts(3000);
    link.SetPlcRun(1);
    EXPECT_EQ(WaitFinal(), status::kDone);
    EXPECT_TRUE(plc.IsControllerRunning());
}

TEST_F(BlockLinkE2e, UnusableRequestsAreRefusedWithoutTraffic)
{
    Bytes head(Head(), Head() + image::kHeaderSize);
    head[0] = 0x10;
    // Refusals are decided within the call, so the status is read at once without WaitFinal.
    link.WriteM2ToPlc(head.data(), Records(), 0, program.usedSteps - 1, 0);
    EXPECT_EQ(link.GetCommStatus(), status::kBadHead);
    // A series without its address-range file.
    head = Bytes(Head(), Head() + image::kHeaderSize);
    platform::ByteWriter series(head);
    ASSERT_TRUE(series.Seek(image::head::kSeries));
    series.U16BE(5);
    link.WriteM2ToPlc(head.data(), Records(), 0, program.usedSteps - 1, 0);
    EXPECT_EQ(link.GetCommStatus(), status::kBadHead);
    // The heads of the two refused writes were not kept, so there is still none to read with.
    link.ReadM2FromPlc(0, 10);
    EXPECT_EQ(link.GetCommStatus(), status::kBadHead) << "no head read or given yet";
    EXPECT_EQ(link.GetM2(), nullptr);
    // Only now a request that goes out.
    link.SetPlcRun(1);
    EXPECT_EQ(WaitFinal(), status::kDone);
    EXPECT_EQ(plc.LastFrame().kind, testsupport::EmulatorFrame::Kind::Read);
    // A frame sent by one of the refused requests would raise this count. The run request alone
    // takes three, the last being the read of the run state seen above.
    EXPECT_TRUE(plc.WaitForFrames(3, 2s));
    EXPECT_EQ(plc.FramesReceived(), 3u) << "guard, run bit, run state only";
}

} // namespace
} // namespace seriallink
