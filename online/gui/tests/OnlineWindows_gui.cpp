// The online windows on a real event loop over the fake link (served by the
// engine's own 1 ms timer) and the fake simulator: each dialog and view is
// driven through its controls' events, and a screenshot of each state is
// saved into test-output/.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "online/Monitor.h"
#include "online/OnlineTexts.h"
#include "online/gui/BatchResMonitorView.h"
#include "online/gui/ChangeResValueDlg.h"
#include "online/gui/OnlineIcons.h"
#include "online/gui/PLCDownlaodSetDlg.h"
#include "online/gui/ResMonitorView.h"
#include "online/gui/SimDisableInsDlg.h"
#include "online/gui/SimDlg.h"
#include "online/gui/StatusCommDlg.h"
#include "online/gui/WxMonitorUi.h"
#include "online/tests/MonitorFixture.h"
#include "platform/ProgramFolder.h"
#include "platform/wx/WxText.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <deque>
#include <functional>
#include <memory>

namespace online::testing {
namespace {

using namespace std::chrono_literals;
using testsupport::WxTestApp;
using Bytes = std::vector<std::uint8_t>;

// Registering during static initialisation puts the wx environment in place before any test runs.
// GoogleTest takes ownership of the object, so the pointer is never deleted here; it exists only
// to give the call something to initialise.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// The document of the windows under test: the test database, a program, and
// the views' refreshes reached as the workbench's document reaches them
// (the batch view through its editor, which reads the values first).
class GuiDocument final : public MonitorHost {
public:
    // The program is built on a reference to the instruction system while that system is still
    // empty; the test database is loaded into it in the body. A failed load is reported with
    // EXPECT because GoogleTest's fatal assertions cannot be used in a constructor.
    GuiDocument() : program(sys)
    {
        EXPECT_EQ(model::testdb::Load(sys), model::inssys::LoadResult::kLoaded);
        comments.Reset(&sys, &program);
    }
    const model::InsSys& GetInsSys() const override { return sys; }
    const model::CUserPro& GetUserPro() const override { return program; }
    const model::CCommentTable& GetCommentTable() const override { return comments; }
    bool IsSimulating() const override { return simulating; }
    void SetSimulating(bool on) override { simulating = on; }
    void SetLadderRepaint() override {}
    void LadderStopMonitor() override {}
    void UpdateCommandStates() override {}
    // The returned span points into the image member, so it stays valid only until the next call
    // refills that buffer. The buffer is zeroed first, so nothing of an earlier program remains in
    // it, and a program that cannot be encoded gives an empty span.
    std::span<const std::uint8_t> EncodeProjectImage() override
    {
        image.assign(model::CUserPro::kImageSize, 0);
        return program.EncodeProgram(image) ? std::span<const std::uint8_t>(image)
                                            : std::span<const std::uint8_t>();
    }
    // Any view other than the device monitor is taken as the batch view. The result says whether a
    // callback was installed, so before a test sets one, and after TearDown clears it, the caller
    // is told that there was no view to refresh.
    bool RefreshView(MonitorView view) override
    {
        auto& refresh = view == MonitorView::kDeviceMonitor ? refreshDevice : refreshBatch;
        if (refresh) {
            refresh();
        }
        return static_cast<bool>(refresh);
    }
    bool StopViewMonitor(MonitorView) override { return false; }
    // Keeps each change as one line that a test can compare whole: a write of H7FFF to D100
    // arrives with width 2 and becomes "2 D100 = H7FFF", while a forced bit arrives with width 0.
    void LogDeviceValueChange(std::uint8_t width, const std::string& device,
                              const std::string& value) override
    {
        logs.push_back(std::to_string(width) + " " + device + " = " + value);
    }
    // Parses the text and appends it as the program's last line, so the order of the calls is the
    // order of the lines. The assertions leave only this helper when they fail: the test is marked
    // failed but goes on with the line missing.
    void AddLine(const std::string& text)
    {
        auto line = std::make_unique<model::InsLine>();
        ASSERT_EQ(sys.ParseInsLine(text, *line, true), 0) << text;
        std::vector<std::unique_ptr<model::InsLine>> lines;
        lines.push_back(std::move(line));
        ASSERT_TRUE(program.InsertLines(program.GetLineCount(), std::move(lines), false));
    }

