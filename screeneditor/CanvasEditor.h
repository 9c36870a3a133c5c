#pragma once
// The canvas view without its window: the view state (ready flag, grid,
// armed tool, cursor mode, drag and rubber band, context menu request), the
// mouse and key editing of the current screen's elements, the lists' rows,
// and the two timers' work. It is the document's window (VyraDocUi) and
// reaches the real one through CanvasWindow; the wx view only translates
// events and paints what Marks() and the document give it.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CanvasPainter.h"
#include "screeneditor/CanvasWindow.h"
#include "screeneditor/PanelSettings.h"
#include "screeneditor/PropertyPanel.h"
#include "screeneditor/VyraDocUi.h"

#include <array>
#include <string>
#include <vector>

namespace vyra {

class CanvasEditor : public VyraDocUi {
public:
    static constexpr int kNoTool = 7;

    // Cursor shapes over the canvas: 0-6 placing that kind, 7 plain, 8 one
    // element selected, 9 several.
    static constexpr int kCursorPlain = 7;
    static constexpr int kCursorOne = 8;
    static constexpr int kCursorSeveral = 9;
    // No cursor of the canvas's own: the window keeps its usual one.
    static constexpr int kWindowCursor = -1;

    enum class Key {
        kLeft,
        kRight,
        kUp,
        kDown,
        kDelete,
        kLetter, // with the letter in KeyDown's `letter`
        kOther,
    };

    explicit CanvasEditor(CanvasWindow& window) : window_(window) {}

    // The document the editor shows; set once, before any other call.
    void Attach(CVyraDoc& doc);
    // The property panel the document's values go to; without one they go
    // nowhere. Set before the first panel switch.
    void SetPropertyPanel(PropertyPanel* panel) { panel_ = panel; }
    PropertyPanel* Panel() const { return panel_; }

    // --- View state ------------------------------------------------------------
    bool Ready() const { return ready_; }
    // A project is shown: painting and the timed work run from now on.
    void SetReady();
    bool GridShown() const { return grid_; }
    void ToggleGrid();
    int ActiveTool() const { return tool_; }
    int CursorMode() const { return cursor_; }
    // The cursor shape for the pointer at (x, y) in canvas pixels: the
    // cursor mode over the canvas of a shown project, kWindowCursor
    // elsewhere (also past the canvas's edges while a drag holds the mouse).
    int CursorAt(int x, int y) const;
    int ContextMenuState() const { return contextMenu_; }
    CanvasMarks Marks() const;
    // The placement sizes of the seven kinds from the display scale.
    void ResetDefaultSizes();
    std::pair<int, int> DefaultSize(int kind) const;
    CVyraDoc::Rect GetPlacementRect(int x, int y) const;
    // The screen buttons and their commands follow the screen count.
    void UpdateScreenButtons();
    // Lays the window out for the project's canvas size.
    void Relayout();
    // The panel settings dialog was confirmed: the canvas, the lists and
    // the property panel show the models it applied (the panel's variable
    // lists are the new device's at once).
    void FollowPanelSettings(const PanelSettings::Applied& applied);

    // --- Commands -------------------------------------------------------------
    // Arms an element tool; false (with the message) on a full screen.
    bool SelectTool(int kind, int pointerX, int pointerY);
    // The user chose another row of the screen list.
    void OnScreenRowSelected(int row);
    // An edit command is about to change the screen's elements, perhaps
    // their numbers, or the screen is about to be left, copied, written,
    // compiled or fitted to a new device: a property field or a state text
    // still being typed goes into the element it was typed for first, as an
    // undo step of its own.
    void BeforeScreenEdit();
    // The screen is written back into the store before it is saved or
    // compiled, and nothing stays selected: not in the records, nor in the
    // element list, whose selection the next tick would take back into them.
    void CommitScreen();

