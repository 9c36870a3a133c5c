#include "workbench/CommandTable.h"

#include <algorithm>
#include <array>

namespace workbench {

namespace {

constexpr CommandInfo kCommands[] = {
    {32771, Scope::kMain, Menu::kFile, "\xd0\xc2\xbd\xa8\xb9\xa4\xb3\xcc(&N)\tCtrl+N", "Ctrl+N", Gate::kNone,
     0, StateUse::kNone, 0,
     "\xb4\xb4\xbd\xa8\xd0\xc2\xb9\xa4\xb3\xcc\n\xd0\xc2\xbd\xa8"}, // 新建工程(&N) Ctrl+N
    {32773, Scope::kMain, Menu::kFile, "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc(&O)...\tCtrl+O", "Ctrl+O",
     Gate::kNone, 0, StateUse::kNone, 0,
     "\xb4\xf2\xbf\xaa\xd2\xd1\xb4\xe6\xd4\xda\xb5\xc4\xb9\xa4\xb3\xcc\n\xb4\xf2\xbf\xaa"}, // 打开工程(&O)... Ctrl+O
    {32772, Scope::kProject, Menu::kFile, "\xb9\xd8\xb1\xd5\xb9\xa4\xb3\xcc(&C)", "",
     Gate::kGateWhenUnconverted, 0, StateUse::kNone, 0,
     "\xb9\xd8\xb1\xd5\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\n\xb9\xd8\xb1\xd5"}, // 关闭工程(&C)
    {32785, Scope::kProject, Menu::kFile, "\xb1\xa3\xb4\xe6\xb9\xa4\xb3\xcc(&S)\tCtrl+S", "Ctrl+S",
     Gate::kGate, 0, StateUse::kEnable, 0,
     "\xb1\xa3\xb4\xe6\xb5\xb1\xc7\xb0\xbb\xee\xb6\xaf\xb9\xa4\xb3\xcc\n\xb1\xa3\xb4\xe6"}, // 保存工程(&S) Ctrl+S
    {32786, Scope::kProject, Menu::kFile, "\xc1\xed\xb4\xe6\xce\xaa(&A)...", "", Gate::kGate, 0,
     StateUse::kNone, 0, ""}, // 另存为(&A)...
    {32788, Scope::kProject, Menu::kFile, "\xb4\xf2\xd3\xa1(&P)...\tCtrl+P", "Ctrl+P", Gate::kGate, 0,
     StateUse::kNone, 0,
     "\xb4\xf2\xd3\xa1\xb5\xb1\xc7\xb0\xbb\xee\xb6\xaf\xb9\xa4\xb3\xcc\n\xb4\xf2\xd3\xa1"}, // 打印(&P)... Ctrl+P
    {32774, Scope::kMain, Menu::kFile, "\xb4\xf2\xd3\xa1\xc9\xe8\xd6\xc3(&R)...", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 打印设置(&R)...
    {32952, Scope::kProject, Menu::kFile, "\xb9\xa4\xb3\xcc\xb2\xce\xca\xfd(&M)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 工程参数(&M)
    {57616, Scope::kMain, Menu::kFile, "\xd7\xee\xbd\xfc\xb5\xc4\xb9\xa4\xb3\xcc", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 最近的工程
    {57665, Scope::kMain, Menu::kFile, "\xcd\xcb\xb3\xf6(&X)", "", Gate::kNone, 0, StateUse::kNone, 0,
     "\xcd\xcb\xb3\xf6\xd3\xa6\xd3\xc3\xb3\xcc\xd0\xf2\xa3\xbb\xcc\xe1\xca\xbe\xb1\xa3\xb4\xe6\xce\xc4\xb5"
     "\xb5\n\xcd\xcb\xb3\xf6"}, // 退出(&X)
    {57607, Scope::kProject, Menu::kNone, "", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // (print preview button)
    {57643, Scope::kProject, Menu::kEdit, "\xb3\xb7\xcf\xfb(&U)\tCtrl+Z", "Ctrl+Z", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 1, ""}, // 撤消(&U) Ctrl+Z
    {33002, Scope::kProject, Menu::kEdit,
     "\xb7\xb5\xbb\xd8\xb1\xe0\xbc\xad\xc7\xb0\xb5\xc4\xcc\xdd\xd0\xce\xcd\xbc(&A)", "", Gate::kNone, 0,
     StateUse::kEnable, 2, ""}, // 返回编辑前的梯形图(&A)
    {57635, Scope::kProject, Menu::kEdit, "\xbc\xf4\xc7\xd0(&T)\tCtrl+X", "Ctrl+X", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, 3,
     "\xbc\xf4\xc7\xd0\xcb\xf9\xd1\xa1\xc4\xda\xc8\xdd\xa3\xac\xbd\xab\xc6\xe4\xb7\xc5\xc8\xeb\xbc\xf4\xcc"
     "\xf9\xb0\xe5\n\xbc\xf4\xc7\xd0"}, // 剪切(&T) Ctrl+X
    {57634, Scope::kProject, Menu::kEdit, "\xb8\xb4\xd6\xc6(&C)\tCtrl+C", "Ctrl+C", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, 4,
     "\xb8\xb4\xd6\xc6\xcb\xf9\xd1\xa1\xc4\xda\xc8\xdd\xa3\xac\xbd\xab\xc6\xe4\xb7\xc5\xc8\xeb\xbc\xf4\xcc"
     "\xf9\xb0\xe5\n\xb8\xb4\xd6\xc6"}, // 复制(&C) Ctrl+C
    {57637, Scope::kProject, Menu::kEdit, "\xd5\xb3\xcc\xf9(&P)\tCtrl+V", "Ctrl+V", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch, StateUse::kEnable, 5,
     "\xb2\xe5\xc8\xeb\xbc\xf4\xcc\xf9\xb0\xe5\xc4\xda\xc8\xdd\n\xd5\xb3\xcc\xf9"}, // 粘贴(&P) Ctrl+V
    {57642, Scope::kProject, Menu::kEdit, "\xc8\xab\xd1\xa1(&S)\tCtrl+A", "Ctrl+A", Gate::kNone,
     kLadderBranch | kInsListBranch | kCommentBranch | kMonitorBranch, StateUse::kEnable, 6,
     ""}, // 全选(&S) Ctrl+A
    {32816, Scope::kProject, Menu::kEdit, "\xd0\xd0\xb2\xe5\xc8\xeb(&N)\tShift+Ins", "Shift+Ins", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 7, ""}, // 行插入(&N) Shift+Ins
    {32817, Scope::kProject, Menu::kEdit, "\xd0\xd0\xc9\xbe\xb3\xfd(&E)\tShift+Del", "Shift+Del", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 8, ""}, // 行删除(&E) Shift+Del
    {32818, Scope::kProject, Menu::kEdit, "\xc1\xd0\xb2\xe5\xc8\xeb(&H)\tCtrl+Ins", "Ctrl+Ins", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 9, ""}, // 列插入(&H) Ctrl+Ins
    {32819, Scope::kProject, Menu::kEdit, "\xc1\xd0\xc9\xbe\xb3\xfd(&D)\tCtrl+Del", "Ctrl+Del", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 10, ""}, // 列删除(&D) Ctrl+Del
    {33001, Scope::kProject, Menu::kEdit, "\xc9\xbe\xb3\xfd\xbf\xd5\xd6\xb8\xc1\xee(&F)", "", Gate::kGate, 0,
     StateUse::kNone, 0, ""}, // 删除空指令(&F)
    {32885, Scope::kProject, Menu::kComment, "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&R)", "Ctrl+R",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kEnable, 26,
     "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd"}, // 元件注释编辑(&R)
    {32877, Scope::kProject, Menu::kComment, "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&U)", "Ctrl+U",
     Gate::kGate, kLadderBranch | kInsListBranch, StateUse::kEnable, 27,
     "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd"}, // 输出注释编辑(&U)
    {32903, Scope::kProject, Menu::kComment, "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&B)",
     "Ctrl+B", Gate::kGate, kLadderBranch | kInsListBranch, StateUse::kEnable, 28,
     "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad\n\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd"}, // 程序块注释编辑(&B)
    {32954, Scope::kProject, Menu::kEdit, "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd\xb1\xed(&L)", "Ctrl+F5",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 元件注释表(&L)
    {33042, Scope::kProject, Menu::kEdit, "\xd6\xb8\xc1\xee\xb2\xce\xca\xfd\xc5\xe4\xd6\xc3(&U)", "",
     Gate::kNone, kLadderBranch | kInsListBranch, StateUse::kEnable, 29, ""}, // 指令参数配置(&U)
    {32826, Scope::kProject, Menu::kSymbol, "\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3", "F5", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 11,
     "\xcc\xed\xbc\xd3\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb3\xa3\xbf\xaa"}, // 常开触点
    {32827, Scope::kProject, Menu::kSymbol, "\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3", "F6", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 12,
     "\xcc\xed\xbc\xd3\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb3\xa3\xb1\xd5"}, // 常闭触点
    {32842, Scope::kProject, Menu::kSymbol, "\xb2\xa2\xc1\xaa\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3", "Shift+F5",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 13,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xb3\xa3\xbf\xaa\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb2\xa2\xc1\xaa\xb3"
     "\xa3\xbf\xaa"}, // 并联常开触点
    {32841, Scope::kProject, Menu::kSymbol, "\xb2\xa2\xc1\xaa\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3", "Shift+F6",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 14,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xb3\xa3\xb1\xd5\xb4\xa5\xb5\xe3\xd6\xb8\xc1\xee\n\xb2\xa2\xc1\xaa\xb3"
     "\xa3\xb1\xd5"}, // 并联常闭触点
    {32830, Scope::kProject, Menu::kSymbol, "\xcf\xdf\xc8\xa6", "F7", Gate::kNone, kLadderBranch,
     StateUse::kEnable, 15, "\xcc\xed\xbc\xd3\xcf\xdf\xc8\xa6\xd6\xb8\xc1\xee\n\xcf\xdf\xc8\xa6"}, // 线圈
    {32831, Scope::kProject, Menu::kSymbol, "\xd3\xa6\xd3\xc3\xd6\xb8\xc1\xee", "F8", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 16,
     "\xcc\xed\xbc\xd3\xd3\xa6\xd3\xc3\xd6\xb8\xc1\xee\n\xd3\xa6\xd3\xc3"}, // 应用指令
    {32832, Scope::kProject, Menu::kSymbol, "\xba\xe1\xcf\xdf", "F9", Gate::kNone, kLadderBranch,
     StateUse::kEnable, 17,
     "\xd4\xda\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xcc\xed\xbc\xd3\xba\xe1\xcf\xdf\n\xba\xe1\xcf\xdf"}, // 横线
    {32833, Scope::kProject, Menu::kSymbol, "\xca\xfa\xcf\xdf", "F10", Gate::kNone, kLadderBranch,
     StateUse::kEnable, 18,
     "\xd4\xda\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xcc\xed\xbc\xd3\xca\xfa\xcf\xdf\n\xca\xfa\xcf\xdf"}, // 竖线
    {32801, Scope::kProject, Menu::kSymbol, "\xc9\xbe\xb3\xfd\xba\xe1\xcf\xdf", "Shift+F9", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 19,
     "\xc9\xbe\xb3\xfd\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xba\xe1\xcf\xdf\n\xc9\xbe\xb3\xfd\xba\xe1\xcf\xdf"}, // 删除横线
    {32802, Scope::kProject, Menu::kSymbol, "\xc9\xbe\xb3\xfd\xca\xfa\xcf\xdf", "Shift+F10", Gate::kNone,
     kLadderBranch, StateUse::kEnable, 20,
     "\xc9\xbe\xb3\xfd\xd6\xb8\xb6\xa8\xce\xbb\xd6\xc3\xca\xfa\xcf\xdf\n\xc9\xbe\xb3\xfd\xca\xfa\xcf\xdf"}, // 删除竖线
    {32834, Scope::kProject, Menu::kSymbol, "\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5", "Shift+F7",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 21,
     "\xcc\xed\xbc\xd3\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xc9\xcf\xc9\xfd\xd1\xd8\xc2"
     "\xf6\xb3\xe5"}, // 上升沿脉冲
    {32835, Scope::kProject, Menu::kSymbol, "\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5", "Shift+F8",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 22,
     "\xcc\xed\xbc\xd3\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xcf\xc2\xbd\xb5\xd1\xd8\xc2"
     "\xf6\xb3\xe5"}, // 下降沿脉冲
    {32839, Scope::kProject, Menu::kSymbol, "\xb2\xa2\xc1\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5", "F11",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 23,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xb2\xa2\xc1"
     "\xaa\xc9\xcf\xc9\xfd\xd1\xd8\xc2\xf6\xb3\xe5"}, // 并联上升沿脉冲
    {32840, Scope::kProject, Menu::kSymbol, "\xb2\xa2\xc1\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5",
     "Shift+F11", Gate::kNone, kLadderBranch, StateUse::kEnable, 24,
     "\xcc\xed\xbc\xd3\xb2\xa2\xc1\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5\xd6\xb8\xc1\xee\n\xb2\xa2\xc1"
     "\xaa\xcf\xc2\xbd\xb5\xd1\xd8\xc2\xf6\xb3\xe5"}, // 并联下降沿脉冲
    {32838, Scope::kProject, Menu::kSymbol, "\xd4\xcb\xcb\xe3\xbd\xe1\xb9\xfb\xc8\xa1\xb7\xb4", "F12",
     Gate::kNone, kLadderBranch, StateUse::kEnable, 25,
     "\xcc\xed\xbc\xd3\xd4\xcb\xcb\xe3\xbd\xe1\xb9\xfb\xc8\xa1\xb7\xb4\xd6\xb8\xc1\xee\n\xd4\xcb\xcb\xe3\xbd"
     "\xe1\xb9\xfb\xc8\xa1\xb7\xb4"}, // 运算结果取反
    {32985, Scope::kProject, Menu::kFind, "\xb5\xbd\xb6\xa5(&T)", "Ctrl+Home", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 30, ""}, // 到顶(&T)
    {32987, Scope::kProject, Menu::kFind, "\xb5\xbd\xb5\xd7(&B)", "Ctrl+End", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 31, ""}, // 到底(&B)
    {32848, Scope::kProject, Menu::kFind, "\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2(&D)\tCtrl+F", "Ctrl+F",
     Gate::kGate, kLadderBranch | kInsListBranch, StateUse::kEnable, 32,
     "\xbd\xf8\xd0\xd0\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2\n\xd4\xaa\xbc\xfe\xb2\xe9\xd5\xd2"}, // 元件查找(&D) Ctrl+F
    {32849, Scope::kProject, Menu::kFind, "\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2(&I)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 33,
     "\xbd\xf8\xd0\xd0\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2\n\xd6\xb8\xc1\xee\xb2\xe9\xd5\xd2"}, // 指令查找(&I)
    {32982, Scope::kProject, Menu::kFind, "\xb2\xbd\xba\xc5\xb2\xe9\xd5\xd2(&S)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 34, ""}, // 步号查找(&S)
    {32852, Scope::kProject, Menu::kFind, "\xd4\xaa\xbc\xfe\xcc\xe6\xbb\xbb(&R)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 35, ""}, // 元件替换(&R)
    {32853, Scope::kProject, Menu::kFind, "\xd6\xb8\xc1\xee\xcc\xe6\xbb\xbb(&F)", "", Gate::kGate,
     kLadderBranch | kInsListBranch, StateUse::kEnable, 36, ""}, // 指令替换(&F)
    {32976, Scope::kProject, Menu::kFind, "\xd4\xaa\xbc\xfe\xca\xb9\xd3\xc3\xc1\xd0\xb1\xed(&L)", "",
     Gate::kGate, 0, StateUse::kNone, 0,
     "\xd4\xaa\xbc\xfe\xca\xb9\xd3\xc3\xc1\xd0\xb1\xed"}, // 元件使用列表(&L)
    {32910, Scope::kProject, Menu::kDisplay, "\xcc\xdd\xd0\xce\xcd\xbc(&L)\tCtrl+F1", "Ctrl+F1", Gate::kNone,
     0, StateUse::kNone, 0,
     "\xc7\xd0\xbb\xbb\xb5\xbd\xcc\xdd\xd0\xce\xcd\xbc\n\xcc\xdd\xd0\xce\xcd\xbc"}, // 梯形图(&L) Ctrl+F1
    {32867, Scope::kProject, Menu::kDisplay, "\xd6\xb8\xc1\xee\xb1\xed(&I)\tCtrl+F2", "Ctrl+F2", Gate::kNone,
     0, StateUse::kNone, 0,
     "\xc7\xd0\xbb\xbb\xb5\xbd\xd6\xb8\xc1\xee\xb1\xed\n\xd6\xb8\xc1\xee\xb1\xed"}, // 指令表(&I) Ctrl+F2
    {32864, Scope::kProject, Menu::kDisplay,
     "\xb3\xa3\xca\xfd\xcf\xee\xd2\xd4"
     "10\xbd\xf8\xd6\xc6\xbc\xd3\xd4\xd8",
     "",
     Gate::kNone, 0, StateUse::kCheck, 37, ""}, // 常数项以10进制加载
    {32865, Scope::kProject, Menu::kDisplay,
     "\xb3\xa3\xca\xfd\xcf\xee\xd2\xd4"
     "16\xbd\xf8\xd6\xc6\xbc\xd3\xd4\xd8",
     "",
     Gate::kNone, 0, StateUse::kCheck, 38, ""}, // 常数项以16进制加载
    {32882, Scope::kProject, Menu::kDisplay, "\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd(&R)", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 39, ""}, // 元件注释(&R)
    {32879, Scope::kProject, Menu::kDisplay, "\xca\xe4\xb3\xf6\xd7\xa2\xca\xcd(&O)", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 40, ""}, // 输出注释(&O)
    {32902, Scope::kProject, Menu::kDisplay, "\xb3\xcc\xd0\xf2\xbf\xe9\xd7\xa2\xca\xcd(&B)", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 41, ""}, // 程序块注释(&B)
    {32881, Scope::kProject, Menu::kDisplay, "\xbb\xfa\xc6\xf7\xc3\xfb(&M)", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 42, ""}, // 机器名(&M)
    {32999, Scope::kProject, Menu::kDisplay, "\xd7\xa2\xca\xcd\xd0\xd0\xca\xfd\xc9\xe8\xd6\xc3(&C)", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 注释行数设置(&C)
    {32887, Scope::kProject, Menu::kMachine, "\xcc\xe6\xbb\xbb\xcf\xd4\xca\xbe", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 43, ""}, // 替换显示
    {33015, Scope::kProject, Menu::kMachine, "\xb2\xa2\xc1\xd0\xcf\xd4\xca\xbe", "", Gate::kNone,
     kLadderBranch | kInsListBranch, StateUse::kCheck, 44, ""}, // 并列显示
    {32886, Scope::kProject, Menu::kDisplay, "\xb7\xc5\xb4\xf3/\xcb\xf5\xd0\xa1(&Z)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 放大/缩小(&Z)
    {32888, Scope::kProject, Menu::kConvert, "\xd7\xaa\xbb\xbb(&T)\tF4", "F4", Gate::kNone, kLadderBranch,
     StateUse::kEnable, 45, "\xcc\xdd\xd0\xce\xcd\xbc\xd7\xaa\xbb\xbb\n\xd7\xaa\xbb\xbb"}, // 转换(&T) F4
    {32907, Scope::kProject, Menu::kOnline, "PLC\xd0\xb4\xc8\xeb(&W)", "", Gate::kGate, 0, StateUse::kNone, 0,
     "\xbd\xab\xb5\xb1\xc7\xb0\xcc\xdd\xd0\xce\xcd\xbc\xd0\xb4\xc8\xeb\xb5\xbdPLC\n\xd0\xb4\xc8\xeb"}, // PLC写入(&W)
    {32957, Scope::kMain, Menu::kOnline, "PLC\xb6\xc1\xb3\xf6(&R)", "", Gate::kNone, 0, StateUse::kNone, 0,
     "\xb6\xc1\xb3\xf6PLC\xc4\xda\xb5\xc4\xcc\xdd\xd0\xce\xcd\xbc\n\xb6\xc1\xb3\xf6"}, // PLC读出(&R)
    {32891, Scope::kProject, Menu::kOnline, "PLC\xd0\xa3\xd1\xe9(&V)", "", Gate::kGate, 0, StateUse::kNone, 0,
     ""}, // PLC校验(&V)
    {33037, Scope::kProject, Menu::kOnline, "PLC\xd4\xcb\xd0\xd0(&B)", "", Gate::kNone, 0, StateUse::kRunMark,
     48,
     "PLC\xc9\xe8\xd6\xc3\xce\xaa\xd4\xcb\xd0\xd0\xd7\xb4\xcc\xac\n\xd4\xcb\xd0\xd0"}, // PLC运行(&B)
    {33038, Scope::kProject, Menu::kOnline, "PLC\xcd\xa3\xd6\xb9(&P)", "", Gate::kNone, 0,
     StateUse::kStopMark, 49,
     "PLC\xc9\xe8\xd6\xc3\xce\xaa\xcd\xa3\xd6\xb9\xd7\xb4\xcc\xac\n\xcd\xa3\xd6\xb9"}, // PLC停止(&P)
    {33059, Scope::kProject, Menu::kSim, "\xc4\xa3\xc4\xe2\xbf\xaa\xca\xbc/\xcd\xa3\xd6\xb9(&S)", "",
     Gate::kGate, 0, StateUse::kCheck, 52,
     "\xcc\xdd\xd0\xce\xcd\xbc\xc4\xa3\xc4\xe2\xd4\xcb\xd0\xd0\xbf\xaa\xca\xbc/"
     "\xcd\xa3\xd6\xb9\n\xc4\xa3\xc4\xe2\xbf\xaa\xca\xbc/\xcd\xa3\xd6\xb9"}, // 模拟开始/停止(&S)
    {33060, Scope::kProject, Menu::kSim,
     "\xce\xb4\xd6\xa7\xb3\xd6\xc4\xa3\xc4\xe2\xb5\xc4\xd6\xb8\xc1\xee\xcf\xd4\xca\xbe(&N)", "", Gate::kNone,
     0, StateUse::kEnable, 54, ""}, // 未支持模拟的指令显示(&N)
    {33061, Scope::kProject, Menu::kSim,
     "\xc6\xf4\xb6\xaf\xca\xb1\xd7\xee\xd0\xa1\xbb\xaf\xcf\xd4\xca\xbe(&M)", "", Gate::kNone, 0,
     StateUse::kCheck, 55, ""}, // 启动时最小化显示(&M)
    {33062, Scope::kProject, Menu::kSim,
     "\xcd\xa3\xd6\xb9\xca\xb1\xb1\xa3\xb4\xe6\xc8\xed\xd4\xaa\xbc\xfe\xca\xfd\xbe\xdd(&R)", "", Gate::kNone,
     0, StateUse::kCheck, 56, ""}, // 停止时保存软元件数据(&R)
    {32892, Scope::kProject, Menu::kMonitor, "\xbf\xaa\xca\xbc\xbc\xe0\xbf\xd8(&T)", "F3", Gate::kGate, 0,
     StateUse::kEnable, 46,
     "\xbf\xaa\xca\xbc\xcc\xdd\xd0\xce\xcd\xbc\xbc\xe0\xbf\xd8\n\xbf\xaa\xca\xbc\xbc\xe0\xbf\xd8"}, // 开始监控(&T)
    {32893, Scope::kProject, Menu::kMonitor, "\xcd\xa3\xd6\xb9\xbc\xe0\xbf\xd8(&P)", "Shift+F3", Gate::kNone,
     0, StateUse::kEnable, 47,
     "\xcd\xa3\xd6\xb9\xcc\xdd\xd0\xce\xcd\xbc\xbc\xe0\xbf\xd8\n\xcd\xa3\xd6\xb9\xbc\xe0\xbf\xd8"}, // 停止监控(&P)
    {33011, Scope::kProject, Menu::kMonitor, "\xb5\xb1\xc7\xb0\xd6\xb5\xbc\xe0\xbf\xd8(10\xbd\xf8\xd6\xc6)",
     "", Gate::kNone, 0, StateUse::kCheck, 50, ""}, // 当前值监控(10进制)
    {33012, Scope::kProject, Menu::kMonitor, "\xb5\xb1\xc7\xb0\xd6\xb5\xbc\xe0\xbf\xd8(16\xbd\xf8\xd6\xc6)",
     "", Gate::kNone, 0, StateUse::kCheck, 51, ""}, // 当前值监控(16进制)
    {32894, Scope::kProject, Menu::kMonitor, "\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8(&M)", "Ctrl+F3", Gate::kNone,
     0, StateUse::kNone, 0,
     "\xbd\xf8\xc8\xeb\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8\n\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8"}, // 元件监控(&M)
    {32993, Scope::kProject, Menu::kMonitor, "\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8(&B)",
     "Ctrl+F4", Gate::kNone, 0, StateUse::kNone, 0,
     "\xbd\xf8\xc8\xeb\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8\n\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc"
     "\xe0\xbf\xd8"}, // 批量元件监控(&B)
    {32971, Scope::kProject, Menu::kMonitor, "\xd4\xaa\xbc\xfe\xc9\xe8\xd6\xc3(&S)", "Ctrl+E", Gate::kNone,
     kLadderBranch | kInsListBranch | kMonitorBranch | kBatchBranch | kCommentBranch, StateUse::kNone, 0,
     ""}, // 元件设置(&S)
    {32775, Scope::kMain, Menu::kOnline, "\xcd\xa8\xd0\xc5\xc9\xe8\xd6\xc3(&C)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 通信设置(&C)
    {32901, Scope::kProject, Menu::kTools, "\xb3\xcc\xd0\xf2\xbc\xec\xb2\xe9(&P)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 程序检查(&P)
    {32975, Scope::kProject, Menu::kTools, "\xcf\xd4\xca\xbe\xc9\xab\xc9\xe8\xd6\xc3(&C)", "", Gate::kNone, 0,
     StateUse::kNone, 0, ""}, // 显示色设置(&C)
    {33045, Scope::kProject, Menu::kTools, "PLC\xc5\xe4\xb7\xbd(&R)", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // PLC配方(&R)
    {33052, Scope::kProject, Menu::kTools, "\xb8\xa8\xd6\xfa\xd4\xaa\xbc\xfe\xd7\xa2\xca\xcd(&B)", "",
     Gate::kNone, 0, StateUse::kNone, 0, ""}, // 辅助元件注释(&B)
    {33054, Scope::kProject, Menu::kTools, "\xb9\xa6\xc4\xdc\xcc\xdd\xd0\xce\xcd\xbc(&F)", "", Gate::kGate, 0,
     StateUse::kNone, 0, ""}, // 功能梯形图(&F)
    {32909, Scope::kBoth, Menu::kOther, "Grafel", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Grafel\n\xc7\xfa\xcf\xdf"}, // Grafel
    {32996, Scope::kBoth, Menu::kOther, "Tracor", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Tracor\n\xb8\xfa\xd7\xd9\xb2\xc9\xd1\xf9"}, // Tracor
    {33021, Scope::kBoth, Menu::kOther, "Datvor", "", Gate::kNone, 0, StateUse::kNone, 0,
     "Datvor\n\xca\xfd\xbe\xdd\xb9\xdc\xc0\xed"}, // Datvor
    {59393, Scope::kMain, Menu::kView, "\xd7\xb4\xcc\xac\xc0\xb8(&S)", "", Gate::kNone, 0, StateUse::kNone, 0,
     ""}, // 状态栏(&S)
    {32784, Scope::kMain, Menu::kHelp, "Ladix\xb0\xef\xd6\xfa(&H)...", "F1", Gate::kNone, 0, StateUse::kNone,
     0, "\xc8\xed\xbc\xfe\xb0\xef\xd6\xfa\xce\xc4\xb5\xb5\n\xb0\xef\xd6\xfa"}, // Ladix帮助(&H)...
    {57664, Scope::kMain, Menu::kHelp, "\xb9\xd8\xd3\xda Ladix(&A)...", "", Gate::kNone, 0, StateUse::kNone,
     0, ""}, // 关于 Ladix(&A)...

};

// Symbol commands in the order of their element codes 1..15.
constexpr std::array<int, 15> kSymbolCommands = {32826, 32827, 32842, 32841, 32830, 32831, 32832, 32833,
                                                 32801, 32802, 32834, 32835, 32839, 32840, 32838};

constexpr int kStandardButtons[] = {32771, 32773, 32785, 0,     32788, 0,     57635, 57634,
                                    57637, 0,     32848, 32849, 0,     32885, 32903, 32877,
                                    0,     32888, 0,     32910, 32867, 0,     32784};
constexpr int kToolButtons[] = {32909, 32996, 33021};
constexpr int kPlcButtons[] = {32907, 32957, 33037, 33038, 33059, 0, 32892, 32893, 32894, 32993};

constexpr ToolbarInfo kToolbars[] = {
    {129, "\xb1\xea\xd7\xbc", kStandardButtons},                        // 标准
    {380, "\xc0\xa9\xd5\xb9\xb9\xa4\xbe\xdf", kToolButtons},            // 扩展工具
    {312, "PLC\xbd\xbb\xbb\xa5", kPlcButtons},                          // PLC交互
    {310, "\xcc\xdd\xd0\xce\xcd\xbc\xb1\xea\xbc\xc7", kSymbolCommands}, // 梯形图标记
};

} // namespace

std::span<const CommandInfo> AllCommands()
{
    return kCommands;
}

const CommandInfo* FindCommand(int id)
{
    for (const CommandInfo& c : kCommands) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

std::uint8_t LadderSymbolCode(int id)
{
    const auto it = std::find(kSymbolCommands.begin(), kSymbolCommands.end(), id);
    return it == kSymbolCommands.end() ? 0 : static_cast<std::uint8_t>(it - kSymbolCommands.begin() + 1);
}

std::span<const ToolbarInfo> AllToolbars()
{
    return kToolbars;
}

const char* MenuTitle(Menu menu)
{
    switch (menu) {
    case Menu::kNone:
        return "";
    case Menu::kFile:
        return "\xb9\xa4\xb3\xcc(&F)"; // 工程(&F)
    case Menu::kEdit:
        return "\xb1\xe0\xbc\xad(&E)"; // 编辑(&E)
    case Menu::kComment:
        return "\xd7\xa2\xca\xcd\xb1\xe0\xbc\xad(&R)"; // 注释编辑(&R)
    case Menu::kSymbol:
        return "\xcc\xdd\xd0\xce\xcd\xbc\xb1\xea\xbc\xc7(&I)"; // 梯形图标记(&I)
    case Menu::kFind:
        return "\xb2\xe9\xd5\xd2/\xcc\xe6\xbb\xbb(&S)"; // 查找/替换(&S)
    case Menu::kDisplay:
        return "\xcf\xd4\xca\xbe(&P)"; // 显示(&P)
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
    return "";
}

std::string_view PromptOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    return text.substr(0, text.find('\n'));
}

std::string_view ToolTipOf(const CommandInfo& command)
{
    const std::string_view text = command.prompt;
    const auto lf = text.find('\n');
    return lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
}

std::string_view ItemLabelOf(const CommandInfo& command)
{
    const std::string_view text = command.item;
    return text.substr(0, text.find('\t'));
}

} // namespace workbench