    // Must stay declared before the program, which is constructed from a reference to it and is
    // also destroyed before it.
    model::InsSys sys;
    model::CUserPro program;
    model::CCommentTable comments;
    bool simulating = false;
    // Both callbacks stay empty until a test has created its view, because they reach the view's
    // editor through a pointer the test holds.
    std::function<void()> refreshDevice;
    std::function<void()> refreshBatch;
    std::vector<std::uint8_t> image;
    std::vector<std::string> logs;
};

// Every test gets its own program folder, fake link, main frame and engine. The members are
// declared so that what the engine refers to (document, application, UI) is constructed before it
// and destroyed after it.
class OnlineWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.folder = folder.Path();
        // The test opens the link library from the same folder the engine is given through
        // app.folder. That is what lets bytes set through Fake() turn up in the views, and bytes
        // written by a dialog be read back here.
        link = std::make_unique<FakeControl>(folder.Path() + "dll/Serlo11.so");
        ASSERT_TRUE(*link);
        (*link)->Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "Ladix", wxDefaultPosition, wxSize(900, 640));
        ui.SetMainWindow(frame);
        // The UI already knows the main window at this point. The link is loaded next, and only
        // then can the instruction system be selected through it.
        engine = std::make_unique<CMonitor>(doc, app, ui);
        engine->LoadLink();
        ASSERT_TRUE(engine->IsLinkLoaded());
        ASSERT_EQ(engine->GetLink()->InsSysSelect(doc.sys.GetSysCode()),
                  model::InsSysSelectResult::kSelected);
    }
    // The order matters. Monitoring stops first, then the refresh callbacks go, since they capture
    // locals of a test body that has already returned and must not run once events are pumped
    // again. The engine goes last, after the windows that hold a reference to it.
    void TearDown() override
    {
        engine->StopAll();
        doc.refreshDevice = nullptr;
        doc.refreshBatch = nullptr;
        ui.SetMainWindow(nullptr);
        frame->Destroy();
        // Destroy only queues a top-level window for deletion. Running the loop for a moment lets
        // the frame and the views in it really go while the engine they use still exists.
        WxTestApp::Pump(50ms);
        engine.reset();
    }

    // Reaches the fake device through the loaded library, so it may be called only after SetUp has
    // opened the link.
    testsupport::FakeDeviceControl& Fake() { return *link->operator->(); }

    // Puts the view into the frame and shows it.
    template <class View>
    View* Show(View* view)
    {
        // The frame owns both: the sizer from SetSizer on, and the view as its child window. A
        // test therefore never deletes the view it gets back.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        frame->Show();
        // Gives the loop time for the layout and the first paint, so that sizes and visible rows
        // are real before a test reads them.
        WxTestApp::Pump(100ms);
        return view;
    }

    // Sends the button's command event straight to its handler, so the command has run when this
    // returns and neither the mouse nor the focus is involved. Tests that need a real mouse click
    // call testsupport::Click instead. A missing control fails the test but returns only from this
    // helper.
    static void Click(wxWindow* parent, int id)
    {
        wxWindow* control = parent->FindWindow(id);
        ASSERT_NE(control, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
    }
    static void Choose(wxWindow* parent, int id)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(parent->FindWindow(id));
        ASSERT_NE(radio, nullptr) << id;
        // Setting a radio button from code changes its state without sending an event, so the
        // event a user's click would cause is sent by hand below. Without it the view would never
        // learn of the choice.
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    ProgramFolder folder;
    FakeApp app;
    WxMonitorUi ui;
    GuiDocument doc;
    std::unique_ptr<FakeControl> link;
    std::unique_ptr<CMonitor> engine;
    // Not held by a smart pointer because wxWidgets deletes the frame itself, after the Destroy in
    // TearDown.
    wxFrame* frame = nullptr;
};

// Follows one word write and one forced bit from the dialog's controls through the engine to the
// device, the history grid and the document's log.
TEST_F(OnlineWindows, DeviceValueDialogWritesAndShowsItsHistory)
{
    auto* dialog = new CChangeResValueDlg(frame, *engine, doc);
    dialog->Prepare(doc.sys.FindElemByCode(model::testdb::eD), 100);
    auto* value = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CChangeResValueDlg::kValueEditId));
    ASSERT_NE(value, nullptr);
    // Typed in lower case on purpose: the history and the log below must show it as H7FFF.
    value->SetValue("h7fff");
    dialog->Show();
    Click(dialog, CChangeResValueDlg::kWriteId);
    // The write is answered through the event loop, so the history entry is what tells that it has
    // finished. Only then are the device's bytes worth reading.
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return engine->History().Count() == 1; }));
    // A D register takes two bytes from 0x1000 on, low byte first. D100 therefore lies at 0x1000 +
    // 200 = 0x10C8, and 0x7FFF is stored there as FF 7F.
    EXPECT_EQ(Fake().GetBytes(0x1000 + 200, 2), (Bytes{0xFF, 0x7F}));
    EXPECT_EQ(platform::WxToGbk(dialog->Grid()->GetCellValue(0, 0)), "D100");
    EXPECT_EQ(platform::WxToGbk(dialog->Grid()->GetCellValue(0, 1)),
              std::string(texts::kHistorySet16) + "H7FFF");
    auto* bit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CChangeResValueDlg::kBitEditId));
    bit->SetValue("M5");
    Click(dialog, CChangeResValueDlg::kForceOnId);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return engine->History().Count() == 2; }));
    EXPECT_EQ(doc.logs, (std::vector<std::string>{"2 D100 = H7FFF", "0 M5 = ON"}));
    WxTestApp::Screenshot(*dialog, "online_DeviceValueDialog");
    dialog->Destroy();
}

// Fills all 48 rows with two kinds of registration, starts the monitor and checks one row of each
// kind, then checks that stopping ends the engine's list and empties the values.
TEST_F(OnlineWindows, DeviceMonitorShows48RowsWithValues)
{
    CResMonitorView* view = nullptr;
    view = Show(new CResMonitorView(frame, *engine, doc, {}));
    doc.refreshDevice = [&] { view->Editor().RefreshView(); };
    // 24 pairs shown 32-bit, then 24 registers alone.
    ASSERT_EQ(
        DeviceRegistration::Register(*engine, doc, 0, {"D0", "24", true, DisplayMode::kDecimal}).rowsWritten,
        24u);
    // The pairs above use two registers a row, D0 to D47 in rows 0 to 23. These take one register
    // a row, so D100 stands in row 24 and D123 in row 47.
    ASSERT_EQ(
        DeviceRegistration::Register(*engine, doc, 24, {"D100", "24", false, DisplayMode::kHex}).rowsWritten,
        24u);
    // Register Di gets low byte i and high byte 1, so D0 holds 0x0100 and D1 holds 0x0101. Row 0
    // joins them with D1 as the high word: 0x0101 * 65536 + 0x0100 = 16843008.
    for (int i = 0; i < 48; ++i) {
        Fake().SetBytes(static_cast<std::uint16_t>(0x1000 + 2 * i), Bytes{static_cast<std::uint8_t>(i), 1});
    }
    Fake().SetBytes(0x1000 + 200, Bytes{0x34, 0x12});
    Click(view, CResMonitorView::kStartId);
    ASSERT_TRUE(view->Editor().IsMonitoring());
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !view->Grid()->GetCellValue(24, 1).empty(); }));
    // Row 24 having its value does not prove that row 0 has one too. This wait is not asserted, as
    // a cell still empty fails the comparison of its text below.
    WxTestApp::PumpUntil([&] { return !view->Grid()->GetCellValue(0, 1).empty(); });
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(0, 0)), "D0(L)");
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(0, 1)), std::to_string(0x0101 * 65536 + 0x0100));
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(24, 1)), "1234");
    auto* stop = dynamic_cast<wxButton*>(view->FindWindow(CResMonitorView::kStopId));
    // The view's timer sets the buttons.
    EXPECT_TRUE(WxTestApp::PumpUntil([stop] { return stop->IsEnabled(); }));
    WxTestApp::Screenshot(*frame, "online_DeviceMonitor_48rows");
    Click(view, CResMonitorView::kStopId);
    // The device monitor runs as the engine's list 1. It must be inactive as soon as the stop
    // command returns, with no events pumped in between, and the cells must be empty by then too.
    EXPECT_FALSE(engine->IsListActive(1));
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(24, 1)), "");
}

