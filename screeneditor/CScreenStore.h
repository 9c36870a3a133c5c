#pragma once
// The whole panel project in memory: every screen as texts (text 0 the
// screen header record, texts 1..255 the element records, the first
// element-count of them in use), the three project records, the display
// model, the communication settings, the device model with its variables,
// the element clipboard and the 10-snapshot undo ring of the current screen.
// Records are edited in place as text; there is no parsed element model.

#include "screeneditor/DeviceVariable.h"
#include "screeneditor/DisplayModel.h"

#include <array>
#include <string>
#include <string_view>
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

    CScreenStore();
    virtual ~CScreenStore() = default;

    // --- Current screen -----------------------------------------------------
    int elementCount = 0; // of the current screen while it is edited
    int selectedCount = 0;
    int currentElement = 0; // 1-based; 0 or -1 none
    int currentScreen = 1;  // 1-based
    int screenCount = 1;

    // --- Element clipboard (kept across screens, not saved) ----------------
    int clipboardCount = 0;
    std::array<std::string, kMaxElements> clipboard;

    // --- Project records, empty until their dialog is confirmed -----------
    std::string projectSettings;
    std::string panelRecipe;
    std::string alarmSettings;

    // --- Display model and communication ------------------------------------
    DisplayModel display;
    int deviceKind = 1; // 1 integrated, 0 serial communication device
    int baudRate = 9600;
    int stopBits = 1;
    int dataBits = 7;
    int parity = 2; // 0 none, 1 odd, 2 even

    // --- Device model --------------------------------------------------------
    std::string deviceName;
    int variableCount = 0;
    int currentVariable = 0;
    // Indexes into `variables` and positions within their lists, set by
    // FindFirstVariables.
    int firstByte = 0, firstBit = 0, firstWritableByte = 0, firstWritableBit = 0;
    int firstByteRank = 0, firstBitRank = 0, firstWritableByteRank = 0, firstWritableBitRank = 0;
    std::array<DeviceVariable, kMaxVariables> variables;

    // --- Undo ring (positions 1..10) ----------------------------------------
    bool changePending = false;
    bool dragPending = false;
    bool keyMovePending = false;
    bool ringFull = false;
    int undoCurrent = 1, undoOldest = 1, undoNewest = 1, snapshotCount = 1;
    std::array<UndoSlot, kUndoSlots> undoSlots;

    // --- Texts ----------------------------------------------------------------
    // Screen index 0-based, text 0 the header; throw std::out_of_range past
    // the store's size.
    std::string& Text(int screen, int text);
    const std::string& Text(int screen, int text) const;
    // Header and element records of the current screen (element 1-based).
    std::string& Header() { return Text(currentScreen - 1, 0); }
    std::string& Element(int element) { return Text(currentScreen - 1, element); }
    const std::string& Element(int element) const { return Text(currentScreen - 1, element); }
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
    // from other; clipboard, undo ring and current-screen state stay.
    void TakeProject(CScreenStore&& other);

private:
    std::vector<Screen> screens_;
};

} // namespace vyra
