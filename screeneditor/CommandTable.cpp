/*
 * Answers what menus, toolbars and enabling need to know about a command, from constant tables
 * that do not change at run time. A row is reached by its identifier or by walking the whole
 * table, and the text functions cut labels, prompts and tool tips out of its GBK strings on each
 * call. The tool and toolbar lists hold identifiers only, so each command in them needs a row.
 * Whether a command is enabled follows from the row's rule and the context the caller passes in;
 * no state is kept here.
 */
#include "screeneditor/CommandTable.h"

#include <array>

namespace vyra {

namespace {

using R = EnableRule;
using S = Mark;

// The state column counts only in rows with R::kState. Other rows carry 0, which is also the
// number of CmdState::kSave, so the rule has to be read before the slot. Texts are GBK bytes
// written as hex escapes, and an escape takes in every hex digit that follows it: a digit or a
// letter from A to F straight after one needs the literal split in two.
constexpr CommandInfo kCommands[] = {
    {cmd::kNewProject, Menu::kProject, "\xd0\xc2\xbd\xa8\xb9\xa4\xb3\xcc(&N)\tCtrl+N", "Ctrl+N", R::kAlways,
     0, S::kNone, ""}, // 新建工程(&N) Ctrl+N
    {cmd::kOpenProject, Menu::kProject, "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc(&O)...\tCtrl+O", "Ctrl+O",
     R::kAlways, 0, S::kNone, ""}, // 打开工程(&O)... Ctrl+O
    {cmd::kSaveProject, Menu::kProject, "\xb1\xa3\xb4\xe6\xb9\xa4\xb3\xcc(&S)\tCtrl+S", "Ctrl+S", R::kState,
     CmdState::kSave, S::kNone, ""}, // 保存工程(&S) Ctrl+S
    {cmd::kSaveAs, Menu::kProject, "\xc1\xed\xb4\xe6\xce\xaa(&A)...", "", R::kState, CmdState::kSaveAs,
     S::kNone, ""}, // 另存为(&A)...
    {cmd::kProjectSettings, Menu::kProject, "\xb9\xa4\xb3\xcc\xc9\xe8\xb6\xa8(&S)", "", R::kState,
     CmdState::kProjectSettings, S::kNone, ""}, // 工程设定(&S)
    {cmd::kPanelSettings, Menu::kProject, "\xd7\xd6\xb7\xfb\xc6\xc1\xc9\xe8\xd6\xc3(&Z)", "", R::kState,
     CmdState::kPanelSettings, S::kNone, ""}, // 字符屏设置(&Z)
    {cmd::kRecipeSettings, Menu::kProject, "\xc5\xe4\xb7\xbd\xc9\xe8\xb6\xa8(&R)", "", R::kState,
     CmdState::kRecipeSettings, S::kNone, ""}, // 配方设定(&R)
    {cmd::kAlarmList, Menu::kProject, "\xb1\xa8\xbe\xaf\xc1\xd0\xb1\xed\xc9\xe8\xb6\xa8(&A)", "", R::kState,
     CmdState::kAlarmList, S::kNone, ""}, // 报警列表设定(&A)
    {cmd::kRecentFirst, Menu::kRecent, "1", "", R::kAlways, 0, S::kNone,
     "\xb4\xf2\xbf\xaa\xb8\xc3\xb9\xa4\xb3\xcc"}, // 打开该工程
    {cmd::kRecentFirst + 1, Menu::kRecent, "2", "", R::kAlways, 0, S::kNone,
     "\xb4\xf2\xbf\xaa\xb8\xc3\xb9\xa4\xb3\xcc"}, // 打开该工程
    {cmd::kRecentFirst + 2, Menu::kRecent, "3", "", R::kAlways, 0, S::kNone,
     "\xb4\xf2\xbf\xaa\xb8\xc3\xb9\xa4\xb3\xcc"}, // 打开该工程
    {cmd::kRecentFirst + 3, Menu::kRecent, "4", "", R::kAlways, 0, S::kNone,
     "\xb4\xf2\xbf\xaa\xb8\xc3\xb9\xa4\xb3\xcc"}, // 打开该工程
    {cmd::kClearRecent, Menu::kRecent, "\xc7\xe5\xb3\xfd\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc", "", R::kRecentList,
     0, S::kNone,
     "\xc7\xe5\xb3\xfd\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc\xc1\xd0\xb1\xed"}, // 清除最近工程, 清除最近工程列表
    {cmd::kDownload, Menu::kProject, "\xb9\xa4\xb3\xcc\xcf\xc2\xd4\xd8(&L)", "", R::kState,
     CmdState::kDownload, S::kNone, ""}, // 工程下载(&L)
    {cmd::kSystemManagement, Menu::kProject, "\xcf\xb5\xcd\xb3\xb9\xdc\xc0\xed(&M)\tCtrl+M", "Ctrl+M",
     R::kAlways, 0, S::kNone, ""}, // 系统管理(&M) Ctrl+M
    {cmd::kExit, Menu::kProject, "\xcd\xcb\xb3\xf6(&X)", "", R::kAlways, 0, S::kNone, ""}, // 退出(&X)
    {cmd::kUndo, Menu::kEdit, "\xb3\xb7\xcf\xfb(&U)\tCtrl+Z", "", R::kState, CmdState::kUndo, S::kNone,
     ""}, // 撤消(&U) Ctrl+Z
    {cmd::kRedo, Menu::kEdit, "\xbb\xb9\xd4\xad(&R)\tCtrl+Y", "", R::kState, CmdState::kRedo, S::kNone,
     ""}, // 还原(&R) Ctrl+Y
    {cmd::kCut, Menu::kEdit, "\xbc\xf4\xc7\xd0(&T)\tCtrl+X", "", R::kState, CmdState::kCut, S::kNone,
     ""}, // 剪切(&T) Ctrl+X
    {cmd::kCopy, Menu::kEdit, "\xb8\xb4\xd6\xc6(&C)\tCtrl+C", "", R::kState, CmdState::kCopy, S::kNone,
     ""}, // 复制(&C) Ctrl+C
    {cmd::kPaste, Menu::kEdit, "\xd5\xb3\xcc\xf9(&P)\tCtrl+V", "", R::kState, CmdState::kPaste, S::kNone,
     ""}, // 粘贴(&P) Ctrl+V
    {cmd::kDelete, Menu::kEdit, "\xc9\xbe\xb3\xfd(&D)\tDELETE", "", R::kState, CmdState::kDelete, S::kNone,
     ""}, // 删除(&D) DELETE
    {cmd::kSelectAll, Menu::kContext, "\xc8\xab\xd1\xa1    CTRL + A", "", R::kState, CmdState::kSelectAll,
     S::kNone, ""}, // 全选    CTRL + A
    {cmd::kSelectNone, Menu::kContext, "\xb2\xbb\xd1\xa1    CTRL + D", "", R::kState, CmdState::kSelectNone,
     S::kNone, ""}, // 不选    CTRL + D
    {cmd::kNewScreen, Menu::kScreen, "\xd0\xc2\xbd\xa8\xbb\xad\xc3\xe6(&N)", "", R::kState,
     CmdState::kNewScreen, S::kNone, ""}, // 新建画面(&N)
    {cmd::kCopyScreen, Menu::kScreen, "\xb8\xb4\xd6\xc6\xbb\xad\xc3\xe6(&C)", "", R::kState,
     CmdState::kCopyScreen, S::kNone, ""}, // 复制画面(&C)
    {cmd::kDeleteScreen, Menu::kScreen, "\xc9\xbe\xb3\xfd\xbb\xad\xc3\xe6(&D)", "", R::kState,
     CmdState::kDeleteScreen, S::kNone, ""}, // 删除画面(&D)
    {cmd::kToolStatic, Menu::kElements, "\xbe\xb2\xcc\xac\xd0\xc5\xcf\xa2(&S)", "", R::kProjectShown, 0,
     S::kActiveTool, ""}, // 静态信息(&S)
    {cmd::kToolDynamic, Menu::kElements, "\xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2(&D)", "", R::kProjectShown, 0,
     S::kActiveTool, ""}, // 动态信息(&D)
    {cmd::kToolDataDisplay, Menu::kElements, "\xca\xfd\xbe\xdd\xcf\xd4\xca\xbe(&N)", "", R::kProjectShown, 0,
     S::kActiveTool, ""}, // 数据显示(&N)
    {cmd::kToolFunctionKey, Menu::kElements, "\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc(&C)", "", R::kProjectShown, 0,
     S::kActiveTool, ""}, // 功能按键(&C)
    {cmd::kToolLamp, Menu::kElements, "\xd6\xb8\xca\xbe\xb5\xc6(&L)", "", R::kProjectShown, 0, S::kActiveTool,
     ""}, // 指示灯(&L)
    {cmd::kToolBarGraph, Menu::kElements, "\xd6\xf9\xd7\xb4\xcd\xbc(&H)", "", R::kNever, 0, S::kActiveTool,
     ""}, // 柱状图(&H)
    {cmd::kToolTrend, Menu::kElements, "\xc7\xf7\xca\xc6\xcd\xbc(&E)", "", R::kNever, 0, S::kActiveTool,
     ""}, // 趋势图(&E)
    {cmd::kElementToolbox, Menu::kElements, "\xd4\xaa\xbc\xfe\xb9\xa4\xbe\xdf\xcf\xe4(&T)\tCtrl+T", "Ctrl+T",
     R::kAlways, 0, S::kNone, ""}, // 元件工具箱(&T) Ctrl+T
    {cmd::kBringToFront, Menu::kArrange, "\xd2\xc6\xd6\xc1\xd7\xee\xc7\xb0(&F)", "", R::kState,
     CmdState::kBringToFront, S::kNone,
     "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xd2\xc6\xb6\xaf\xb5\xbd\xd7\xee\xc7\xb0\n\xd7\xee"
     "\xc7\xb0"}, // 移至最前(&F), 将选定元件移动到最前\n最前
    {cmd::kBringForward, Menu::kArrange, "\xc7\xb0\xd2\xc6(&U)", "", R::kState, CmdState::kBringForward,
     S::kNone,
     "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xc7\xb0\xd2\xc6\xd2\xbb\xb2\xe3\n\xc7\xb0\xd2"
     "\xc6"}, // 前移(&U), 将选定元件前移一层\n前移
    {cmd::kSendBackward, Menu::kArrange, "\xba\xf3\xd2\xc6(&D)", "", R::kState, CmdState::kSendBackward,
     S::kNone,
     "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xba\xf3\xd2\xc6\xd2\xbb\xb2\xe3\n\xba\xf3\xd2"
     "\xc6"}, // 后移(&D), 将选定元件后移一层\n后移
    {cmd::kSendToBack, Menu::kArrange, "\xd2\xc6\xd6\xc1\xd7\xee\xba\xf3(&L)", "", R::kState,
     CmdState::kSendToBack, S::kNone,
     "\xbd\xab\xd1\xa1\xb6\xa8\xd4\xaa\xbc\xfe\xd2\xc6\xb6\xaf\xb5\xbd\xd7\xee\xba\xf3\n\xd7\xee"
     "\xba\xf3"}, // 移至最后(&L), 将选定元件移动到最后\n最后
    {cmd::kAlignLeft, Menu::kAlign, "\xd4\xaa\xbc\xfe\xd7\xf3\xb6\xd4\xc6\xeb(&L)", "", R::kState,
     CmdState::kAlignLeft, S::kNone,
     "\xd4\xaa\xbc\xfe\xd7\xf3\xb6\xd4\xc6\xeb\n\xd7\xf3\xb6\xd4\xc6\xeb"}, // 元件左对齐(&L), 元件左对齐\n左对齐
    {cmd::kAlignRight, Menu::kAlign, "\xd4\xaa\xbc\xfe\xd3\xd2\xb6\xd4\xc6\xeb(&R)", "", R::kState,
     CmdState::kAlignRight, S::kNone,
     "\xd4\xaa\xbc\xfe\xd3\xd2\xb6\xd4\xc6\xeb\n\xd3\xd2\xb6\xd4\xc6\xeb"}, // 元件右对齐(&R), 元件右对齐\n右对齐
    {cmd::kAlignTop, Menu::kAlign, "\xd4\xaa\xbc\xfe\xc9\xcf\xb6\xd4\xc6\xeb(&U)", "", R::kState,
     CmdState::kAlignTop, S::kNone,
     "\xd4\xaa\xbc\xfe\xc9\xcf\xb6\xd4\xc6\xeb\n\xc9\xcf\xb6\xd4\xc6\xeb"}, // 元件上对齐(&U), 元件上对齐\n上对齐
    {cmd::kAlignBottom, Menu::kAlign, "\xd4\xaa\xbc\xfe\xcf\xc2\xb6\xd4\xc6\xeb(&D)", "", R::kState,
     CmdState::kAlignBottom, S::kNone,
     "\xd4\xaa\xbc\xfe\xcf\xc2\xb6\xd4\xc6\xeb\n\xcf\xc2\xb6\xd4\xc6\xeb"}, // 元件下对齐(&D), 元件下对齐\n下对齐
    {cmd::kElementBar, Menu::kView, "\xd4\xaa\xbc\xfe\xc9\xe8\xbc\xc6\xc0\xb8(&B)", "", R::kAlways, 0,
     S::kElementBarShown, ""}, // 元件设计栏(&B)
    {cmd::kShowGrid, Menu::kView, "\xcf\xd4\xca\xbe\xcd\xf8\xb8\xf1\xb5\xe3(&G)", "", R::kProjectShown, 0,
     S::kGridShown, ""}, // 显示网格点(&G)
    {cmd::kAbout, Menu::kHelp, "\xb9\xd8\xd3\xda Vyra(&A)...", "", R::kAlways, 0, S::kNone,
     ""}, // 关于 Vyra(&A)...
    {cmd::kDisplayManager, Menu::kNone, "", "", R::kAlways, 0, S::kNone, ""},
    {cmd::kDeviceManager, Menu::kNone, "", "", R::kAlways, 0, S::kNone, ""},
};

// The position is the element kind: kToolStatic is 0, kToolLamp 4, kToolTrend 6. ElementToolKind
// returns that position, so reordering the list changes which kind a command stands for. The
// identifiers cannot serve instead, as they run in another order (kToolLamp is 32786, kToolStatic
// 32806).
constexpr std::array<int, 7> kToolCommands = {cmd::kToolStatic,      cmd::kToolDynamic, cmd::kToolDataDisplay,
                                              cmd::kToolFunctionKey, cmd::kToolLamp,    cmd::kToolBarGraph,
                                              cmd::kToolTrend};

// The order is the toolbar's own: cut, copy and paste stand before undo here but after it in the
// table. A 0 can mark a separator because no command has that identifier; test for it before a
// lookup, since FindCommand(0) gives null.
constexpr int kMainButtons[] = {cmd::kNewProject,
                                cmd::kOpenProject,
                                cmd::kSaveProject,
                                0,
                                cmd::kCut,
                                cmd::kCopy,
                                cmd::kPaste,
                                cmd::kUndo,
                                cmd::kRedo,
                                cmd::kDelete,
                                0,
                                cmd::kAlignLeft,
                                cmd::kAlignRight,
                                cmd::kAlignTop,
                                cmd::kAlignBottom,
                                0,
                                cmd::kBringToFront,
                                cmd::kBringForward,
                                cmd::kSendBackward,
                                cmd::kSendToBack,
                                0,
                                cmd::kNewScreen,
                                cmd::kCopyScreen,
                                cmd::kDeleteScreen,
                                0,
                                cmd::kProjectSettings,
                                cmd::kRecipeSettings,
                                cmd::kAlarmList,
                                0,
                                cmd::kDownload};

// Each element tool is followed by a separator.
constexpr int kElementButtons[] = {
    cmd::kToolStatic, 0, cmd::kToolDynamic,  0, cmd::kToolDataDisplay, 0, cmd::kToolFunctionKey, 0,
    cmd::kToolLamp,   0, cmd::kToolBarGraph, 0, cmd::kToolTrend,       0, cmd::kElementToolbox,  0};

// The text without "(&X)" mnemonics and without the shortcut, whether it
// follows a tab or, as in the context menu, a run of blanks.
std::string PlainLabel(std::string_view text)
{
    // Without a tab, find gives npos and substr keeps the whole text. Searching byte by byte
    // cannot hit half a character: the second byte of a GBK pair is 0x40 or higher, above the tab,
    // blank, ampersand and brackets looked for here.
    text = text.substr(0, text.find('\t'));
    // Two blanks in a row mark a shortcut, one does not. The select-all text, with four blanks
    // before CTRL + A, is cut to its two characters, while the single blank in the About text
    // stays.
    text = text.substr(0, text.find("  "));
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A whole mnemonic goes together with its brackets. In the new-project label 8 bytes of
        // GBK come before "(&N)": at i = 8 the match moves i to 11, the loop's increment makes it
        // 12, and the text ends. The size test must come before text[i + 3], or a text ending in
        // an unfinished "(&" would be read past its end.
        if (text.compare(i, 2, "(&") == 0 && i + 3 < text.size() && text[i + 3] == ')') {
            i += 3;
            continue;
        }
        // An ampersand outside such brackets is dropped alone and the letter after it stays, so
        // "&File" would give "File".
        if (text[i] == '&')
            continue;
        plain += text[i];
    }
    return plain;
}

} // namespace

