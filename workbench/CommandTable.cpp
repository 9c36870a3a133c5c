/*
 * Holds the constant description of the commands, menu titles and toolbars, and answers lookups on
 * it. One row per command joins its identifier to menu text, shortcut, gate, view branches, model
 * state and prompt; the toolbar lists and the symbol list refer to commands by identifier only.
 * Callers can walk the rows through AllCommands or fetch one with FindCommand, then pass the row
 * to PromptOf, ToolTipOf and ItemLabelOf, which cut the packed strings apart. ParseKeys turns the
 * text form of a shortcut into an Accelerator. The data is constant, so nothing needs setting up
 * and no order of calls matters.
 */
#include "workbench/CommandTable.h"

#include "model/CommandStateTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

namespace workbench {

namespace {

// Columns: identifier, scope, menu, item text, shortcut, gate, mask of view branches, use of the
// model state, which model state, prompt. The shortcut has its own column because some rows, such
// as the symbol keys, have no tab part in the item text. A row with StateUse::kNone has 0 as its
// model state, and the kMain and kBoth rows have no gate, branch or state. A command registered
// with AddViewCommand needs a non-zero branch mask. The literal of kConstDecimal is split before
// "10" because the hex escape would otherwise take in the digits.
constexpr CommandInfo kCommands[] = {
    {cmd::kNewProject, Scope::kMain, Menu::kFile, "\xd0\xc2\xbd\xa8\xb9\xa4\xb3\xcc(&N)\tCtrl+N", "Ctrl+N",
     Gate::kNone, 0, StateUse::kNone, 0,
     "\xb4\xb4\xbd\xa8\xd0\xc2\xb9\xa4\xb3\xcc\n\xd0\xc2\xbd\xa8"}, // 新建工程(&N) Ctrl+N
    {cmd::kOpenProject, Scope::kMain, Menu::kFile, "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc(&O)...\tCtrl+O",
     "Ctrl+O", Gate::kNone, 0, StateUse::kNone, 0,
     "\xb4\xf2\xbf\xaa\xd2\xd1\xb4\xe6\xd4\xda\xb5\xc4\xb9\xa4\xb3\xcc\n\xb4\xf2\xbf\xaa"}, // 打开工程(&O)... Ctrl+O
    {cmd::kCloseProject, Scope::kProject, Menu::kFile, "\xb9\xd8\xb1\xd5\xb9\xa4\xb3\xcc(&C)", "",
     Gate::kGateWhenUnconverted, 0, StateUse::kNone, 0,
     "\xb9\xd8\xb1\xd5\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\n\xb9\xd8\xb1\xd5"}, // 关闭工程(&C)
    {cmd::kSaveProject, Scope::kProject, Menu::kFile, "\xb1\xa3\xb4\xe6\xb9\xa4\xb3\xcc(&S)\tCtrl+S",
     "Ctrl+S", Gate::kGate, 0, StateUse::kEnable, model::Cmd::kSave,
     "\xb1\xa3\xb4\xe6\xb5\xb1\xc7\xb0\xbb\xee\xb6\xaf\xb9\xa4\xb3\xcc\n\xb1\xa3\xb4\xe6"}, // 保存工程(&S) Ctrl+S
    {cmd::kSaveAs, Scope::kProject, Menu::kFile, "\xc1\xed\xb4\xe6\xce\xaa(&A)...", "", Gate::kGate, 0,
     StateUse::kNone, 0, ""}, // 另存为(&A)...
    {cmd::kPrint, Scope::kProject, Menu::kFile, "\xb4\xf2\xd3\xa1(&P)...\tCtrl+P", "Ctrl+P", Gate::kGate, 0,
     StateUse::kNone, 0,
     "\xb4\xf2\xd3\xa1\xb5\xb1\xc7\xb0\xbb\xee\xb6\xaf\xb9\xa4\xb3\xcc\n\xb4\xf2\xd3\xa1"}, // 打印(&P)... Ctrl+P
    {cmd::kPrintSetup, Scope::kMain, Menu::kFile, "\xb4\xf2\xd3\xa1\xc9\xe8\xd6\xc3(&R)...", "", Gate::kNone,
     0, StateUse::kNone, 0, ""}, // 打印设置(&R)...
    {cmd::kProjectParameters, Scope::kProject, Menu::kFile, "\xb9\xa4\xb3\xcc\xb2\xce\xca\xfd(&M)", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 工程参数(&M)
    {cmd::kRecentFirst, Scope::kMain, Menu::kFile, "\xd7\xee\xbd\xfc\xb5\xc4\xb9\xa4\xb3\xcc", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 最近的工程
    {cmd::kExit, Scope::kMain, Menu::kFile, "\xcd\xcb\xb3\xf6(&X)", "", Gate::kNone, 0, StateUse::kNone, 0,
     "\xcd\xcb\xb3\xf6\xd3\xa6\xd3\xc3\xb3\xcc\xd0\xf2\xa3\xbb\xcc\xe1\xca\xbe\xb1\xa3\xb4\xe6\xce\xc4\xb5"
     "\xb5\n\xcd\xcb\xb3\xf6"}, // 退出(&X)
    {cmd::kPrintPreviewPrint, Scope::kProject, Menu::kNone, "", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // (print preview button)
    {cmd::kUndo, Scope::kProject, Menu::kEdit, "\xb3\xb7\xcf\xfb(&U)\tCtrl+Z", "Ctrl+Z", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kUndo, ""}, // 撤消(&U) Ctrl+Z
    {cmd::kRevertLadder, Scope::kProject, Menu::kEdit,
     "\xb7\xb5\xbb\xd8\xb1\xe0\xbc\xad\xc7\xb0\xb5\xc4\xcc\xdd\xd0\xce\xcd\xbc(&A)", "", Gate::kNone, 0,
     StateUse::kEnable, model::Cmd::kRevertLadder, ""}, // 返回编辑前的梯形图(&A)
    {cmd::kCut, Scope::kProject, Menu::kEdit, "\xbc\xf4\xc7\xd0(&T)\tCtrl+X", "Ctrl+X", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, model::Cmd::kCut,
     "\xbc\xf4\xc7\xd0\xcb\xf9\xd1\xa1\xc4\xda\xc8\xdd\xa3\xac\xbd\xab\xc6\xe4\xb7\xc5\xc8\xeb\xbc\xf4\xcc"
     "\xf9\xb0\xe5\n\xbc\xf4\xc7\xd0"}, // 剪切(&T) Ctrl+X
    {cmd::kCopy, Scope::kProject, Menu::kEdit, "\xb8\xb4\xd6\xc6(&C)\tCtrl+C", "Ctrl+C", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, model::Cmd::kCopy,
     "\xb8\xb4\xd6\xc6\xcb\xf9\xd1\xa1\xc4\xda\xc8\xdd\xa3\xac\xbd\xab\xc6\xe4\xb7\xc5\xc8\xeb\xbc\xf4\xcc"
     "\xf9\xb0\xe5\n\xb8\xb4\xd6\xc6"}, // 复制(&C) Ctrl+C
    {cmd::kPaste, Scope::kProject, Menu::kEdit, "\xd5\xb3\xcc\xf9(&P)\tCtrl+V", "Ctrl+V", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, model::Cmd::kPaste,
     "\xb2\xe5\xc8\xeb\xbc\xf4\xcc\xf9\xb0\xe5\xc4\xda\xc8\xdd\n\xd5\xb3\xcc\xf9"}, // 粘贴(&P) Ctrl+V
    {cmd::kSelectAll, Scope::kProject, Menu::kEdit, "\xc8\xab\xd1\xa1(&S)\tCtrl+A", "Ctrl+A", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch | kMonitorBranch, StateUse::kEnable,
     model::Cmd::kSelectAll, ""}, // 全选(&S) Ctrl+A
    {cmd::kInsertRow, Scope::kProject, Menu::kEdit, "\xd0\xd0\xb2\xe5\xc8\xeb(&N)\tShift+Ins", "Shift+Ins",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kInsertRow,
     ""}, // 行插入(&N) Shift+Ins
    {cmd::kDeleteRow, Scope::kProject, Menu::kEdit, "\xd0\xd0\xc9\xbe\xb3\xfd(&E)\tShift+Del", "Shift+Del",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kDeleteRow,
     ""}, // 行删除(&E) Shift+Del
    {cmd::kInsertColumn, Scope::kProject, Menu::kEdit, "\xc1\xd0\xb2\xe5\xc8\xeb(&H)\tCtrl+Ins", "Ctrl+Ins",
     Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kInsertColumn, ""}, // 列插入(&H) Ctrl+Ins
    {cmd::kDeleteColumn, Scope::kProject, Menu::kEdit, "\xc1\xd0\xc9\xbe\xb3\xfd(&D)\tCtrl+Del", "Ctrl+Del",
     Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kDeleteColumn, ""}, // 列删除(&D) Ctrl+Del
    {cmd::kDeleteNops, Scope::kProject, Menu::kEdit, "\xc9\xbe\xb3\xfd\xbf\xd5\xd6\xb8\xc1\xee(&F)", "",
     Gate::kGate, 0, StateUse::kNone, 0, ""}, // 删除空指令(&F)
    {cmd::kEditDeviceComment, Scope::kProject, Menu::kComment,
     "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&R)", "Ctrl+R", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kEditDeviceComment,
     "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd"}, // 元件注释编辑(&R)
    {cmd::kEditOutputComment, Scope::kProject, Menu::kComment,
     "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&U)", "Ctrl+U", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kEditOutputComment,
     "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd"}, // 输出注释编辑(&U)
    {cmd::kEditBlockComment, Scope::kProject, Menu::kComment,
     "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&B)", "Ctrl+B", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kEditBlockComment,
     "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd"}, // 程序块注释编辑(&B)
    {cmd::kCommentList, Scope::kProject, Menu::kEdit, "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xed(&L)",
     "Ctrl+F5", Gate::kNone, 0, StateUse::kNone, 0, ""}, // 元件注释表(&L)
    {cmd::kInsParam, Scope::kProject, Menu::kEdit, "\xd6\xb8\xc1\xee\xb2\xce\xca\xfd\xc5\xe4\xd6\xc3(&U)", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kInsParam,
     ""}, // 指令参数配置(&U)
    {cmd::kSymbolContact, Scope::kProject, Menu::kSymbol, "\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3", "F5",
     Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol,
     "\xcc\xed\xbc\xd3\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb3\xa3\xbf\xaa"}, // 常开触点
    {cmd::kSymbolBreakContact, Scope::kProject, Menu::kSymbol, "\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3", "F6",
     Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 1,
     "\xcc\xed\xbc\xd3\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb3\xa3\xb1\xd5"}, // 常闭触点
    {cmd::kSymbolParallelContact, Scope::kProject, Menu::kSymbol,
     "\xb2\xa2\xc1\xaa\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3", "Shift+F5", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 2,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb2\xa2\xc1\xaa\xb3"
     "\xa3\xbf\xaa"}, // 并联常开触点
    {cmd::kSymbolParallelBreakContact, Scope::kProject, Menu::kSymbol,
     "\xb2\xa2\xc1\xaa\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3", "Shift+F6", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 3,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb2\xa2\xc1\xaa\xb3"
     "\xa3\xb1\xd5"}, // 并联常闭触点
    {cmd::kSymbolCoil, Scope::kProject, Menu::kSymbol, "\xcf\xdf\xc8\xa6", "F7", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 4,
     "\xcc\xed\xbc\xd3\xcf\xdf\xc8\xa6\xd6\xb8\xc1\xee\n\xcf\xdf\xc8\xa6"}, // 线圈
    {cmd::kSymbolApplied, Scope::kProject, Menu::kSymbol, "\xd3\xa6\xd3\xc3\xd6\xb8\xc1\xee", "F8",
     Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 5,
     "\xcc\xed\xbc\xd3\xd3\xa6\xd3\xc3\xd6\xb8\xc1\xee\n\xd3\xa6\xd3\xc3"}, // 应用指令
    {cmd::kSymbolHorizontalLine, Scope::kProject, Menu::kSymbol, "\xba\xe1\xcf\xdf", "F9", Gate::kNone,
     kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 6,
     "\xd4\xda\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xcc\xed\xbc\xd3\xba\xe1\xcf\xdf\n\xba\xe1\xcf\xdf"}, // 横线
    {cmd::kSymbolVerticalLine, Scope::kProject, Menu::kSymbol, "\xca\xfa\xcf\xdf", "F10", Gate::kNone,
     kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 7,
     "\xd4\xda\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xcc\xed\xbc\xd3\xca\xfa\xcf\xdf\n\xca\xfa\xcf\xdf"}, // 竖线
    {cmd::kSymbolDeleteHorizontal, Scope::kProject, Menu::kSymbol, "\xc9\xbe\xb3\xfd\xba\xe1\xcf\xdf",
     "Shift+F9", Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 8,
     "\xc9\xbe\xb3\xfd\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xba\xe1\xcf\xdf\n\xc9\xbe\xb3\xfd\xba\xe1\xcf\xdf"}, // 删除横线
    {cmd::kSymbolDeleteVertical, Scope::kProject, Menu::kSymbol, "\xc9\xbe\xb3\xfd\xca\xfa\xcf\xdf",
     "Shift+F10", Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 9,
     "\xc9\xbe\xb3\xfd\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xca\xfa\xcf\xdf\n\xc9\xbe\xb3\xfd\xca\xfa\xcf\xdf"}, // 删除竖线
    {cmd::kSymbolRisingPulse, Scope::kProject, Menu::kSymbol, "\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5",
     "Shift+F7", Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 10,
     "\xcc\xed\xbc\xd3\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xc9\xcf\xc9\xfd\xd1\xd8\xc2"
     "\xf6\xb3\xe5"}, // 上升沿脉冲
    {cmd::kSymbolFallingPulse, Scope::kProject, Menu::kSymbol, "\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5",
     "Shift+F8", Gate::kNone, kLadderBranch, StateUse::kEnable, model::Cmd::kFirstSymbol + 11,
     "\xcc\xed\xbc\xd3\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xcf\xc2\xbd\xb5\xd1\xd8\xc2"
     "\xf6\xb3\xe5"}, // 下降沿脉冲
    {cmd::kSymbolParallelRising, Scope::kProject, Menu::kSymbol,
     "\xb2\xa2\xc1\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5", "F11", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 12,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xb2\xa2\xc1"
     "\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5"}, // 并联上升沿脉冲
    {cmd::kSymbolParallelFalling, Scope::kProject, Menu::kSymbol,
     "\xb2\xa2\xc1\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5", "Shift+F11", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 13,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xb2\xa2\xc1"
     "\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5"}, // 并联下降沿脉冲
    {cmd::kSymbolInvert, Scope::kProject, Menu::kSymbol,
     "\xd4\xcb\xcb\xe3\xbd\xe1\xb9\xfb\xc8\xa1\xb7\xb4", "F12", Gate::kNone, kLadderBranch,
     StateUse::kEnable, model::Cmd::kFirstSymbol + 14,
     "\xcc\xed\xbc\xd3\xd4\xcb\xcb\xe3\xbd\xe1\xb9\xfb\xc8\xa1\xb7\xb4\xd6\xb8\xc1\xee\n\xd4\xcb\xcb\xe3\xbd"
     "\xe1\xb9\xfb\xc8\xa1\xb7\xb4"}, // 运算结果取反
    {cmd::kGoTop, Scope::kProject, Menu::kFind, "\xb5\xbd\xb6\xa5(&T)", "Ctrl+Home", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kGoTop, ""}, // 到顶(&T)
    {cmd::kGoBottom, Scope::kProject, Menu::kFind, "\xb5\xbd\xb5\xd7(&B)", "Ctrl+End", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kGoBottom, ""}, // 到底(&B)
    {cmd::kFindDevice, Scope::kProject, Menu::kFind, "\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2(&D)\tCtrl+F", "Ctrl+F",
     Gate::kGate, kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kFindDevice,
     "\xbd\xf8\xd0\xd0\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2\n\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2"}, // 元件查找(&D) Ctrl+F
    {cmd::kFindIns, Scope::kProject, Menu::kFind, "\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2(&I)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kFindIns,
     "\xbd\xf8\xd0\xd0\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2\n\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2"}, // 指令查找(&I)
    {cmd::kFindStep, Scope::kProject, Menu::kFind, "\xb2\xbd\xba\xc5\xb2\xe9\xd5\xd2(&S)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kFindStep, ""}, // 步号查找(&S)
    {cmd::kReplaceDevice, Scope::kProject, Menu::kFind, "\xd4\xaa\xbc\xfe\xcc\xe6\xbb\xbb(&R)", "",
     Gate::kGate, kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kReplaceDevice,
     ""}, // 元件替换(&R)
    {cmd::kReplaceIns, Scope::kProject, Menu::kFind, "\xd6\xb8\xc1\xee\xcc\xe6\xbb\xbb(&F)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, model::Cmd::kReplaceIns, ""}, // 指令替换(&F)
    {cmd::kResUsedList, Scope::kProject, Menu::kFind,
     "\xd4\xaa\xbc\xfe\xca\xb9\xd3\xc3\xc1\xd0\xb1\xed(&L)", "", Gate::kGate, 0, StateUse::kNone, 0,
     "\xd4\xaa\xbc\xfe\xca\xb9\xd3\xc3\xc1\xd0\xb1\xed"}, // 元件使用列表(&L)
    {cmd::kLadderView, Scope::kProject, Menu::kDisplay, "\xcc\xdd\xd0\xce\xcd\xbc(&L)\tCtrl+F1", "Ctrl+F1",
     Gate::kNone, 0, StateUse::kNone, 0,
     "\xc7\xd0\xbb\xbb\xb5\xbd\xcc\xdd\xd0\xce\xcd\xbc\n\xcc\xdd\xd0\xce\xcd\xbc"}, // 梯形图(&L) Ctrl+F1
    {cmd::kInsListView, Scope::kProject, Menu::kDisplay, "\xd6\xb8\xc1\xee\xb1\xed(&I)\tCtrl+F2", "Ctrl+F2",
     Gate::kNone, 0, StateUse::kNone, 0,
     "\xc7\xd0\xbb\xbb\xb5\xbd\xd6\xb8\xc1\xee\xb1\xed\n\xd6\xb8\xc1\xee\xb1\xed"}, // 指令表(&I) Ctrl+F2
    {cmd::kConstDecimal, Scope::kProject, Menu::kDisplay,
     "\xb3\xa3\xca\xfd\xcf\xee\xd2\xd4"
     "10\xbd\xf8\xd6\xc6\xbc\xd3\xd4\xd8",
     "",
     Gate::kNone, 0, StateUse::kCheck, model::Cmd::kConstDecimal, ""}, // 常数项以10进制加载
    {cmd::kConstHex, Scope::kProject, Menu::kDisplay,
     "\xb3\xa3\xca\xfd\xcf\xee\xd2\xd4"
     "16\xbd\xf8\xd6\xc6\xbc\xd3\xd4\xd8",
     "",
     Gate::kNone, 0, StateUse::kCheck, model::Cmd::kConstHex, ""}, // 常数项以16进制加载
    {cmd::kShowDeviceComments, Scope::kProject, Menu::kDisplay, "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd(&R)", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kCheck, model::Cmd::kShowDeviceComments,
     ""}, // 元件注释(&R)
    {cmd::kShowOutputComments, Scope::kProject, Menu::kDisplay, "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd(&O)", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kCheck, model::Cmd::kShowOutputComments,
     ""}, // 输出注释(&O)
    {cmd::kShowBlockComments, Scope::kProject, Menu::kDisplay,
     "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd(&B)", "", Gate::kNone, kLadderBranch | kInsListBranch,
     StateUse::kCheck, model::Cmd::kShowBlockComments, ""}, // 程序块注释(&B)
    {cmd::kShowMachineNames, Scope::kProject, Menu::kDisplay, "\xbb\xfa\xc6\xf7\xc3\xfb(&M)", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, model::Cmd::kShowMachineNames, ""}, // 机器名(&M)
    {cmd::kCommentRows, Scope::kProject, Menu::kDisplay,
     "\xd7\xa2\xca\xcd\xd0\xd0\xca\xfd\xc9\xe8\xd6\xc3(&C)", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // 注释行数设置(&C)
    {cmd::kMachineReplace, Scope::kProject, Menu::kMachine, "\xcc\xe6\xbb\xbb\xcf\xd4\xca\xbe", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kCheck, model::Cmd::kMachineNameReplaces,
     ""}, // 替换显示
    {cmd::kMachineBeside, Scope::kProject, Menu::kMachine, "\xb2\xa2\xc1\xd0\xcf\xd4\xca\xbe", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kCheck, model::Cmd::kMachineNameBeside,
     ""}, // 并列显示
    {cmd::kZoom, Scope::kProject, Menu::kDisplay, "\xb7\xc5\xb4\xf3/\xcb\xf5\xd0\xa1(&Z)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 放大/缩小(&Z)
    {cmd::kConvert, Scope::kProject, Menu::kConvert, "\xd7\xaa\xbb\xbb(&T)\tF4", "F4", Gate::kNone,
     kLadderBranch, StateUse::kEnable, model::Cmd::kConvert,
     "\xcc\xdd\xd0\xce\xcd\xbc\xd7\xaa\xbb\xbb\n\xd7\xaa\xbb\xbb"}, // 转换(&T) F4
    {cmd::kPlcWrite, Scope::kProject, Menu::kOnline, "PLC\xd0\xb4\xc8\xeb(&W)", "", Gate::kGate, 0,
     StateUse::kNone, 0,
     "\xbd\xab\xb5\xb1\xc7\xb0\xcc\xdd\xd0\xce\xcd\xbc\xd0\xb4\xc8\xeb\xb5\xbdPLC\n\xd0\xb4\xc8\xeb"}, // PLC写入(&W)
    {cmd::kPlcRead, Scope::kMain, Menu::kOnline, "PLC\xb6\xc1\xb3\xf6(&R)", "", Gate::kNone, 0,
     StateUse::kNone, 0,
     "\xb6\xc1\xb3\xf6PLC\xc4\xda\xb5\xc4\xcc\xdd\xd0\xce\xcd\xbc\n\xb6\xc1\xb3\xf6"}, // PLC读出(&R)
    {cmd::kPlcVerify, Scope::kProject, Menu::kOnline, "PLC\xd0\xa3\xd1\xe9(&V)", "", Gate::kGate, 0,
     StateUse::kNone, 0, ""}, // PLC校验(&V)
    {cmd::kPlcRun, Scope::kProject, Menu::kOnline, "PLC\xd4\xcb\xd0\xd0(&B)", "", Gate::kNone, 0,
     StateUse::kRunMark, model::Cmd::kPlcRun,
     "PLC\xc9\xe8\xd6\xc3\xce\xaa\xd4\xcb\xd0\xd0\xd7\xb4\xcc\xac\n\xd4\xcb\xd0\xd0"}, // PLC运行(&B)
    {cmd::kPlcStop, Scope::kProject, Menu::kOnline, "PLC\xcd\xa3\xd6\xb9(&P)", "", Gate::kNone, 0,
     StateUse::kStopMark, model::Cmd::kPlcStop,
     "PLC\xc9\xe8\xd6\xc3\xce\xaa\xcd\xa3\xd6\xb9\xd7\xb4\xcc\xac\n\xcd\xa3\xd6\xb9"}, // PLC停止(&P)
    {cmd::kSimToggle, Scope::kProject, Menu::kSim,
     "\xc4\xa3\xc4\xe2\xbf\xaa\xca\xbc/\xcd\xa3\xd6\xb9(&S)", "", Gate::kGate, 0,
     StateUse::kCheck, model::Cmd::kSimulation,
     "\xcc\xdd\xd0\xce\xcd\xbc\xc4\xa3\xc4\xe2\xd4\xcb\xd0\xd0\xbf\xaa\xca\xbc/"
     "\xcd\xa3\xd6\xb9\n\xc4\xa3\xc4\xe2\xbf\xaa\xca\xbc/\xcd\xa3\xd6\xb9"}, // 模拟开始/停止(&S)
    {cmd::kSimUnsupported, Scope::kProject, Menu::kSim,
     "\xce\xb4\xd6\xa7\xb3\xd6\xc4\xa3\xc4\xe2\xb5\xc4\xd6\xb8\xc1\xee\xcf\xd4\xca\xbe(&N)", "", Gate::kNone,
     0, StateUse::kEnable, model::Cmd::kSimUnsupported, ""}, // 未支持模拟的指令显示(&N)
    {cmd::kSimRunHide, Scope::kProject, Menu::kSim,
     "\xc6\xf4\xb6\xaf\xca\xb1\xd7\xee\xd0\xa1\xbb\xaf\xcf\xd4\xca\xbe(&M)", "", Gate::kNone, 0,
     StateUse::kCheck, model::Cmd::kSimRunHide, ""}, // 启动时最小化显示(&M)
    {cmd::kSimStopSave, Scope::kProject, Menu::kSim,
     "\xcd\xa3\xd6\xb9\xca\xb1\xb1\xa3\xb4\xe6\xc8\xed\xd4\xaa\xbc\xfe\xca\xfd\xbe\xdd(&R)", "", Gate::kNone,
     0, StateUse::kCheck, model::Cmd::kSimStopSave, ""}, // 停止时保存软元件数据(&R)
    {cmd::kStartMonitor, Scope::kProject, Menu::kMonitor, "\xbf\xaa\xca\xbc\xbc\xe0\xbf\xd8(&T)", "F3",
     Gate::kGate, 0, StateUse::kEnable, model::Cmd::kStartMonitor,
     "\xbf\xaa\xca\xbc\xcc\xdd\xd0\xce\xcd\xbc\xbc\xe0\xbf\xd8\n\xbf\xaa\xca\xbc\xbc\xe0\xbf\xd8"}, // 开始监控(&T)
    {cmd::kStopMonitor, Scope::kProject, Menu::kMonitor, "\xcd\xa3\xd6\xb9\xbc\xe0\xbf\xd8(&P)", "Shift+F3",
     Gate::kNone, 0, StateUse::kEnable, model::Cmd::kStopMonitor,
     "\xcd\xa3\xd6\xb9\xcc\xdd\xd0\xce\xcd\xbc\xbc\xe0\xbf\xd8\n\xcd\xa3\xd6\xb9\xbc\xe0\xbf\xd8"}, // 停止监控(&P)
    {cmd::kValueDecimal, Scope::kProject, Menu::kMonitor,
     "\xb5\xb1\xc7\xb0\xd6\xb5\xbc\xe0\xbf\xd8(10\xbd\xf8\xd6\xc6)", "", Gate::kNone, 0, StateUse::kCheck,
     model::Cmd::kValueDecimal, ""}, // 当前值监控(10进制)
    {cmd::kValueHex, Scope::kProject, Menu::kMonitor,
     "\xb5\xb1\xc7\xb0\xd6\xb5\xbc\xe0\xbf\xd8(16\xbd\xf8\xd6\xc6)", "", Gate::kNone, 0, StateUse::kCheck,
     model::Cmd::kValueHex, ""}, // 当前值监控(16进制)
    {cmd::kDeviceMonitor, Scope::kProject, Menu::kMonitor, "\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8(&M)", "Ctrl+F3",
     Gate::kNone, 0, StateUse::kNone, 0,
     "\xbd\xf8\xc8\xeb\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8\n\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8"}, // 元件监控(&M)
    {cmd::kBatchMonitor, Scope::kProject, Menu::kMonitor,
     "\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8(&B)", "Ctrl+F4", Gate::kNone, 0, StateUse::kNone, 0,
     "\xbd\xf8\xc8\xeb\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8\n\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc"
     "\xe0\xbf\xd8"}, // 批量元件监控(&B)
    {cmd::kSetDevice, Scope::kProject, Menu::kMonitor, "\xd4\xaa\xbc\xfe\xc9\xe8\xd6\xc3(&S)", "Ctrl+E",
     Gate::kNone, kLadderBranch | kInsListBranch | kMonitorBranch | kBatchBranch | kCommentBranch,
     StateUse::kNone, 0, ""}, // 元件设置(&S)
    {cmd::kCommSettings, Scope::kMain, Menu::kOnline, "\xcd\xa8\xd0\xc5\xc9\xe8\xd6\xc3(&C)", "", Gate::kNone,
     0, StateUse::kNone, 0, ""}, // 通信设置(&C)
    {cmd::kProgramCheck, Scope::kProject, Menu::kTools, "\xb3\xcc\xd0\xf2\xbc\xec\xb2\xe9(&P)", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 程序检查(&P)
    {cmd::kColours, Scope::kProject, Menu::kTools, "\xcf\xd4\xca\xbe\xc9\xab\xc9\xe8\xd6\xc3(&C)", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 显示色设置(&C)
    {cmd::kRecipe, Scope::kProject, Menu::kTools, "PLC\xc5\xe4\xb7\xbd(&R)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // PLC配方(&R)
    {cmd::kCommentBlocks, Scope::kProject, Menu::kTools,
     "\xb8\xa8\xd6\xfa\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd(&B)", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // 辅助元件注释(&B)
    {cmd::kFuncLadder, Scope::kProject, Menu::kTools, "\xb9\xa6\xc4\xdc\xcc\xdd\xd0\xce\xcd\xbc(&F)", "",
     Gate::kGate, 0, StateUse::kNone, 0, ""}, // 功能梯形图(&F)
    {cmd::kGrafel, Scope::kBoth, Menu::kOther, "Grafel", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Grafel\n\xc7\xfa\xcf\xdf"}, // Grafel
    {cmd::kTracor, Scope::kBoth, Menu::kOther, "Tracor", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Tracor\n\xb8\xfa\xd7\xd9\xb2\xc9\xd1\xf9"}, // Tracor
    {cmd::kDatvor, Scope::kBoth, Menu::kOther, "Datvor", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Datvor\n\xca\xfd\xbe\xdd\xb9\xdc\xc0\xed"}, // Datvor
    {cmd::kStatusBar, Scope::kMain, Menu::kView, "\xd7\xb4\xcc\xac\xc0\xb8(&S)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 状态栏(&S)
    {cmd::kHelp, Scope::kMain, Menu::kHelp, "Ladix\xb0\xef\xd6\xfa(&H)...", "F1", Gate::kNone, 0,
     StateUse::kNone, 0,
     "\xc8\xed\xbc\xfe\xb0\xef\xd6\xfa\xce\xc4\xb5\xb5\n\xb0\xef\xd6\xfa"}, // Ladix帮助(&H)...
    {cmd::kAbout, Scope::kMain, Menu::kHelp, "\xb9\xd8\xd3\xda Ladix(&A)...", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 关于 Ladix(&A)...
    // The last entry of the tab area's list of the project frames.
    {cmd::kWindowList, Scope::kMain, Menu::kNone, "\xb4\xb0\xbf\xda(&W)...", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 窗口(&W)...

};

// Symbol commands in the order of their element codes 1..15.
constexpr std::array<int, 15> kSymbolCommands = {cmd::kSymbolContact,
                                                 cmd::kSymbolBreakContact,
                                                 cmd::kSymbolParallelContact,
                                                 cmd::kSymbolParallelBreakContact,
                                                 cmd::kSymbolCoil,
                                                 cmd::kSymbolApplied,
                                                 cmd::kSymbolHorizontalLine,
                                                 cmd::kSymbolVerticalLine,
                                                 cmd::kSymbolDeleteHorizontal,
                                                 cmd::kSymbolDeleteVertical,
                                                 cmd::kSymbolRisingPulse,
                                                 cmd::kSymbolFallingPulse,
                                                 cmd::kSymbolParallelRising,
                                                 cmd::kSymbolParallelFalling,
                                                 cmd::kSymbolInvert};

// A 0 is no command but stands between two groups; here seven of them part sixteen buttons into
// eight groups. The order is independent of the rows above: the block comment comes before the
// output comment here and after it in kCommands. The row of each button has a prompt with a line
// feed in it, so ToolTipOf finds a text; a command added here needs such a prompt, or its tool tip
// comes out empty.
constexpr int kStandardButtons[] = {cmd::kNewProject,
                                    cmd::kOpenProject,
                                    cmd::kSaveProject,
                                    0,
                                    cmd::kPrint,
                                    0,
                                    cmd::kCut,
                                    cmd::kCopy,
                                    cmd::kPaste,
                                    0,
                                    cmd::kFindDevice,
                                    cmd::kFindIns,
                                    0,
                                    cmd::kEditDeviceComment,
                                    cmd::kEditBlockComment,
                                    cmd::kEditOutputComment,
                                    0,
                                    cmd::kConvert,
                                    0,
                                    cmd::kLadderView,
                                    cmd::kInsListView,
                                    0,
                                    cmd::kHelp};
constexpr int kToolButtons[] = {cmd::kGrafel, cmd::kTracor, cmd::kDatvor};
// Mixes scopes: kPlcRead is a kMain row, the other eight buttons are kProject rows. The single 0
// sets the monitoring buttons apart from transfer, run, stop and simulation. kPlcVerify has a menu
// row but no button.
constexpr int kPlcButtons[] = {
    cmd::kPlcWrite,     cmd::kPlcRead,     cmd::kPlcRun,        cmd::kPlcStop,     cmd::kSimToggle, 0,
    cmd::kStartMonitor, cmd::kStopMonitor, cmd::kDeviceMonitor, cmd::kBatchMonitor};

// Each row gives a toolbar number, a GBK title and the button list. The last row reuses
// kSymbolCommands, so that array serves both as button order and as code table: moving a button
// there, or putting in a 0 as a gap, would also change what LadderSymbolCode returns.
constexpr ToolbarInfo kToolbars[] = {
    {129, "\xb1\xea\xd7\xbc", kStandardButtons},                        // 标准
    {380, "\xc0\xa9\xd5\xb9\xb9\xa4\xbe\xdf", kToolButtons},            // 扩展工具
    {312, "PLC\xbd\xbb\xbb\xa5", kPlcButtons},                          // PLC交互
    {310, "\xcc\xdd\xd0\xce\xcd\xbc\xb1\xea\xbc\xc7", kSymbolCommands}, // 梯形图标记
};

} // namespace

// The span carries the table's length, so callers see a new row without a count to update. Passed
// to CommandRegistry::CheckCovers, it demands a handler or a documented silence for each row. The
// table has static storage, so the span may be kept.
std::span<const CommandInfo> AllCommands()
{
    return kCommands;
}

// Searches the rows from the top and returns the first match, so a second row with the same
// identifier would never be found. The pointer leads into the constant table and remains valid for
// the whole run. Null means that the table has no such command; CommandRegistry::Insert relies on
// that to refuse unknown identifiers, and AddViewCommand reads the branch mask from the row.
const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& c : kCommands) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// Gives the element code of a symbol command from its position in kSymbolCommands, and 0 for any
// other command. The same order appears a second time in kCommands, where the model state of a
// symbol row is kFirstSymbol plus the code minus one: kSymbolCoil has kFirstSymbol + 4 and code 5.
// A symbol added to one place must get the matching position in the other.
std::uint8_t LadderSymbolCode(int id)
{
    const auto it = std::find(kSymbolCommands.begin(), kSymbolCommands.end(), id);
    // Positions count from 0 and codes from 1, which leaves 0 free for a command that is no
    // symbol: kSymbolContact at 0 gives 1, kSymbolInvert at 14 gives 15. The cast loses nothing,
    // as 15 is the largest code.
    return it == kSymbolCommands.end() ? 0 : static_cast<std::uint8_t>(it - kSymbolCommands.begin() + 1);
}

// The toolbars come in table order, which is not the order of their numbers (129, 380, 312, 310),
// so code that wants a certain toolbar has to look for its number.
std::span<const ToolbarInfo> AllToolbars()
{
    return kToolbars;
}

// Maps a menu to its GBK title, with & before the mnemonic letter. The result is a string literal,
// so the caller may keep the pointer and must not free it. It is never null: kNone and values
// outside the enumeration give an empty string. The switch has no default label, so a compiler
// that checks enum switches can warn when a new Menu value has no title.
const char* MenuTitle(Menu menu)
{
    switch (menu) {
    // Two rows have this menu, kPrintPreviewPrint and kWindowList.
    case Menu::kNone:
        return "";
    case Menu::kFile:
        return "\xb9\xa4\xb3\xcc(&F)"; // 工程(&F)
    case Menu::kEdit:
        return "\xb1\xe0\xbc\xad(&E)"; // 编辑(&E)
    case Menu::kComment:
        return "\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&R)"; // 注释编辑(&R)
    // The toolbar of the same symbol commands carries this title too, there without the mnemonic,
    // so a change of wording concerns both.
    case Menu::kSymbol:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xb1\xea\xbc\xc7(&I)"; // 梯形图标记(&I)
    case Menu::kFind:
        return "\xb2\xe9\xd5\xd2/\xcc\xe6\xbb\xbb(&S)"; // 查找/替换(&S)
    case Menu::kDisplay:
        return "\xcf\xd4\xca\xbe(&P)"; // 显示(&P)
    // Unlike the other menus with a title, this one has no mnemonic letter. Its rows are
    // kMachineReplace and kMachineBeside.
    case Menu::kMachine:
        return "\xbb\xfa\xc6\xf7\xc3\xfb\xcf\xd4\xca\xbe\xc4\xa3\xca\xbd"; // 机器名显示模式
    case Menu::kConvert:
        return "\xd7\xaa\xbb\xbb(&C)"; // 转换(&C)
    case Menu::kOnline:
        return "\xd4\xda\xcf\xdf(&O)"; // 在线(&O)
    case Menu::kSim:
        return "\xc4\xa3\xc4\xe2\xd4\xcb\xd0\xd0(&S)"; // 模拟运行(&S)
    case Menu::kMonitor:
        return "\xbc\xe0\xbf\xd8(&M)"; // 监控(&M)
    case Menu::kTools:
        return "\xb9\xa4\xbe\xdf(&T)"; // 工具(&T)
    case Menu::kOther:
        return "\xc6\xe4\xcb\xfb(&O)"; // 其他(&O)
    case Menu::kView:
        return "\xca\xd3\xcd\xbc(&V)"; // 视图(&V)
    case Menu::kHelp:
        return "\xb0\xef\xd6\xfa(&H)"; // 帮助(&H)
    }
    // Reached only when menu holds a number that matches no case, as after a cast; the cases above
    // all return.
    return "";
}

// Returns the first half of a prompt, the part before the line feed, as a view into the row's own
// string without copying. For kGrafel the text is "Grafel", a line feed and the tool tip, so the
// line feed is found at 6 and the first six bytes come back.
std::string_view PromptOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    // Without a line feed, find gives npos and substr(0, npos) is the whole text, as with
    // kResUsedList; an empty prompt gives an empty view. Searching byte by byte works in GBK
    // because the second byte of a character is never below 0x40, so a line feed cannot turn up
    // inside one.
    return text.substr(0, text.find('\n'));
}

// Returns the second half of the prompt, after the line feed, also as a view into the row. An
// empty result means that the row has no tool tip, either because its prompt is empty or because
// it has one part only, as with kResUsedList, whose whole text PromptOf returns.
std::string_view ToolTipOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    const auto lf = text.find('\n');
    // The test for npos is needed: npos + 1 wraps round to 0, and substr(0) would give the whole
    // prompt as the tool tip. For kGrafel lf is 6 and the tool tip starts at 7. A line feed at the
    // very end gives an empty view, since substr accepts a start equal to the length.
    return lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
}

// Returns the menu text without its shortcut part. The & of the mnemonic stays in, so a caller
// that wants plain text has to take it out.
std::string_view ItemLabelOf(const CommandInfo& command)
{
    const std::string_view text = command.item;
    // In kNewProject the tab is at position 12, after four two-byte characters and the four bytes
    // of (&N), so the view has 12 bytes. Items without a tab come back whole, including those
    // whose shortcut is only in the keys column, such as kEditDeviceComment with Ctrl+R.
    return text.substr(0, text.find('\t'));
}

// Reads a shortcut such as "Ctrl+F5": first the modifier prefixes, if there are any, then one key,
// which is a single character, a function key or a named key. Matching is exact and
// case-sensitive, and the text must be used up completely. There is no result for an empty text,
// which many rows have as their shortcut, for a prefix with no key after it, for an unknown name,
// or for a modifier other than Ctrl and Shift, as in "Alt+X".
std::optional<Accelerator> ParseKeys(std::string_view keys)
{
    // The function keys a keyboard offers the frames.
    constexpr int kLastFunctionKey = 24;
    Accelerator accel;
    // Removes the prefix from the front of keys and reports whether it was there; on a miss keys
    // stays as it was, so the next prefix can be tried. The parameter is itself a copied view, so
    // the caller's view and text are not changed.
    const auto take = [&keys](std::string_view prefix) {
        if (!keys.starts_with(prefix))
            return false;
        keys.remove_prefix(prefix.size());
        return true;
    };
    // Takes the prefixes in either order and ends at the first round that finds none.
    // "Ctrl+Shift+X" and "Shift+Ctrl+X" give the same result, and a repeated prefix just sets its
    // flag again. Each round that goes on shortens keys, so the loop must end.
    while (true) {
        if (take("Ctrl+"))
            accel.ctrl = true;
        else if (take("Shift+"))
            accel.shift = true;
        else
            break;
    }
    // One character left is the key itself, so the F of "Ctrl+F" (kFindDevice) is the letter,
    // while "Ctrl+F1" goes on to the function keys. The key member keeps its initial value here.
    if (keys.size() == 1) {
        // The code is the character as written, without a change of case: "Ctrl+S" gives 83. Going
        // through unsigned char keeps a byte above 127 from becoming a negative code where char is
        // signed.
        accel.code = static_cast<unsigned char>(keys[0]);
        return accel;
    }
    // Whatever begins with F and has more than one character is settled in this branch, as a
    // function key or as a failure. A named key beginning with F would therefore have to be tested
    // before it.
    if (keys.size() > 1 && keys[0] == 'F') {
        const std::string_view digits = keys.substr(1);
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Each of the tests catches a different input. "Fx" has no digits and sets the error,
        // "F5x" stops before the x, "F0" and "F-1" parse but lie below 1, and "F25" is above the
        // limit of 24. A number too large for int sets the error as well.
        if (error != std::errc() || end != digits.data() + digits.size() || number < 1 ||
            number > kLastFunctionKey)
            return std::nullopt;
        accel.key = AccelKey::kFunction;
        // For a function key the code is its number and not a character, so "F5" gives 5; the key
        // member tells the two meanings apart.
        accel.code = number;
        return accel;
    }
    // These names are compared as a whole, so "Insert" or "del" does not match. The shortcuts in
    // kCommands use all four, for instance Shift+Ins and Ctrl+Home. A new name needs an entry here
    // and an AccelKey value.
    constexpr std::pair<std::string_view, AccelKey> kNamedKeys[] = {{"Ins", AccelKey::kInsert},
                                                                    {"Del", AccelKey::kDelete},
                                                                    {"Home", AccelKey::kHome},
                                                                    {"End", AccelKey::kEnd}};
    for (const auto& [name, key] : kNamedKeys) {
        if (keys == name) {
            accel.key = key;
            return accel;
        }
    }
    // No key was recognised. Flags already set in accel are dropped with it, so a caller never
    // gets modifiers without a key.
    return std::nullopt;
}

} // namespace workbench
