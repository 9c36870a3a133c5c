// The program transfer end to end: the transfer binds the built
// program-transfer library from the program folder and talks over a
// pseudo-terminal to the controller emulator, with a real project document
// (the model's test rig). The read into a new project and into an open one,
// a bad head refused or read as the default controller's, a controller that
// never answers, a library or port that cannot be had, an abort half-way;
// the verify with and without differences and its refusals; the writes of
// the whole program and of a range, to a running controller, with the
// verify after the write.

#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/tests/LadixDocFakes.h"
#include "online/CommProgress.h"
#include "online/CommProgressTexts.h"
#include "online/tests/ControllerProgram.h"
#include "platform/ProgramFolder.h"
#include "seriallink/LinkConstants.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace online {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
namespace image = model::image;

constexpr std::uint8_t kPort = 11;
constexpr std::uint16_t kCapacity = 8000;

class FakeUi : public CommProgressUi {
public:
    std::deque<bool> answers; // scripted answers (default: no)
    std::vector<std::string> infos;
    std::vector<std::string> questions;
    std::vector<std::string> statusTexts;
    std::vector<int> waits;
    int progressHigh = -1;
    bool abortEnabled = true;

    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    std::function<void()> onAsk; // runs when a question is asked
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        if (onAsk)
            onAsk();
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void WaitMs(int ms) override { waits.push_back(ms); }
    void SetStatusText(const std::string& text) override { statusTexts.push_back(text); }
    void SetProgressRange(int, int high) override { progressHigh = high; }
    void SetProgressPosition(int) override {}
    void EnableAbort(bool enable) override { abortEnabled = enable; }
    void FocusAbort() override {}
    void CloseDialog() override {}
    void ShowVerifyReport(const std::vector<VerifyMismatch>& mismatches) override
    {
        reports.push_back(mismatches);
    }

    std::vector<std::vector<VerifyMismatch>> reports;
};

class FakeContext : public TransferContext {
public:
    explicit FakeContext(model::DocumentRig& rig) : rig_(rig) {}

    LinkPortSettings link{kPort, 115200, 2, 7, 1};
    std::int32_t timeoutMs = 3000;
    TransferDefaults defaults{1, 10, kCapacity};
    bool documentOpen = false;
    int created = 0;
    int discarded = 0;
    int ladderShown = 0;
    std::vector<std::uint16_t> insListLines;

    LinkPortSettings GetLinkPortSettings() const override { return link; }
    std::int32_t GetCommTimeout() const override { return timeoutMs; }
    TransferDefaults GetTransferDefaults() const override { return defaults; }
    model::CLadixDoc* ActiveDocument() override { return documentOpen ? rig_.doc.get() : nullptr; }
    model::CLadixDoc* CreateDocument() override
    {
        ++created;
        rig_.Rebuild();
        rig_.doc->InitNewDocument();
        documentOpen = true;
        return rig_.doc.get();
    }
    void DiscardDocument() override
    {
        ++discarded;
        documentOpen = false;
    }
    void ShowLadderView() override { ++ladderShown; }
    void ShowInsListLine(std::uint16_t line) override { insListLines.push_back(line); }

private:
    model::DocumentRig& rig_;
};

