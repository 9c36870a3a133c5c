/*
 * Holds the wording of the dialogs as GBK byte strings. The hex escapes keep the bytes independent
 * of the encoding in which the source is saved, and the comment beside each string is its readable
 * form, to be changed along with it. An escape swallows any hex digit that follows it, so text
 * beginning with 0-9 or a-f right after one needs a split literal. The two arrow strings are also
 * data, stored and compared as key names.
 */
#pragma once
// The texts of the display model and alarm list dialogs, GBK; a namespace
// of their own, as other dialogs word some of the same messages.

namespace vyra::texts::display {

inline constexpr const char* kDisplayManagerTitle = "\xcf\xd4\xca\xbe\xc6\xf7\xb9\xdc\xc0\xed"; // 显示器管理
inline constexpr const char* kDisplayListGroup = "\xcf\xd4\xca\xbe\xc6\xf7\xc1\xd0\xb1\xed"; // 显示器列表
inline constexpr const char* kAddDisplay = "\xcc\xed\xbc\xd3\xcf\xd4\xca\xbe\xc6\xf7";    // 添加显示器
inline constexpr const char* kModifyDisplay = "\xd0\xde\xb8\xc4\xcf\xd4\xca\xbe\xc6\xf7"; // 修改显示器
inline constexpr const char* kDeleteDisplay = "\xc9\xbe\xb3\xfd\xcf\xd4\xca\xbe\xc6\xf7"; // 删除显示器
// The six spaces belong to the caption and spread its two characters apart.
inline constexpr const char* kExitManager = "\xcd\xcb      \xb3\xf6";                     // 退      出
// Each column is a heading, a comma and a width, with a semicolon between columns. The order has
// to match the texts DisplayManager::Row returns: number, then name.
inline constexpr const char* kDisplayListColumns =
    "\xd0\xf2\xba\xc5,40;\xcf\xd4\xca\xbe\xc6\xf7\xc3\xfb\xb3\xc6,115"; // 序号,40;显示器名称,115
// Belongs to LeaveResult::kNeedOneRecord, which keeps the manager open while its table is empty.
inline constexpr const char* kAddOneDisplay = "\xc7\xeb\xd6\xc1\xc9\xd9\xcc\xed\xbc\xd3\xd2\xbb\xb8\xf6\xcf"
                                              "\xd4\xca\xbe\xc6\xf7!"; // 请至少添加一个显示器!
// Belongs to LeaveResult::kWritten, so it appears after a successful write and not when nothing
// changed.
inline constexpr const char* kRestartToApply =
    "\xd0\xde\xb8\xc4\xba\xf3\xc7\xeb\xd6\xd8\xc6\xf4\xc8\xed\xbc\xfe\xca\xb9\xc9\xe8\xd6\xc3\xc9\xfa\xd0\xa7"
    "!"; // 修改后请重启软件使设置生效!
inline constexpr const char* kDisplayParaTitle = "\xcf\xd4\xca\xbe\xc6\xf7\xb2\xce\xca\xfd"; // 显示器参数
inline constexpr const char* kDisplayParaGroup = "\xcf\xd4\xca\xbe\xc6\xf7\xb2\xce\xca\xfd"; // 显示器参数
inline constexpr const char* kModelNameLabel = "\xcf\xd4\xca\xbe\xc6\xf7\xd0\xcd\xba\xc5:"; // 显示器型号:
inline constexpr const char* kDisplaySetGroup = "\xcf\xd4\xca\xbe\xc9\xe8\xd6\xc3";         // 显示设置
inline constexpr const char* kWidthLabel = "\xba\xe1\xcf\xf2\xb7\xd6\xb1\xe6\xc2\xca:";  // 横向分辨率:
inline constexpr const char* kHeightLabel = "\xd7\xdd\xcf\xf2\xb7\xd6\xb1\xe6\xc2\xca:"; // 纵向分辨率:
inline constexpr const char* kRatioLabel = "\xcf\xf1\xcb\xd8\xc2\xca:";                  // 像素率:
inline constexpr const char* kSpacingLabel = "\xd7\xee\xd0\xa1\xbc\xe4\xbe\xe0:";        // 最小间距:
inline constexpr const char* kDownloadGroup = "\xcf\xc2\xd4\xd8\xc9\xe8\xd6\xc3";        // 下载设置
// The label does not tell the user that the field is hexadecimal: "100" typed there means 256.
inline constexpr const char* kStartLabel =
    "\xcf\xc2\xd4\xd8\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7:"; // 下载起始地址:
inline constexpr const char* kEndLabel = "\xcf\xc2\xd4\xd8\xd6\xd5\xd6\xb9\xb5\xd8\xd6\xb7:"; // 下载终止地址:
inline constexpr const char* kSystemKeyGroup = "\xcf\xb5\xcd\xb3\xb0\xb4\xbc\xfc";            // 系统按键
inline constexpr const char* kAddKey = "\xcc\xed\xbc\xd3\xb0\xb4\xbc\xfc";                    // 添加按键
inline constexpr const char* kDeleteKey = "\xc9\xbe\xb3\xfd\xb0\xb4\xbc\xfc";                 // 删除按键
// The 77 equals DisplayParameters::kWideStyleColumn, so the two have to change together. From 12
// keys on, StyleColumnWidth gives 60 instead.
inline constexpr const char* kKeyListColumns = "\xd0\xf2\xba\xc5,40;\xb0\xb4\xbc\xfc\xc3\xfb,58;"
                                               "\xbc\xfc\xd1\xf9\xca\xbd,77"; // 序号,40;按键名,58;键样式,77
inline constexpr const char* kModelNameEmpty =
    "\xcf\xd4\xca\xbe\xc6\xf7\xd0\xcd\xba\xc5\xce\xaa\xbf\xd5!"; // 显示器型号为空!
// The wording, "not less than", agrees with DisplayParameters::Check, which lets equal addresses
// pass.
inline constexpr const char* kEndBelowStart =
    "\xcf\xc2\xd4\xd8\xbd\xe1\xca\xf8\xb5\xd8\xd6\xb7\xb2\xbb\xb5\xc3\xd0\xa1\xd3\xda\xcf\xc2\xd4\xd8\xc6\xf0"
    "\xca\xbc\xb5\xd8\xd6\xb7!"; // 下载结束地址不得小于下载起始地址!
// The two quoted byte pairs repeat kUpArrow and kDownArrow, the names Check looks for; if those
// change, this text must follow.
inline constexpr const char* kNeedArrowKeys =
    "\xcf\xd4\xca\xbe\xc6\xf7\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc\xd7\xee\xc9\xd9\xb1\xd8\xd0\xeb\xba\xac\xd3\xd0"
    "\"\xa1\xc4\"\xba\xcd\"\xa1\xc5\"\xbc\xfc!"; // 显示器功能按键最少必须含有"∧"和"∨"键!
inline constexpr const char* kKeyNeedsStyle =
    "\xcf\xd4\xca\xbe\xc6\xf7\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc\xb1\xd8\xd0\xeb\xba\xac\xd3\xd0\xd2\xbb\xb8\xf6"
    "\xb6\xd4\xd3\xa6\xd1\xf9\xca\xbd!"; // 显示器功能按键必须含有一个对应样式!
// DeleteKey erases at once without asking, so this question has to come before the call. The line
// break sets the question apart from the warning that keys in the project may no longer be found.
inline constexpr const char* kDeleteKeyAsk =
    "\xb0\xb4\xbc\xfc\xc9\xbe\xb3\xfd\xbf\xc9\xc4\xdc\xd4\xec\xb3"
    "\xc9\xb9\xa4\xb3\xcc\xb0\xb4\xbc\xfc\xce\xde\xb7\xa8\xd1\xb0"
    "\xd6\xb7!"
    "\n\xca\xc7\xb7\xf1\xc8\xb7\xb6\xa8\xc9\xbe\xb3\xfd\xb5\xb1\xc7"
    "\xb0\xb0\xb4\xbc\xfc?"; // 按键删除可能造成工程按键无法寻址!\n是否确定删除当前按键?
inline constexpr const char* kDisplayKeyTitle =
    "\xcc\xed\xbc\xd3\xcf\xd4\xca\xbe\xc6\xf7\xb0\xb4\xbc\xfc";                   // 添加显示器按键
inline constexpr const char* kKeyGroup = "\xb0\xb4\xbc\xfc\xb2\xce\xca\xfd";      // 按键参数
inline constexpr const char* kKeyNameLabel = "\xb0\xb4\xbc\xfc\xc3\xfb\xb3\xc6:"; // 按键名称:
// Reads the same as kSystemKeyGroup but is a constant of its own, so either can be reworded alone.
inline constexpr const char* kSystemKeyBox = "\xcf\xb5\xcd\xb3\xb0\xb4\xbc\xfc";  // 系统按键
inline constexpr const char* kKeyNameEmpty =
    "\xb0\xb4\xbc\xfc\xc3\xfb\xb3\xc6\xce\xaa\xbf\xd5!";                       // 按键名称为空!
// More than a label: DisplayParameters gives a new model keys with these names, and its Check
// compares key names with them byte for byte. Other bytes here would make models already saved
// with the old ones fail that check.
inline constexpr const char* kUpArrow = "\xa1\xc4";                            // ∧
inline constexpr const char* kDownArrow = "\xa1\xc5";                          // ∨
inline constexpr const char* kAlarmTitle = "\xb1\xa8\xbe\xaf\xc9\xe8\xd6\xc3"; // 报警设置
inline constexpr const char* kAlarmGroup = "\xb1\xa8\xbe\xaf\xb2\xce\xca\xfd"; // 报警参数
inline constexpr const char* kLinkedResourceLabel = "\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4:"; // 关联资源:
inline constexpr const char* kAlarmStartLabel =
    "\xb1\xa8\xbe\xaf\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7:";                      // 报警起始地址:
inline constexpr const char* kFontLabel = "\xd7\xd6\xcc\xe5:";                // 字体:
inline constexpr const char* kCharWidthLabel = "\xd7\xd6\xbf\xed:";           // 字宽:
inline constexpr const char* kCharHeightLabel = "\xd7\xd6\xb8\xdf:";          // 字高:
inline constexpr const char* kAddBitmap = "\xcc\xed\xbc\xd3\xce\xbb\xcd\xbc"; // 添加位图
// Has the same heading and width form as the display lists: 40 for the address and 335 for the
// alarm text, 375 together.
inline constexpr const char* kAlarmListColumns =
    "\xb5\xd8\xd6\xb7,40;\xb1\xa8\xbe\xaf\xc4\xda\xc8\xdd,335"; // 地址,40;报警内容,335
// The font names are GBK too, so a comparison by bytes works only with names in the same encoding.
inline constexpr const char* kFontSong = "\xcb\xce\xcc\xe5";    // 宋体
inline constexpr const char* kFontHei = "\xba\xda\xcc\xe5";     // 黑体
inline constexpr const char* kFontKai = "\xbf\xac\xcc\xe5";     // 楷体
inline constexpr const char* kFontLi = "\xc1\xa5\xca\xe9";      // 隶书

} // namespace vyra::texts::display
