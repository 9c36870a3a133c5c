#pragma once
// The property panel under the canvas without its window: which controls
// each panel kind shows and where (PropertyPanelLayout), the values the
// controls show (texts, choices, checks, list items, enabled states),
// filled from the typed properties the document gives, and one operation
// per control event that writes the current element's record or the
// screen's header through the document. The wx view creates the controls,
// turns their events into these operations and pushes the values back.

#include "screeneditor/PanelStylePicks.h"
#include "screeneditor/PanelValueEdits.h"
#include "screeneditor/PropertyPanelLayout.h"
#include "screeneditor/PropertyPanelWindow.h"
#include "screeneditor/VyraDocUi.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vyra {

class CVyraDoc;

class PropertyPanel {
public:
    // Pending edit numbers: the field whose value is committed when it loses
    // the focus, or earlier when the canvas or the lists need it.
    enum class Pending : int {
        kNone = 0,
        kX = 1,
        kY = 2,
        kWidth = 3,
        kHeight = 4,
        kInputLower = 5,
        kInputUpper = 6,
        kScaleLower = 7,
        kScaleUpper = 8,
    };

    // docUi: the document's window (canvas repaint marks and messages).
    PropertyPanel(VyraDocUi& docUi, PropertyPanelWindow& window);
    ~PropertyPanel();
    PropertyPanel(const PropertyPanel&) = delete;
    PropertyPanel& operator=(const PropertyPanel&) = delete;

    // The document the panel edits and the style dialog its picks open;
    // set once, before any other call.
    void Attach(CVyraDoc& doc, StyleChooser& styles);

    // --- What the window shows -------------------------------------------------
    int Kind() const { return kind_; }
    // The function key's function radio (-1 none).
    int KeyFunction() const { return Choice(ctl::kFunction); }
    Pending PendingEdit() const { return pending_; }
    bool GroupShown() const { return kind_ != panel::kNone; }
    const std::string& Caption() const { return caption_; }
    // The shown controls and their places relative to the panel origin.
    const std::map<int, PanelRect>& ShownControls() const { return shown_; }
    bool Shown(int id) const { return shown_.count(id) != 0; }
    bool Enabled(int id) const { return disabled_.count(id) == 0; }
    const std::string& Text(int id) const;
    // A drop-down list's selection or a radio group's value (by its first
    // radio); -1 none.
    int Choice(int id) const;
    bool Checked(int id) const;
    // The entries of a drop-down list or the rows of the state-text list.
    const std::vector<std::string>& Items(int id) const;

    // --- Switching ----------------------------------------------------------------
    // Hides the old kind's set, lets the document fill the values for the
    // new kind and shows its set; equal kinds place the same set again.
    void ShowPropertyPanel(int oldKind, int newKind);
    // The function key's sub-panel: hides the old function's controls,
    // shows the new one's and loads its variable from the record.
    void ShowKeyFunction(int oldFunction, int newFunction);
    void LayoutStaticInfo() { LayoutKind(0); }
    void LayoutDynamicInfo() { LayoutKind(1); }
    void LayoutDataDisplay() { LayoutKind(2); }
    void LayoutFunctionKey() { LayoutKind(3); }
    void LayoutLamp() { LayoutKind(4); }
    void LayoutBarGraph() { LayoutKind(5); }
    void LayoutTrendGraph() { LayoutKind(6); }
    // A function radio was clicked (0 coil, 1 register, 2 jump, 3 recipe).
    void OnKeyFunction(int function);

    // --- Values from the document ---------------------------------------------
    void Fill(const ScreenProperties& properties);
    void Fill(const ElementProperties& properties);
    void ShowVariable(const VariableProperties& variable);
    void ShowPosition(bool horizontal, int dots);
    void ShowValueFields(const ValueFields& fields);
    void ShowLimits(bool engineering, long upper, long lower);
    void EnableDataDisplayFields(const DataDisplayEnables& enables);
    ValueSwitches ShownSwitches() const;
    void ClearFunctionChoice();
    void SelectKey(int key);

    // --- Position and size --------------------------------------------------------
    // An edit with a pending number took the focus.
    void OnFocus(int id);
    // The edit lost the focus: its commit, when its number is pending.
    void OnKillFocus(int id);
    // Enter in X or Y (one or more elements selected) or in the size and
    // limit fields (exactly one): commits at once and stays pending. False
    // when the key is not the panel's.
    bool OnEnter(int id);
    // Commits the pending field, if any (before a canvas click or a change
    // of selection).
    void CommitPending();
    // Typing in X, Y, width or height: digits only, 0..9999.
    void TypeNumber(int id, const std::string& text);
    void CommitX() { CommitPosition(true); }
    void CommitY() { CommitPosition(false); }
    void CommitWidth() { CommitSize(true); }
    void CommitHeight() { CommitSize(false); }

    // --- Font ------------------------------------------------------------------------
    void ChooseFace(int selection);
    void ChooseCharWidth(int selection);
    void ChooseCharHeight(int selection);
    void SetReverse(bool on);
    void SetVector(bool on);
    // The font dialog for a vector font's height.
    void SetupVectorFont();