// Takes the batch view through its formats, widths and radixes while it keeps monitoring, then
// switches it to a timer, which has a different set of columns.
TEST_F(OnlineWindows, BatchMonitorInEachFormatAndDisplay)
{
    CBatchResMonitorView* view = Show(new CBatchResMonitorView(frame, *engine, doc, {}));
    doc.refreshBatch = [&] { view->Editor().RefreshView(); };
    // Puts a value into every 97th register so that screens all over the range have something to
    // show. D97, close to the D100 monitored below, gets the bytes 0x61 and 0x41, which are both
    // letters in the ASCII display.
    for (int i = 0; i < 8000; i += 97) {
        Fake().SetBytes(static_cast<std::uint16_t>(0x1000 + 2 * i),
                        Bytes{static_cast<std::uint8_t>(i), 0x41});
    }
    view->NameEdit()->SetValue("D100");
    Click(view, CBatchResMonitorView::kStartId);
    ASSERT_TRUE(view->Editor().IsMonitoring());
    // The row of a device is its number, so naming D100 selects row 100. The view need not begin
    // there: the checks below ask only that row 100 lies in the block of rows being read.
    EXPECT_EQ(view->Editor().SelectedRow(), 100u);
    const std::size_t first = view->FirstRowInView();
    EXPECT_LE(first, 100u);
    EXPECT_GT(first + view->Editor().BatchRowCount(), 100u) << "D100 is among the rows read";
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !view->Grid()->GetCellValue(100, 2).empty(); }));
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(100, 0)), "D100");
    WxTestApp::Screenshot(*frame, "online_Batch_bitword_16");

    struct Shot {
        int radio;
        const char* name;
    };
    // The choices build on one another, so the order counts. The 32-bit width chosen for the first
    // shot still holds in the multiword shot two steps later, until 1037 goes back to 16 bits, and
    // the hex radix of the last one stays for the timer check.
    const Shot shots[] = {
        {1038, "online_Batch_bitword_32"},      {1044, "online_Batch_multibit"},
        {1045, "online_Batch_multiword_32"},    {1037, "online_Batch_multiword_16"},
        {1040, "online_Batch_multiword_ascii"}, {1042, "online_Batch_multiword_hex"},
    };
    for (const Shot& s : shots) {
        Choose(view, s.radio);
        // Changing the format may leave cells empty until the next pass has been read, so the loop
        // runs a while before the picture is taken.
        WxTestApp::Pump(400ms);
        ASSERT_TRUE(view->Editor().IsMonitoring()) << s.name;
        WxTestApp::Screenshot(*frame, s.name);
    }
    EXPECT_EQ(view->Grid()->GetNumberCols(), 9);

    // The timer needs a line in the program to have a preset. K100 is 0x64, and it reads 0064 in
    // column 3 because the hex radix from the last shot is still chosen.
    doc.AddLine("OUT T5 K100");
    view->NameEdit()->SetValue("T5");
    Click(view, CBatchResMonitorView::kStartId);
    ASSERT_TRUE(view->Editor().IsTimerCounterMode());
    EXPECT_EQ(view->Grid()->GetNumberCols(), 5);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !view->Grid()->GetCellValue(5, 3).empty(); }));
    EXPECT_EQ(platform::WxToGbk(view->Grid()->GetCellValue(5, 3)), "0064");
    WxTestApp::Screenshot(*frame, "online_Batch_timer");
}

// The engine reads only a block of rows around the visible ones, so scrolling has to move that
// block. The last register gets a value that can appear only once the block has followed the grid
// to the end.
TEST_F(OnlineWindows, BatchMonitorFollowsScrollingToTheEnd)
{
    CBatchResMonitorView* view = Show(new CBatchResMonitorView(frame, *engine, doc, {}));
    doc.refreshBatch = [&] { view->Editor().RefreshView(); };
    // The bytes 39 30 are 0x3039, which is 12345 in decimal. D7999 is the last row of the grid.
    Fake().SetBytes(0x1000 + 2 * 7999, Bytes{0x39, 0x30});
    view->NameEdit()->SetValue("D0");
    Click(view, CBatchResMonitorView::kStartId);
    view->Grid()->MakeCellVisible(7999, 0);
    // The first row in view is checked before the value, so a failure tells whether the scrolling
    // was not noticed or the new rows were not read.
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Editor().FirstRowInView() > 7900; }));
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Grid()->GetCellValue(7999, 2) == "12345"; }));
    WxTestApp::Screenshot(*frame, "online_Batch_scrolled_end");
}

// Counts the paints of a window and keeps the box of the area each repaints.
class PaintWatch : public wxEvtHandler {
public:
    // The handler is bound to a window this object does not own, and the destructor unbinds it
    // again. The watched window must therefore outlive the watch.
    explicit PaintWatch(wxWindow& window) : window_(window)
    {
        window_.Bind(wxEVT_PAINT, &PaintWatch::OnPaint, this);
    }
    ~PaintWatch() override { window_.Unbind(wxEVT_PAINT, &PaintWatch::OnPaint, this); }
    // A copy would not be bound to the window, yet its destructor would try to unbind, so copying
    // is ruled out.
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
    void Reset() { areas.clear(); }

