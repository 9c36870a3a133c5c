#pragma once
// The screen editor's document without its window: the screen store, the
// bitmap library of the current screen, the library paths beside the
// program, the project path and flags, and every edit the windows and
// dialogs call. It reaches the window only through VyraDocUi.

#include "screeneditor/CBitmapLibrary.h"
#include "screeneditor/CScreenStore.h"
#include "screeneditor/CommandStateTable.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/ScreenHeader.h"
#include "screeneditor/VyraDocUi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vyra {

class CVyraDoc {
public:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // folder: the program folder ending in '/'; view may be null (then the
    // document shows nothing).
    CVyraDoc(std::string folder, VyraDocUi* view);
    virtual ~CVyraDoc();
    CVyraDoc(const CVyraDoc&) = delete;
    CVyraDoc& operator=(const CVyraDoc&) = delete;

    CScreenStore& Store() { return store_; }
    const CScreenStore& Store() const { return store_; }
    CBitmapLibrary& Bitmaps() { return bitmaps_; }
    const CBitmapLibrary& Bitmaps() const { return bitmaps_; }
    const std::string& Folder() const { return folder_; }
    // The window the document shows in, for the panel's handlers that show
    // messages and mark the canvas as the document's own edits do.
    VyraDocUi& Ui() const { return *view_; }
    std::string LibraryPath(std::string_view name) const { return folder_ + std::string(name); }

