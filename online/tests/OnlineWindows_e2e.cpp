// The online windows' cores end to end: the built Serlo11 and Serlo12 of the
// program folder talk over a pseudo-terminal to the controller emulator.
// Values written and forced by the device value dialog land; a silent
// controller leaves no history and no log; both monitor views follow the
// controller, the batch view also after scrolling to the range's end; run
// and stop switch the controller, the stop waiting for the servo; a range
// write goes through the write settings, widened, verified and logged.

#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "model/tests/LadixDocFakes.h"
#include "online/BatchMonitorEditor.h"
#include "online/CommProgress.h"
#include "online/DeviceMonitorEditor.h"
#include "online/DeviceValueEditor.h"
#include "online/OnlineTexts.h"
#include "online/PlcWriteSettings.h"
#include "online/RunStopBinding.h"
#include "online/RunStopSession.h"
#include "online/tests/MonitorFixture.h"
#include "platform/ProgramFolder.h"
#include "seriallink/tests/SeriesProgram.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TestTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace online::testing {
namespace {

using namespace std::chrono_literals;
using testsupport::EmulatorSpace;
using Bytes = std::vector<std::uint8_t>;

// The pseudo-terminal is mapped to this COM number, and the fixture's port settings and RigContext
// both name it, so whatever opens the port through them reaches the emulator.
constexpr std::uint8_t kPort = 12;
// Shipped series 1: D0 is controller data 0x4000, Y0 controller bit byte 0x0180.
constexpr std::uint16_t kDController = 0x4000;

// Passes on what WaitUntil returns, so a caller wraps it in ASSERT_TRUE to fail the test when the
// limit runs out before the condition holds.
template <class Condition>
bool WaitFor(RecordingUi& ui, Condition condition, std::chrono::milliseconds limit = 8s)
{
    return testsupport::TestTime::WaitUntil(
        [&] {
            // Work posted to the ui runs here, on the test's own thread and before each check;
            // without it the condition would wait for a change that is still queued.
            ui.RunPosted();
            return condition();
        },
        limit);
}

// Keeps the messages and drops the rest. The timer calls do nothing, so no result timer ticks by
// itself and Settle has to call OnResultTimer in its place.
class NullValueUi final : public DeviceValueUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void Focus(Field, bool) override {}
    void StartResultTimer() override {}
    void StopResultTimer() override {}
    void ShowFields() override {}
    void ShowHistory() override {}
    std::vector<std::string> messages;
};

class NullMonitorUi final : public DeviceMonitorUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void ShowCells() override { ++refreshes; }
    void FocusGrid() override {}
    void SelectRow(std::size_t) override {}
    void SelectAllRows() override {}
    std::optional<RegistrationOutcome> RunRegistration(const std::string&, std::size_t) override
    {
        // No registration dialog is run here; the test that needs a registered device calls
        // DeviceRegistration::Register directly.
        return std::nullopt;
    }
    void OpenDeviceValue(std::uint16_t, std::uint16_t) override {}
    std::vector<std::string> messages;
    int refreshes = 0;
};

class NullBatchUi final : public BatchMonitorUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void ColumnsChanged() override {}
    void ShowCells() override {}
    void FocusGrid() override {}
    // The page height counts in the scroll test: a view that starts at row 7980 ends at row 7980 +
    // 19 = 7999, the last row the test looks at.
    std::size_t PageRows() const override { return 20; }
    void ScrollToRow(std::size_t) override {}
    void SelectRow(std::size_t) override {}
    void ShowName() override {}
    void FocusName() override {}
    void OpenDeviceValue(std::uint16_t, std::uint16_t) override {}
    std::vector<std::string> messages;
};