std::span<const CommandInfo> AllCommands()
{
    return kCommands;
}

// Walks the rows in order and returns the address of the first match, so an identifier used twice
// would hide its later row. The address points into the static table and stays valid for the whole
// run.
const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& c : kCommands) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

std::span<const int> ElementToolCommands()
{
    return kToolCommands;
}

// Returns the index at which the tool list holds the identifier: kToolDataDisplay gives 2. Test
// the result against -1, not for zero, since 0 is the kind of kToolStatic.
int ElementToolKind(int id)
{
    for (std::size_t k = 0; k < kToolCommands.size(); ++k) {
        if (kToolCommands[k] == id)
            return static_cast<int>(k);
    }
    return -1;
}

std::span<const int> MainToolbarButtons()
{
    return kMainButtons;
}

std::span<const int> ElementToolbarButtons()
{
    return kElementButtons;
}

const char* MenuTitle(Menu menu)
{
    // With no default, a compiler can warn when a new Menu value lacks a case. Until it gets one,
    // that menu has an empty title, like kNone and kContext.
    switch (menu) {
    case Menu::kProject:
        return "\xb9\xa4\xb3\xcc(&P)"; // 工程(&P)
    case Menu::kRecent:
        return "\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc"; // 最近工程
    case Menu::kEdit:
        return "\xb1\xe0\xbc\xad(&E)"; // 编辑(&E)
    case Menu::kScreen:
        return "\xbb\xad\xc3\xe6(&S)"; // 画面(&S)
    case Menu::kElements:
        return "\xd4\xaa\xbc\xfe(&O)"; // 元件(&O)
    case Menu::kArrange:
        return "\xc5\xc5\xc1\xd0"; // 排列
    case Menu::kAlign:
        return "\xb6\xd4\xc6\xeb"; // 对齐
    case Menu::kView:
        return "\xb2\xe9\xbf\xb4(&V)"; // 查看(&V)
    case Menu::kHelp:
        return "\xb0\xef\xd6\xfa(&H)"; // 帮助(&H)
    case Menu::kNone:
    case Menu::kContext:
        break;
    }
    return "";
}

