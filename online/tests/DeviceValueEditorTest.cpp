// The device value dialog without its window, over the fake link ticked by
// hand: the value texts, the element a typed device names, forces and
// writes reaching the controller, the result timer, the history of 32 and
// the operation log written only for acknowledged commands.

#include "online/DeviceValueEditor.h"
#include "model/LadixDocTexts.h"
#include "online/OnlineTexts.h"
#include "online/WriteValue.h"
#include "online/tests/MonitorFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace online::testing {
namespace {

using model::testdb::eD;
using E = model::MonitorEngine;
using Bytes = std::vector<std::uint8_t>;
using Field = DeviceValueUi::Field;

// One row of the table below: what is typed, the chosen width and the expected outcome. Refused
// rows carry "" and 0 as fillers, since the loop compares text and value only for kOk.
struct ValueCase {
    const char* text;
    bool width32;
    std::uint8_t result;
    const char* valueText; // when accepted
    // For F texts this is the bit pattern of the 32-bit float, not its rounded number.
    std::int32_t value;
};

// Calls the parser directly, with no editor or engine, so a failure here points at the text rules
// alone.
TEST(WriteValueText, PrefixesWidthsAndRefusals)
{
    // The float -1.5 has the bits 0xBFC00000; bit_cast keeps them, where a plain conversion to int
    // would give -1.
    const std::int32_t minusOneAndHalf = std::bit_cast<std::int32_t>(-1.5f);
    // Accepted texts come back in one normal form: capital prefix, K added when none was typed,
    // outer blanks and leading zeros dropped. At 16 bits the limits depend on the prefix: 32768 is
    // refused as decimal, yet H0000FFFF passes and yields 65535, not -1. At 32 bits HFFFFFFFF does
    // yield -1. The 24-digit number must end as kOver32, so overflow while reading digits may not
    // wrap into a valid value.
    const ValueCase cases[] = {
        {"k100", false, WriteValueResult::kOk, "K100", 100},
        {"100", false, WriteValueResult::kOk, "K100", 100},
        {"  -32768 ", false, WriteValueResult::kOk, "K-32768", -32768},
        {"h7fff", false, WriteValueResult::kOk, "H7FFF", 0x7FFF},
        {"H10000", false, WriteValueResult::kOver16, "", 0},
        {"H0000FFFF", false, WriteValueResult::kOk, "HFFFF", 0xFFFF},
        {"HFFFFFFFF", true, WriteValueResult::kOk, "HFFFFFFFF", -1},
        {"H100000000", true, WriteValueResult::kOver32, "", 0},
        {"F1.5", false, WriteValueResult::kFloatAt16, "", 0},
        {"F.5", true, WriteValueResult::kBadValue, "", 0},
        {"F1.2.3", true, WriteValueResult::kBadValue, "", 0},
        {"F-1.5", true, WriteValueResult::kOk, "F-1.500", minusOneAndHalf},
        {"1-2", false, WriteValueResult::kBadValue, "", 0},
        {"--1", false, WriteValueResult::kBadValue, "", 0},
        {"-", false, WriteValueResult::kBadValue, "", 0},
        {"K-", true, WriteValueResult::kBadValue, "", 0},
        {"F-", true, WriteValueResult::kBadValue, "", 0},
        {"", false, WriteValueResult::kBadValue, "", 0},
        {"1 2", false, WriteValueResult::kBadValue, "", 0},
        {"K", false, WriteValueResult::kBadValue, "", 0},
        {"HG1", false, WriteValueResult::kBadValue, "", 0},
        {"32768", false, WriteValueResult::kOver16, "", 0},
        {"2147483648", true, WriteValueResult::kOver32, "", 0},
        {"-2147483648", true, WriteValueResult::kOk, "K-2147483648", INT32_MIN},
        {"123456789012345678901234", true, WriteValueResult::kOver32, "", 0},
        // Past the largest finite float (about 3.4028235E38) the text would
        // be written as infinity: refused like any bad value.
        {"F1000000000000000000000000000000000000000", true, WriteValueResult::kBadValue, "", 0},
        {"F-1000000000000000000000000000000000000000", true, WriteValueResult::kBadValue, "", 0},
        {"F350000000000000000000000000000000000000", true, WriteValueResult::kBadValue, "", 0},
        {"F340282346638528859811704183484516925440", true, WriteValueResult::kOk,
         "F340282346638528859811704183484516925440.000", std::bit_cast<std::int32_t>(0x7F7FFFFFu)},
        {"F-340282346638528859811704183484516925440", true, WriteValueResult::kOk,
         "F-340282346638528859811704183484516925440.000", std::bit_cast<std::int32_t>(0xFF7FFFFFu)},
    };
    for (const ValueCase& c : cases) {
        const WriteValue v = ParseWriteValue(c.text, c.width32);
        EXPECT_EQ(v.result, c.result) << c.text;
        // A refused text promises nothing about the other two members, so they are left unchecked.
        if (c.result == WriteValueResult::kOk) {
            EXPECT_EQ(v.valueText, c.valueText) << c.text;
            EXPECT_EQ(v.value, c.value) << c.text;
        }
    }
}

// Stands in for the dialog window and keeps what the editor asks of it. Messages pile up in order,
// while the focus holds just the latest request, so a test that repeats an action clears the
// messages itself.
class RecordingValueUi final : public DeviceValueUi {
public:
    void ShowInfo(const std::string& text) override { messages.push_back(text); }
    void Focus(Field field, bool select) override
    {
        focused = field;
        selected = select;
    }
    // Only the flag changes and no callback ever comes from here; a test plays the timer by
    // calling OnResultTimer.
    void StartResultTimer() override { timerRunning = true; }
    void StopResultTimer() override { timerRunning = false; }
    void ShowFields() override { ++fieldWrites; }
    void ShowHistory() override { ++historyDraws; }