// Binds a real CMonitor to the emulator, with a fake document, app and ui around it. The tests act
// through editors or sessions and then look at the emulator's memory, the history and the
// document's recorded calls.
class OnlineE2e : public ::testing::Test {
protected:
    OnlineE2e() : doc(1, 10)
    {
        // The app's folder is given with a closing slash, whereas SetProgramFolder gets the same
        // path without one.
        app.folder = std::string(LADIX_PROGRAM_DIR) + "/";
        app.port = {kPort, 115200, 2, 7, 1};
        app.timeout = 1000;
    }
    // ReloadLink comes last because it needs what the earlier steps provide: the program folder
    // with the built libraries, the mapped port and an emulator that already answers on it.
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        engine = std::make_unique<CMonitor>(doc, app, ui);
        // The document holds only a plain pointer to the engine, so TearDown has to clear it
        // before the engine goes.
        doc.engine = engine.get();
        ASSERT_EQ(engine->ReloadLink(), 1);
    }
    // The order matters: monitoring stops first, then the work still posted runs while the engine
    // exists, then the document lets go of its pointer and the engine is destroyed. The emulator
    // stops only after that, so the engine never loses its partner while it is alive. The program
    // folder is reset last so that it does not leak into later tests.
    void TearDown() override
    {
        engine->StopAll();
        ui.RunPosted();
        doc.engine = nullptr;
        engine.reset();
        plc.Stop();
        platform::SetProgramFolder({});
    }

    // Runs a command of the device value dialog until its result timer took
    // the answer.
    void Settle(DeviceValueEditor& editor)
    {
        // The comparison is with kDone or above, not equality, because a command that failed must
        // end the wait too; the silent controller test relies on that.
        ASSERT_TRUE(WaitFor(ui, [&] { return engine->GetValueChangeState() >= SlotState::kDone; }));
        editor.OnResultTimer();
    }
    std::vector<std::string> Logs() const
    {
        std::vector<std::string> logs;
        for (const std::string& call : doc.Calls()) {
            // rfind with position 0 can match only at the start of the call, so this is a prefix
            // test and a call that merely contains the word is not counted.
            if (call.rfind("LogValue", 0) == 0) {
                logs.push_back(call);
            }
        }
        return logs;
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    FakeDocument doc;
    FakeApp app;
    RecordingUi ui;
    // Declared last, so it is destroyed first: the engine refers to the document, the app and the
    // ui above it, which must outlive it.
    std::unique_ptr<CMonitor> engine;
};

TEST_F(OnlineE2e, ForcesAndWritesOfEveryWidthLand)
{
    NullValueUi valueUi;
    DeviceValueEditor editor(*engine, doc, valueUi);
    struct Case {
        const char* device;
        const char* value;
        bool width32;
        // The expected bytes in controller order, the lowest first; their count also sets how many
        // bytes are read back.
        Bytes bytes;
    };
    // -2 in 16 bits is 0xFFFE, stored as FE FF. 1.5 as a 32-bit float is 0x3FC00000, stored as 00
    // 00 C0 3F. The devices lie ten apart, so a 32-bit value, which fills two words, cannot reach
    // into the next case.
    const Case cases[] = {
        {"D10", "-2", false, {0xFE, 0xFF}},
        {"D20", "H12345678", true, {0x78, 0x56, 0x34, 0x12}},
        {"D30", "F1.5", true, {0x00, 0x00, 0xC0, 0x3F}},
    };
    for (const Case& c : cases) {
        editor.wordText = c.device;
        editor.valueText = c.value;
        editor.width32 = c.width32;
        editor.Write();
        Settle(editor);
        const int number = std::atoi(c.device + 1);
        // A word takes two bytes, so the address grows by twice the device number: D10 lies at
        // 0x4000 + 20 = 0x4014.
        EXPECT_EQ(plc.GetBytes(EmulatorSpace::Data, static_cast<std::uint16_t>(kDController + 2 * number),
                               c.bytes.size()),
                  c.bytes)
            << c.device;
    }
    editor.bitText = "Y3";
    editor.ForceOn();
    Settle(editor);
    // The emulator numbers single bits, so the byte address is multiplied by eight: Y3 is bit 384
    // * 8 + 3 = 3075.
    EXPECT_TRUE(plc.GetBit(0x0180 * 8 + 3));
    editor.ForceOff();
    Settle(editor);
    EXPECT_FALSE(plc.GetBit(0x0180 * 8 + 3));
    EXPECT_TRUE(valueUi.messages.empty());
    // Three writes and two forces make five entries, and the log must hold the same number as the
    // history.
    EXPECT_EQ(engine->History().Count(), 5u);
    EXPECT_EQ(Logs().size(), 5u);
}