    // --- Texts ---------------------------------------------------------------------
    void TypeStaticText(const std::string& text);
    void TypeDescription(const std::string& text);
    void TypeUpScreen(const std::string& text) { TypeKeyScreen(true, text); }
    void TypeDownScreen(const std::string& text) { TypeKeyScreen(false, text); }
    // A state text edited in place in the state-text list (row 0-7). It goes
    // into the element whose texts the list shows, and only while that one
    // is the single selected dynamic-information element: a text is never
    // written into another element. On a vector-font element a picture tag
    // is refused and the list shows the stored texts again; when no row of
    // the list holds text any more, the row stores one blank.
    void CommitStateText(int row, const std::string& text);
    // Commits the state text the list finished and not yet handed over;
    // endOpen: also one still being edited (the user turned elsewhere).
    // Runs before anything changes which element is current.
    void TakeStateText(bool endOpen);
    // The element numbered `from` is numbered `to` now: the state texts the
    // list shows are still its own.
    void FollowElement(int from, int to);
    // A state text is being typed in place: the canvas leaves the arrow keys
    // to its editor.
    bool StateTextBeingEdited() const { return window_.StateTextBeingEdited(); }
    // The dragged element's position in dots goes into X and Y.
    void ShowDraggedPosition(int xDots, int yDots);

    // --- Resources, values and limits -----------------------------------------
    void ChooseByteVariable(int position);
    void ChooseBitVariable(int position);
    void TypeAddress(const std::string& text);
    void ChooseCount(int choice);
    void ChooseFormat(int format);
    void SetSigned(bool on);
    void TypeDigits(const std::string& text);
    void TypeDecimals(const std::string& text);
    void SetSettable(bool on);
    void SetPassword(bool on);
    void SetLimits(bool on);
    void ChooseMode(int selection);
    // Typing in one of the four limit fields (by id).
    void TypeLimit(int id, const std::string& text);
    void ChooseDirection(int direction);
    void TypeSamples(const std::string& text);
    void TypeInterval(const std::string& text);
    void SetInvisible(bool on);
    void ChooseCoilAction(int action);
    void ChooseRecipeDirection(int direction);
    void ChooseJumpTarget(int target);
    void TypeJumpScreen(const std::string& text);
    void TypeValue(const std::string& text);

    // --- Style picks -------------------------------------------------------------
    void AddBitmap();
    // state 0 or 1.
    void PickLampStyle(int state);
    void PickKeyStyle();
    void ChooseKey(int key);
    // The state-text list lost the focus with `currentRow` current (-1 none).
    void StateListLostFocus(int currentRow);

private:
    std::string* CurrentRecord() const;
    // The current record when it is of `kind`; null otherwise.
    std::string* CurrentRecordOf(int kind) const;
    // Edits the current element's font (the three text kinds); true when the
    // record changed.
    bool EditFont(const std::function<void(TextFont&)>& edit);
    void Changed(bool canvas);
    void Place(const std::vector<PlacedControl>& set);
    void Hide(const std::vector<PlacedControl>& set);
    void HideIds(std::initializer_list<int> ids);
    void LayoutKind(int kind);
    void HideKindSet(int kind);
    void LoadKeyVariable(int function, const FunctionKeyRecord& key);
    void FillFont(const FontProperties& font, bool vectorAllowed);
    void FillVariable(const VariableProperties& variable);
    void Enable(int id, bool on);
    void CommitPosition(bool horizontal);
    void CommitSize(bool width);
    void ApplyCharSize(bool width, int selection);
    void TypeKeyScreen(bool up, const std::string& text);
    PanelValueFields CurrentValueFields() const;
    void TakeValueFields(const PanelValueFields& fields);
    // Runs a handler of the value edits on the panel's fields and shows
    // what it left; nothing without a current element.
    template <typename Handler>
    void WithValues(Handler handler);
    // A typed text the handler corrected puts the caret at its end.
    void TypedIn(int id, TypedText result);
    // The control events that hand one value straight to the value edits.
    template <typename Arg>
    void ApplyValue(void (PanelValueEdits::*handler)(PanelValueFields&, Arg), Arg arg);
    // A text typed into edit `id` and checked by the value edits' handler.
    using TextHandler = TypedText (PanelValueEdits::*)(PanelValueFields&, std::string_view);
    void TypeValueText(int id, TextHandler handler, const std::string& text);
    void CommitLimits(int id);

    VyraDocUi& docUi_;
    PropertyPanelWindow& window_;
    CVyraDoc* doc_ = nullptr;
    std::unique_ptr<PanelValueEdits> values_;
    std::unique_ptr<PanelStylePicks> picks_;
    int kind_ = panel::kNone;
    Pending pending_ = Pending::kNone;
    std::string caption_;
    std::map<int, PanelRect> shown_;
    PanelRect behaviourPlace_;
    std::set<int> disabled_;
    std::map<int, std::string> texts_;
    std::map<int, int> choices_;
    std::map<int, bool> checks_;
    std::map<int, std::vector<std::string>> items_;
    // The element whose state texts the list shows (0 none).
    int stateElement_ = 0;
};

} // namespace vyra
