// The recipe dialog on screen, driven through its grids, buttons and the
// two settings dialogs it opens, with message boxes kept by the test and a
// scripted recipe link.

#include "tools/gui/RecipeDataSetDlg.h"
#include "tools/gui/RecipeDlg.h"
#include "tools/gui/RecipeSetDlg.h"

#include "platform/wx/WxText.h"
#include "seriallink/LinkConstants.h"
#include "testsupport/TempFolder.h"
#include "testsupport/wx/ShownCell.h"
#include "testsupport/wx/UserInput.h"
#include "testsupport/wx/WxTestApp.h"
#include "tools/RecipeTexts.h"
#include "tools/tests/RecipeFakes.h"
#include "tools/tests/RecipeTestData.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace tools::gui {
namespace {

using namespace std::chrono_literals;
using namespace tools::testing;
using platform::GbkToWx;
using testsupport::WxTestApp;

const auto* const kWx = ::testing::AddGlobalTestEnvironment(new testsupport::WxTestEnvironment);

// Waits, inside whatever modal loop runs, for a shown dialog of type Dlg and
// acts on it once.
template <class Dlg>
class ModalResponder : public wxTimer {
public:
    explicit ModalResponder(std::function<void(Dlg&)> act) : act_(std::move(act)) { Start(20); }
    bool Acted() const { return acted_; }
    void Notify() override
    {
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dlg*>(w);
            if (dialog && dialog->IsShown() && dialog->IsModal()) {
                Stop();
                acted_ = true;
                act_(*dialog);
                return;
            }
        }
    }

private:
    std::function<void(Dlg&)> act_;
    bool acted_ = false;
};

void Click(wxWindow& button)
{
    wxCommandEvent press(wxEVT_BUTTON, button.GetId());
    press.SetEventObject(&button);
    button.GetEventHandler()->ProcessEvent(press);
}

void DoubleClick(wxGrid& grid, int row)
{
    wxGridEvent e(grid.GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, &grid, row, 0);
    grid.GetEventHandler()->ProcessEvent(e);
}

// The mouse's left button clicked where a person clicks the window: its
// middle.
void ClickOn(wxWindow& window)
{
    testsupport::ClickAt(window, wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2));
}

// A key of the keyboard, with the pointer over the window so that the key
// reaches it; the loop runs until the display has sent it.
void PressOn(wxWindow& window, int key)
{
    wxUIActionSimulator sim;
    sim.MouseMove(window.ClientToScreen(wxPoint(window.GetClientSize().x / 2, window.GetClientSize().y / 2)));
    WxTestApp::Pump(30ms);
    sim.Char(key);
    WxTestApp::DispatchDisplayEvents();
}

void SelectRow(wxGrid& grid, int row)
{
    // What a click on the row's first cell does: the cursor moves there.
    grid.SetGridCursor(row, 0);
}

class RecipeDlgGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.libraryPath = folder.File("PLC3.rcp");
        host.project = *MakeRecipe("\xb9\xa4\xb3\xcc\xb9\xd8\xc1\xaa\xc5\xe4\xb7\xbd", 1, 100, MixedFields());
        std::vector<RecipePtr> library;
        library.push_back(MakeRecipe("\xc5\xe4\xb7\xbd"
                                     "A",
                                     5, 200, {MakeField("a", RecipeRecord::kWord, 1)}));
        library.push_back(MakeRecipe("B", 6, 300, {MakeField("b", RecipeRecord::kWord, -2, 1)}));
        ASSERT_TRUE(RecipeLibraryFile::Write(host.libraryPath, library));
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        WxTestApp::Pump(20ms);
    }
    void Open(RecipeLink* link)
    {
        dialog = new CRecipeDlg(
            nullptr, host, link,
            [this](wxWindow*, const std::string& text) {
                messages.push_back(text);
                if (whileInformed)
                    whileInformed();
            },
            [this](wxWindow*, const std::string& text) {
                questions.push_back(text);
                if (whileAsked)
                    whileAsked();
                return true;
            });
        dialog->Start();
        dialog->Show();
        WxTestApp::Pump(50ms);
    }
    std::string Cell(wxGrid& grid, int row, int col)
    {
        return platform::WxToGbk(grid.GetCellValue(row, col));
    }

    testsupport::TempFolder folder;
    FakeRecipeHost host;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    // Runs while a question is asked, before it is answered Yes.
    std::function<void()> whileAsked;
    // Runs while a message is shown.
    std::function<void()> whileInformed;
    CRecipeDlg* dialog = nullptr;
};