    std::vector<std::string> messages;
    Field focused = Field::kValue;
    bool selected = false;
    bool timerRunning = false;
    int fieldWrites = 0;
    int historyDraws = 0;
};

// Joins the editor to the engine and document of MonitorTest and to the recording window. A test
// fills the editor's public fields as a user would, calls Write or a force, then Settle, and looks
// at the fake link, the history, the log and the window.
class DeviceValue : public MonitorTest {
protected:
    void SetUp() override
    {
        MonitorTest::SetUp();
        // A fatal failure inside Bind returns from Bind alone; the macro makes SetUp stop too,
        // before an editor is built on a half-prepared fixture.
        ASSERT_NO_FATAL_FAILURE(Bind());
        editor = std::make_unique<DeviceValueEditor>(*engine, doc, valueUi);
    }

    // Runs the tick until the value change has its answer, then the dialog's timer.
    void Settle()
    {
        // The bound keeps a command that is never answered from hanging the run; the expectations
        // after Settle fail instead.
        for (int i = 0; i < 10000 && engine->GetValueChangeState() == SlotState::kWaiting; ++i) {
            engine->OnTick();
        }
        // The ticks bring the state to done or failed; this call lets the editor pick up that
        // answer, stop its timer and report.
        editor->OnResultTimer();
    }

    // Picks the operation log entries out of all calls the document recorded, oldest first. They
    // cover the whole test so far, so a test with several commands compares the full list or the
    // growth in size.
    std::vector<std::string> Logs() const
    {
        std::vector<std::string> logs;
        for (const std::string& call : doc.Calls()) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // cheap prefix test.
            if (call.rfind("LogValue", 0) == 0) {
                logs.push_back(call);
            }
        }
        return logs;
    }

    // Types a word write and presses the button, without waiting for an answer: the command is
    // still pending on return, unless it was refused. The width is set on each call, so a 32-bit
    // write does not leak into the next one.
    void WriteD(int number, const std::string& value, bool width32 = false)
    {
        editor->wordText = "D" + std::to_string(number);
        editor->valueText = value;
        editor->width32 = width32;
        editor->Write();
    }