    std::vector<wxRect> areas;

private:
    void OnPaint(wxPaintEvent& event)
    {
        // The update region means something only while a paint event is being handled, so its box
        // is stored here and not looked up later.
        areas.push_back(window_.GetUpdateRegion().GetBox());
        // Passes the event on to the window's own paint handler. Without this the watch would
        // swallow the event and the grid would stay unpainted.
        event.Skip();
    }
    wxWindow& window_;
};

// What the window shows now, read back from the display without asking it
// to paint first.
wxImage OnScreen(wxWindow& window)
{
    const wxSize size = window.GetClientSize();
    wxBitmap shot(size.x, size.y, 24);
    {
        // The inner block ends both device contexts before the bitmap is converted, since a bitmap
        // must not be read while it is still selected into a memory DC.
        wxClientDC client(&window);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &client, 0, 0);
    }
    return shot.ConvertToImage();
}

// Pixels where two pictures of one size differ.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    // Pictures of different sizes cannot be compared pixel by pixel. The result -1 is not 0, so a
    // caller expecting no difference fails.
    if (a.GetSize() != b.GetSize())
        return -1;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    // The image data holds three bytes a pixel, red, green and blue. A pixel counts once however
    // many of the three differ.
    int count = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        count += p[3 * i] != q[3 * i] || p[3 * i + 1] != q[3 * i + 1] || p[3 * i + 2] != q[3 * i + 2] ? 1 : 0;
    return count;
}

// Every way the batch view's texts change on screen: after each, what the
// grid shows is what a full repaint of it shows.
TEST_F(OnlineWindows, BatchViewShowsWhatAFullRepaintShowsAfterEachChange)
{
    CBatchResMonitorView* view = Show(new CBatchResMonitorView(frame, *engine, doc, {}));
    doc.refreshBatch = [&] { view->Editor().RefreshView(); };
    // Writes one D register with its low byte first: 30000 is 0x7530 and goes out as 30 75.
    auto putD = [&](int number, std::uint16_t value) {
        Fake().SetBytes(static_cast<std::uint16_t>(0x1000 + 2 * number),
                        Bytes{static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
    };
    for (int n = 0; n < 40; ++n)
        putD(n, static_cast<std::uint16_t>(100 + n));
    view->NameEdit()->SetValue("D0");
    Click(view, CBatchResMonitorView::kStartId);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Grid()->GetCellValue(5, 2) == "105"; }));
    wxWindow& cells = *view->Grid()->GetGridWindow();
    // Paints the whole grid once, so the first change starts from a screen known to be right.
    WxTestApp::Grab(cells);

    struct Change {
        const char* name;
        std::function<void()> make;
        std::function<bool()> shown; // the grid's texts have changed
    };
    // The changes run in this order on the same view, and each starts from what the one before
    // left. The hex texts, for instance, are those of the values written in the second: row 31
    // holds 30000 + 31 = 30031, which is 754F.
    const Change changes[] = {
        {"one value", [&] { putD(5, 7); }, [&] { return view->Grid()->GetCellValue(5, 2) == "7"; }},
        {"many values, one shorter and one longer",
         [&] {
             for (int n = 0; n < 32; ++n)
                 putD(n, static_cast<std::uint16_t>(n == 3 ? 1 : 30000 + n));
         },
         [&] {
             // A pass under way when the values changed brings some of them
             // only with the next one: wait for all.
             for (int n = 0; n < 32; ++n)
                 if (view->Grid()->GetCellValue(n, 2) != std::to_string(n == 3 ? 1 : 30000 + n))
                     return false;
             return true;
         }},
        {"hex radix", [&] { Choose(view, 1042); },
         [&] { return view->Grid()->GetCellValue(31, 2) == "754F"; }},
        // New columns start list 2 afresh: its first pass brings the values back.
        {"order of the bits", [&] { Choose(view, 1046); },
         [&] {
             // The cell already reads 754F before this change, so its text alone would end the
             // wait at once. The order is checked with it to be sure that the choice has taken
             // effect.
             return view->Editor().GetOrder() == BatchMonitorEditor::Order::kLowFirst &&
                    view->Grid()->GetCellValue(31, 2) == "754F";
         }},
        {"scrolled by two rows, then a value",
         [&] {
             // D33 lies beyond the 32 registers rewritten above, so it still holds 133. BEEF can
             // therefore come only from this write, read after the scroll.
             view->ScrollToRow(2);
             putD(33, 0xBEEF);
         },
         [&] { return view->Editor().FirstRowInView() == 2 && view->Grid()->GetCellValue(33, 2) == "BEEF"; }},
        {"stopped", [&] { Click(view, CBatchResMonitorView::kStopId); },
         [&] { return view->Grid()->GetCellValue(33, 2).empty(); }},
    };
    for (const Change& c : changes) {
        c.make();
        ASSERT_TRUE(WxTestApp::PumpUntil(c.shown)) << c.name;
        // A pass more, so whatever the refresh repaints has been painted.
        WxTestApp::Pump(300ms);
        // Not the strip at the right edge where the scroll bar stands, which
        // the toolkit draws on a clock of its own.
        const int strip = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &cells), 16);
        const wxRect area(0, 0, cells.GetClientSize().x - strip, cells.GetClientSize().y);
        // The screen must be read before the grab on the next line. The grab repaints the window,
        // so taken first it would wipe out the very difference looked for.
        const wxImage shown = OnScreen(cells).GetSubImage(area);
        const wxImage repainted = WxTestApp::Grab(cells).GetSubImage(area);
        const int different = DifferentPixels(shown, repainted);
        EXPECT_EQ(different, 0) << c.name;
        if (different != 0) {
            WxTestApp::SaveImage(shown, std::string("online_Batch_mismatch_shown_") + c.name);
            WxTestApp::SaveImage(repainted, std::string("online_Batch_mismatch_repainted_") + c.name);
        }
    }
    WxTestApp::Screenshot(*frame, "online_Batch_after_changes");
}