TEST_F(RecipeDlgGui, ShowsTheProjectRecipeFirstAndWithoutALinkOnlyEdits)
{
    Open(nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{texts::kLinkUnavailable});
    EXPECT_EQ(dialog->GetTitle(), GbkToWx(texts::kRecipeCaption));
    wxGrid& recipes = *dialog->recipeGrid;
    EXPECT_EQ(Cell(recipes, 0, 0), host.project.name);
    EXPECT_EQ(Cell(recipes, 1, 1), "5");
    EXPECT_EQ(Cell(recipes, 2, 2), "300");
    EXPECT_EQ(Cell(recipes, 3, 0), "");
    EXPECT_EQ(recipes.GetNumberRows(), 14);
    EXPECT_EQ(recipes.GetCellTextColour(0, 0), wxColour(255, 255, 0));
    EXPECT_EQ(recipes.GetCellBackgroundColour(0, 0), wxColour(0, 0, 0));
    wxGrid& fields = *dialog->fieldGrid;
    EXPECT_EQ(Cell(fields, 0, 0), "w1");
    EXPECT_EQ(Cell(fields, 1, 1), texts::kTypeDoubleWord);
    EXPECT_EQ(Cell(fields, 2, 2), " 1.500");
    EXPECT_EQ(Cell(fields, 0, 2), "-2") << "a word is the low half of its slot";
    EXPECT_EQ(Cell(fields, 0, 3), "") << "no current values yet";
    EXPECT_EQ(fields.GetCellBackgroundColour(2, 0), wxColour(0xE0, 0xE0, 0xE0)) << "locked preset";
    EXPECT_EQ(platform::WxToGbk(dialog->registerLabel->GetLabel()),
              std::string(texts::kRegisterLabel) + "D100");
    for (wxButton* b : {dialog->dataWrite, dialog->dataRead, dialog->importRecipe, dialog->exportRecipe})
        EXPECT_FALSE(b->IsEnabled());
    EXPECT_TRUE(dialog->copyRecipe->IsEnabled());
    EXPECT_FALSE(dialog->updatePresets->IsEnabled());

    SelectRow(recipes, 2);
    WxTestApp::Pump(20ms);
    EXPECT_EQ(dialog->Editor().SelectedRecipe(), 3);
    EXPECT_EQ(Cell(fields, 0, 0), "b");
    EXPECT_EQ(Cell(fields, 0, 2), "-2");
    WxTestApp::Screenshot(*dialog, "recipe-dialog");
}

// A box over the dialog that takes the keyboard, as a question does; `look`
// runs while it is up, the box moved off the area.
void UnderABox(wxWindow& parent, const wxRect& area, const std::function<void()>& look)
{
    wxDialog box(&parent, wxID_ANY, "?");
    auto* yes = new wxButton(&box, wxID_YES, "Yes");
    box.CallAfter([&area, &box, yes, &look] {
        yes->SetFocus();
        WxTestApp::PumpUntil([yes] { return wxWindow::FindFocus() == yes; });
        testsupport::MoveAside(box, area);
        testsupport::Activate(box);
        look();
        box.EndModal(wxID_YES);
    });
    box.ShowModal();
}