    // Declared before the editor, so it is destroyed after it and the editor's window outlives the
    // editor.
    RecordingValueUi valueUi;
    std::unique_ptr<DeviceValueEditor> editor;
};

TEST_F(DeviceValue, AWriteReachesTheControllerAndIsLoggedOnceAcknowledged)
{
    WriteD(100, "k1234");
    ASSERT_TRUE(valueUi.timerRunning);
    EXPECT_EQ(Fake().Opens().size(), 1u) << "nothing was monitoring: the port opens";
    // No tick has run yet, so the command is still waiting: the timer handler must neither log nor
    // stop the timer.
    editor->OnResultTimer();
    EXPECT_TRUE(Logs().empty()) << "queued is not done";
    EXPECT_TRUE(valueUi.timerRunning);

    Settle();
    ASSERT_EQ(Fake().RequestCount(), 1u);
    const auto request = Fake().Requests()[0];
    EXPECT_EQ(request.type, E::kWriteBytes);
    // A word device takes two bytes, so D100 lies 200 bytes past the base 0x1000, at 0x10C8.
    EXPECT_EQ(request.address, 0x1000 + 200);
    // 1234 is 0x04D2, sent low byte first.
    EXPECT_EQ(request.data, (Bytes{0xD2, 0x04}));
    EXPECT_FALSE(valueUi.timerRunning);
    EXPECT_FALSE(engine->IsValueChangeInProgress());
    EXPECT_EQ(Fake().Closes(), 1) << "no list remains: the port closes";
    ASSERT_EQ(engine->History().Count(), 1u);
    EXPECT_EQ(engine->History().DeviceCell(0), "D100");
    EXPECT_EQ(engine->History().StateCell(0), std::string(texts::kHistorySet16) + "K1234");
    EXPECT_EQ(Logs(), std::vector<std::string>{"LogValue 2 D100 = K1234"});
}

TEST_F(DeviceValue, AFloatWritesFourBytesAndLogsAs32Bit)
{
    WriteD(10, "F-1.5", true);
    Settle();
    ASSERT_EQ(Fake().RequestCount(), 1u);
    // -1.5 is 0xBFC00000 as a float, again low byte first. The log shows the normalised text with
    // three decimals, not the typed one.
    EXPECT_EQ(Fake().Requests()[0].data, (Bytes{0x00, 0x00, 0xC0, 0xBF}));
    EXPECT_EQ(Logs(), std::vector<std::string>{"LogValue 3 D10 = F-1.500"});
}

TEST_F(DeviceValue, ForcesAddressTheBitItself)
{
    editor->bitText = "M10";
    editor->ForceOn();
    Settle();
    // Lower case must name the same device; the log below shows M10 for both forces.
    editor->bitText = "m10";
    editor->ForceOff();
    Settle();
    const auto requests = Fake().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, E::kForceOn);
    // Forces count in bits, not bytes: byte 0x40 times 8 is 512, plus 10 gives bit 522.
    EXPECT_EQ(requests[0].address, 0x40 * 8 + 10);
    EXPECT_EQ(requests[1].type, E::kForceOff);
    // The history puts the newest row on top, so OFF comes before ON here, while the log keeps the
    // order of execution.
    EXPECT_EQ(engine->History().StateCell(0), texts::kForceOff);
    EXPECT_EQ(engine->History().StateCell(1), texts::kForceOn);
    EXPECT_EQ(Logs(), (std::vector<std::string>{"LogValue 0 M10 = ON", "LogValue 0 M10 = OFF"}));
}

TEST_F(DeviceValue, AFailedCommandShowsTheErrorAndLeavesNoTrace)
{
    // Queued ahead of the force, so that the answer to it carries the failing status.
    Fake().QueueStatus(162);
    editor->bitText = "X3";
    editor->ForceOn();
    Settle();
    EXPECT_EQ(valueUi.messages, std::vector<std::string>{texts::kEventCommFailed});
    EXPECT_EQ(engine->History().Count(), 0u);
    EXPECT_TRUE(Logs().empty());
    EXPECT_FALSE(engine->IsValueChangeInProgress());
}