// A pass brings the same values most of the time: the grid paints nothing
// then, and only the row of a value that changed.
TEST_F(OnlineWindows, BatchPassRepaintsOnlyTheRowsWhoseTextsChanged)
{
    CBatchResMonitorView* view = Show(new CBatchResMonitorView(frame, *engine, doc, {}));
    int passes = 0;
    doc.refreshBatch = [&] {
        ++passes;
        view->Editor().RefreshView();
    };
    Fake().SetBytes(0x1000 + 2 * 10, Bytes{0x39, 0x30});
    view->NameEdit()->SetValue("D0");
    Click(view, CBatchResMonitorView::kStartId);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Grid()->GetCellValue(10, 2) == "12345"; }));
    wxWindow& cells = *view->Grid()->GetGridWindow();
    // Any paint still owed from the start is done here, before the watch is attached, and so is
    // not counted against the unchanged passes.
    WxTestApp::Grab(cells);

    PaintWatch paints(cells);
    passes = 0;
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return passes >= 3; }));
    // Update carries out at once any repaint that has been requested but not yet done. An empty
    // list after it means that nothing was asked for, not that a paint was late.
    cells.Update();
    WxTestApp::Pump(50ms);
    EXPECT_TRUE(paints.areas.empty()) << "unchanged passes painted " << paints.areas.size() << " times";

    Fake().SetBytes(0x1000 + 2 * 10, Bytes{0x01, 0x00});
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Grid()->GetCellValue(10, 2) == "1"; }));
    // The text is already in the grid. Two more passes with the same value follow, so a repaint of
    // too large an area by any of them would be caught as well.
    passes = 0;
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return passes >= 2; }));
    cells.Update();
    WxTestApp::PumpUntil([&] { return !paints.areas.empty(); });
    ASSERT_FALSE(paints.areas.empty()) << "the changed value was never painted";
    int x = 0;
    int y = 0;
    // CellToRect counts from the top of the whole grid, while the recorded areas count from the
    // top of the window. This converts the row's top from the one to the other; the x result is
    // not used.
    view->Grid()->CalcScrolledPosition(0, view->Grid()->CellToRect(10, 0).y, &x, &y);
    // The line between two rows may go with either of them.
    const wxRect row = wxRect(0, y, cells.GetClientSize().x, view->Grid()->GetRowHeight(10)).Inflate(0, 1);
    for (const wxRect& area : paints.areas)
        EXPECT_TRUE(row.Contains(area))
            << "painted " << area.y << "+" << area.height << ", the row is " << row.y << "+" << row.height;
}

// Enter in the name edit starts monitoring; anywhere else in the view it
// starts monitoring when the view is idle and stops it while it runs, at
// once; in the grid it leaves the row, and so the device named, alone.
TEST_F(OnlineWindows, BatchEnterOutsideTheNameStartsOrStops)
{
    CBatchResMonitorView* view = Show(new CBatchResMonitorView(frame, *engine, doc, {}));
    doc.refreshBatch = [&] { view->Editor().RefreshView(); };
    // Simulated keys go to whichever window has the keyboard, so the frame has to be in front
    // before any of them is sent.
    frame->Raise();
    wxWindow* stop = view->FindWindow(CBatchResMonitorView::kStopId);
    wxWindow* radix = view->FindWindow(1041);
    ASSERT_NE(radix, nullptr);
    wxUIActionSimulator keys;
    // Focus may arrive only after some events have been handled. The helper waits for it and
    // reports failure instead of letting the next key reach another window.
    auto focusOn = [&](wxWindow* window) {
        window->SetFocus();
        return WxTestApp::PumpUntil([&] { return wxWindow::FindFocus() == window; }, 3000ms);
    };
    // The start button uses the name typed.
    ASSERT_TRUE(focusOn(view->NameEdit()));
    keys.Text("D5");
    // The result is not asserted here because the comparison after it also prints the text that
    // did arrive.
    WxTestApp::PumpUntil([&] { return view->NameEdit()->GetValue() == "D5"; });
    ASSERT_EQ(view->NameEdit()->GetValue(), "D5");
    struct Step {
        const char* name;
        wxWindow* window;
        bool monitoring; // afterwards
    };
    // Each step starts from the state the one before left, so monitoring has to alternate between
    // on and off in this table.
    const Step steps[] = {
        {"idle, in the grid", view->Grid(), true},
        {"monitoring, in the grid", view->Grid(), false},
        {"idle, on a radio button", radix, true},
        {"monitoring, on a radio button", radix, false},
    };
    // The stop button is enabled while monitoring runs. Before a step it must show the opposite of
    // what the step is to reach, hence the negation in the wait.
    for (const Step& step : steps) {
        // The buttons have followed the state, as they have for a user.
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return stop->IsEnabled() == !step.monitoring; })) << step.name;
        ASSERT_TRUE(focusOn(step.window)) << step.name;
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(WxTestApp::PumpUntil([&] { return view->Editor().IsMonitoring() == step.monitoring; }))
            << step.name;
        // Lets events already waiting be handled, so that a cursor moved by the same Enter would
        // show in the check below.
        WxTestApp::DispatchDisplayEvents();
        // The grid's cursor stays on D5's row, where the start put it.
        EXPECT_EQ(view->Grid()->GetGridCursorRow(), 5) << step.name;
        EXPECT_EQ(view->Editor().NameText(), "D5") << step.name;
    }

    // Enter in the name edit starts monitoring again.
    ASSERT_TRUE(focusOn(view->NameEdit()));
    // Selects the old name so that typing D7 replaces it instead of being added to D5.
    view->NameEdit()->SelectAll();
    keys.Text("D7");
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return view->Editor().IsMonitoring(); }));
    EXPECT_EQ(view->Editor().NameText(), "D7");
    WxTestApp::Screenshot(*frame, "online_Batch_enter_name");
}