// The rows the grids select for the user read clearly while the keyboard is
// elsewhere: on a button as the dialog opens, in a question over it. The
// project's own recipe keeps its yellow on black, selected or not.
TEST_F(RecipeDlgGui, SelectedRowsAreReadableWhileTheGridsLackTheKeyboard)
{
    Open(nullptr);
    wxGrid& recipes = *dialog->recipeGrid;
    wxGrid& fields = *dialog->fieldGrid;
    ASSERT_TRUE(recipes.IsInSelection(0, 0));
    ASSERT_TRUE(fields.IsInSelection(0, 0));
    EXPECT_NE(wxWindow::FindFocus(), recipes.GetGridWindow());
    EXPECT_NE(wxWindow::FindFocus(), fields.GetGridWindow());
    const testsupport::ShownCell project = testsupport::ShowCell(recipes, 0, 0);
    EXPECT_EQ(project.background.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(), "#000000");
    // The strokes of the name are thinner than a pixel: they show as shades
    // of the yellow, never as a colour of another hue.
    EXPECT_EQ(project.text.Red(), project.text.Green()) << project.text.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_EQ(project.text.Blue(), 0) << project.text.GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_GE(project.Contrast(), testsupport::kReadableContrast);
    EXPECT_GE(testsupport::ShowCell(fields, 0, 0).Contrast(), testsupport::kReadableContrast);
    WxTestApp::Screenshot(*dialog, "recipe-dialog-opened");

    // Delete on a row the user clicked asks first.
    struct Case {
        const char* name;
        wxGrid* grid;
        const char* question;
    };
    // The field first: another recipe shows other fields.
    const Case cases[] = {{"field", &fields, texts::kAskDeleteField},
                          {"recipe", &recipes, texts::kAskDeleteRecipe}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ClickCell(*c.grid, 1, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil([&c] { return c.grid->IsInSelection(1, 0); }));
        double contrast = 0;
        whileAsked = [&] {
            UnderABox(*dialog, testsupport::CellOnScreen(*c.grid, 1, 0), [&] {
                EXPECT_NE(wxWindow::FindFocus(), c.grid->GetGridWindow());
                contrast = testsupport::ShowCell(*c.grid, 1, 0).Contrast();
                WxTestApp::Screenshot(*dialog, std::string("recipe-dialog-asking-") + c.name);
            });
        };
        questions.clear();
        PressOn(*c.grid, WXK_DELETE);
        EXPECT_TRUE(WxTestApp::PumpUntil([this] { return !questions.empty(); })) << "Delete asked nothing";
        EXPECT_EQ(questions, std::vector<std::string>{c.question});
        EXPECT_GE(contrast, testsupport::kReadableContrast);
        whileAsked = nullptr;
    }
}

// A recipe clicked in the list lights the first row of its fields, where the
// field buttons and keys act: also when the recipe has no field yet and the
// cursor stood further down in the recipe shown before.
TEST_F(RecipeDlgGui, AChosenRecipeLightsTheFirstRowOfItsFields)
{
    std::vector<RecipePtr> library;
    library.push_back(MakeRecipe("A", 5, 200, {MakeField("a", RecipeRecord::kWord, 1)}));
    library.push_back(MakeRecipe("Empty", 6, 300, {}));
    ASSERT_TRUE(RecipeLibraryFile::Write(host.libraryPath, library));
    Open(nullptr);
    wxGrid& recipes = *dialog->recipeGrid;
    wxGrid& fields = *dialog->fieldGrid;
    struct Case {
        const char* name;
        int recipeRow;     // grid row clicked in the list
        int selectedField; // the field the buttons act on, -1 for a new one
    };
    const Case cases[] = {{"recipe with one field", 1, 1}, {"recipe without fields", 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The project's recipe, its third field clicked.
        testsupport::ClickCell(recipes, 0, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Editor().SelectedRecipe() == 1; }));
        testsupport::ClickCell(fields, 2, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Editor().SelectedField() == 3; }));
        ASSERT_TRUE(WxTestApp::PumpUntil([&fields] { return fields.IsInSelection(2, 0); }));

        testsupport::ClickCell(recipes, c.recipeRow, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil(
            [this, &c] { return dialog->Editor().SelectedRecipe() == c.recipeRow + 1; }));
        WxTestApp::Pump(50ms);
        EXPECT_EQ(dialog->Editor().SelectedField(), c.selectedField);
        EXPECT_EQ(fields.GetGridCursorRow(), 0) << "the cursor stayed on another row";
        const wxArrayInt lit = fields.GetSelectedRows();
        EXPECT_EQ(std::vector<int>(lit.begin(), lit.end()), std::vector<int>{0}) << "another row is lit";
        WxTestApp::Screenshot(*dialog,
                              std::string("recipe-dialog-chosen-") + (c.selectedField < 0 ? "empty" : "one"));
    }
}