TEST_F(DeviceValue, NothingIsLoggedWhileSimulating)
{
    // A second fake library plays the simulator; the write is looked for in its memory rather than
    // in the link's.
    FakeControl sim(folder.Path() + "dll/Qentor1.so");
    ASSERT_TRUE(sim);
    sim->Reset();
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    doc.SetSimulating(true);
    // A simulation runs with the ladder view monitoring.
    engine->AddRunStateRequests(0);
    engine->SetListActive(0, true);
    WriteD(1, "5");
    Settle();
    // D1 lies at 0x1000 + 1 * 2, and the value 5 fills the low byte of its word.
    EXPECT_EQ(sim->GetBytes(0x1002, 2), (Bytes{5, 0})) << "the simulator took the write";
    EXPECT_EQ(engine->History().Count(), 1u);
    // A simulated write still gets its history row; the operation log alone leaves it out.
    EXPECT_TRUE(Logs().empty());
    EXPECT_TRUE(doc.IsSimulating());
}

TEST_F(DeviceValue, The33rdSuccessDropsTheFirst)
{
    // Writes D0 to D32, each settled before the next so that each success gets its own row.
    // Afterwards row r holds D(32 - r), from D32 in row 0 to D1 in row 31.
    for (int i = 0; i < 33; ++i) {
        WriteD(i, std::to_string(i));
        Settle();
    }
    const ValueChangeHistory& h = engine->History();
    ASSERT_EQ(h.Count(), 32u);
    EXPECT_EQ(h.RowCount(), 32u);
    EXPECT_EQ(h.DeviceCell(0), "D32") << "newest on top";
    EXPECT_EQ(h.DeviceCell(31), "D1") << "D0 went";
    // A row past the end gives an empty text instead of failing.
    EXPECT_EQ(h.DeviceCell(32), "");
}

TEST_F(DeviceValue, RefusedInputSendsNothing)
{
    // A non-empty bit text sends the case through ForceOn, otherwise word, value and width go
    // through Write. The focus names the field the user has to correct.
    struct Case {
        const char* bit;
        const char* word;
        const char* value;
        bool width32;
        std::string message;
        Field focus;
    };
    // A device can be refused for its range, its kind or trailing text: M1 is no word device, D1
    // no bit device, and D1D2 goes on after a complete name. F1.5 puts the focus on the width, not
    // the value, because the same text is fine at 32 bits.
    const Case cases[] = {
        {"", "D99999", "1", false, texts::kDeviceOutOfRange, Field::kWordDevice},
        {"", "K5", "1", false, texts::kBadDevice, Field::kWordDevice},
        {"", "M1", "1", false, texts::kBadDevice, Field::kWordDevice},
        {"", "D1D2", "1", false, texts::kBadDevice, Field::kWordDevice},
        {"", "D1", "-", false, texts::kBadValue, Field::kValue},
        {"", "D1", "K-", false, texts::kBadValue, Field::kValue},
        {"", "D1", "H10000", false, texts::kValueOver16, Field::kValue},
        {"", "D1", "F1.5", false, texts::kFloatNot16, Field::kWidth32},
        {"D1", "", "", false, texts::kBadDevice, Field::kBitDevice},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below demands exactly one message per refusal.
        valueUi.messages.clear();
        editor->bitText = c.bit;
        editor->wordText = c.word;
        editor->valueText = c.value;
        editor->width32 = c.width32;
        if (*c.bit != 0) {
            editor->ForceOn();
        } else {
            editor->Write();
        }
        EXPECT_EQ(valueUi.messages, std::vector<std::string>{c.message}) << c.word << c.value;
        EXPECT_EQ(valueUi.focused, c.focus) << c.word << c.value;
        EXPECT_FALSE(valueUi.timerRunning);
    }
    // Checked after all cases: the input is judged before the port is touched.
    EXPECT_EQ(Fake().Opens().size(), 0u);
    EXPECT_FALSE(engine->IsValueChangeInProgress());
}