class CommProgressE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.app.logPath = log.File("Ladix.LOG");
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        const auto built = seriallink::testing::EveryInstructionProgram(1, 10, kCapacity);
        ASSERT_TRUE(built.has_value());
        program = *built;
    }
    void TearDown() override
    {
        plc.Stop();
        platform::SetProgramFolder({});
    }

    // Puts the program into the controller through the library's own write.
    void LoadController()
    {
        ASSERT_TRUE(testing::WriteIntoController(program, context.link, context.timeoutMs));
    }
    // Runs the read (or another mode) as the dialog does, polling until it ends.
    void RunRead(CommProgress& transfer, const std::function<bool()>& abortWhen = {},
                 CommProgress::Mode mode = CommProgress::Mode::kRead, std::uint16_t first = 0,
                 std::uint16_t last = 0, bool verifyAfterWrite = false)
    {
        if (!transfer.Start(mode, first, last, verifyAfterWrite))
            return;
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (transfer.Poll()) {
            if (abortWhen && abortWhen()) {
                transfer.Abort();
                break;
            }
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the read never ended";
            std::this_thread::sleep_for(5ms);
        }
    }
    // The document's program encoded again, up to its END record.
    Bytes DocumentRecords() const
    {
        Bytes encoded(model::CUserPro::kImageSize, 0);
        EXPECT_TRUE(rig.doc->GetProgram().EncodeProgram(encoded));
        return Bytes(encoded.begin() + image::kHeaderSize,
                     encoded.begin() + image::kHeaderSize + program.lines * image::kRecordSize);
    }
    Bytes ProgramRecords() const
    {
        return Bytes(program.image.begin() + image::kHeaderSize,
                     program.image.begin() + image::kHeaderSize + program.lines * image::kRecordSize);
    }
    // The head of the document's project image.
    Bytes ImageHead() const
    {
        const auto image = std::as_const(*rig.doc).GetProjectImage();
        return Bytes(image.begin(), image.begin() + image::kHeaderSize);
    }
    // The project holding the controller's program, as if opened from its file.
    void OpenSameProject()
    {
        context.CreateDocument();
        rig.PutImage(program.image);
        ASSERT_NE(rig.doc->LoadProjectImage(), model::CLadixDoc::LoadResult::kFailed);
        context.created = 0;
    }
    void Verify()
    {
        CommProgress transfer(ui, context);
        RunRead(transfer, {}, CommProgress::Mode::kVerify);
        EXPECT_FALSE(transfer.IsRunning());
    }
    void Write(CommProgress::Mode mode, std::uint16_t first = 0, std::uint16_t last = 0, bool verify = false)
    {
        CommProgress transfer(ui, context);
        RunRead(transfer, {}, mode, first, last, verify);
        EXPECT_FALSE(transfer.IsRunning());
    }
    bool Logged(const std::string& text) const
    {
        return log.Read("Ladix.LOG").find(text) != std::string::npos;
    }
    void OpenProject(std::uint16_t plcType)
    {
        context.CreateDocument();
        ASSERT_EQ(rig.doc->NewProject(1, plcType), model::CLadixDoc::NewResult::kCreated);
        context.created = 0;
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    seriallink::testing::SeriesProgram program;
    testsupport::TempFolder log;
    model::DocumentRig rig;
    FakeUi ui;
    FakeContext context{rig};
};

TEST_F(CommProgressE2e, AProgramIsReadIntoANewProject)
{
    LoadController();
    CommProgress transfer(ui, context);
    RunRead(transfer);
    EXPECT_TRUE(ui.infos.empty()) << ui.infos.front();
    ASSERT_TRUE(context.documentOpen);
    EXPECT_EQ(context.created, 1);
    EXPECT_EQ(context.ladderShown, 1);
    EXPECT_TRUE(rig.doc->IsModelReady());
    EXPECT_EQ(rig.doc->GetInsSys().GetSysCode(), 1);
    EXPECT_EQ(rig.doc->GetInsSys().GetPlcType(), 10);
    EXPECT_EQ(rig.doc->GetProgram().GetCapacity(), kCapacity);
    EXPECT_EQ(rig.doc->GetProgram().GetLineCount(), program.lines);
    EXPECT_EQ(DocumentRecords(), ProgramRecords());
    EXPECT_EQ(ImageHead(), plc.ProgramHead());
    EXPECT_EQ(ui.progressHigh, kCapacity - 1);
    EXPECT_FALSE(ui.abortEnabled); // a completed read cannot be aborted any more
    EXPECT_FALSE(transfer.IsRunning());
}

TEST_F(CommProgressE2e, AProgramIsReadIntoTheOpenProjectReplacingItsProgram)
{
    LoadController();
    OpenProject(11);
    model::CLadixDoc* open = rig.doc.get();
    CommProgress transfer(ui, context);
    RunRead(transfer);
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_EQ(context.created, 0);
    ASSERT_EQ(rig.doc.get(), open);
    EXPECT_TRUE(open->IsModelReady());
    EXPECT_EQ(open->GetInsSys().GetPlcType(), 10); // the controller's type, not the project's
    EXPECT_EQ(DocumentRecords(), ProgramRecords());
}