TEST_F(RecipeDlgGui, ANewRecipeAndFieldAreMadeThroughTheSettingsDialogs)
{
    Open(nullptr);
    messages.clear();
    // A double-click on an empty row opens the settings dialog for a new
    // recipe; an index of 65536 is refused with the edit focused.
    std::string shot;
    ModalResponder<CRecipeSetDlg> settings([&](CRecipeSetDlg& d) {
        EXPECT_EQ(d.GetTitle(), GbkToWx(texts::kNewRecipe));
        d.nameEdit->SetValue(GbkToWx("\xd0\xc2\xc5\xe4\xb7\xbd"));
        d.indexEdit->SetValue("65536");
        d.registerEdit->SetValue("500");
        Click(*d.FindWindow(wxID_OK));
        EXPECT_TRUE(d.IsShown()) << "stays open";
        EXPECT_EQ(wxWindow::FindFocus(), d.indexEdit);
        d.indexEdit->SetValue("7");
        shot = WxTestApp::Screenshot(d, "recipe-settings-dialog");
        Click(*d.FindWindow(wxID_OK));
    });
    DoubleClick(*dialog->recipeGrid, 5);
    ASSERT_TRUE(settings.Acted());
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 8), std::string(texts::kIndexRange).substr(0, 8));
    EXPECT_EQ(Cell(*dialog->recipeGrid, 3, 0), "\xd0\xc2\xc5\xe4\xb7\xbd");
    EXPECT_EQ(Cell(*dialog->recipeGrid, 3, 1), "7");
    EXPECT_EQ(dialog->Editor().SelectedRecipe(), 4);

    ModalResponder<CRecipeDataSetDlg> field([&](CRecipeDataSetDlg& d) {
        EXPECT_EQ(d.GetTitle(), GbkToWx(texts::kNewField));
        d.nameEdit->SetValue("speed");
        d.typeList->SetSelection(2);
        d.presetEdit->SetValue("2.5");
        d.lockBox->SetValue(true);
        WxTestApp::Screenshot(d, "recipe-field-dialog");
        Click(*d.FindWindow(wxID_OK));
    });
    Click(*dialog->editField);
    ASSERT_TRUE(field.Acted());
    EXPECT_EQ(Cell(*dialog->fieldGrid, 0, 0), "speed");
    EXPECT_EQ(Cell(*dialog->fieldGrid, 0, 2), " 2.500");
    EXPECT_EQ(dialog->fieldGrid->GetCellBackgroundColour(0, 1), wxColour(0xE0, 0xE0, 0xE0));

    // A word preset out of range keeps the field dialog open.
    ModalResponder<CRecipeDataSetDlg> word([&](CRecipeDataSetDlg& d) {
        EXPECT_EQ(d.GetTitle(), GbkToWx(texts::kEditField));
        EXPECT_EQ(d.presetEdit->GetValue(), "2.500");
        d.typeList->SetSelection(0);
        d.presetEdit->SetValue("70000");
        Click(*d.FindWindow(wxID_OK));
        EXPECT_TRUE(d.IsShown());
        Click(*d.FindWindow(wxID_CANCEL));
    });
    DoubleClick(*dialog->fieldGrid, 0);
    ASSERT_TRUE(word.Acted());
    EXPECT_EQ(messages.back(), texts::kPreset16Range);
    EXPECT_EQ(Cell(*dialog->fieldGrid, 0, 2), " 2.500") << "cancelled";

    // So does a float preset past single precision, which would be sent as
    // an infinity; a number within it is then taken.
    // Typed with real keys and confirmed with a click on "确定", as the user
    // did.
    const auto typePreset = [](CRecipeDataSetDlg& d, const char* text) {
        d.presetEdit->SetFocus();
        d.presetEdit->SelectAll();
        WxTestApp::Pump(50ms);
        wxUIActionSimulator sim;
        sim.Text(text);
        return WxTestApp::PumpUntil([&] { return d.presetEdit->GetValue() == text; }, 2000ms);
    };
    const auto pressOk = [](CRecipeDataSetDlg& d) {
        wxWindow* ok = d.FindWindow(wxID_OK);
        wxUIActionSimulator sim;
        sim.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
        WxTestApp::Pump(50ms);
        sim.MouseClick();
    };
    ModalResponder<CRecipeDataSetDlg> huge([&](CRecipeDataSetDlg& d) {
        ASSERT_TRUE(typePreset(d, "4e38")) << d.presetEdit->GetValue();
        const std::size_t shown = messages.size();
        pressOk(d);
        ASSERT_TRUE(WxTestApp::PumpUntil([&] { return messages.size() > shown; }, 2000ms)) << "no refusal";
        EXPECT_TRUE(d.IsShown());
        EXPECT_EQ(wxWindow::FindFocus(), d.presetEdit);
        WxTestApp::Screenshot(d, "recipe-field-dialog-float-refused");
        ASSERT_TRUE(typePreset(d, "3e38")) << d.presetEdit->GetValue();
        pressOk(d);
        EXPECT_TRUE(WxTestApp::PumpUntil([&] { return !d.IsModal(); }, 2000ms)) << "3e38 not taken";
        if (d.IsModal())
            d.EndModal(wxID_CANCEL);
    });
    DoubleClick(*dialog->fieldGrid, 0);
    ASSERT_TRUE(huge.Acted());
    EXPECT_EQ(messages.back(), texts::kPresetFloatRange);
    EXPECT_EQ(Cell(*dialog->fieldGrid, 0, 2), " 3.00E+38");

    Click(*dialog->close);
    std::vector<RecipePtr> saved;
    ASSERT_EQ(RecipeLibraryFile::Read(host.libraryPath, saved), RecipeLibraryFile::ReadResult::kOk);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]->recipeIndex, 7);
    EXPECT_EQ(saved[2]->registerAddress, 500);
    EXPECT_EQ(saved[2]->fields[0].name, "speed");
    EXPECT_EQ(saved[2]->fields[0].preset, FloatSlot(3e38f));
}