    // --- Mouse and keys (canvas pixels) ---------------------------------------
    void OnLeftDown(int x, int y);
    void OnMouseMove(int x, int y);
    void OnLeftUp();
    void OnRightDown(int x, int y);
    // A right click on the element list: the element menu opens on the next
    // tick.
    void RequestContextMenu()
    {
        if (ready_)
            contextMenu_ = 1;
    }
    bool ButtonDown() const { return buttonDown_; }
    bool Dragging() const { return moving_; }
    bool Banding() const { return banding_; }
    // A key went down; true when the editor used it (the window swallows
    // it). blocked: the focus is in a text field. The arrow keys are also
    // left alone while a state text is being typed in place; once that edit
    // has ended they move the selection again, wherever the keyboard is.
    bool OnKeyDown(Key key, char letter, bool leftCtrl, bool blocked);
    void OnKeyUp();

    // --- Timers ----------------------------------------------------------------
    // Timer 1: true when the canvas must be painted now (the mark is taken).
    bool TakePaint();
    // Timer 2: the element list's selection, command states, the context
    // menu and one undo snapshot.
    void OnTick(const std::vector<bool>& elementRows);

    // --- VyraDocUi ---------------------------------------------------------------
    int PanelKind() const override { return panelKind_; }
    void ShowPropertyPanel(int oldKind, int newKind) override;
    void SetActiveTool(int tool) override;
    void FillElementList() override;
    void FillScreenList() override;
    void FillScreenRow(int screen) override;
    void FollowElement(int from, int to) override;
    void MarkCanvas() override { dirty_ = true; }
    void SetPlacementOutlines(const OutlineSizes& sizes) override { sizes_ = sizes; }
    void ShowScreenProperties(const ScreenProperties& properties) override;
    void ShowElementProperties(const ElementProperties& properties) override;
    void ShowVariable(const VariableProperties& variable) override;
    void ShowPosition(bool horizontal, int dots) override;
    void ShowValueFields(const ValueFields& fields) override;
    void ShowLimits(bool engineering, long upper, long lower) override;
    void EnableDataDisplayFields(const DataDisplayEnables& enables) override;
    ValueSwitches ShownSwitches() const override;
    void ClearFunctionChoice() override;
    void SelectKey(int key) override;
    void ShowMessage(const std::string& text) override { window_.ShowMessage(text); }
    void ShowFileError(const std::string& path) override { window_.ShowFileError(path); }
    void ShowWriteError(const std::string& path, int error) override { window_.ShowWriteError(path, error); }

    // The list texts of an element kind (" 静态信息" ...).
    static std::string KindName(ElementKind kind);

private:
    bool InsideCanvas(int x, int y) const;
    // A state text being edited goes into the element it was typed for,
    // before anything changes which element is current.
    void TakeStateText();
    // The same, and the half-typed field of the panel.
    void CommitPanelEdits();
    // Selects by a click: returns whether anything was hit.
    void ClickSelect(int x, int y);
    std::vector<bool> SelectedFlags() const;
    // The screen list's row of screen index `screen` (0-based).
    ListRow ScreenRow(int screen) const;
    void FollowSelectionWithPanel(int selectedBefore);
    bool EnsurePlacementStyles(int kind);
    void PlaceElement(int x, int y);
    void Drag(int x, int y);

    CanvasWindow& window_;
    CVyraDoc* doc_ = nullptr;
    PropertyPanel* panel_ = nullptr;
    bool ready_ = false;
    bool grid_ = true;
    bool dirty_ = true;
    int tool_ = kNoTool;
    int cursor_ = kCursorPlain;
    int panelKind_ = panel::kNone;
    int contextMenu_ = 0; // 0 idle, 1 requested, 2 shown
    bool buttonDown_ = false;
    bool moving_ = false;
    bool banding_ = false;
    CVyraDoc::Rect preview_;
    CVyraDoc::Rect band_;
    std::array<float, 256> grabX_{};
    std::array<float, 256> grabY_{};
    OutlineSizes sizes_{};
};

} // namespace vyra