TEST_F(CommProgressE2e, ABadHeadIsRefusedOrReadAsTheDefaultController)
{
    LoadController();
    struct Case {
        const char* name;
        Bytes head;
        bool forceRead;
        bool asked;
        bool read;
        std::vector<std::string> infos;
    };
    Bytes badSignature = plc.ProgramHead();
    badSignature[0] = 0x00;
    Bytes badCapacity = plc.ProgramHead();
    badCapacity[image::head::kCapacity] = 0x0B; // 3000 steps
    badCapacity[image::head::kCapacity + 1] = 0xB8;
    Bytes otherSeries = plc.ProgramHead();
    otherSeries[image::head::kSeries + 1] = 0x00; // series 0: no transfer library of its own here
    const Case cases[] = {
        {"signature, refused", badSignature, false, true, false, {}},
        {"capacity, refused", badCapacity, false, true, false, {}},
        {"signature, forced", badSignature, true, true, true, {}},
        {"series without a library", otherSeries, false, false, false, {texts::kPortNotOpened}},
    };
    for (const Case& c : cases) {
        OpenProject(11);
        model::CLadixDoc* open = rig.doc.get();
        const auto linesBefore = open->GetProgram().GetLineCount();
        plc.SetBytes(testsupport::EmulatorSpace::Data, seriallink::kProgramHeadAddress, c.head);
        ui = FakeUi();
        ui.answers = {c.forceRead};
        CommProgress transfer(ui, context);
        RunRead(transfer);
        EXPECT_EQ(ui.questions.empty(), !c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(ui.questions.front(), texts::kBadHeadForceRead) << c.name;
        }
        EXPECT_EQ(ui.infos, c.infos) << c.name;
        EXPECT_FALSE(transfer.IsRunning()) << c.name;
        ASSERT_EQ(rig.doc.get(), open) << c.name;
        if (c.read) {
            EXPECT_EQ(DocumentRecords(), ProgramRecords()) << c.name;
            EXPECT_EQ(open->GetInsSys().GetPlcType(), context.defaults.plcType) << c.name;
        } else {
            EXPECT_EQ(open->GetProgram().GetLineCount(), linesBefore) << c.name;
            EXPECT_EQ(open->GetInsSys().GetPlcType(), 11) << c.name;
        }
    }
}

TEST_F(CommProgressE2e, ASilentControllerTimesOutAndLeavesTheProjectAlone)
{
    OpenProject(11);
    const auto linesBefore = rig.doc->GetProgram().GetLineCount();
    context.timeoutMs = 300;
    testsupport::EmulatorFaults faults;
    faults.silent = true;
    plc.SetFaults(faults);
    CommProgress transfer(ui, context);
    RunRead(transfer);
    EXPECT_EQ(ui.infos, std::vector<std::string>{texts::kCommTimeout});
    EXPECT_EQ(rig.doc->GetProgram().GetLineCount(), linesBefore);
    EXPECT_TRUE(rig.doc->IsModelReady());
}

TEST_F(CommProgressE2e, WithoutALibraryOrAPortNothingIsSent)
{
    struct Case {
        const char* name;
        std::uint16_t series;
        std::uint8_t port;
    };
    const Case cases[] = {
        {"no library for the series", 7, kPort},
        {"no port", 1, 0},
    };
    for (const Case& c : cases) {
        ui = FakeUi();
        context.defaults.series = c.series;
        context.link.port = c.port;
        CommProgress transfer(ui, context);
        EXPECT_FALSE(transfer.Start(CommProgress::Mode::kRead)) << c.name;
        EXPECT_EQ(ui.infos, std::vector<std::string>{texts::kPortNotOpened}) << c.name;
        EXPECT_EQ(context.created, 0) << c.name;
    }
    EXPECT_EQ(plc.FramesReceived(), 0u);
}

TEST_F(CommProgressE2e, AnAbortDuringTheReadLeavesTheProjectAsItWas)
{
    LoadController();
    OpenProject(11);
    const auto linesBefore = rig.doc->GetProgram().GetLineCount();
    const Bytes headBefore = ImageHead();
    plc.SetPacing(115200); // slow enough to abort half-way
    CommProgress transfer(ui, context);
    RunRead(transfer, [&] { return ui.statusTexts.size() > 3; });
    EXPECT_FALSE(transfer.IsRunning());
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_EQ(rig.doc->GetProgram().GetLineCount(), linesBefore);
    // The controller's head (another type) stays out of the project's image.
    EXPECT_EQ(ImageHead(), headBefore);
    EXPECT_EQ(rig.doc->GetInsSys().GetPlcType(), 11);
    // The port was given back: another transfer can bind it at once.
    BlockLinkBinding again;
    EXPECT_TRUE(again.Bind(1, context.link, context.timeoutMs));
}

