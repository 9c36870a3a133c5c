/*
 * Runs the real document and editor against a window that puts what the editor shows into plain
 * fields, so a test can read the result of each step without a GUI. Building the rig does the
 * whole set-up, and a test then acts through Place, which follows the mouse path, or SetElements,
 * which writes records directly. StaticText makes records for the second way. Document and editor
 * refer to each other, so the order in which the rig declares and connects them matters.
 */
#pragma once
// A document shown by a canvas editor over a recording window: a fresh
// project made the way New makes it (panel settings OK on the test folder's
// first display and device), ready for mouse, keys and painting.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CanvasWindow.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyra::testing {

// Lists and states hold just the latest call, while counters and message lists grow. The rig's
// set-up may already have added to them, so tests should compare with a count taken beforehand.
class RecordingCanvasWindow : public CanvasWindow {
public:
    std::vector<ListRow> screenRows;
    int screenSelected = -1;
    int screenListShows = 0;
    int screenRowShows = 0;
    int elementListShows = 0;
    std::vector<ListRow> elementRows;
    std::vector<bool> elementSelected;
    int panel = -2;
    bool newScreenEnabled = false;
    bool deleteScreenEnabled = false;
    int layouts = 0;
    std::pair<int, int> position{-2, -2};
    std::vector<std::string> messages;
    std::vector<std::string> fileErrors;
    int menuOpens = 0;
    // An input, not a record: the test sets it and the editor reads it through RightButtonHeld.
    bool rightHeld = false;

    void ShowScreenRows(const std::vector<ListRow>& rows, int selected) override
    {
        screenRows = rows;
        screenSelected = selected;
        ++screenListShows;
    }
    void ShowScreenRow(int row, const ListRow& text) override
    {
        // at() throws for a row outside the last full list; a negative row turns into a huge index
        // and throws too.
        screenRows.at(static_cast<std::size_t>(row)) = text;
        ++screenRowShows;
    }
    void ShowElementRows(const std::vector<ListRow>& rows, const std::vector<bool>& selected) override
    {
        elementRows = rows;
        elementSelected = selected;
        ++elementListShows;
    }
    // Leaves elementListShows alone, so a test can tell a changed selection from a refilled list.
    void SelectElementRows(const std::vector<bool>& selected) override { elementSelected = selected; }
    void ShowPanel(int kind) override { panel = kind; }
    void EnableScreenButtons(bool newScreen, bool deleteScreen) override
    {
        newScreenEnabled = newScreen;
        deleteScreenEnabled = deleteScreen;
    }
    void UpdateLayout(int, int) override { ++layouts; }
    void ShowCanvasPosition(int x, int y) override { position = {x, y}; }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowFileError(const std::string& path) override { fileErrors.push_back(path); }
    void ShowWriteError(const std::string& path, int) override { fileErrors.push_back(path); }
    void OpenElementMenu() override { ++menuOpens; }
    bool RightButtonHeld() const override { return rightHeld; }
};

// Members are built from top to bottom and destroyed in reverse. The document needs the folder
// path and the editor, and the editor needs the window, so each must be declared after what it
// uses.
struct CanvasRig {
    VyraFolder folder;
    RecordingCanvasWindow window;
    CanvasEditor editor{window};
    CVyraDoc doc{folder.folder, &editor};

    CanvasRig()
    {
        editor.Attach(doc);
        PanelSettings settings;
        // EXPECT, because a fatal assertion returns from its function and cannot be used in a
        // constructor.
        EXPECT_EQ(settings.Load(doc), PanelSettings::LoadResult::kOk);
        doc.SetNewProjectPending(true);
        settings.Apply(doc, settings.Initial(doc));
        doc.SetNewProjectPending(false);
        doc.Store().ResetUndo();
        editor.ResetDefaultSizes();
        editor.ShowPropertyPanel(editor.PanelKind(), panel::kScreen);
        editor.FillScreenList();
        editor.SetReady();
        EXPECT_TRUE(testing::SaveAsUnmodified(doc, folder.folder));
        // Comes last, so that a pending change seen later stems from the test and not from the
        // set-up.
        doc.Store().SetChangePending(false);
    }

    CScreenStore& Store() { return doc.Store(); }

    // Places an element of `kind` with the tool at canvas pixels (x, y).
    void Place(int kind, int x, int y)
    {
        // A refused tool ends Place before the click, but the calling test carries on.
        ASSERT_TRUE(editor.SelectTool(kind, x, y));
        editor.OnLeftDown(x, y);
        editor.OnLeftUp();
    }

    // Puts records straight into the current screen.
    void SetElements(const std::vector<std::string>& records)
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            Store().Element(static_cast<int>(i) + 1) = records[i];
        Store().SetElementCount(static_cast<int>(records.size()));
        // Recounts from the flag in each record's first character: records starting with 1, 0 and
        // 1 give 2. An empty record counts as unselected.
        Store().SetSelectedCount(0);
        for (const auto& r : records)
            Store().SetSelectedCount(Store().SelectedCount() + (r.starts_with('1') ? 1 : 0));
        Store().ResetUndo();
        Store().SetChangePending(false);
    }

    bool Selected(int element) { return Store().Element(element).starts_with('1'); }
};

inline std::string StaticText(int xDots, int yDots, const std::string& text, int attribute = 0,
                              int charWidth = 8, int charHeight = 16, bool selected = false)
{
    StaticTextRecord r;
    r.head.selected = selected;
    r.head.kind = ElementKind::kStaticText;
    r.head.x = xDots;
    r.head.y = yDots;
    r.font.attribute = attribute;
    r.font.charWidth = charWidth;
    r.font.charHeight = charHeight;
    r.text = text;
    return r.Encode();
}

} // namespace vyra::testing
