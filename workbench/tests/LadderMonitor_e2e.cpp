// Monitoring from the ladder editor against the controller emulator over a
// pseudo-terminal, through the built Serlo11 and the shipped database: after
// the start a contact on screen follows the controller, and rows scrolled in
// are read as soon as they are shown.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "online/Monitor.h"
#include "online/MonitorHost.h"
#include "online/tests/MonitorFixture.h"
#include "platform/ProgramFolder.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TestTime.h"
#include "workbench/LadderEditor.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace workbench {
namespace {

using namespace std::chrono_literals;
using testsupport::EmulatorSpace;

constexpr std::uint8_t kPort = 9;
// Shipped series 1: Y bits from controller bit 0x0C00, D words from
// controller word 0x4000.
constexpr std::uint16_t kYBit0 = 0x0C00;
constexpr std::uint16_t kDWord0 = 0x4000;
constexpr int kRungs = 60;

// What the engine uses of its project document, over the real one.
class MonitoredDoc final : public online::MonitorHost {
public:
    model::CLadixDoc* doc = nullptr;

    const model::InsSys& GetInsSys() const override { return doc->GetInsSys(); }
    const model::CUserPro& GetUserPro() const override { return doc->GetProgram(); }
    const model::CCommentTable& GetCommentTable() const override { return doc->GetCommentTable(); }
    bool IsSimulating() const override { return doc->IsSimulationRunning(); }
    void SetSimulating(bool simulating) override { doc->SetSimulationRunning(simulating); }
    void SetLadderRepaint() override { doc->SetLadderRepaintPending(); }
    void LadderStopMonitor() override { doc->LadderStopMonitor(); }
    void UpdateCommandStates() override { doc->UpdateCommandStates(); }
    std::span<const std::uint8_t> EncodeProjectImage() override { return {}; }
    bool RefreshView(online::MonitorView) override { return false; }
    bool StopViewMonitor(online::MonitorView) override { return false; }
    void LogDeviceValueChange(std::uint8_t, const std::string&, const std::string&) override {}
};

class LadderMonitorE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        pty.MapAsCom(kPort);
        ASSERT_TRUE(plc.Start(pty));
        monitorApp.folder = std::string(LADIX_PROGRAM_DIR) + "/";
        monitorApp.port = {kPort, 115200, 2, 7, 1};
        monitorApp.timeout = 1000;
        host.settings.SetScaleSel(2);
        app.defaultCapacity = 16000;
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<online::CMonitor>(monitored, monitorApp, monitorUi);
        });
        monitored.doc = doc.get();
        ASSERT_EQ(doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
        // Rung i: "LD Y2" "MOV K1 D<10i>"; one rung a row.
        std::vector<std::string> texts;
        for (int i = 0; i < kRungs; ++i) {
            texts.push_back("LD Y2");
            texts.push_back("MOV K1 D" + std::to_string(10 * i));
        }
        ASSERT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true));
        window.client = {1000, 300};
        editor = std::make_unique<LadderEditor>(*doc, host.settings, host, window);
        ui.ladderEditor = editor.get();
        editor->Tick(true);
        ASSERT_TRUE(editor->State().laidOut);
        model::MonitorEngine& engine = doc->GetMonitor();
        if (!engine.IsLinkLoaded()) {
            ASSERT_EQ(engine.ReloadLink(), 1);
        }
        ASSERT_EQ(engine.OpenPort(monitorApp.timeout), 1);
        y = doc->GetInsSys().FindElemByName("Y");
        d = doc->GetInsSys().FindElemByName("D");
    }
    void TearDown() override
    {
        if (doc) {
            doc->GetMonitor().StopAll();
            monitorUi.RunPosted();
            ui.ladderEditor = nullptr;
            editor.reset();
            doc.reset();
        }
        plc.Stop();
        platform::SetProgramFolder({});
    }

    // A device's value in the ladder's list, -1 while it is not read.
    std::int32_t Value(std::uint16_t elem, std::uint16_t number) const
    {
        std::array<std::int32_t, 1> out{-1};
        return doc->GetMonitor().GetValues(model::MonitorEngine::kLadderList, elem, number, out) == 1 ? out[0]
                                                                                                      : -1;
    }
    // Runs the posted tasks as the user-interface thread does until the
    // condition holds (bounded).
    template <class Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds limit = 5s)
    {
        return testsupport::TestTime::WaitUntil(
            [&] {
                monitorUi.RunPosted();
                return condition();
            },
            limit);
    }
    // The rows on screen, as the ladder counts them for its reads.
    int RowsShown() const
    {
        const LadderViewState& state = editor->State();
        return doc->GetLadderModel().LineToRow(state.topRow, state.firstDisplayRow, state.firstDisplayBlock,
                                               static_cast<std::uint16_t>(state.visibleLines),
                                               static_cast<std::uint16_t>(state.geometry.rowLines));
    }

    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    online::testing::FakeApp monitorApp;
    online::testing::RecordingUi monitorUi;
    MonitoredDoc monitored;
    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    testing::EditorDocUi ui{log};
    model::FakeTools tools{log};
    testing::RecordingHost host;
    testing::RecordingEditorWindow window;
    std::unique_ptr<model::CLadixDoc> doc;
    std::unique_ptr<LadderEditor> editor;
    std::uint16_t y = 0;
    std::uint16_t d = 0;
};

TEST_F(LadderMonitorE2e, AContactFollowsTheControllerAndScrolledRowsAreRead)
{
    const int shown = RowsShown();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown + 5, kRungs);
    // The first rung below the rows read (those on screen and one more).
    const int below = shown + 2;
    const auto belowWord = static_cast<std::uint16_t>(10 * below);
    plc.SetWord(EmulatorSpace::Data, static_cast<std::uint16_t>(kDWord0 + 2 * belowWord), 4321);

    editor->StartMonitor();
    ASSERT_EQ(editor->State().mode, LadderViewState::kModeMonitor);
    plc.SetBit(kYBit0 + 2, true);
    EXPECT_TRUE(WaitFor([&] { return Value(y, 2) == 1; })) << "the contact did not follow";
    plc.SetBit(kYBit0 + 2, false);
    EXPECT_TRUE(WaitFor([&] { return Value(y, 2) == 0; })) << "the contact did not follow";
    EXPECT_TRUE(WaitFor([&] { return Value(d, 0) == 0; }));
    EXPECT_EQ(Value(d, belowWord), -1) << "a row below the screen is read";

    // Three rows down: the rung that came on screen is read.
    for (int i = 0; i < 3; ++i)
        editor->Scroll(ScrollBarKind::kVertical, ScrollCode::kLineDown);
    ASSERT_EQ(editor->State().topRow, 3);
    EXPECT_TRUE(WaitFor([&] { return Value(d, belowWord) == 4321; })) << "the scrolled-in row is not read";
    plc.SetBit(kYBit0 + 2, true);
    EXPECT_TRUE(WaitFor([&] { return Value(y, 2) == 1; }));

    editor->StopMonitor();
    EXPECT_EQ(editor->State().mode, LadderViewState::kModeEdit);
    EXPECT_FALSE(doc->GetMonitor().IsListActive(model::MonitorEngine::kLadderList));
    EXPECT_TRUE(monitorUi.Messages().empty());
}

} // namespace
} // namespace workbench