TEST_F(CommProgressE2e, VerifyingTheSameProgramShowsNothing)
{
    LoadController();
    OpenSameProject();
    Verify();
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_TRUE(ui.reports.empty());
    EXPECT_EQ(ui.statusTexts.back().rfind(std::string(texts::kVerifying).substr(0, 8), 0), 0u);
    EXPECT_EQ(context.created, 0);
}

TEST_F(CommProgressE2e, VerifyingAChangedProjectListsAtMost32Differences)
{
    LoadController();
    OpenSameProject();
    // The project lost its first line: every later line starts at another step.
    const auto firstText = rig.doc->GetInsSys().BuildLineText(*rig.doc->GetProgram().GetLine(0));
    ASSERT_TRUE(rig.doc->GetProgram().DeleteLines(0, 1, true));
    Verify();
    EXPECT_TRUE(ui.infos.empty());
    ASSERT_EQ(ui.reports.size(), 1u);
    const auto& listed = ui.reports.front();
    ASSERT_EQ(listed.size(), VerifyCompare::kMaxListed);
    EXPECT_EQ(listed.front().step, 0);
    EXPECT_EQ(listed.front().plcText, firstText);
    EXPECT_EQ(listed.front().pcText, rig.doc->GetInsSys().BuildLineText(*rig.doc->GetProgram().GetLine(0)));
    EXPECT_TRUE(
        std::is_sorted(listed.begin(), listed.end(),
                       [](const VerifyMismatch& a, const VerifyMismatch& b) { return a.step < b.step; }));
    // The verify changes nothing in the project.
    EXPECT_EQ(rig.doc->GetProgram().GetLineCount(), program.lines - 1);
}

TEST_F(CommProgressE2e, VerifyRefusesAControllerOfAnotherSeriesTypeCapacityOrABadHead)
{
    LoadController();
    struct Case {
        const char* name;
        std::uint16_t plcType;
        std::uint16_t capacity;
        std::size_t headByte; // a byte of the controller's head changed to 0, or none
        const char* text;
    };
    constexpr std::size_t kNone = image::kHeaderSize;
    const Case cases[] = {
        {"another type", 11, kCapacity, kNone, texts::kVerifyTypeMismatch},
        {"another capacity", 10, 4000, kNone, texts::kVerifyCapacityMismatch},
        {"another series", 10, kCapacity, image::head::kSeries + 1, texts::kVerifyTypeMismatch},
        {"bad head", 10, kCapacity, 0, texts::kBadHead},
    };
    for (const Case& c : cases) {
        OpenProject(c.plcType);
        ASSERT_TRUE(rig.doc->GetProgram().SetCapacity(c.capacity)) << c.name;
        Bytes head = Bytes(program.image.begin(), program.image.begin() + image::kHeaderSize);
        if (c.headByte != kNone)
            head[c.headByte] = 0x00;
        plc.SetBytes(testsupport::EmulatorSpace::Data, seriallink::kProgramHeadAddress, head);
        ui = FakeUi();
        const auto frames = plc.FramesReceived();
        Verify();
        EXPECT_EQ(ui.infos, std::vector<std::string>{c.text}) << c.name;
        EXPECT_TRUE(ui.reports.empty()) << c.name;
        EXPECT_TRUE(ui.questions.empty()) << c.name; // a verify never reads on a guess
        // The head's frame is dealt with once its reply is out: waited for,
        // then nothing behind it.
        EXPECT_TRUE(plc.WaitForFrames(frames + 1, 2s)) << c.name;
        EXPECT_EQ(plc.FramesReceived(), frames + 1) << c.name; // the head only
    }
}