// Enter on a row clicked in a grid edits that row: in the list the recipe's
// settings open, in the field grid the field's; the dialog shows the row's
// name.
TEST_F(RecipeDlgGui, EnterOnAClickedRowOpensItsSettings)
{
    Open(nullptr);
    wxGrid& recipes = *dialog->recipeGrid;
    wxGrid& fields = *dialog->fieldGrid;
    struct Case {
        const char* name;
        wxGrid* grid;
        int row;
        bool recipe; // the recipe's settings open, else the field's
    };
    // The field first: another recipe shows other fields.
    const Case cases[] = {{"field", &fields, 1, false}, {"recipe", &recipes, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ClickCell(*c.grid, c.row, 0);
        ASSERT_TRUE(WxTestApp::PumpUntil([&c] { return c.grid->IsInSelection(c.row, 0); }));
        ASSERT_TRUE(WxTestApp::PumpUntil([&c] { return testsupport::KeyboardOn(*c.grid); }));
        const std::string rowName = Cell(*c.grid, c.row, 0);
        ASSERT_FALSE(rowName.empty());
        std::string shown;
        std::function<void(wxDialog&, wxTextCtrl&)> look = [&shown](wxDialog& d, wxTextCtrl& name) {
            shown = platform::WxToGbk(name.GetValue());
            d.EndModal(wxID_CANCEL);
        };
        ModalResponder<CRecipeSetDlg> recipe([&](CRecipeSetDlg& d) { look(d, *d.nameEdit); });
        ModalResponder<CRecipeDataSetDlg> field([&](CRecipeDataSetDlg& d) { look(d, *d.nameEdit); });
        testsupport::PressKey(WXK_RETURN);
        EXPECT_TRUE(WxTestApp::PumpUntil([&] { return recipe.Acted() || field.Acted(); }, 2000ms))
            << "Enter opened nothing";
        EXPECT_EQ(recipe.Acted(), c.recipe);
        EXPECT_EQ(field.Acted(), !c.recipe);
        EXPECT_EQ(shown, rowName);
        EXPECT_TRUE(questions.empty()) << questions.front();
    }
}

TEST_F(RecipeDlgGui, TheDeleteKeyInTheListAsksAndRowOneIsRefused)
{
    Open(nullptr);
    messages.clear();
    dialog->recipeGrid->SetFocus();
    SelectRow(*dialog->recipeGrid, 0);
    WxTestApp::Pump(50ms);
    wxUIActionSimulator sim;
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !messages.empty(); }, 2000ms));
    EXPECT_EQ(messages, std::vector<std::string>{texts::kProjectRecipeUndeletable});
    SelectRow(*dialog->recipeGrid, 1);
    WxTestApp::Pump(50ms);
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !questions.empty(); }, 2000ms));
    EXPECT_EQ(questions, std::vector<std::string>{texts::kAskDeleteRecipe});
    EXPECT_EQ(Cell(*dialog->recipeGrid, 1, 0), "B");
}

