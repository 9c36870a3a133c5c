#pragma once
// Every command of Ladix's menus, toolbars and accelerator tables as data:
// its text, keys, whether the edit gate runs first, which view kinds it is
// routed to, and which entry of the document's command-state table enables
// or checks it. The frames build their menus, toolbars and accelerators
// from it and route by it, so a command is described once.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace workbench {

// Who handles a command: the project frame while a project frame is active,
// the main frame always, or both (the main frame when no project frame is).
enum class Scope : std::uint8_t {
    kProject,
    kMain,
    kBoth
};

// The menu an item stands in (kNone: no menu item, such as the print
// preview's print button).
enum class Menu : std::uint8_t {
    kNone,
    kFile,
    kEdit,
    kComment, // the comment-edit sub-menu of the edit menu
    kSymbol,  // the ladder-symbol sub-menu of the edit menu
    kFind,
    kDisplay,
    kMachine, // the machine-name display sub-menu
    kConvert,
    kOnline,
    kSim,     // the simulation sub-menu of the online menu
    kMonitor, // the monitor sub-menu of the online menu
    kTools,
    kOther, // the external-tool sub-menu of the tools menu
    kView,
    kHelp,
};

// The edit gate: pending ladder edits must be dropped before the command
// runs (the user may keep them, and the command then does nothing).
enum class Gate : std::uint8_t {
    kNone,
    kGate,
    kGateWhenUnconverted, // closing: the gate runs only while edits wait, before the questions
};

// The view kinds a command has a branch for, tested in this order.
inline constexpr std::uint8_t kLadderBranch = 1 << 0;
inline constexpr std::uint8_t kInsListBranch = 1 << 1;
inline constexpr std::uint8_t kCommentBranch = 1 << 2;
inline constexpr std::uint8_t kMonitorBranch = 1 << 3;
inline constexpr std::uint8_t kBatchBranch = 1 << 4;

// How the update handler uses the command-state table.
enum class StateUse : std::uint8_t {
    kNone,     // no update handler: enabled while a project frame is active
    kEnable,   // enabled from the entry
    kCheck,    // checked from the entry
    kRunMark,  // enabled from the entry, checked from the frame's run mark
    kStopMark, // enabled from the entry, checked from the frame's stop mark
};

struct CommandInfo {
    int id;
    Scope scope;
    Menu menu;
    const char* item; // GBK menu text; a tab separates the shortcut shown
    const char* keys; // accelerator ("Ctrl+S", "Shift+F5", "F4"), empty for none
    Gate gate;
    std::uint8_t branches;
    StateUse state;
    int stateIndex; // its column of the command-state table, a model::Cmd slot (unused with StateUse::kNone)
    const char* prompt; // GBK status-bar prompt, a line feed, the tool tip; may be empty
};

