#pragma once
// The whole panel project in memory: every screen as texts (text 0 the
// screen header record, texts 1..255 the element records, the first
// element-count of them in use), the three project records, the display
// model, the communication settings, the device model with its variables,
// the element clipboard and the 10-snapshot undo ring of the current screen.
// Records are edited in place as text; there is no parsed element model.
// Counts and positions are kept in range by the store's operations.

#include "screeneditor/DeviceVariable.h"
#include "screeneditor/DisplayModel.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyra {

class CScreenStore {
public:
    static constexpr int kMaxScreens = 255;
    static constexpr int kMaxElements = 255;
    static constexpr int kMaxVariables = 16;
    static constexpr int kUndoSlots = 10;
    static constexpr int kTextsPerScreen = kMaxElements + 1;

    using Screen = std::array<std::string, kTextsPerScreen>;

    struct UndoSlot {
        std::vector<std::string> records;
        int elementCount = 0;
        int selectedCount = 0;
    };

    // The serial link to the device; read and set as a whole.
    struct Comm {
        int deviceKind = 1; // 1 integrated, 0 serial communication device
        int baudRate = 9600;
        int stopBits = 1;
        int dataBits = 7;
        int parity = 2; // 0 none, 1 odd, 2 even
    };

    CScreenStore();
    virtual ~CScreenStore() = default;

    // --- Current screen -----------------------------------------------------
    // Counts and positions keep their ranges: a value outside throws
    // std::out_of_range and leaves the store as it was.
    int ElementCount() const { return elementCount_; } // of the current screen while it is edited
    // 0..255; a current element past the new count is dropped (none).
    void SetElementCount(int count);
    int SelectedCount() const { return selectedCount_; }
    // 0..element count.
    void SetSelectedCount(int count);
    int CurrentElement() const { return currentElement_; } // 1-based; 0 or -1 none
    // -1..element count.
    void SetCurrentElement(int element);
    int CurrentScreen() const { return currentScreen_; } // 1-based
    // 1..screen count.
    void SetCurrentScreen(int screen);
    int ScreenCount() const { return screenCount_; }
    // 1..255; a current screen past the new count becomes the last one.
    void SetScreenCount(int count);
    // Makes a screen (1-based) current with its header's element count,
    // nothing selected and no current element.
    void LoadScreen(int screen);

    // --- Element clipboard (kept across screens, not saved) ----------------
    int ClipboardCount() const { return clipboardCount_; }
    // Clip i (0-based) of the count.
    const std::string& Clip(int i) const;
    // Replaces the clipboard with at most 255 records.
    void SetClipboard(std::vector<std::string> records);
    void ClearClipboard() { clipboardCount_ = 0; }

    // --- Project records, empty until their dialog is confirmed -----------
    const std::string& ProjectSettings() const { return projectSettings_; }
    void SetProjectSettings(std::string record) { projectSettings_ = std::move(record); }
    const std::string& PanelRecipe() const { return panelRecipe_; }
    void SetPanelRecipe(std::string record) { panelRecipe_ = std::move(record); }
    const std::string& AlarmSettings() const { return alarmSettings_; }
    void SetAlarmSettings(std::string record) { alarmSettings_ = std::move(record); }

    // --- Display model and communication ------------------------------------
    const DisplayModel& Display() const { return display_; }
    void SetDisplay(DisplayModel display) { display_ = std::move(display); }
    const Comm& Communication() const { return comm_; }
    void SetCommunication(const Comm& comm) { comm_ = comm; }

    // --- Device model --------------------------------------------------------
    const std::string& DeviceName() const { return deviceName_; }
    void SetDeviceName(std::string name) { deviceName_ = std::move(name); }
    int VariableCount() const { return variableCount_; }
    // The whole table of 16 entries; the first VariableCount() are in use.
    const std::array<DeviceVariable, kMaxVariables>& Variables() const { return variables_; }
    // The table and the count in use (0..16).
    void SetVariables(const std::array<DeviceVariable, kMaxVariables>& table, int count);
    // Entry i (0..15) of the table, the count unchanged.
    void SetVariable(int i, const DeviceVariable& variable);
    int CurrentVariable() const { return currentVariable_; }
    // 0..15.
    void SetCurrentVariable(int index);
    // Indexes into Variables() and positions within their lists, set by
    // FindFirstVariables.
    int FirstByte() const { return firstByte_; }
    int FirstBit() const { return firstBit_; }
    int FirstWritableByte() const { return firstWritableByte_; }
    int FirstWritableBit() const { return firstWritableBit_; }
    int FirstByteRank() const { return firstByteRank_; }
    int FirstBitRank() const { return firstBitRank_; }
    int FirstWritableByteRank() const { return firstWritableByteRank_; }
    int FirstWritableBitRank() const { return firstWritableBitRank_; }