TEST_F(RecipeDlgGui, AReadFillsTheCurrentValuesAndTheProgressBar)
{
    FakeRecipeLink link;
    Open(&link);
    EXPECT_TRUE(messages.empty());
    link.readData = {0x09, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40, 0xFF, 0xFF};
    Click(*dialog->dataRead);
    EXPECT_TRUE(dialog->Editor().IsBusy());
    EXPECT_FALSE(dialog->editRecipe->IsEnabled());
    EXPECT_FALSE(dialog->recipeGrid->IsEnabled());
    EXPECT_TRUE(dialog->addComments->IsEnabled());
    link.percent = 60;
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->progress->GetValue() == 60; }, 2000ms));
    link.percent = 100;
    link.status = seriallink::status::kDone;
    ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !dialog->Editor().IsBusy(); }, 2000ms));
    EXPECT_EQ(messages, std::vector<std::string>{texts::kReadDone});
    EXPECT_EQ(host.log, std::vector<RecipeLogEntry>{RecipeLogEntry::kRead});
    wxGrid& fields = *dialog->fieldGrid;
    EXPECT_EQ(Cell(fields, 0, 3), " 9");
    EXPECT_EQ(Cell(fields, 1, 3), " 1");
    EXPECT_EQ(Cell(fields, 2, 3), " 2.500");
    EXPECT_EQ(Cell(fields, 3, 3), "-1");
    EXPECT_EQ(fields.GetCellTextColour(0, 3), wxColour(0, 0, 255));
    EXPECT_TRUE(dialog->updatePresets->IsEnabled());
    EXPECT_TRUE(dialog->editRecipe->IsEnabled());
    WxTestApp::Screenshot(*dialog, "recipe-dialog-after-read");
}

