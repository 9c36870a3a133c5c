#pragma once
// Texts of the instruction input dialogs and their typing assistant (GBK),
// shared by the ladder's and the instruction list's input dialogs.

#include "workbench/EditTexts.h"

namespace workbench::texts {

inline constexpr char kTipOperandCount[] =
    "\xb9\xd8\xc1\xaa\xd4\xaa\xbc\xfe\xca\xfd:";               // 关联元件数: and the operand count
inline constexpr char kTipSteps[] = "\xb2\xbd\xca\xfd:";       // 步数: and the step count
inline constexpr char kTipDescription[] = "\xcb\xb5\xc3\xf7:"; // 说明:
inline constexpr char kTipArrow[] = "\xa1\xfa ";               // →
inline constexpr char kTipNoOperand[] = "\xa1\xfa \xce\xde";   // → 无
// The Halvo, device and refusal texts are the instruction list's own.
inline constexpr const auto& kHalvoMissing = edittexts::kNoHalvo;
inline constexpr const auto& kHalvoNoExport = edittexts::kNoHalvoExports;
inline constexpr const auto& kNotEditable = edittexts::kNoEditThisIns;
using edittexts::kBadDevice;
using edittexts::kBadDeviceNumber;
using edittexts::kHalvoNoSystem;
inline constexpr char kNoLadderForm[] =
    "\xb2\xbb\xd4\xca\xd0\xed\xd4\xda\xcc\xdd\xd0\xce\xcd\xbc\xc4\xa3\xca\xbd\xcf\xc2\xca\xe4\xc8\xeb\xb4\xcb"
    "\xd6\xb8\xc1\xee\xa1\xa3"; // 不允许在梯形图模式下输入此指令。
inline constexpr char kLadderInputCaption[] = "\xcc\xdd\xd0\xce\xcd\xbc\xca\xe4\xc8\xeb"; // 梯形图输入
using edittexts::kCancel;
using edittexts::kHelp;
using edittexts::kOk;
inline constexpr char kStepFindCaption[] = "\xb2\xbd\xba\xc5\xb2\xe9\xd5\xd2"; // 步号查找

} // namespace workbench::texts