TEST_F(OnlineE2e, ASilentControllerLeavesNoHistoryAndNoLog)
{
    NullValueUi valueUi;
    DeviceValueEditor editor(*engine, doc, valueUi);
    testsupport::EmulatorFaults silent;
    silent.silent = true;
    // The fault is set only now, after SetUp has bound the link to a controller that still
    // answered, so it is the write itself that fails.
    plc.SetFaults(silent);
    editor.wordText = "D1";
    editor.valueText = "7";
    editor.Write();
    Settle(editor);
    // Whatever is still posted after the result timer runs now, so that a late message or log
    // entry would show up in the checks below.
    ui.RunPosted();
    EXPECT_EQ(valueUi.messages, std::vector<std::string>{texts::kEventCommFailed});
    EXPECT_EQ(engine->History().Count(), 0u);
    EXPECT_TRUE(Logs().empty());
}

TEST_F(OnlineE2e, BothViewsFollowTheController)
{
    NullMonitorUi monitorUi;
    DeviceMonitorEditor device(*engine, doc, monitorUi);
    NullBatchUi batchUi;
    BatchMonitorEditor batch(*engine, doc, batchUi);
    // Stands in for the windows: when the engine's document reports a view as refreshed, the
    // matching editor redraws, which is how new values get into the cells the test reads.
    doc.refreshed = [&device, &batch](MonitorView view) {
        if (view == MonitorView::kDeviceMonitor) {
            device.RefreshView();
        } else {
            batch.RefreshView();
        }
    };
    // The hook refers to the two editors, which are locals of this test. A failed ASSERT returns
    // early, and TearDown then still runs posted work that could call the hook. As unhook is
    // declared after the editors it is destroyed before them, on each way out.
    struct Unhook {
        FakeDocument& doc;
        ~Unhook() { doc.refreshed = nullptr; }
    } unhook{doc};

    ASSERT_EQ(DeviceRegistration::Register(*engine, doc, 0, {"D5", "2"}).result, RegisterResult::kDone);
    // D5 lies at 0x4000 + 2 * 5, hence the offset of 10.
    plc.SetWord(EmulatorSpace::Data, kDController + 10, 4321);
    device.StartMonitor();
    ASSERT_TRUE(WaitFor(ui, [&] { return device.CellText(0, 1) == "4321"; }));
    // A second value, set while the monitor runs, proves that reading goes on and the first value
    // was not a single fetch.
    plc.SetWord(EmulatorSpace::Data, kDController + 10, 99);
    ASSERT_TRUE(WaitFor(ui, [&] { return device.CellText(0, 1) == "99"; }));

    // Both words are set before the batch monitor starts. D7999 lies at 0x4000 + 15998 = 0x7E7E,
    // far outside the page around D50, so it can only be seen after scrolling.
    plc.SetWord(EmulatorSpace::Data, kDController + 2 * 7999, 7999);
    plc.SetWord(EmulatorSpace::Data, kDController + 2 * 50, 50);
    batch.StartMonitor("D50");
    ASSERT_TRUE(WaitFor(ui, [&] { return batch.ValueCell(50, 2) == "50"; }));
    // Scrolled to the end of the range: the rows read move with the view.
    batch.OnTimer(7980);
    // The row passed to the timer is the first visible one; with 20 rows to a page the view covers
    // 7980 to 7999.
    ASSERT_TRUE(WaitFor(ui, [&] { return batch.ValueCell(7999, 2) == "7999"; }));
    // A row that has left the view goes blank instead of keeping an old value that is no longer
    // read.
    EXPECT_EQ(batch.ValueCell(50, 2), "");
    EXPECT_EQ(device.CellText(0, 1), "99") << "list 1 still runs beside list 2";

    device.StopMonitor();
    batch.StopMonitor();
    // Holds only when neither list is left running, so both stops above have to take effect.
    EXPECT_FALSE(engine->IsMonitoring());
}

// Records the icons only. WaitMs returns at once, so the pace of a session comes from the sleep in
// the polling loops.
class RecordingRunStopUi final : public RunStopUi {
public:
    void SetCaption(const std::string&) override {}
    void SetMessage(const std::string&, int icon) override { icons.push_back(icon); }
    void EnableClose(bool) override {}
    void FocusClose() override {}
    void StartTimer() override {}
    void StopTimer() override {}
    void WaitMs(int) override {}
    void EndDialog() override {}
    std::vector<int> icons;
};