// Drives the dialog against a host that only remembers the verify setting and offers 0 to 100 as
// the range used last.
TEST_F(OnlineWindows, WriteSettingsRefuseLettersAndShowTheRange)
{
    model::DocumentRig rig;
    // This setting is global to the process, so the last line of the test puts the empty folder
    // back for the tests that follow.
    platform::SetProgramFolder(LADIX_PROGRAM_DIR);
    ASSERT_EQ(rig.doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
    struct Host final : PlcWriteHost {
        int GetVerify() const override { return verify; }
        void SaveVerify(int v) override { verify = v; }
        std::uint16_t GetRememberedFirst() const override { return 0; }
        std::uint16_t GetRememberedLast() const override { return 100; }
        void RememberRange(std::uint16_t, std::uint16_t) override {}
        void WaitMs(int) override {}
        void RunTransfer(CommProgress::Mode, std::uint16_t, std::uint16_t, bool) override {}
        void FocusMainWindow() override {}
        int verify = 1;
    } host;
    auto* dialog = new CPLCDownlaodSetDlg(frame, *rig.doc, host);
    dialog->Show();
    auto* last = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CPLCDownlaodSetDlg::kLastId));
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->IsEnabled()) << "the whole program is chosen";
    Choose(dialog, CPLCDownlaodSetDlg::kRangeId);
    EXPECT_TRUE(last->IsEnabled());
    last->SetValue("12a");
    // The whole entry is undone, not just the letter: the field goes back to the 100 it got from
    // the remembered range and does not keep 12.
    EXPECT_EQ(last->GetValue(), "100") << "a letter is undone";
    auto* verify = dynamic_cast<wxCheckBox*>(dialog->FindWindow(CPLCDownlaodSetDlg::kVerifyId));
    // As with the radio buttons, setting the box from code sends no event. The toggle event is
    // built by hand so that the dialog stores the new value.
    verify->SetValue(false);
    wxCommandEvent toggled(wxEVT_CHECKBOX, CPLCDownlaodSetDlg::kVerifyId);
    toggled.SetEventObject(verify);
    verify->GetEventHandler()->ProcessEvent(toggled);
    EXPECT_EQ(host.verify, 0) << "saved at once";
    WxTestApp::Screenshot(*dialog, "online_WriteSettings");
    dialog->Destroy();
    platform::SetProgramFolder({});
}

// Plays a link whose outcome is fixed beforehand by two fields: whether it can be bound, and the
// status it then reports at each poll. The commands themselves do nothing.
class ScriptedRunStopLink final : public RunStopLink {
public:
    // The single = is an assignment: the outcome is stored, so IsBound agrees with what Bind
    // returned.
    bool Bind(std::uint16_t, const LinkPortSettings&, std::int32_t) override { return bound = bindable; }
    bool IsBound() const override { return bound; }
    void SetPlcRun(std::int32_t) override {}
    std::uint8_t GetCommStatus() override { return status; }
    std::int32_t GetPlcStopped() override { return 0; }
    void ClosePort() override {}
    void Release() override { bound = false; }
    bool bindable = true;
    bool bound = false;
    std::uint8_t status = 255;
};

TEST_F(OnlineWindows, RunStopDialogShowsEachOutcome)
{
    struct Case {
        bool run;
        bool bindable;
        std::uint8_t status;
        int icon;
        const char* name;
    };
    // In the first case the status stays at 129, which keeps the dialog working. The second ends
    // in success. In the third the bind fails, so the failure icon appears without a status from a
    // link.
    const Case cases[] = {
        {false, true, 129, OnlineIcons::kWorking, "online_RunStop_servo"},
        {true, true, 6, OnlineIcons::kSuccess, "online_RunStop_done"},
        {true, false, 255, OnlineIcons::kFailure, "online_RunStop_nolink"},
    };
    for (const Case& c : cases) {
        ScriptedRunStopLink runStop;
        runStop.bindable = c.bindable;
        runStop.status = c.status;
        auto* dialog = new CStatusCommDlg(frame, &runStop);
        dialog->Begin(c.run, 1, {}, 1000);
        dialog->Show();
        // The first tick shows an outcome.
        WxTestApp::PumpUntil([&] { return dialog->Session().DisplayCode() != RunStopDisplay::kNone; });
        EXPECT_EQ(dialog->IconShown(), c.icon) << c.name;
        // The dialog can be closed once there is an outcome, good or bad, but not while the
        // transfer is still working.
        EXPECT_EQ(dialog->CloseButton()->IsEnabled(), c.status != 129) << c.name;
        WxTestApp::Screenshot(*dialog, c.name);
        dialog->Destroy();
    }
}