TEST_F(CommProgressE2e, TheWholeProjectIsWrittenAndLogged)
{
    OpenSameProject();
    Write(CommProgress::Mode::kWriteAll, 0, 0, true);
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_TRUE(ui.reports.empty()); // the verify after the write found nothing
    EXPECT_FALSE(ui.abortEnabled);
    EXPECT_EQ(plc.ProgramHead(), Bytes(program.image.begin(), program.image.begin() + image::kHeaderSize));
    EXPECT_EQ(plc.PermanentWrites(), 1u);
    char entry[128];
    std::snprintf(entry, sizeof entry, model::texts::kLogPlcWrite, 0, kCapacity - 1);
    EXPECT_TRUE(Logged(entry)) << entry;
}

TEST_F(CommProgressE2e, AWriteToARunningControllerAsksToStopItFirst)
{
    // After Yes the write's frames are, in order: 1 the run state, 2 the
    // guard word, 3 the run command bit off (the stop), 4 the servo state,
    // 5 the head, 6 on the program words.
    struct Case {
        const char* name;
        std::uint16_t plcType; // 12 cannot be stopped from the PC
        bool answer;
        std::size_t cutAtFrameAfterYes; // the line goes silent from that frame on; 0 never
        std::vector<std::string> questions;
        std::vector<std::string> infos;
        bool stopped;
        bool written;
    };
    const std::vector<std::string> asked = {texts::kAskStopForWrite};
    const std::vector<std::string> timedOut = {texts::kCommTimeout};
    const Case cases[] = {
        {"yes", 10, true, 0, asked, {}, true, true},
        {"no", 10, false, 0, asked, {}, false, false},
        {"yes, the line cut before the stop", 10, true, 1, asked, timedOut, false, false},
        {"yes, the line cut at the stop itself", 10, true, 3, asked, timedOut, false, false},
        {"yes, the line cut right after the stop", 10, true, 4, asked, timedOut, true, false},
        {"yes, the line cut at the head", 10, true, 5, asked, timedOut, true, false},
        {"yes, the line cut in the program words", 10, true, 12, asked, timedOut, true, false},
        {"type without run and stop", 12, true, 0, {}, {texts::kNoWriteWhileRunning}, false, false},
    };
    context.timeoutMs = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenProject(c.plcType);
        ASSERT_TRUE(rig.doc->GetProgram().EncodeProgram(rig.doc->GetProjectImage()));
        plc.SetRunning(true);
        log.Write("Ladix.LOG", "");
        const auto writes = plc.PermanentWrites();
        ui = FakeUi();
        ui.answers = {c.answer};
        if (c.cutAtFrameAfterYes != 0)
            ui.onAsk = [this, &c] {
                testsupport::EmulatorFaults cut;
                cut.silentFromFrame = plc.FramesReceived() + c.cutAtFrameAfterYes;
                plc.SetFaults(cut);
            };
        Write(CommProgress::Mode::kWriteAll);
        plc.SetFaults({});
        EXPECT_EQ(ui.questions, c.questions);
        EXPECT_EQ(ui.infos, c.infos);
        EXPECT_EQ(plc.PermanentWrites(), writes + (c.written ? 1 : 0));
        EXPECT_EQ(plc.IsControllerRunning(), !c.stopped);
        // The stop is logged once the controller took it, whatever the
        // write did after; one that never reached it is not.
        EXPECT_EQ(Logged(model::texts::kLogPlcStop), c.stopped);
        if (c.written) {
            const std::string text = log.Read("Ladix.LOG");
            EXPECT_LT(text.find(model::texts::kLogPlcStop), text.rfind("[PLC] "))
                << "the write is logged after the stop";
        }
    }
}