const char* ElementSettingsTitle()
{
    // Its own letter: "s" is the screen menu's.
    return "\xd4\xaa\xbc\xfe\xc9\xe8\xd6\xc3(&A)"; // 元件设置(&A)
}

// The view points into the row's literal, so nothing is copied. The mnemonic stays in, and so does
// a shortcut set off by blanks, which only PlainLabel removes.
std::string_view ItemLabelOf(const CommandInfo& command)
{
    const std::string_view text = command.item;
    return text.substr(0, text.find('\t'));
}

std::string PlainLabelOf(const CommandInfo& command)
{
    return PlainLabel(command.item);
}

std::string PromptOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    if (text.empty())
        return PlainLabel(command.item);
    // Takes the part before the line feed, or the whole prompt where there is none, as in the
    // recent-project rows.
    return std::string(text.substr(0, text.find('\n')));
}

std::string ToolTipOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    if (text.empty())
        return PlainLabel(command.item);
    const auto lf = text.find('\n');
    // A prompt without a line feed gives an empty tip and does not fall back to the menu text.
    // kAlignLeft has both parts and gets the text after the feed; kRecentFirst has a prompt alone
    // and gets no tip.
    return lf == std::string_view::npos ? std::string() : std::string(text.substr(lf + 1));
}

bool ShortcutShownOnly(const CommandInfo& command)
{
    // Undo shows Ctrl+Z after a tab and has empty keys, so the answer is true. New project has
    // keys as well, and save-as shows no shortcut, so both give false.
    return *command.keys == '\0' && std::string_view(command.item).find('\t') != std::string_view::npos;
}

bool IsCommandEnabled(const CommandInfo& command, const CommandContext& context)
{
    switch (command.enable) {
    case EnableRule::kAlways:
        return true;
    case EnableRule::kState:
        // Only this rule reads the slot. IsOn throws std::out_of_range for a number outside 0 to
        // 25, so a bad row shows up when its command is first asked about.
        return context.states.IsOn(command.state);
    case EnableRule::kProjectShown:
        return context.projectShown;
    case EnableRule::kRecentList:
        return context.recentCount != 0;
    case EnableRule::kNever:
        // Leaves the switch for the final false whatever the context holds: the bar and trend
        // tools stay disabled even while a project is shown.
        break;
    }
    return false;
}

} // namespace vyra