// Plays the dialog's timer until the session allows closing or 20 seconds have passed. A timeout
// is not reported separately: the caller gets the code shown at that moment and its comparison
// fails.
std::uint8_t RunToEnd(RunStopSession& session, std::vector<std::uint8_t>* seen = nullptr)
{
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        session.OnTimer();
        // Stores a code only when it differs from the one before, so seen lists the changes of the
        // display, not one entry per poll.
        if (seen != nullptr && (seen->empty() || seen->back() != session.DisplayCode())) {
            seen->push_back(session.DisplayCode());
        }
        if (session.CloseEnabled()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(RunStopSession::kPollMs));
    }
    return session.DisplayCode();
}

TEST_F(OnlineE2e, RunThenStopWaitingForTheServo)
{
    engine->UnloadLink(); // the frame releases the monitor's library first
    RecordingRunStopUi runUi;
    RunStopBinding binding;
    RunStopSession run(binding, runUi);
    run.Start(true, 1, app.port, app.timeout);
    EXPECT_EQ(RunToEnd(run), RunStopDisplay::kRunDone);
    run.Close();
    EXPECT_TRUE(plc.IsControllerRunning());

    // The servo needs three reads before it reports a free stop, which keeps the session in the
    // servo check long enough for a poll to catch that code.
    plc.SetServoReadsUntilFreeStop(3);
    RunStopBinding stopBinding;
    RunStopSession stop(stopBinding, runUi);
    stop.Start(false, 1, app.port, 3000);
    std::vector<std::uint8_t> seen;
    EXPECT_EQ(RunToEnd(stop, &seen), RunStopDisplay::kStopDone);
    stop.Close();
    EXPECT_NE(std::find(seen.begin(), seen.end(), RunStopDisplay::kServoCheck), seen.end())
        << "the servo text was shown meanwhile";
    EXPECT_NE(std::find(runUi.icons.begin(), runUi.icons.end(), RunStopIcon::kWorking), runUi.icons.end());
    EXPECT_FALSE(plc.IsControllerRunning());

    // The first binding is used again, which works because its session was closed before.
    RunStopSession unbound(binding, runUi);
    unbound.Start(true, 7, app.port, app.timeout); // no library of series 7
    EXPECT_EQ(RunToEnd(unbound), RunStopDisplay::kNotBound);
    unbound.Close();
}

// A request closed before it ended (Escape): a stop the controller took
// counts as taken, also while its servo still moves; one that never reached
// the controller does not, nor does a run.
TEST_F(OnlineE2e, AStopClosedBeforeItsEndCountsOnlyOnceTheControllerTookIt)
{
    engine->UnloadLink(); // the frame releases the monitor's library first
    struct Case {
        const char* name;
        bool run;
        bool silent;
        std::uint8_t waitFor; // the display code shown when the user closes
        bool taken;
    };
    const Case cases[] = {
        {"stop in the servo wait", false, false, RunStopDisplay::kServoCheck, true},
        {"stop on a silent line", false, true, RunStopDisplay::kNone, false},
        {"run", true, false, RunStopDisplay::kRunDone, false},
    };
    RecordingRunStopUi runUi;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case in the state opposite to the request, so that a request that took
        // effect can be told from one that did not.
        plc.SetRunning(!c.run);
        plc.SetServoReadsUntilFreeStop(-1);
        testsupport::EmulatorFaults faults;
        faults.silent = c.silent;
        plc.SetFaults(faults);
        // The emulator serves the three cases in turn and its frame count goes on, so only a count
        // above this one proves that this case's request arrived.
        const std::size_t framesBefore = plc.FramesReceived();
        RunStopBinding binding;
        RunStopSession session(binding, runUi);
        session.Start(c.run, 1, app.port, 1000);
        const auto end = std::chrono::steady_clock::now() + 20s;
        // The code alone would not do: kNone may be on display before anything was sent, and the
        // silent case would then close too early. The frame count makes it wait until the request
        // is on the line.
        while (std::chrono::steady_clock::now() < end &&
               !(session.DisplayCode() == c.waitFor && plc.FramesReceived() > framesBefore)) {
            session.OnTimer();
            std::this_thread::sleep_for(std::chrono::milliseconds(RunStopSession::kPollMs));
        }
        EXPECT_EQ(session.DisplayCode(), c.waitFor);
        session.Close();
        EXPECT_EQ(session.StopTaken(), c.taken);
        // One formula fits the three cases: the stop that was taken leaves the controller stopped,
        // the unheard stop leaves it running, and the run has started it although StopTaken is
        // false.
        EXPECT_EQ(plc.IsControllerRunning(), !c.taken);
        // The emulator outlives the loop pass, so its faults and servo setting go back to normal
        // before the next case.
        plc.SetFaults({});
        plc.SetServoReadsUntilFreeStop(0);
    }
}

