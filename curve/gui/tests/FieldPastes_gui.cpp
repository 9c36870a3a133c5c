// Text pasted with the real Ctrl+V into Grafel's start and count fields,
// which take decimal digits only and put their last number back on any
// other text, with the selection it had: lines copied from a source that
// ends them with CR LF, a number longer than any register address, and
// digits mixed with letters, copied in Grafel itself or in another program.
// Grafel lives on, the field shows what its rule keeps, the toolkit stays
// quiet, and a key typed next lands where the paste left the caret.

#include "curve/gui/GrafelDlg.h"
#include "curve/gui/tests/GrafelGuiHarness.h"
#include "curve/tests/CurveTestDoubles.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/FieldPasteRows.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <wx/textctrl.h>

namespace curve {
namespace {

using namespace std::chrono_literals;
using testsupport::FieldPaste;
using testsupport::WxTestApp;
using testsupport::XKeyboard;
using Place = testsupport::PastePlace;
using Copied = testsupport::PasteFrom;

[[maybe_unused]] const auto* const kWx =
    ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

class GrafelFieldPastes : public guitest::ManagedGrafelGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ManagedGrafelGuiTest::SetUp());
        dialog_ = new CGrafelDlg(
            root_.Path() + "/",
            [this](const std::string&, std::uint16_t) { return std::make_unique<testing::FakeLink>(link_); },
            nullptr);
        dialog_->Show();
        ASSERT_TRUE(
            WxTestApp::PumpUntil([this] { return dialog_->IsActive() && dialog_->Main().LinkBound(); }));
        ASSERT_TRUE(WxTestApp::WaitUntilPlaced(*dialog_));
    }
    void TearDown() override
    {
        if (dialog_ != nullptr)
            dialog_->Close(true);
        WxTestApp::Pump(50ms);
    }

    std::shared_ptr<testing::FakeLink::Script> link_ = std::make_shared<testing::FakeLink::Script>();
    CGrafelDlg* dialog_ = nullptr;
};

TEST_F(GrafelFieldPastes, EachDigitFieldTakesAPasteAsItsRuleKeepsIt)
{
    struct Row {
        const char* name;
        FieldPaste paste;
    };
    const std::string longNumber = "1234567890123456789012345678901234567890";
    const Row rows[] = {
        // The first line only reaches the field, and its letters are
        // refused: the number stays, selected as it was.
        {"CR LF lines of text over the number",
         {"12", Place::kOverAll, "L1 abc\r\nL2 def\r\n", "12", '3', "3"}},
        {"CR LF lines of digits over the number", {"5", Place::kOverAll, "12\r\n34\r\n", "12", '7', "127"}},
        {"a number past any address over the number",
         {"5", Place::kOverAll, longNumber, longNumber, '7', longNumber + "7"}},
        {"digits and a letter before the number", {"12", Place::kAtStart, "9a", "12", '3', "312"}},
        {"digits and a letter after the number", {"12", Place::kAtEnd, "3a4", "12", '5', "125"}},
        {"digits before the number", {"12", Place::kAtStart, "90", "9012", '3', "90312"}},
    };
    for (const auto& [which, field] :
         {std::pair{"start", dialog_->startEdit}, std::pair{"count", dialog_->countEdit}}) {
        for (const Row& row : rows) {
            for (const Copied from : {Copied::kElsewhere, Copied::kHere}) {
                const std::string name =
                    std::string(which) + ": " + row.name +
                    (from == Copied::kHere ? ", copied in Grafel" : ", copied elsewhere");
                SCOPED_TRACE(name);
                FieldPaste paste = row.paste;
                paste.from = from;
                testsupport::PasteIntoField(
                    *dialog_, [field] { return field; }, paste, keyboard_, "grafel field-paste " + name);
            }
        }
    }
}

} // namespace
} // namespace curve