// The outcome of a transfer is told over the dialog as the transfer left it:
// the bar at the last percentage, the lists and the edit buttons usable
// again and, after a read, the values read in their column.
TEST_F(RecipeDlgGui, ATransfersOutcomeIsToldOverTheDialogItLeft)
{
    struct Case {
        const char* name;
        bool read;
        std::uint8_t status;
        std::uint8_t percent;
        const char* message;
    };
    const Case cases[] = {
        {"read", true, seriallink::status::kDone, 100, texts::kReadDone},
        {"write", false, seriallink::status::kDone, 100, texts::kDownloadDone},
        {"read not answered", true, seriallink::status::kTimeout, 40, texts::kNoConnection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeRecipeLink link;
        Open(&link);
        messages.clear();
        link.readData = {0x09, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x40, 0xFF, 0xFF};
        dialog->Raise();
        ClickOn(c.read ? *dialog->dataRead : *dialog->dataWrite);
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return dialog->Editor().IsBusy(); }, 2000ms));
        int shownPercent = -1;
        bool listsUsable = false;
        bool editUsable = false;
        std::string currentShown;
        whileInformed = [&] {
            shownPercent = dialog->progress->GetValue();
            listsUsable = dialog->recipeGrid->IsEnabled() && dialog->fieldGrid->IsEnabled();
            editUsable = dialog->editRecipe->IsEnabled() && dialog->editField->IsEnabled();
            currentShown = Cell(*dialog->fieldGrid, 0, 3);
        };
        link.percent = c.percent;
        link.status = c.status;
        ASSERT_TRUE(WxTestApp::PumpUntil([this] { return !dialog->Editor().IsBusy(); }, 2000ms));
        whileInformed = nullptr;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(shownPercent, c.percent) << "the bar under the message";
        EXPECT_TRUE(listsUsable) << "the lists under the message";
        EXPECT_TRUE(editUsable) << "the edit buttons under the message";
        if (c.read && c.status == seriallink::status::kDone) {
            EXPECT_EQ(currentShown, " 9") << "the value read under the message";
        }
        dialog->Destroy();
        dialog = nullptr;
        WxTestApp::Pump(20ms);
    }
}

// Enter in any field of the recipe and field settings dialogs presses
// "确定", the field dialog's drop-down list included.
TEST_F(RecipeDlgGui, EnterInTheSettingsDialogsPressesOk)
{
    Open(nullptr);
    SelectRow(*dialog->recipeGrid, 1);
    WxTestApp::Pump(50ms);
    struct FieldCase {
        const char* name;
        std::function<wxWindow*(CRecipeDataSetDlg&)> field;
    };
    const FieldCase fieldCases[] = {
        {"name", [](CRecipeDataSetDlg& d) { return d.nameEdit; }},
        {"type list", [](CRecipeDataSetDlg& d) { return d.typeList; }},
        {"preset", [](CRecipeDataSetDlg& d) { return d.presetEdit; }},
    };
    // The key on the field; false when the dialog stays open (it is then
    // cancelled).
    const auto enterEnds = [](wxDialog& d, wxWindow& field) {
        // The dialog's own focus on its name arrives first: a late one would
        // take the keyboard back from the field.
        WxTestApp::PumpUntil(
            [&d] { return d.FindFocus() != nullptr && d.IsDescendant(wxWindow::FindFocus()); });
        WxTestApp::DispatchDisplayEvents();
        field.SetFocus();
        EXPECT_TRUE(WxTestApp::PumpUntil([&field] { return wxWindow::FindFocus() == &field; }));
        WxTestApp::DispatchDisplayEvents();
        EXPECT_EQ(wxWindow::FindFocus(), &field);
        PressOn(field, WXK_RETURN);
        const bool ended = WxTestApp::PumpUntil([&d] { return !d.IsModal(); });
        if (!ended) {
            PressOn(d, WXK_ESCAPE);
            if (d.IsModal())
                d.EndModal(wxID_CANCEL);
        }
        return ended;
    };

    bool recipeEnded = false;
    ModalResponder<CRecipeSetDlg> settings([&](CRecipeSetDlg& d) {
        d.nameEdit->ChangeValue("C");
        recipeEnded = enterEnds(d, *d.nameEdit);
    });
    Click(*dialog->editRecipe);
    ASSERT_TRUE(settings.Acted());
    EXPECT_TRUE(recipeEnded) << "Enter in the recipe name";
    EXPECT_EQ(Cell(*dialog->recipeGrid, 1, 0), "C") << "stored as \"确定\" stores it";

    for (const FieldCase& c : fieldCases) {
        bool ended = false;
        ModalResponder<CRecipeDataSetDlg> field([&](CRecipeDataSetDlg& d) {
            d.nameEdit->ChangeValue(c.name);
            ended = enterEnds(d, *c.field(d));
        });
        Click(*dialog->editField);
        ASSERT_TRUE(field.Acted());
        EXPECT_TRUE(ended) << "Enter in the " << c.name;
        EXPECT_EQ(Cell(*dialog->fieldGrid, 0, 0), c.name);
    }
}

