#pragma once
// The texts of the style dialogs: the element toolbox, the style selection
// dialog and the set-style dialog, GBK.

namespace vyra::texts {

inline constexpr const char* kToolboxTitle = "\xd4\xaa\xbc\xfe\xb9\xa4\xbe\xdf\xcf\xe4";  // 元件工具箱
inline constexpr const char* kStyleListGroup = "\xd1\xf9\xca\xbd\xc1\xd0\xb1\xed";        // 样式列表
inline constexpr const char* kStyleKindGroup = "\xd1\xf9\xca\xbd\xc0\xe0\xd0\xcd";        // 样式类型
inline constexpr const char* kLampKind = "\xd6\xb8\xca\xbe\xb5\xc6";                      // 指示灯
inline constexpr const char* kKeyKind = "\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc";               // 功能按键
inline constexpr const char* kUserKind = "\xd7\xd4\xb6\xa8\xd2\xe5";                      // 自定义
inline constexpr const char* kStyleDescriptionGroup = "\xd1\xf9\xca\xbd\xc3\xe8\xca\xf6"; // 样式描述
inline constexpr const char* kStylePreviewGroup = "\xd1\xf9\xca\xbd\xd4\xa4\xc0\xc0";     // 样式预览
inline constexpr const char* kAddStyle = "\xcc\xed\xbc\xd3\xd1\xf9\xca\xbd";              // 添加样式
inline constexpr const char* kDeleteStyle = "\xc9\xbe\xb3\xfd\xd1\xf9\xca\xbd";           // 删除样式
inline constexpr const char* kChangeStyle = "\xb8\xfc\xb8\xc4\xd1\xf9\xca\xbd";           // 更改样式
inline constexpr const char* kLeave = "\xcd\xcb\xb3\xf6";                                 // 退出
inline constexpr const char* kStyleListColumns =
    "\xd1\xf9\xca\xbd,40;\xb3\xdf\xb4\xe7,60;\xc3\xe8\xca\xf6,80"; // 样式,40;尺寸,60;描述,80
inline constexpr const char* kLampStylesTitle = "\xd6\xb8\xca\xbe\xb5\xc6\xd1\xf9\xca\xbd"; // 指示灯样式
inline constexpr const char* kKeyStylesTitle =
    "\xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc\xd1\xf9\xca\xbd"; // 功能按键样式
inline constexpr const char* kUserStylesTitle = "\xd7\xd4\xb6\xa8\xd2\xe5\xd1\xf9\xca\xbd"; // 自定义样式
inline constexpr const char* kChooseBitmap = "\xd1\xa1\xd4\xf1\xce\xbb\xcd\xbc";            // 选择位图
inline constexpr const char* kLoadBmpTitle = "\xd4\xd8\xc8\xeb"
                                             "BMP\xce\xbb\xcd\xbc"; // 载入BMP位图
inline constexpr const char* kDeleteStyleAsk =
    "\xd1\xf9\xca\xbd\xc9\xbe\xb3\xfd\xbf\xc9\xc4\xdc\xd4\xec\xb3"
    "\xc9\xb9\xa4\xb3\xcc\xd1\xf9\xca\xbd\xce\xde\xb7\xa8\xd1\xb0"
    "\xd6\xb7!"
    "\n\xca\xc7\xb7\xf1\xc8\xb7\xb6\xa8\xc9\xbe\xb3\xfd\xb5\xb1"
    "\xc7\xb0\xd1\xf9\xca\xbd?"; // 样式删除可能造成工程样式无法寻址!\n是否确定删除当前样式?
// The open-file dialog's filter: BMP files only, its description and its
// pattern.
inline constexpr const char* kBmpFilterText = "BMP Files (*.bmp)";
inline constexpr const char* kBmpPattern = "*.bmp";

} // namespace vyra::texts
