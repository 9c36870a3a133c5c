#pragma once
// The texts of the window list dialog, GBK as the model keeps them. Its
// close button says "关闭" as the other tool dialogs do (texts::kClose).

namespace workbench::texts {

inline constexpr char kWindowListCaption[] = "\xb4\xb0\xbf\xda";                    // 窗口
inline constexpr char kWindowListLabel[] = "\xd1\xa1\xd4\xf1\xb4\xb0\xbf\xda(&W):"; // 选择窗口(&W):
inline constexpr char kWindowListActivate[] = "\xbc\xa4\xbb\xee(&A)";               // 激活(&A)
inline constexpr char kWindowListSave[] = "\xb1\xa3\xb4\xe6(&S)";                   // 保存(&S)
inline constexpr char kWindowListClose[] = "\xb9\xd8\xb1\xd5\xb4\xb0\xbf\xda(&C)";  // 关闭窗口(&C)

} // namespace workbench::texts
