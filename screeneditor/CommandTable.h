#pragma once
// Every command of Vyra's menus, toolbars and context menus as data: its
// text, the key the frame gives it, its prompt and tool tip, the rule that
// enables it and the mark it shows. The frame builds its menus, toolbars and
// accelerators from it and asks it whether a command is enabled, so a
// command is described once.

#include "screeneditor/CommandStateTable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vyra {

// Where an item stands.
enum class Menu : std::uint8_t {
    kNone,     // no menu item: run by a dialog or a button only
    kProject,  // "工程(&P)"
    kRecent,   // its sub-menu of recent projects
    kEdit,     // "编辑(&E)", also the element context menu
    kContext,  // the element context menu only
    kScreen,   // the screen menu and the screen list's context menu
    kElements, // the element tools
    kArrange,  // "排列" of "元件设置(&A)", also the element context menu
    kAlign,    // "对齐" of "元件设置(&A)", also the element context menu
    kView,
    kHelp,
};

// When a command is enabled.
enum class EnableRule : std::uint8_t {
    kAlways,
    kState,        // the document's command-state entry of the row
    kProjectShown, // while a project is shown
    kRecentList,   // while the recent-project list has an entry
    kNever,        // bar and trend graphs are edited where a project has them, never placed from a tool
};

// What an item shows checked.
enum class Mark : std::uint8_t {
    kNone,
    kActiveTool, // the canvas's active tool is the row's element kind
    kGridShown,
    kElementBarShown,
};

struct CommandInfo {
    int id;
    Menu menu;
    // GBK menu text; after a tab the shortcut shown. A shortcut shown with
    // empty keys is a key the view routes (left Ctrl only, never while a
    // text field has the focus), so no menu accelerator may carry it.
    const char* item;
    const char* keys; // the frame's accelerator ("Ctrl+N"), empty for none
    EnableRule enable;
    int state; // its entry of the command-state table, with EnableRule::kState
    Mark mark;
    const char* prompt; // GBK status prompt, a line feed, the tool tip; may be empty
};

// The command identifiers: every command of the table by name.
namespace cmd {
inline constexpr int kNewProject = 32771;
inline constexpr int kOpenProject = 32772;
inline constexpr int kSaveProject = 32773;
inline constexpr int kSaveAs = 32774;
inline constexpr int kRecentFirst = 32775; // 32775..32778
inline constexpr int kRecentCount = 4;
inline constexpr int kClearRecent = 32779;
inline constexpr int kDelete = 32781;
inline constexpr int kToolDataDisplay = 32785;
inline constexpr int kToolLamp = 32786;
inline constexpr int kToolFunctionKey = 32787;
inline constexpr int kToolBarGraph = 32788;
inline constexpr int kElementToolbox = 32789;
inline constexpr int kAlignLeft = 32791;
inline constexpr int kAlignRight = 32792;
inline constexpr int kAlignTop = 32793;
inline constexpr int kAlignBottom = 32794;
inline constexpr int kBringToFront = 32795;
inline constexpr int kBringForward = 32796;
inline constexpr int kSendBackward = 32797;
inline constexpr int kSendToBack = 32798;
inline constexpr int kProjectSettings = 32799;
inline constexpr int kSystemManagement = 32800;
inline constexpr int kCopyScreen = 32801;
inline constexpr int kDeleteScreen = 32802;
inline constexpr int kDownload = 32803;
inline constexpr int kToolTrend = 32805;
inline constexpr int kToolStatic = 32806;
inline constexpr int kToolDynamic = 32807;
inline constexpr int kAlarmList = 32808;
inline constexpr int kRecipeSettings = 32809;
inline constexpr int kElementBar = 32823;
inline constexpr int kShowGrid = 32824;
inline constexpr int kPanelSettings = 32833;
inline constexpr int kSelectAll = 32835;
inline constexpr int kSelectNone = 32836;
inline constexpr int kNewScreen = 32837;
// Not on a menu: the two managers the system management dialog opens, run
// through the table so that neither dialog names the other.
inline constexpr int kDisplayManager = 32850;
inline constexpr int kDeviceManager = 32851;
inline constexpr int kCopy = 57634;
inline constexpr int kCut = 57635;
inline constexpr int kPaste = 57637;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
} // namespace cmd

// The whole table, in menu order.
std::span<const CommandInfo> AllCommands();
// The command of an identifier, or null.
const CommandInfo* FindCommand(int id);

// The element tool commands in the order of their element kinds 0..6.
std::span<const int> ElementToolCommands();
// The element kind a tool command places, -1 for any other command.
int ElementToolKind(int id);

// The two toolbars; 0 in a button list marks a separator.
std::span<const int> MainToolbarButtons();
std::span<const int> ElementToolbarButtons();

// The GBK title of a menu ("" for kNone and kContext).
const char* MenuTitle(Menu menu);
// The GBK title of the menu that holds the arrange and align menus.
const char* ElementSettingsTitle();

// The menu text without the shortcut after its tab.
std::string_view ItemLabelOf(const CommandInfo& command);
// The menu text without its mnemonic and shortcut.
std::string PlainLabelOf(const CommandInfo& command);
// The status-bar prompt and the tool tip. Where the row gives no prompt,
// both are the menu text without its mnemonic and shortcut.
std::string PromptOf(const CommandInfo& command);
std::string ToolTipOf(const CommandInfo& command);
// True when the item shows a shortcut that the view routes itself.
bool ShortcutShownOnly(const CommandInfo& command);

// What the enable rules read.
struct CommandContext {
    const CommandStateTable& states;
    bool projectShown;
    int recentCount;
};
bool IsCommandEnabled(const CommandInfo& command, const CommandContext& context);

} // namespace vyra