// The command identifiers: every command of the table by name. The menus,
// toolbars, accelerators and handlers all name a command through these.
namespace cmd {
inline constexpr int kNewProject = 32771;
inline constexpr int kOpenProject = 32773;
inline constexpr int kCloseProject = 32772;
inline constexpr int kSaveProject = 32785;
inline constexpr int kSaveAs = 32786;
inline constexpr int kPrint = 32788;
inline constexpr int kPrintSetup = 32774;
inline constexpr int kPrintPreviewPrint = 57607;
inline constexpr int kProjectParameters = 32952;
inline constexpr int kRecentFirst = 57616; // 57616..57623
inline constexpr int kRecentCount = 8;
inline constexpr int kExit = 57665;
inline constexpr int kUndo = 57643;
inline constexpr int kRevertLadder = 33002;
inline constexpr int kCut = 57635;
inline constexpr int kCopy = 57634;
inline constexpr int kPaste = 57637;
inline constexpr int kSelectAll = 57642;
inline constexpr int kInsertRow = 32816;
inline constexpr int kDeleteRow = 32817;
inline constexpr int kInsertColumn = 32818;
inline constexpr int kDeleteColumn = 32819;
inline constexpr int kDeleteNops = 33001;
inline constexpr int kEditDeviceComment = 32885;
inline constexpr int kEditOutputComment = 32877;
inline constexpr int kEditBlockComment = 32903;
inline constexpr int kCommentList = 32954;
inline constexpr int kInsParam = 33042;
// The ladder symbols, in the order of their element codes 1..15.
inline constexpr int kSymbolContact = 32826;
inline constexpr int kSymbolBreakContact = 32827;
inline constexpr int kSymbolParallelContact = 32842;
inline constexpr int kSymbolParallelBreakContact = 32841;
inline constexpr int kSymbolCoil = 32830;
inline constexpr int kSymbolApplied = 32831;
inline constexpr int kSymbolHorizontalLine = 32832;
inline constexpr int kSymbolVerticalLine = 32833;
inline constexpr int kSymbolDeleteHorizontal = 32801;
inline constexpr int kSymbolDeleteVertical = 32802;
inline constexpr int kSymbolRisingPulse = 32834;
inline constexpr int kSymbolFallingPulse = 32835;
inline constexpr int kSymbolParallelRising = 32839;
inline constexpr int kSymbolParallelFalling = 32840;
inline constexpr int kSymbolInvert = 32838;
inline constexpr int kGoTop = 32985;
inline constexpr int kGoBottom = 32987;
inline constexpr int kFindDevice = 32848;
inline constexpr int kFindIns = 32849;
inline constexpr int kFindStep = 32982;
inline constexpr int kReplaceDevice = 32852;
inline constexpr int kReplaceIns = 32853;
inline constexpr int kResUsedList = 32976;
inline constexpr int kLadderView = 32910;
inline constexpr int kInsListView = 32867;
inline constexpr int kConstDecimal = 32864;
inline constexpr int kConstHex = 32865;
inline constexpr int kShowDeviceComments = 32882;
inline constexpr int kShowOutputComments = 32879;
inline constexpr int kShowBlockComments = 32902;
inline constexpr int kShowMachineNames = 32881;
inline constexpr int kCommentRows = 32999;
inline constexpr int kMachineReplace = 32887;
inline constexpr int kMachineBeside = 33015;
inline constexpr int kZoom = 32886;
inline constexpr int kConvert = 32888;
inline constexpr int kPlcWrite = 32907;
inline constexpr int kPlcRead = 32957;
inline constexpr int kPlcVerify = 32891;
inline constexpr int kPlcRun = 33037;
inline constexpr int kPlcStop = 33038;
inline constexpr int kSimToggle = 33059;
inline constexpr int kSimUnsupported = 33060;
inline constexpr int kSimRunHide = 33061;
inline constexpr int kSimStopSave = 33062;
inline constexpr int kStartMonitor = 32892;
inline constexpr int kStopMonitor = 32893;
inline constexpr int kValueDecimal = 33011;
inline constexpr int kValueHex = 33012;
inline constexpr int kDeviceMonitor = 32894;
inline constexpr int kBatchMonitor = 32993;
inline constexpr int kSetDevice = 32971;
inline constexpr int kCommSettings = 32775;
inline constexpr int kProgramCheck = 32901;
inline constexpr int kColours = 32975;
inline constexpr int kRecipe = 33045;
inline constexpr int kCommentBlocks = 33052;
inline constexpr int kFuncLadder = 33054;
inline constexpr int kGrafel = 32909;
inline constexpr int kTracor = 32996;
inline constexpr int kDatvor = 33021;
inline constexpr int kStatusBar = 59393;
inline constexpr int kHelp = 32784;
inline constexpr int kAbout = 57664;
inline constexpr int kWindowList = 131;
} // namespace cmd

// The whole table, in menu order.
std::span<const CommandInfo> AllCommands();
// The command of an identifier, or null.
const CommandInfo* FindCommand(int id);

// The ladder symbol commands place the element of this code (1..15), 0 for
// any other command.
std::uint8_t LadderSymbolCode(int id);

// Toolbars in creation order; 0 in a button list marks a separator.
struct ToolbarInfo {
    int resource;
    const char* title; // GBK
    std::span<const int> buttons;
};
std::span<const ToolbarInfo> AllToolbars();

// The GBK title of a menu.
const char* MenuTitle(Menu menu);

// The status-bar prompt and the tool tip of a command (either may be empty).
std::string_view PromptOf(const CommandInfo& command);
std::string_view ToolTipOf(const CommandInfo& command);
// The menu text without the shortcut after its tab.
std::string_view ItemLabelOf(const CommandInfo& command);

// The key an accelerator text names after its modifiers.
enum class AccelKey : std::uint8_t {
    kCharacter, // one character, as written
    kFunction,  // F1..F24
    kInsert,    // "Ins"
    kDelete,    // "Del"
    kHome,      // "Home"
    kEnd,       // "End"
};

struct Accelerator {
    bool ctrl = false;
    bool shift = false;
    AccelKey key = AccelKey::kCharacter;
    int code = 0; // the character (kCharacter) or the function key's number (kFunction)
    bool operator==(const Accelerator&) const = default;
};

// The keys column of the table ("Ctrl+Shift+F5", "Shift+Ins", "Ctrl+Z"):
// "Ctrl+" and "Shift+" in any order, then the key. Nothing for a text that
// names no key the frames can bind.
std::optional<Accelerator> ParseKeys(std::string_view keys);

} // namespace workbench