    // --- Project state ---------------------------------------------------------
    // Empty for a project not saved yet.
    const std::string& ProjectPath() const { return projectPath_; }
    // The project differs from its file: set by every edit, cleared only by
    // a successful open or save.
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }
    // Set while the panel settings of a new project are asked for.
    bool NewProjectPending() const { return newProjectPending_; }
    void SetNewProjectPending(bool pending) { newProjectPending_ = pending; }
    int DisplayIndex() const { return displayIndex_; } // in "screen.lib"
    void SetDisplayIndex(int index) { displayIndex_ = index; }
    int DeviceIndex() const { return deviceIndex_; } // in "device.lib"
    void SetDeviceIndex(int index) { deviceIndex_ = index; }
    int LimitedRights() const { return limitedRights_; }
    void SetLimitedRights(int limited) { limitedRights_ = limited; }

    // --- Command states -------------------------------------------------------
    // The flags the command table's enable rules read.
    const CommandStateTable& Commands() const { return commands_; }
    CommandStateTable& Commands() { return commands_; }
    // A new or opened project enables the project and screen commands.
    void EnableProjectCommands();
    // New screen while fewer than 255 screens, delete screen from two on.
    void UpdateScreenCommands();

    // --- Number texts ---------------------------------------------------------
    static std::string EncodeHex4(float value, float divisor);
    static std::string CheckNumberText(std::string_view previous, std::string_view typed, long minimum,
                                       long maximum, int radix);
    static std::string PadZeros8(std::string_view text);
    // Clamps and snaps a position in canvas pixels like a dragged element:
    // below 0 gives 0, an element crossing the far edge is pushed back inside,
    // any other position snaps down to trunc(spacing x scale).
    float SnapX(float v, int width) const;
    float SnapY(float v, int height) const;

    // --- Project file ---------------------------------------------------------
    // Reads the project at ProjectPath() into a scratch store and commits it
    // only when the whole file was read. False on any failure, with the
    // file-error or model message where one is due; the open project stays.
    bool ReadProject();
    // Writes the store to ProjectPath() atomically; false (file and modified
    // flag as they were, file error shown) when it cannot be written.
    bool WriteProject();
    // Saves under another path, which the project takes on success; on
    // failure the project keeps its old path (and so its title, its place in
    // the recent list and the file its next save writes).
    bool WriteProjectTo(std::string path);
    // A new project holds no file yet: the next save asks for a path.
    void ForgetProjectPath() { projectPath_.clear(); }
    // Sets the path and reads the project; on failure "打开工程失败!" and the
    // previous path back; on success the project is shown from screen 1.
    bool OpenProjectPath(const std::string& path);

    // --- Screens and elements -------------------------------------------------
    void CommitCurrentScreen();
    // Makes another screen (1-based) current: commits, loads its element
    // count, restarts the undo ring and the screen's bitmaps.
    void SelectScreen(int screen);
    void NewScreen();
    void DeleteScreen();
    void AddElement(int kind, float x, float y);
    void ShowElementProperties(int kind);
    // Text setters of the property panel; byte limits cut at a whole
    // character (static and state texts 128, taking off whole a bitmap tag
    // the cut would split; descriptions 65, an empty description becomes
    // "画面描述").
    void SetStaticText(std::string_view text);
    void SetStateText(int state, std::string_view text);
    void SetScreenDescription(std::string_view text);

    // --- Element records ------------------------------------------------------
    // Element edits go through the typed records (ElementRecord.h): an edit
    // reads the element, changes fields and stores the record only when its
    // encoding then differs from the encoding of the record as read, so an
    // element the user did not change keeps its bytes. Storing marks the
    // project changed; the caller redraws. `element` is 1-based within the
    // current screen.

    // The current element; 0 when there is none.
    int CurrentElementIndex() const;
    // The element as its typed record; nothing when there is no such element
    // or it is of another kind.
    template <typename Record>
    std::optional<Record> ElementAs(int element) const;
    template <typename Record>
    std::optional<Record> CurrentElementAs() const
    {
        return ElementAs<Record>(CurrentElementIndex());
    }
    // The element as a record of its own kind; nothing for no such element or
    // a kind outside the seven.
    std::optional<AnyElementRecord> ElementRecordAt(int element) const;
    // Edits the element through its typed record; false when it is not of
    // Record's kind or nothing changed.
    template <typename Record, typename Edit>
    bool EditElement(int element, Edit&& edit);
    template <typename Record, typename Edit>
    bool EditCurrentElement(Edit&& edit)
    {
        return EditElement<Record>(CurrentElementIndex(), std::forward<Edit>(edit));
    }
    // Edits an element of any of the seven kinds.
    bool EditAnyElement(int element, const std::function<void(AnyElementRecord&)>& edit);
    // One step of a drag or an arrow-key run: the element's position in
    // dots (a value outside four digits leaves that coordinate). The project
    // is marked changed once the drag or the run ends, as one undo step.
    bool MoveElement(int element, std::optional<int> xDots, std::optional<int> yDots);
    // The current screen's header; edited the same way. An edit stored marks
    // the project modified (the undo ring holds elements only).
    ScreenHeader CurrentScreenHeader() const;
    bool EditScreenHeader(const std::function<void(ScreenHeader&)>& edit);

    // --- Sizes and bitmaps -------------------------------------------------
    float GetElementWidth(std::string_view record) const;
    float GetElementHeight(std::string_view record) const;
    Rect GetElementRect(std::string_view record) const;
    static bool IsBitmapOnlyText(std::string_view text);
    static bool HasBitmapTag(std::string_view text);
    bool CurrentElementHasBitmaps() const;
    bool IsStyleUsedInScreen(int kind, std::string_view number) const;
    void LoadScreenBitmaps();
    void RemoveUnusedBitmaps();
    void UpdateStaticTextBitmaps(std::string_view oldRecord, std::string_view newRecord);
    void UpdateDynamicTextBitmaps(int state, std::string_view oldRecord, std::string_view newRecord);
    std::string ReadStyleEntry(int kind, int index) const;

    // --- Edit commands ----------------------------------------------------------
    void TakeUndoSnapshot();
    void Undo();
    void Redo();
    void CopySelected();
    void DeleteSelected();
    void CutSelected();
    void Paste();
    void SelectAll();
    void SelectNone();
    void UpdateCommandStates();
    float GetSelectionLeft() const;
    float GetSelectionTop() const;
    float GetSelectionRight() const;
    float GetSelectionBottom() const;
    void BringToFront();
    void BringForward();
    void SendBackward();
    void SendToBack();
    void AlignLeft();
    void AlignTop();
    void AlignRight();
    void AlignBottom();
    bool MoveSelectionX(int direction);
    bool MoveSelectionY(int direction);

    // --- Variables and model changes -------------------------------------------
    void SetElementVariable(int position, int elementKind, int which);
    void ResetValueFields(int elementKind);
    void UpdateDataDisplayControls();
    // Which data display fields the current variable and the switches allow.
    DataDisplayEnables DataDisplayEnablesFor(const ValueSwitches& switches) const;
    void ClampLimitTexts(bool engineering, bool signedValue, long lower, long upper);
    void DecodeDisplayRecord(std::string_view record) { store_.DecodeDisplayRecord(record); }
    void DecodeDeviceRecord(std::string_view record) { store_.DecodeDeviceRecord(record); }
    void FindFirstVariables() { store_.FindFirstVariables(); }
    // False when the rank names no variable (the first of the list is made
    // current then).
    bool SelectVariableByRank(int kind, int rank, bool writableOnly);
    // The variable made current for an element's reference: its rank in the
    // list, or the list's first (the reference's position then 0); an
    // address outside the variable becomes its start.
    void CheckResource(VariableRef& ref, int kind, bool writableOnly);
    // Upper and lower limit clamped into the range of the current variable.
    std::pair<std::int32_t, std::int32_t> ClampLimits(std::int32_t upper, std::int32_t lower,
                                                      bool signedValue, bool oneResource) const;
    void UpdatePasswordLink();
    void UpdateElementResources();
    void ResetInvalidKeyCodes();