// --- a range write through the write settings ----------------------------------------

class QuietTransferUi final : public CommProgressUi {
public:
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    // Agrees to whatever the transfer asks, so no question can hold it up.
    bool AskYesNo(const std::string&) override { return true; }
    void WaitMs(int) override {}
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void EnableAbort(bool) override {}
    void FocusAbort() override {}
    void CloseDialog() override {}
    void ShowVerifyReport(const std::vector<VerifyMismatch>& mismatches) override
    {
        // One entry for each report shown; the tests take an empty list as a verify without
        // differences.
        reports.push_back(mismatches);
    }
    std::vector<std::string> infos;
    std::vector<std::vector<VerifyMismatch>> reports;
};

class RigContext final : public TransferContext {
public:
    explicit RigContext(model::DocumentRig& rig) : rig_(rig) {}
    LinkPortSettings GetLinkPortSettings() const override { return {kPort, 115200, 2, 7, 1}; }
    std::int32_t GetCommTimeout() const override { return 3000; }
    // The same three numbers go into EveryInstructionProgram below, so the defaults agree with the
    // program that is written.
    TransferDefaults GetTransferDefaults() const override { return {1, 10, 8000}; }
    model::CLadixDoc* ActiveDocument() override { return rig_.doc.get(); }
    // Creating a document hands out the rig's own one, and discarding does nothing, since the rig
    // keeps ownership.
    model::CLadixDoc* CreateDocument() override { return rig_.doc.get(); }
    void DiscardDocument() override {}
    void ShowLadderView() override {}
    void ShowInsListLine(std::uint16_t) override {}

private:
    model::DocumentRig& rig_;
};

// The transfer dialog as the host runs it, polled until it ends.
class TransferHost final : public PlcWriteHost {
public:
    TransferHost(CommProgressUi& ui, TransferContext& context) : ui_(ui), context_(context) {}
    int GetVerify() const override { return 1; }
    void SaveVerify(int) override {}
    std::uint16_t GetRememberedFirst() const override { return 0; }
    std::uint16_t GetRememberedLast() const override { return 0; }
    void RememberRange(std::uint16_t, std::uint16_t) override {}
    void WaitMs(int) override {}
    // Returns only when the transfer has ended or 60 seconds have passed, so Execute can go on to
    // bind the monitor again right after it.
    void RunTransfer(CommProgress::Mode mode, std::uint16_t first, std::uint16_t last, bool verify) override
    {
        CommProgress transfer(ui_, context_);
        // Noted before Start, so a transfer that is refused at once still counts as asked for.
        ranges.emplace_back(first, last);
        if (!transfer.Start(mode, first, last, verify)) {
            return;
        }
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (transfer.Poll() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(5ms);
        }
    }
    void FocusMainWindow() override {}
    std::vector<std::pair<std::uint16_t, std::uint16_t>> ranges;

private:
    CommProgressUi& ui_;
    TransferContext& context_;
};

class NoAskUi final : public PlcWriteUi {
public:
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string&) override { return true; }
    void Focus(Field, bool) override {}
    void CloseDialog() override {}
    std::vector<std::string> infos;
};