// Sets the fake simulator to each state in turn and checks the lamps twice, in the panel's logic
// and in the picture drawn from it.
TEST_F(OnlineWindows, SimulationPanelLampsPerState)
{
    FakeControl sim(folder.Path() + "dll/Qentor1.so");
    ASSERT_TRUE(sim);
    sim->Reset();
    doc.AddLine("LD X0");
    doc.AddLine("OUT Y1");
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    std::vector<std::uint16_t> cursor;
    auto* panel = new CSimDlg(frame, engine->Simulator(), doc.program, [] { return false; },
                              {[&](std::uint16_t line) { cursor.push_back(line); }, {}});
    panel->Show();
    struct Case {
        std::uint8_t state;
        const char* name;
    };
    // The break state comes last on purpose: the checks after the loop need the continue button it
    // enables.
    const Case cases[] = {
        {1, "online_Sim_run"}, {0, "online_Sim_stop"}, {2, "online_Sim_error"}, {3, "online_Sim_break"}};
    for (const Case& c : cases) {
        sim->SetNowLine(1);
        sim->SetSimState(c.state);
        ASSERT_TRUE(WxTestApp::PumpUntil([&] {
            return panel->Panel().RunLamp() == (c.state != 0) && panel->Panel().ErrorLamp() == (c.state == 2);
        })) << c.name;
        // The lamps' state changes before the picture is redrawn, so the loop runs on a little
        // before pixels are read.
        WxTestApp::Pump(150ms);
        const wxImage lamps = panel->LampPicture().ConvertToImage();
        const int rowHeight = SimLampLayout::RowHeight(lamps.GetHeight());
        // Probes one pixel just inside lamp k, 4 to the right of its left edge and 2 below its
        // top. A full red component of 255 marks a lit lamp.
        auto lampOn = [&](int k) {
            const int y = SimLampLayout::LampTop(k, rowHeight) + 2;
            return lamps.GetRed(SimLampLayout::kLampX + 4, y) == 255;
        };
        EXPECT_TRUE(lampOn(0)) << c.name;
        EXPECT_EQ(lampOn(1), c.state != 0) << c.name;
        EXPECT_EQ(lampOn(2), c.state == 2) << c.name;
        WxTestApp::Screenshot(*panel, c.name);
    }
    EXPECT_TRUE(panel->ContinueButton()->IsEnabled()) << "a break allows continue";
    EXPECT_EQ(cursor, std::vector<std::uint16_t>{1});
    EXPECT_EQ(sim->SimDebug().errorSteps.size(), 1u);
    Click(panel, CSimDlg::kContinueId);
    EXPECT_EQ(sim->SimDebug().continues, 1);
    panel->Destroy();
}

// Enter in each place of the device value dialog, reached with a click and
// Tab as a person reaches it: in the bit device field it forces the device
// on and stays there; in the word device field and the value field it
// writes the value and goes on in the value field; on a button it runs the
// button's command; anywhere else it does nothing.
TEST_F(OnlineWindows, EnterInEachPlaceOfTheDeviceValueDialogRunsItsCommand)
{
    auto* dialog = new CChangeResValueDlg(frame, *engine, doc);
    dialog->Prepare(doc.sys.FindElemByCode(model::testdb::eD), 100);
    frame->Show();
    dialog->Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*dialog));
    testsupport::Activate(*dialog);
    // A reference to the dialog's own history, so the counts read in the loop are current ones.
    const ValueChangeHistory& history = dialog->Editor().History();
    struct Row {
        const char* name;
        int clicked;       // the control clicked first
        const char* typed; // typed there over its text, null: nothing
        int tabs;          // Tab pressed after
        int focused;       // the control holding the keyboard when Enter is pressed
        const char* state; // the newest history entry's state, null: none added
        int after;         // the control holding the keyboard afterwards
    };
    // The rows below keep bare pointers into these strings, so they must live as long as the table
    // does.
    const std::string set16 = texts::kHistorySet16;
    const std::string k5 = set16 + "K5";
    const std::string k6 = set16 + "K6";
    // The rows share one dialog and depend on their order. The word device row writes the 5 typed
    // in the row before it, and both force buttons act on the M5 typed in the bit device row,
    // reached from that field with one Tab or two.
    const Row rows[] = {
        {"value field", CChangeResValueDlg::kValueEditId, "5", 0, CChangeResValueDlg::kValueEditId,
         k5.c_str(), CChangeResValueDlg::kValueEditId},
        {"word device field", CChangeResValueDlg::kWordEditId, nullptr, 0, CChangeResValueDlg::kWordEditId,
         k5.c_str(), CChangeResValueDlg::kValueEditId},
        {"bit device field", CChangeResValueDlg::kBitEditId, "M5", 0, CChangeResValueDlg::kBitEditId,
         texts::kForceOn, CChangeResValueDlg::kBitEditId},
        {"force off button", CChangeResValueDlg::kBitEditId, nullptr, 2, CChangeResValueDlg::kForceOffId,
         texts::kForceOff, CChangeResValueDlg::kForceOffId},
        {"force on button", CChangeResValueDlg::kBitEditId, nullptr, 1, CChangeResValueDlg::kForceOnId,
         texts::kForceOn, CChangeResValueDlg::kForceOnId},
        {"write button", CChangeResValueDlg::kValueEditId, "6", 1, CChangeResValueDlg::kWriteId, k6.c_str(),
         CChangeResValueDlg::kWriteId},
        {"16-bit radio button", CChangeResValueDlg::kWidth16Id, nullptr, 0, CChangeResValueDlg::kWidth16Id,
         nullptr, CChangeResValueDlg::kWidth16Id},
        {"history grid", CChangeResValueDlg::kGridId, nullptr, 0, CChangeResValueDlg::kGridId, nullptr,
         CChangeResValueDlg::kGridId},
    };
    wxUIActionSimulator keys;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wxWindow* clicked = dialog->FindWindow(row.clicked);
        ASSERT_NE(clicked, nullptr);
        testsupport::Click(*clicked);
        ASSERT_TRUE(WxTestApp::PumpUntil([clicked] { return testsupport::KeyboardOn(*clicked); }));
        if (row.typed != nullptr) {
            // Ctrl+A selects the old text so that what is typed replaces it. Only rows that click
            // a text field have something to type, which is what makes the cast below valid.
            keys.Char('A', wxMOD_CONTROL);
            keys.Text(row.typed);
            ASSERT_TRUE(WxTestApp::PumpUntil(
                [&] { return static_cast<wxTextCtrl*>(clicked)->GetValue() == wxString(row.typed); }));
        }
        for (int i = 0; i < row.tabs; ++i)
            keys.Char(WXK_TAB);
        wxWindow* focused = dialog->FindWindow(row.focused);
        ASSERT_TRUE(WxTestApp::PumpUntil([focused] { return testsupport::KeyboardOn(*focused); }))
            << "the keyboard is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : 0);
        const std::size_t before = history.Count();
        const int gridRow = dialog->Grid()->GetGridCursorRow();
        keys.Char(WXK_RETURN);
        if (row.state != nullptr) {
            ASSERT_TRUE(WxTestApp::PumpUntil([&] { return history.Count() == before + 1; }, 3000ms))
                << "Enter ran nothing";
            // The newest entry stands first in the history, so index 0 is the one this Enter
            // added.
            EXPECT_EQ(history.StateCell(0), row.state);
        } else {
            // That nothing happens cannot be waited for, so the loop runs for a fixed time in
            // which a wrong command would have added its entry.
            WxTestApp::Pump(300ms);
            EXPECT_EQ(history.Count(), before) << "Enter ran a command";
        }
        wxWindow* after = dialog->FindWindow(row.after);
        EXPECT_TRUE(WxTestApp::PumpUntil([after] { return testsupport::KeyboardOn(*after); }))
            << "the keyboard is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : 0);
        EXPECT_TRUE(dialog->IsShown());
        EXPECT_EQ(dialog->Grid()->GetGridCursorRow(), gridRow) << "Enter moved the history's cursor";
    }
    dialog->Destroy();
}