private:
    VyraDocUi& View() const { return *view_; }
    // The variable list of `listKind` (0 bit, 1 byte variables) with the
    // element's entry chosen and made current; the address shown is the
    // element's (or, without one, the chosen variable's start).
    VariableProperties ChooseVariable(int listKind, const VariableRef& element, bool writableOnly);
    VariableProperties ChooseVariable(int listKind, int position, bool writableOnly);
    // The range rule of input and scale limits for the current variable.
    std::pair<long, long> LimitRange(bool signedValue, bool oneResource) const;
    // The last selected element becomes current; the window refills its list.
    void RefillElementList();
    void ApplyUndoSlot();
    // An element edit: pending for the undo ring and the project modified.
    void MarkChanged();
    float MeasureTextWidth(std::string_view text, int charWidth, bool blankWhenEmpty) const;
    float BitmapWidth(std::string_view name, bool rounded) const;
    float BitmapHeight(std::string_view name, bool rounded) const;
    int KeyStyle(std::string_view record) const;
    void AddBitmapIfMissing(const std::string& name, int kind, int number);
    // Drops the user bitmaps the old text named and nothing shows any more;
    // loads the ones the new text names.
    void SyncTextBitmaps(std::string_view oldText, std::string_view newText, std::string_view newRecord);
    // Element records in use of a screen (0-based): the store's count for the
    // current screen, the header's for the others.
    int ElementsOf(int screen) const;
    bool AlignTo(bool horizontal, bool farEdge);
    float SelectionEdge(bool horizontal, bool farEdge) const;
    bool MoveSelection(bool horizontal, int direction);
    bool Restack(int mode);
    const std::string* ElementText(int element) const;
    // Stores an edited element when `after` differs from `before`.
    bool StoreElement(int element, const std::string& before, std::string after);
    // Re-encodes a record text of any screen when `edit` changed a field;
    // marks nothing.
    static bool EditRecordText(std::string& text, const std::function<void(AnyElementRecord&)>& edit);
    // Same for the current screen's header, without marking anything.
    bool StoreHeader(const ScreenHeader& edited);

    std::string folder_;
    std::string projectPath_;
    bool modified_ = false;
    bool newProjectPending_ = false;
    int displayIndex_ = -1;
    int deviceIndex_ = -1;
    int limitedRights_ = 0;
    VyraDocUi* view_;
    std::unique_ptr<VyraDocUi> nullView_;
    CScreenStore store_;
    CBitmapLibrary bitmaps_;
    CommandStateTable commands_;
};

template <typename Record>
std::optional<Record> CVyraDoc::ElementAs(int element) const
{
    const std::string* text = ElementText(element);
    if (text == nullptr || ElementKindOf(*text) != Record::kKind)
        return std::nullopt;
    Record record;
    record.Decode(*text);
    return record;
}

template <typename Record, typename Edit>
bool CVyraDoc::EditElement(int element, Edit&& edit)
{
    std::optional<Record> record = ElementAs<Record>(element);
    if (!record)
        return false;
    const std::string before = record->Encode();
    edit(*record);
    return StoreElement(element, before, record->Encode());
}

} // namespace vyra