TEST_F(DeviceValue, WithoutALinkNothingIsTried)
{
    engine->UnloadLink();
    // Device and value are both valid, so the message can come only from the unloaded link.
    WriteD(1, "1");
    EXPECT_EQ(valueUi.messages, std::vector<std::string>{texts::kMonitorUnavailable});
}

TEST_F(DeviceValue, WithoutTheAddressRangeFileNothingReachesTheControllerAndTheUserIsToldWhy)
{
    // The project's series has no address-range file: the library bound,
    // its address table empty.
    Fake().SetSelectResult(0);
    engine->LoadLink();
    // Confirms the precondition, so that the refusals below are known to stem from the empty
    // address table.
    ASSERT_EQ(engine->GetLink()->InsSysSelect(doc.sys.GetSysCode()), model::InsSysSelectResult::kNoTopology);
    WriteD(100, "4660");
    editor->bitText = "X2";
    editor->ForceOn();
    EXPECT_EQ(valueUi.messages,
              (std::vector<std::string>{model::texts::kNoTopology, model::texts::kNoTopology}));
    EXPECT_TRUE(Fake().Opens().empty()) << "the port was opened";
    // Gives a command that was queued by mistake the chance to go out before the requests are
    // counted.
    Ticks(20);
    EXPECT_EQ(Fake().RequestCount(), 0u);
    EXPECT_FALSE(engine->IsValueChangeInProgress());
    EXPECT_EQ(engine->History().Count(), 0u);
    EXPECT_TRUE(Logs().empty());

    // Bound again with the file found, the write goes.
    Fake().SetSelectResult(1);
    engine->LoadLink();
    ASSERT_EQ(engine->GetLink()->InsSysSelect(doc.sys.GetSysCode()), model::InsSysSelectResult::kSelected);
    WriteD(100, "4660");
    Settle();
    EXPECT_EQ(Fake().RequestCount(), 1u);
}

TEST_F(DeviceValue, APortThatDoesNotOpenIsReported)
{
    Fake().SetOpenResult(0);
    // The failed open is reported by Write itself, without a tick or a timer call, and the pending
    // change is released so that a later command can start.
    WriteD(1, "1");
    EXPECT_EQ(valueUi.messages, std::vector<std::string>{texts::kCannotOpenPort});
    EXPECT_FALSE(engine->IsValueChangeInProgress());
}

TEST_F(DeviceValue, OpeningPutsTheDeviceInItsFieldAndClosingDropsAPendingCommand)
{
    editor->Open(Elem(eD), 7);
    EXPECT_EQ(editor->wordText, "D7");
    EXPECT_EQ(valueUi.focused, Field::kWordDevice);
    // Opening on a bit device also empties the word field, so the D7 from the previous opening
    // does not linger.
    editor->Open(Elem(model::testdb::eM), 9);
    EXPECT_EQ(editor->bitText, "M9");
    EXPECT_EQ(editor->wordText, "");
    EXPECT_EQ(valueUi.focused, Field::kBitDevice);
    // With no element to show, the focus falls back to the word field.
    editor->Open(kNone, 0);
    EXPECT_EQ(valueUi.focused, Field::kWordDevice);

    // No tick runs between the write and the close, so the command is still waiting when it is
    // dropped.
    WriteD(1, "1");
    ASSERT_TRUE(engine->IsValueChangeInProgress());
    editor->OnClose();
    EXPECT_FALSE(engine->IsValueChangeInProgress());
    EXPECT_FALSE(valueUi.timerRunning);
    EXPECT_TRUE(valueUi.messages.empty());
}