    // --- Undo ring (positions 1..10) ----------------------------------------
    // An edit not yet in the ring; a drag and an arrow-key move wait for their
    // end before they count as one.
    bool ChangePending() const { return changePending_; }
    void SetChangePending(bool pending) { changePending_ = pending; }
    bool DragPending() const { return dragPending_; }
    void SetDragPending(bool pending) { dragPending_ = pending; }
    bool KeyMovePending() const { return keyMovePending_; }
    void SetKeyMovePending(bool pending) { keyMovePending_ = pending; }
    // With a change pending, stores the current screen as the newest snapshot
    // (dropping the redo steps after an undo, the oldest once the ring is
    // full) and clears the pending change; without one does nothing.
    void TakeUndoSnapshot();
    bool CanUndo() const { return undoCurrent_ != undoOldest_; }
    bool CanRedo() const { return undoCurrent_ != undoNewest_; }
    // Steps back (forward) one snapshot and puts its elements, element count
    // and selected count into the current screen; false at the ring's end.
    bool StepUndo();
    bool StepRedo();

    // --- Texts ----------------------------------------------------------------
    // Screen index 0-based, text 0 the header; throw std::out_of_range past
    // the store's size.
    std::string& Text(int screen, int text);
    const std::string& Text(int screen, int text) const;
    // Header and element records of the current screen (element 1-based).
    std::string& Header() { return Text(currentScreen_ - 1, 0); }
    std::string& Element(int element) { return Text(currentScreen_ - 1, element); }
    const std::string& Element(int element) const { return Text(currentScreen_ - 1, element); }
    // Element count in a screen's header (columns 4-5).
    int HeaderElementCount(int screen) const;

    // --- Operations ------------------------------------------------------------
    // A new project: one empty screen, nothing selected, communication
    // 1, 9600, 1, 7, 2, the three records empty, canvas 432 x 144 at scale 2.25
    // with spacing 4. The rest of the display and the device model stay.
    void SetDefaults();
    // Starts the undo ring over with the current screen as its only snapshot.
    void ResetUndo();
    // Appends screen index + 1 when index equals the screen count and lies in
    // 0..254; other values do nothing.
    void NewScreen(int index);
    // Removes the screen at 0-based index. Throws for an index past the
    // screens or when only one screen is left (the command is disabled then).
    void DeleteScreen(int index);
    // Copies screen source to target (0-based): replaced when overwrite is set
    // or target equals the screen count (then appended), else inserted. The
    // copy becomes current. Throws when the copy would need a 256th screen.
    void CopyScreen(bool overwrite, int source, int target);

    // --- Device model ----------------------------------------------------------
    // Indexes of the variables of a kind (1 byte, 0 bit) in device order,
    // read-only ones left out when writableOnly: the lists whose positions the
    // records keep. The writable byte list is also the one list of the
    // project settings' link variables.
    std::vector<int> VariableList(int kind, bool writableOnly) const;
    // Fills the display model from a display record (no failure path; a
    // pixel-ratio digit other than 0 or 1 keeps the scale).
    void DecodeDisplayRecord(std::string_view record);
    // Fills the variable table from a device record (at most 16 variables; a
    // variable text of another kind leaves its entry unchanged).
    void DecodeDeviceRecord(std::string_view record);
    // Records the first byte, bit, writable byte and writable bit variable and
    // their positions in their lists.
    void FindFirstVariables();

    // Moves the project's content (screens, records, models, communication)
    // from other; clipboard, undo ring and current-screen state stay (the
    // current screen at most the new screen count).
    void TakeProject(CScreenStore&& other);

private:
    void RestoreSnapshot();

    std::vector<Screen> screens_;

    int elementCount_ = 0;
    int selectedCount_ = 0;
    int currentElement_ = 0;
    int currentScreen_ = 1;
    int screenCount_ = 1;

    int clipboardCount_ = 0;
    std::array<std::string, kMaxElements> clipboard_;

    std::string projectSettings_;
    std::string panelRecipe_;
    std::string alarmSettings_;

    DisplayModel display_;
    Comm comm_;

    std::string deviceName_;
    int variableCount_ = 0;
    int currentVariable_ = 0;
    int firstByte_ = 0, firstBit_ = 0, firstWritableByte_ = 0, firstWritableBit_ = 0;
    int firstByteRank_ = 0, firstBitRank_ = 0, firstWritableByteRank_ = 0, firstWritableBitRank_ = 0;
    std::array<DeviceVariable, kMaxVariables> variables_;

    bool changePending_ = false;
    bool dragPending_ = false;
    bool keyMovePending_ = false;
    bool ringFull_ = false;
    int undoCurrent_ = 1, undoOldest_ = 1, undoNewest_ = 1, snapshotCount_ = 1;
    std::array<UndoSlot, kUndoSlots> undoSlots_;
};

} // namespace vyra