// After "编辑配方", "编辑域名" and "复制配方" the keyboard is back in the grid
// they changed: Delete then deletes the row there.
TEST_F(RecipeDlgGui, AfterEditingOrCopyingTheGridHasTheKeyboard)
{
    Open(nullptr);
    SelectRow(*dialog->recipeGrid, 1);
    WxTestApp::Pump(50ms);
    // "确定" clicked in whichever settings dialog opened.
    const auto confirm = [](wxDialog& d) {
        ClickOn(*d.FindWindow(wxID_OK));
        if (!WxTestApp::PumpUntil([&d] { return !d.IsModal(); }))
            d.EndModal(wxID_CANCEL);
    };
    struct Case {
        const char* name;
        wxButton* button;
        std::function<void()> answer; // what the user does after the click
        const char* question;         // asked by the Delete key afterwards
    };
    const Case cases[] = {
        {"edit recipe", dialog->editRecipe,
         [&] {
             ModalResponder<CRecipeSetDlg> settings([&](CRecipeSetDlg& d) { confirm(d); });
             WxTestApp::PumpUntil([&settings] { return settings.Acted(); });
         },
         texts::kAskDeleteRecipe},
        {"edit field", dialog->editField,
         [&] {
             ModalResponder<CRecipeDataSetDlg> field([&](CRecipeDataSetDlg& d) { confirm(d); });
             WxTestApp::PumpUntil([&field] { return field.Acted(); });
         },
         texts::kAskDeleteField},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClickOn(*c.button);
        c.answer();
        questions.clear();
        PressOn(*dialog, WXK_DELETE);
        EXPECT_TRUE(WxTestApp::PumpUntil([this] { return !questions.empty(); })) << "Delete did nothing";
        EXPECT_EQ(questions, std::vector<std::string>{c.question});
    }

    // The copy menu answered from the keyboard: its first item, "复制到最后".
    bool opened = false;
    const auto onOpen = [&opened](wxMenuEvent& event) {
        event.Skip();
        if (opened)
            return;
        opened = true;
        wxTheApp->CallAfter([] {
            wxUIActionSimulator sim;
            sim.Char(WXK_DOWN);
            sim.Char(WXK_RETURN);
        });
    };
    dialog->copyRecipe->Bind(wxEVT_MENU_OPEN, onOpen);
    const int before = dialog->Editor().RecipeCount();
    ClickOn(*dialog->copyRecipe);
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return dialog->Editor().RecipeCount() == before + 1; }))
        << "nothing copied";
    dialog->copyRecipe->Unbind(wxEVT_MENU_OPEN, onOpen);
    questions.clear();
    PressOn(*dialog, WXK_DELETE);
    EXPECT_TRUE(WxTestApp::PumpUntil([this] { return !questions.empty(); }))
        << "Delete did nothing after a copy";
    EXPECT_EQ(questions, std::vector<std::string>{texts::kAskDeleteRecipe});
    EXPECT_EQ(dialog->Editor().RecipeCount(), before);
}

} // namespace
} // namespace tools::gui