// However long an axis coasts, the write waits for it with the servo text;
// the user may give the write up then, before anything of the program is
// written, and from the moment the program goes no more.
TEST_F(CommProgressE2e, AWriteWaitsForTheServoAsLongAsItMovesAndMayBeGivenUpMeanwhile)
{
    OpenSameProject();
    ASSERT_TRUE(rig.doc->GetProgram().EncodeProgram(rig.doc->GetProjectImage()));
    // Every servo read is answered within a time-out; two seconds, so that
    // a loaded machine handing a reply over byte by byte still makes it.
    context.timeoutMs = 2000;
    plc.SetServoReadsUntilFreeStop(-1);
    const Bytes headBefore = plc.ProgramHead();
    CommProgress transfer(ui, context);
    ASSERT_TRUE(transfer.Start(CommProgress::Mode::kWriteAll));
    EXPECT_FALSE(ui.abortEnabled) << "no abort before the servo wait";
    // Three time-outs pass while the servo answers "moving".
    const auto until = std::chrono::steady_clock::now() + 6500ms;
    while (std::chrono::steady_clock::now() < until && transfer.Poll())
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(transfer.IsRunning()) << "the wait ended on its own";
    EXPECT_EQ(ui.statusTexts.back(), texts::kServoCheck);
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_TRUE(ui.abortEnabled) << "the wait cannot be given up";
    transfer.Abort();
    EXPECT_FALSE(transfer.IsRunning());
    EXPECT_EQ(plc.ProgramHead(), headBefore) << "part of the program was written";
    EXPECT_EQ(plc.PermanentWrites(), 0u);

    // The servo at rest, the program goes and may not be given up.
    plc.SetServoReadsUntilFreeStop(0);
    ui = FakeUi();
    CommProgress again(ui, context);
    ASSERT_TRUE(again.Start(CommProgress::Mode::kWriteAll));
    bool abortBesideAnotherText = false;
    while (again.Poll()) {
        abortBesideAnotherText = abortBesideAnotherText || (ui.abortEnabled && !ui.statusTexts.empty() &&
                                                            ui.statusTexts.back() != texts::kServoCheck);
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_FALSE(abortBesideAnotherText) << "the abort was offered while the program went";
    EXPECT_EQ(plc.PermanentWrites(), 1u);
}

// The servo comes to rest between two polls and the program goes at once:
// an abort pressed before the next poll leaves the write to run to its end.
TEST_F(CommProgressE2e, AnAbortAfterTheServoCameToRestLeavesTheWriteToItsEnd)
{
    OpenSameProject();
    ASSERT_TRUE(rig.doc->GetProgram().EncodeProgram(rig.doc->GetProjectImage()));
    context.timeoutMs = 2000; // as above: every servo read answered within it
    // The servo moves until the wait is offered for giving up, however slow
    // this machine's polls are.
    plc.SetServoReadsUntilFreeStop(-1);
    CommProgress transfer(ui, context);
    ASSERT_TRUE(transfer.Start(CommProgress::Mode::kWriteAll));
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!ui.abortEnabled && std::chrono::steady_clock::now() < until && transfer.Poll())
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(ui.abortEnabled) << "the servo wait was not offered for giving up";
    // No poll from here: the next read finds the servo at rest, and a frame
    // after it is the program's.
    plc.SetServoReadsUntilFreeStop(0);
    const std::size_t readsBefore = plc.ServoReads();
    ASSERT_TRUE(testsupport::TestTime::WaitUntil(
        [&] {
            const testsupport::EmulatorFrame last = plc.LastFrame();
            return plc.ServoReads() > readsBefore && !(last.kind == testsupport::EmulatorFrame::Kind::Read &&
                                                       last.address == seriallink::kServoStateAddress);
        },
        5s))
        << "the program did not go";
    EXPECT_FALSE(transfer.Abort());
    while (transfer.Poll())
        std::this_thread::sleep_for(5ms);
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_EQ(plc.PermanentWrites(), 1u) << "the write was cut";
}

TEST_F(CommProgressE2e, ARangeIsWrittenOnlyIntoAControllerOfTheSameLayout)
{
    LoadController();
    OpenSameProject();
    const std::uint16_t first = program.lineSteps[3];
    const std::uint16_t last = static_cast<std::uint16_t>(program.lineSteps[7] - 1);
    plc.SetStepWord(static_cast<std::uint16_t>(last + 1), 0xDCBA); // behind the range: left alone
    Write(CommProgress::Mode::kWriteRange, first, last, true);
    EXPECT_TRUE(ui.infos.empty());
    EXPECT_TRUE(ui.reports.empty()); // the range read back matches
    EXPECT_EQ(plc.StepWord(static_cast<std::uint16_t>(last + 1)), 0xDCBA);

    const auto writes = plc.PermanentWrites();
    ASSERT_TRUE(rig.doc->GetProgram().SetCapacity(4000));
    ui = FakeUi();
    Write(CommProgress::Mode::kWriteRange, first, last);
    EXPECT_EQ(ui.infos, std::vector<std::string>{texts::kRangeCapacityMismatch});
    EXPECT_EQ(plc.PermanentWrites(), writes);
}

} // namespace
} // namespace online