// The simulation panel's keys: Enter in the breakpoint step field sets the
// breakpoint at the line holding the step typed, as leaving the field does,
// and takes the keyboard to the lamps; Escape leaves the panel open.
TEST_F(OnlineWindows, SimulationPanelEnterSetsTheBreakpointAndEscapeKeepsThePanel)
{
    FakeControl sim(folder.Path() + "dll/Qentor1.so");
    ASSERT_TRUE(sim);
    sim->Reset();
    doc.AddLine("LD X0");
    doc.AddLine("OUT Y1");
    doc.AddLine("LD X1");
    ASSERT_EQ(engine->LoadSimulator(), model::SimulatorResult::kLoaded);
    auto* panel = new CSimDlg(frame, engine->Simulator(), doc.program, [] { return false; }, {{}, {}});
    frame->Show();
    panel->Show();
    ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*panel));
    testsupport::Activate(*panel);
    wxWindow* enable = panel->FindWindow(CSimDlg::kBreakEnableId);
    auto* step = dynamic_cast<wxTextCtrl*>(panel->FindWindow(CSimDlg::kBreakStepId));
    wxWindow* lamps = panel->FindWindow(CSimDlg::kLampsId);
    ASSERT_NE(enable, nullptr);
    ASSERT_NE(step, nullptr);
    ASSERT_NE(lamps, nullptr);
    testsupport::Click(*enable);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return !sim->SimDebug().breaks.empty(); }))
        << "the check box set no breakpoint";
    const auto lastBreak = [&] { return sim->SimDebug().breaks.back(); };
    EXPECT_EQ(lastBreak(), (std::pair<int, std::uint16_t>(1, 0)));

    testsupport::Click(*step);
    ASSERT_TRUE(WxTestApp::PumpUntil([step] { return testsupport::KeyboardOn(*step); }));
    wxUIActionSimulator keys;
    keys.Char('A', wxMOD_CONTROL);
    // The step where the third line starts.
    const std::string third = std::to_string(doc.program.GetLineStep(2));
    ASSERT_GT(doc.program.GetLineStep(2), 1);
    keys.Text(third.c_str());
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return step->GetValue() == wxString(third); }));
    // The count is taken after typing and compared again after some events, to show that
    // characters alone change nothing until Enter or leaving the field.
    const std::size_t before = sim->SimDebug().breaks.size();
    WxTestApp::Pump(100ms);
    EXPECT_EQ(sim->SimDebug().breaks.size(), before) << "typing alone set the breakpoint";
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(WxTestApp::PumpUntil([&] { return sim->SimDebug().breaks.size() > before; }))
        << "Enter set no breakpoint";
    // The second number is the index of the line and not the step typed: the step where the third
    // line starts gives 2.
    EXPECT_EQ(lastBreak(), (std::pair<int, std::uint16_t>(1, 2)));
    EXPECT_TRUE(WxTestApp::PumpUntil([lamps] { return testsupport::KeyboardOn(*lamps); }))
        << "the keyboard stayed in the step field";

    keys.Char(WXK_ESCAPE);
    WxTestApp::Pump(300ms);
    EXPECT_TRUE(panel->IsShown()) << "Escape closed the panel";
    panel->Destroy();
}

// Shows the dialog once with a list of line numbers and once with an empty list.
TEST_F(OnlineWindows, UnsupportedListShowsLinesOrNothing)
{
    doc.AddLine("LD X0");
    doc.AddLine("OUT Y1");
    auto* listed = new CSimDisableInsDlg(frame, {1, 9, 0}, doc.program);
    listed->Show();
    EXPECT_EQ(listed->Grid()->GetCellValue(0, 0), "1") << "OUT starts after the one step of LD";
    EXPECT_EQ(platform::WxToGbk(listed->Grid()->GetCellValue(0, 1)),
              doc.sys.BuildLineText(*doc.program.GetLine(1)));
    EXPECT_EQ(listed->Grid()->GetCellValue(2, 0), "");
    WxTestApp::Screenshot(*listed, "online_Unsupported_list");
    listed->Destroy();
    // With an empty list the first row carries the text for nothing found in place of a program
    // line.
    auto* none = new CSimDisableInsDlg(frame, {}, doc.program);
    none->Show();
    EXPECT_EQ(platform::WxToGbk(none->Grid()->GetCellValue(0, 1)), texts::kNothing);
    WxTestApp::Screenshot(*none, "online_Unsupported_none");
    none->Destroy();
}

} // namespace
} // namespace online::testing