// Has no fixture, so it sets up the program folder, the port and the document provider itself and
// puts the provider and folder back at its end.
TEST(OnlineWriteE2e, ARangeWriteIsWidenedVerifiedLoggedAndTheMonitorBoundAgain)
{
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    pty.MapAsCom(kPort);
    ASSERT_TRUE(plc.Start(pty));
    testsupport::TempFolder logFolder;
    model::DocumentRig rig;
    rig.app.logPath = logFolder.File("Ladix.LOG");
    rig.Rebuild(); // the document takes the log's path when it is made
    // The lambda looks up rig.doc at each call instead of keeping a pointer to the document.
    model::SetActiveDocumentProvider([&] { return rig.doc.get(); });
    const auto built = seriallink::testing::EveryInstructionProgram(1, 10, 8000);
    ASSERT_TRUE(built.has_value());
    rig.doc->InitNewDocument();
    rig.PutImage(built->image);
    ASSERT_NE(rig.doc->LoadProjectImage(), model::CLadixDoc::LoadResult::kFailed);

    QuietTransferUi transferUi;
    RigContext context(rig);
    TransferHost host(transferUi, context);
    // The whole program first, so that the controller holds this layout.
    PlcWriteSettings::Execute(*rig.doc, host, {CommProgress::Mode::kWriteAll, 0, 0, true});
    // The streamed text is evaluated only when the check fails, that is when infos has a first
    // element.
    ASSERT_TRUE(transferUi.infos.empty()) << transferUi.infos.front();
    EXPECT_TRUE(transferUi.reports.empty()) << "verify after write found differences";

    // A range whose first step lies inside a multi-step instruction.
    std::size_t line = 1;
    while (line + 1 < built->lineSteps.size() && built->lineSteps[line + 1] - built->lineSteps[line] < 2) {
        ++line;
    }
    ASSERT_LT(line + 1, built->lineSteps.size());
    const std::uint16_t inside = static_cast<std::uint16_t>(built->lineSteps[line] + 1);
    // Ten steps past the used ones, so the range takes in END and the settings have no reason to
    // ask about it.
    const std::uint16_t last = static_cast<std::uint16_t>(built->usedSteps + 10);
    NoAskUi writeUi;
    PlcWriteSettings settings(*rig.doc, host, writeUi);
    settings.rangeChoice = 1;
    settings.firstText = std::to_string(inside);
    settings.lastText = std::to_string(last);
    settings.verify = true;
    // Cleared so that the StopAll and ReloadLink checks below can only be met by the second
    // transfer.
    rig.log->clear();
    const auto request = settings.Start();
    ASSERT_TRUE(request.has_value());
    PlcWriteSettings::Execute(*rig.doc, host, *request);
    // The first entry is the whole write above, so the range write is entry 1.
    ASSERT_EQ(host.ranges.size(), 2u);
    EXPECT_EQ(host.ranges[1].first, built->lineSteps[line]) << "back to the instruction's first step";
    EXPECT_TRUE(transferUi.infos.empty());
    EXPECT_TRUE(transferUi.reports.empty());
    char entry[128];
    // The expected entry is built from the range the host was given, not the one typed, so the log
    // must show the widened steps.
    std::snprintf(entry, sizeof entry, model::texts::kLogPlcWrite, static_cast<int>(host.ranges[1].first),
                  static_cast<int>(host.ranges[1].second));
    EXPECT_NE(logFolder.Read("Ladix.LOG").find(entry), std::string::npos) << entry;
    EXPECT_TRUE(rig.monitor->Called("StopAll"));
    EXPECT_TRUE(rig.monitor->Called("ReloadLink"));

    // A controller that does not answer: the monitor is bound again anyway.
    testsupport::EmulatorFaults silent;
    silent.silent = true;
    plc.SetFaults(silent);
    // Cleared again, otherwise the ReloadLink of the successful write would satisfy the check
    // below.
    rig.log->clear();
    PlcWriteSettings::Execute(*rig.doc, host, *request);
    EXPECT_FALSE(transferUi.infos.empty());
    EXPECT_TRUE(rig.monitor->Called("ReloadLink"));

    // The provider refers to the rig, a local of this test, and has to go before the rig is
    // destroyed.
    model::SetActiveDocumentProvider({});
    plc.Stop();
    platform::SetProgramFolder({});
}

} // namespace
} // namespace online::testing
