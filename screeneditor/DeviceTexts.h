/*
 * Supplies the dialogs' captions, messages and list cells as constant GBK byte strings. The bytes
 * are written as hex escapes, so they do not depend on the encoding the source is compiled in; the
 * comment beside each shows its text. The constants point to literals with static storage, so code
 * such as DeviceParameters::Check can hand out the bare pointer without any ownership. The column
 * strings and the cells built by the RowTexts methods have to agree in number and order.
 */
#pragma once
// The texts of the system management dialog, the device manager, the
// device parameters dialog and the two variable dialogs, GBK.

namespace vyra::texts::devices {

// The inline keyword lets the source files that include this header share one definition of each
// constant.
inline constexpr const char* kSysManageTitle = "\xcf\xb5\xcd\xb3\xb9\xdc\xc0\xed";       // 系统管理
inline constexpr const char* kManageGroup = "\xb9\xdc\xc0\xed\xc0\xe0\xd0\xcd";          // 管理类型
inline constexpr const char* kManageDisplays = "\xcf\xd4\xca\xbe\xc6\xf7";               // 显示器
inline constexpr const char* kManageDevices = "\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8";        // 通讯设备
inline constexpr const char* kManagePasswordLabel = "\xb9\xdc\xc0\xed\xbf\xda\xc1\xee:"; // 管理口令:
inline constexpr const char* kManageButton = "\xb9\xdc\xc0\xed";                         // 管理
inline constexpr const char* kQuit = "\xcd\xcb\xb3\xf6";                                 // 退出
inline constexpr const char* kRightsTooLow =
    "\xb4\xcb\xbf\xda\xc1\xee\xc8\xa8\xcf\xde\xb2\xbb\xb9\xbb!"; // 此口令权限不够!
// The break falls between the two bytes of one character, 0xC0 and 0xED; adjacent literals are
// joined at compile time, so the string holds it whole.
inline constexpr const char* kWrongPassword = "\xc7\xeb\xca\xe4\xc8\xeb\xd5\xfd\xc8\xb7\xb5\xc4\xb9\xdc\xc0"
                                              "\xed\xbf\xda\xc1\xee!"; // 请输入正确的管理口令!
inline constexpr const char* kDeviceManageTitle =
    "\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8\xb9\xdc\xc0\xed"; // 通讯设备管理
inline constexpr const char* kDeviceListGroup =
    "\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8\xc1\xd0\xb1\xed"; // 通讯设备列表
// A column is a title and a width split by a comma, with semicolons between columns. The two
// columns take the two cells of DeviceManager::RowTexts, the row number and the name; the widths
// 40 and 115 add up to 155.
inline constexpr const char* kDeviceListColumns =
    "\xd0\xf2\xba\xc5,40;\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8,115"; // 序号,40;通讯设备,115
inline constexpr const char* kAddDevice = "\xcc\xed\xbc\xd3\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8"; // 添加通讯设备
inline constexpr const char* kModifyDevice =
    "\xd0\xde\xb8\xc4\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8"; // 修改通讯设备
inline constexpr const char* kDeleteDevice =
    "\xc9\xbe\xb3\xfd\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8";                  // 删除通讯设备
// The spaces are part of the caption and spread its two characters apart.
inline constexpr const char* kLeaveManager = "\xcd\xcb        \xb3\xf6"; // 退        出
// Belongs to LeaveResult::kNeedOneDevice, which Leave returns for an empty table unless the last
// Load failed.
inline constexpr const char* kNeedOneDevice = "\xc7\xeb\xd6\xc1\xc9\xd9\xcc\xed\xbc\xd3\xd2\xbb\xb8\xf6\xcd"
                                              "\xa8\xd1\xb6\xc9\xe8\xb1\xb8!"; // 请至少添加一个通讯设备!
// Belongs to LeaveResult::kWritten, so it fits only a leave that rewrote the file.
inline constexpr const char* kRestartToApply =
    "\xd0\xde\xb8\xc4\xba\xf3\xc7\xeb\xd6\xd8\xc6\xf4\xc8\xed\xbc\xfe\xca\xb9\xc9\xe8\xd6\xc3\xc9\xfa\xd0\xa7"
    "!"; // 修改后请重启软件使设置生效!
inline constexpr const char* kDeviceParaTitle =
    "\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8\xb2\xce\xca\xfd";                                 // 通讯设备参数
inline constexpr const char* kDevicePropertyGroup = "\xc9\xe8\xb1\xb8\xca\xf4\xd0\xd4"; // 设备属性
inline constexpr const char* kDeviceNameLabel = "\xc9\xe8\xb1\xb8\xc3\xfb\xb3\xc6:";    // 设备名称:
inline constexpr const char* kIntegratedDevice = "\xd2\xbb\xcc\xe5\xbb\xaf";            // 一体化
inline constexpr const char* kSerialDevice = "\xb4\xae\xbf\xda\xcd\xa8\xd1\xb6";        // 串口通讯
inline constexpr const char* kDeviceVariableGroup = "\xc9\xe8\xb1\xb8\xb1\xe4\xc1\xbf"; // 设备变量
// Twelve columns, in the order of the cells DeviceParameters::RowTexts fills: cell 0 is the row
// number, cell 5 the bytes per item, cells 7 to 9 the addresses, and cells 10 and 11 the lower and
// then the upper limit. Adding or moving a column means changing RowTexts as well. The widths are
// six of 40, one of 76 and five of 64, which makes 636.
inline constexpr const char* kVariableListColumns =
    "\xd0\xf2\xba\xc5,40;\xc0\xe0\xb1\xf0,40;\xc3\xfb\xb3\xc6,40;\xb6\xe0\xd1\xa1,40;"
    "\xb6\xc1\xd0\xb4,40;\xb5\xa5\xb8\xf6\xd7\xd6\xbd\xda\xca\xfd,76;\xbd\xf8\xd6\xc6,"
    "40;\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7,64;\xd6\xd5\xd6\xb9\xb5\xd8\xd6\xb7,64;"
    "\xb1\xe0\xc2\xeb\xb5\xd8\xd6\xb7,64;\xc8\xa1\xd6\xb5\xcf\xc2\xcf\xde,64;"
    "\xc8\xa1\xd6\xb5\xc9\xcf\xcf\xde,64"; // 序号,40;类别,40;名称,40;多选,40;读写,40;单个字节数,76;进制,40;起始地址,64;终止地址,64;编码地址,64;取值下限,64;取值上限,64
inline constexpr const char* kAddBitVariable = "\xcc\xed\xbc\xd3\xce\xbb\xb1\xe4\xc1\xbf"; // 添加位变量
inline constexpr const char* kAddByteVariable =
    "\xcc\xed\xbc\xd3\xd7\xd6\xbd\xda\xb1\xe4\xc1\xbf"; // 添加字节变量
inline constexpr const char* kModifyVariable =
    "\xd0\xde\xb8\xc4\xb5\xb1\xc7\xb0\xb1\xe4\xc1\xbf"; // 修改当前变量
inline constexpr const char* kDeleteVariable =
    "\xc9\xbe\xb3\xfd\xb5\xb1\xc7\xb0\xb1\xe4\xc1\xbf"; // 删除当前变量
inline constexpr const char* kConventionGroup =
    "\xc9\xe8\xb1\xb8\xcd\xa8\xd1\xb6\xd4\xbc\xb6\xa8"; // 设备通讯约定
// Check tests for this first and sets focusName with it, so the caller can put the user back in
// the name field.
inline constexpr const char* kDeviceNameEmpty = "\xc9\xe8\xb1\xb8\xc3\xfb\xce\xaa\xbf\xd5!"; // 设备名为空!
// Check counts a bit variable as writable when its access digit is '0'; read-only ones do not
// satisfy the rule.
inline constexpr const char* kNeedWritableBit =
    "\xc9\xe8\xb1\xb8\xb1\xd8\xd0\xeb\xba\xac\xd3\xd0\xbf\xc9\xb6\xc1\xd0\xb4\xce\xbb\xb1"
    "\xe4\xc1\xbf!"; // 设备必须含有可读写位变量!
inline constexpr const char* kNeedWritableByte =
    "\xc9\xe8\xb1\xb8\xb1\xd8\xd0\xeb\xba\xac\xd3\xd0\xbf\xc9\xb6\xc1\xd0\xb4\xd7\xd6\xbd\xda\xb1\xe4\xc1\xbf"
    "!";                                                          // 设备必须含有可读写字节变量!
// The row texts start with a space, as the numbers and names in the same list rows do.
inline constexpr const char* kRowByte = " \xd7\xd6\xbd\xda";      //  字节
inline constexpr const char* kRowBit = " \xce\xbb";               //  位
inline constexpr const char* kRowNo = " \xb7\xf1";                //  否
inline constexpr const char* kRowYes = " \xca\xc7";               //  是
inline constexpr const char* kRowReadWrite = " \xb6\xc1\xd0\xb4"; //  读写
inline constexpr const char* kRowReadOnly = " \xd6\xbb\xb6\xc1";  //  只读
// DeviceParameters::KindOf tells which of the two dialogs a record needs: 0 for bit, 1 for byte.
inline constexpr const char* kModifyBitTitle = "\xd0\xde\xb8\xc4\xce\xbb\xb1\xe4\xc1\xbf"; // 修改位变量
inline constexpr const char* kModifyByteTitle =
    "\xd0\xde\xb8\xc4\xd7\xd6\xbd\xda\xb1\xe4\xc1\xbf"; // 修改字节变量
inline constexpr const char* kVariableBasicGroup =
    "\xb1\xe4\xc1\xbf\xbb\xf9\xb1\xbe\xb2\xce\xca\xfd";                                // 变量基本参数
inline constexpr const char* kVariableNameLabel = "\xb1\xe4\xc1\xbf\xc3\xfb\xb3\xc6:"; // 变量名称:
inline constexpr const char* kVariableAccessLabel =
    "\xb1\xe4\xc1\xbf\xb6\xc1\xd0\xb4\xcc\xd8\xd0\xd4:"; // 变量读写特性:
inline constexpr const char* kVariableSizeLabel =
    "\xb5\xa5\xb8\xf6\xd7\xca\xd4\xb4\xcb\xf9\xd5\xbc\xd7\xd6\xbd\xda\xca\xfd:"; // 单个资源所占字节数:
inline constexpr const char* kVariableMultiSelect =
    "\xb1\xe4\xc1\xbf\xca\xc7\xb7\xf1\xd4\xca\xd0\xed\xb6\xe0\xd1\xa1"; // 变量是否允许多选
inline constexpr const char* kVariableAddressGroup =
    "\xb1\xe4\xc1\xbf\xb5\xd8\xd6\xb7\xc9\xe8\xb6\xa8"; // 变量地址设定
inline constexpr const char* kVariableRadixLabel =
    "\xbd\xf8\xd6\xc6\xb1\xed\xcf\xd6\xd0\xce\xca\xbd:";                 // 进制表现形式:
// A record stores decimal as 'a' and octal as '8'.
inline constexpr const char* kRadixDecimal = "\xca\xae\xbd\xf8\xd6\xc6"; // 十进制
inline constexpr const char* kRadixOctal = "\xb0\xcb\xbd\xf8\xd6\xc6";   // 八进制
inline constexpr const char* kVariableStartLabel =
    "\xb1\xe4\xc1\xbf\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7:"; // 变量起始地址:
inline constexpr const char* kVariableEndLabel =
    "\xb1\xe4\xc1\xbf\xd6\xd5\xd6\xb9\xb5\xd8\xd6\xb7:"; // 变量终止地址:
// The variable list shows this address in hexadecimal, unlike the start and end addresses.
inline constexpr const char* kVariableCodeLabel =
    "\xb1\xe4\xc1\xbf\xb1\xe0\xc2\xeb\xb5\xd8\xd6\xb7:"; // 变量编码地址:
inline constexpr const char* kVariableValueGroup =
    "\xb1\xe4\xc1\xbf\xc8\xa1\xd6\xb5\xc9\xe8\xb6\xa8"; // 变量取值设定
inline constexpr const char* kVariableMaxLabel =
    "\xb1\xe4\xc1\xbf\xc8\xa1\xd6\xb5\xc9\xcf\xcf\xde:"; // 变量取值上限:
inline constexpr const char* kVariableMinLabel =
    "\xb1\xe4\xc1\xbf\xc8\xa1\xd6\xb5\xcf\xc2\xcf\xde:";      // 变量取值下限:
// Same bytes as kRowReadWrite without the leading space; kReadOnly pairs with kRowReadOnly
// likewise.
inline constexpr const char* kReadWrite = "\xb6\xc1\xd0\xb4"; // 读写
inline constexpr const char* kReadOnly = "\xd6\xbb\xb6\xc1";  // 只读
inline constexpr const char* kVariableNameEmpty = "\xb1\xe4\xc1\xbf\xc3\xfb\xce\xaa\xbf\xd5!"; // 变量名为空!
inline constexpr const char* kStartEmpty =
    "\xc6\xf0\xca\xbc\xb5\xd8\xd6\xb7\xce\xaa\xbf\xd5!"; // 起始地址为空!
inline constexpr const char* kEndEmpty = "\xd6\xd5\xd6\xb9\xb5\xd8\xd6\xb7\xce\xaa\xbf\xd5!"; // 终止地址为空!
inline constexpr const char* kCodeEmpty =
    "\xb1\xe0\xc2\xeb\xb5\xd8\xd6\xb7\xce\xaa\xbf\xd5!"; // 编码地址为空!
inline constexpr const char* kEndBelowStart =
    "\xd6\xd5\xd6\xb9\xb5\xd8\xd6\xb7\xb2\xbb\xb5\xc3\xd0\xa1\xd3\xda\xc6\xf0\xca\xbc\xb5"
    "\xd8\xd6\xb7!"; // 终止地址不得小于起始地址!
// The literal has to be split before the 2, because a hex escape takes in every hex digit that
// follows: \xda2 would be read as one escape too large for a char.
inline constexpr const char* kMultiTooShort =
    "\xb6\xe0\xd1\xa1\xb1\xe4\xc1\xbf\xb5\xd8\xd6\xb7\xb2\xee\xd6\xb5\xb2\xbb\xb5\xc3\xd0\xa1\xd3\xda"
    "2!"; // 多选变量地址差值不得小于2!
inline constexpr const char* kMinimumOutOfRange =
    "\xb1\xe4\xc1\xbf\xd7\xee\xd0\xa1\xc8\xa1\xd6\xb5\xb3\xac\xb3\xf6\xb1\xe4\xc1\xbf\xd7\xd6\xbd\xda\xcf\xde"
    "\xd6\xc6!"; // 变量最小取值超出变量字节限制!
inline constexpr const char* kMaximumOutOfRange =
    "\xb1\xe4\xc1\xbf\xd7\xee\xb4\xf3\xc8\xa1\xd6\xb5\xb3\xac\xb3\xf6\xb1\xe4\xc1\xbf\xd7\xd6\xbd\xda\xcf\xde"
    "\xd6\xc6!"; // 变量最大取值超出变量字节限制!
inline constexpr const char* kMaximumBelowMinimum =
    "\xb1\xe4\xc1\xbf\xd7\xee\xb4\xf3\xc8\xa1\xd6\xb5\xd0\xa1\xd3\xda\xd7\xee\xd0\xa1"
    "\xc8\xa1\xd6\xb5!"; // 变量最大取值小于最小取值!
inline constexpr const char* kMultiNeedsFullRange =
    "\xb6\xe0\xd1\xa1\xb1\xe4\xc1\xbf\xb1\xd8\xd0\xeb\xc2\xfa\xc1\xbf\xb3\xcc\xc8\xa1"
    "\xd6\xb5!"; // 多选变量必须满量程取值!

} // namespace vyra::texts::devices