TEST_F(DeviceValue, AHistoryRowFillsTheFieldsAgain)
{
    WriteD(200, "hff", true);
    Settle();
    editor->bitText = "Y1";
    editor->ForceOn();
    Settle();
    // Changes the fields so that the expected contents can come only from the history row. Row 0
    // is the later force on Y1, row 1 the write to D200.
    editor->wordText.clear();
    editor->valueText.clear();
    editor->width32 = false;
    editor->OnHistoryRow(1);
    EXPECT_EQ(editor->wordText, "D200");
    // The row gives back the normalised text, HFF for the typed hff, together with the 32-bit
    // width.
    EXPECT_EQ(editor->valueText, "HFF");
    EXPECT_TRUE(editor->width32);
    EXPECT_EQ(valueUi.focused, Field::kWordDevice);
    editor->OnHistoryRow(0);
    EXPECT_EQ(editor->bitText, "Y001") << "octal devices keep their three digits";
    EXPECT_EQ(valueUi.focused, Field::kBitDevice);
    editor->bitText = "unchanged";
    // Two rows exist, so row 5 must leave the fields as they are.
    editor->OnHistoryRow(5);
    EXPECT_EQ(editor->bitText, "unchanged") << "rows past the count are ignored";
}

// Closing the dialog within the result timer's 60 ms: a write the
// controller has carried out is still recorded and logged; one still
// waiting or failed ends unrecorded and unshown.
TEST_F(DeviceValue, ClosingKeepsAnAcknowledgedCommandAndDropsAnyOther)
{
    struct Case {
        const char* name;
        int statusQueued; // 0 none: the write is acknowledged
        bool answered;    // the answer came before the dialog closed
        bool recorded;
    };
    const Case cases[] = {
        {"waiting", 0, false, false},
        {"acknowledged (state 2)", 0, true, true},
        {"failed (state 3)", 162, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine and document, so each is measured against the counts it
        // started with.
        const std::size_t historyBefore = engine->History().Count();
        const std::size_t logsBefore = Logs().size();
        const int closesBefore = Fake().Closes();
        if (c.statusQueued != 0) {
            // Must precede the write, since the status is meant for that write's answer.
            Fake().QueueStatus(static_cast<std::uint8_t>(c.statusQueued));
        }
        WriteD(7, "77");
        ASSERT_TRUE(engine->IsValueChangeInProgress());
        if (c.answered) {
            // Ticks as Settle does but leaves out OnResultTimer, so that OnClose is the first to
            // find the answer.
            for (int i = 0; i < 10000 && engine->GetValueChangeState() == SlotState::kWaiting; ++i) {
                engine->OnTick();
            }
            ASSERT_EQ(engine->GetValueChangeState(),
                      c.statusQueued != 0 ? SlotState::kFailed : SlotState::kDone);
        }
        editor->OnClose();
        EXPECT_FALSE(engine->IsValueChangeInProgress());
        EXPECT_FALSE(valueUi.timerRunning);
        EXPECT_TRUE(valueUi.messages.empty()) << "the result of a closing dialog is not shown";
        EXPECT_EQ(Fake().Closes(), closesBefore + 1) << "no list remains: the port closes";
        if (!c.recorded) {
            EXPECT_EQ(engine->History().Count(), historyBefore);
            EXPECT_EQ(Logs().size(), logsBefore);
            continue;
        }
        // The row and the log entry must match what the result timer would have produced, and
        // appear once.
        ASSERT_EQ(engine->History().Count(), historyBefore + 1);
        EXPECT_EQ(engine->History().DeviceCell(0), "D7");
        EXPECT_EQ(engine->History().StateCell(0), std::string(texts::kHistorySet16) + "K77");
        ASSERT_EQ(Logs().size(), logsBefore + 1);
        EXPECT_EQ(Logs().back(), "LogValue 2 D7 = K77");
    }
}

TEST_F(DeviceValue, ADoubleWordElementTakesA32BitWrite)
{
    editor->wordText = "HC200";
    // 70000 does not fit in 16 bits. It is 0x00011170, which gives the bytes 70 11 01 00 expected
    // below.
    editor->valueText = "70000";
    editor->width32 = true;
    editor->Write();
    Settle();
    ASSERT_EQ(Fake().RequestCount(), 1u);
    EXPECT_EQ(Fake().Requests()[0].address, 0x5600);
    EXPECT_EQ(Fake().Requests()[0].data, (Bytes{0x70, 0x11, 0x01, 0x00}));
}

} // namespace
} // namespace online::testing
