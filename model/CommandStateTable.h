#pragma once
// Which project-frame commands are enabled and which are checked: one int
// (0 or 1) per command, read by the project frame's update handlers and
// written by the document (for the active view kind) and by the editing
// operations (single entries). Entry 0 doubles as the project's modified
// state.

#include <array>
#include <cstdint>

namespace model {

// Entries (slots) of the table. The command that reads a slot names it in
// its own row of the command table, so command identifiers are numbered in
// one place only, beside the commands.
namespace Cmd {
inline constexpr int kSave = 0; // also: the project is modified
inline constexpr int kUndo = 1;
inline constexpr int kRevertLadder = 2;
inline constexpr int kCut = 3;
inline constexpr int kCopy = 4;
inline constexpr int kPaste = 5;
inline constexpr int kSelectAll = 6;
inline constexpr int kInsertRow = 7;
inline constexpr int kDeleteRow = 8;
inline constexpr int kInsertColumn = 9;
inline constexpr int kDeleteColumn = 10;
inline constexpr int kFirstSymbol = 11; // the ladder symbol commands 11..25
inline constexpr int kLastSymbol = 25;
inline constexpr int kEditDeviceComment = 26;
inline constexpr int kEditOutputComment = 27;
inline constexpr int kEditBlockComment = 28;
inline constexpr int kInsParam = 29;
inline constexpr int kGoTop = 30;
inline constexpr int kGoBottom = 31;
inline constexpr int kFindDevice = 32;
inline constexpr int kFindIns = 33;
inline constexpr int kFindStep = 34;
inline constexpr int kReplaceDevice = 35;
inline constexpr int kReplaceIns = 36;
inline constexpr int kConstDecimal = 37;
inline constexpr int kConstHex = 38;
inline constexpr int kShowDeviceComments = 39;
inline constexpr int kShowOutputComments = 40;
inline constexpr int kShowBlockComments = 41;
inline constexpr int kShowMachineNames = 42;
inline constexpr int kMachineNameReplaces = 43;
inline constexpr int kMachineNameBeside = 44;
inline constexpr int kConvert = 45;
inline constexpr int kStartMonitor = 46;
inline constexpr int kStopMonitor = 47;
inline constexpr int kPlcRun = 48;
inline constexpr int kPlcStop = 49;
inline constexpr int kValueDecimal = 50;
inline constexpr int kValueHex = 51;
inline constexpr int kSimulation = 52;
inline constexpr int kUnread = 53; // no command reads it
inline constexpr int kSimUnsupported = 54;
inline constexpr int kSimRunHide = 55;
inline constexpr int kSimStopSave = 56;
inline constexpr int kCount = 57;
} // namespace Cmd

// Kind of the active view of a project frame.
namespace ViewKind {
inline constexpr std::uint8_t kLadder = 0;
inline constexpr std::uint8_t kInsList = 1;
inline constexpr std::uint8_t kCommentList = 2;
inline constexpr std::uint8_t kDeviceMonitor = 3;
inline constexpr std::uint8_t kBatchMonitor = 4;
inline constexpr std::uint8_t kOther = 0xFF;
} // namespace ViewKind

class CommandStateTable {
public:
    // What the view-dependent entries follow.
    struct Context {
        bool converted = true;         // no ladder edit waits for conversion
        bool ladderMonitoring = false; // the ladder view's monitor list is active
        bool simulating = false;
        bool pasteAvailable = false; // the clipboard holds the active view's format
    };
    // What the display-option entries are loaded from.
    struct DisplayOptions {
        bool machineNames = false; // comment display flags 0..4
        bool machineNameReplaces = false;
        bool deviceComments = false;
        bool outputComments = false;
        bool blockComments = false;
        std::uint8_t constMode = 0; // 0 decimal constants, else hexadecimal
        int simRunHide = 0;
        int simStopSave = 0;
    };

    int Get(int entry) const;
    // Entries outside 0..56 are ignored; any non-zero value is stored as 1.
    void Set(int entry, int value);

    bool IsModified() const { return states_[Cmd::kSave] != 0; }
    void SetModified(bool modified) { states_[Cmd::kSave] = modified ? 1 : 0; }

    // Every entry but the display options to its value for a fresh program
    // (the project counts as modified); paste follows the ladder format.
    void Reset(bool ladderFormatAvailable);
    void LoadDisplayOptions(const DisplayOptions& options);
    // The entries that depend on the active view kind; any other kind only
    // updates the simulation entries. The modified, undo and display-option
    // entries are never touched.
    void SetForView(std::uint8_t viewKind, const Context& context);

private:
    void Fill(int first, int last, int value);

    std::array<int, Cmd::kCount> states_{};
};

} // namespace model
