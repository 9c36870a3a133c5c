/*
 * Supplies captions, labels and messages as NUL-terminated byte arrays that any number of source
 * files can include, since inline makes each a single object. The bytes are spelled as hex
 * escapes, so they do not depend on the encoding of the source file or the compiler's character
 * set. The Chinese beside a text is only a reading aid: editing it changes nothing on screen. Some
 * texts are whole, some are printf formats, and some are pieces with a space or colon for a value
 * to follow.
 */
#pragma once
// Texts of the online windows: the device value dialog, the two monitor
// views, the write settings, run and stop, and the simulation panel. GBK,
// as the model keeps them.

namespace online::texts {

// A Chinese character takes two bytes: this caption has four characters, eight bytes, and a sizeof
// of 9 with the NUL. Lengths and cuts must be reckoned in bytes, and a cut at an odd place would
// split a character.
inline constexpr char kValueDlgCaption[] = "\xd4\xaa\xbc\xfe\xc9\xe8\xd6\xc3";  // 元件设置
inline constexpr char kBitGroup[] = "\xce\xbb\xd4\xaa\xbc\xfe";                 // 位元件
// Ends with an ASCII colon and no space. kHistoryDevice has the same words without the colon;
// change both together.
inline constexpr char kDeviceNameLabel[] = "\xd4\xaa\xbc\xfe\xc3\xfb\xb3\xc6:"; // 元件名称:
// ASCII letters may follow an escape directly only if they are not hex digits. The O of ON ends
// the escape; a word starting with A to F would be swallowed by it.
inline constexpr char kForceOn[] = "\xc7\xbf\xd6\xc6ON";                        // 强制ON
inline constexpr char kForceOff[] = "\xc7\xbf\xd6\xc6OFF";                      // 强制OFF
inline constexpr char kWordGroup[] = "\xd7\xd6\xd4\xaa\xbc\xfe";                // 字元件
// Here the digits stand before the escapes, so the literal needs no break. ASCII takes one byte,
// which makes four bytes for three characters.
inline constexpr char kWidth16[] = "16\xce\xbb";                                // 16位
inline constexpr char kWidth32[] = "32\xce\xbb";                                // 32位
inline constexpr char kValueLabel[] = "\xd0\xb4\xc8\xeb\xd6\xb5:";              // 写入值:
inline constexpr char kWriteButton[] = "\xd0\xb4\xc8\xeb";                      // 写入
inline constexpr char kResultGroup[] = "\xd6\xb4\xd0\xd0\xbd\xe1\xb9\xfb";      // 执行结果
inline constexpr char kHistoryDevice[] = "\xd4\xaa\xbc\xfe\xc3\xfb\xb3\xc6";    // 元件名称
inline constexpr char kHistoryState[] = "\xc9\xe8\xd6\xc3\xd7\xb4\xcc\xac";     // 设置状态
// The colon is the last byte, so a value appended to this text or to the 32-bit one follows
// without a space.
inline constexpr char kHistorySet16[] = "16\xce\xbb\xc9\xe8\xd6\xc3:";          // 16位设置:
inline constexpr char kHistorySet32[] = "32\xce\xbb\xc9\xe8\xd6\xc3:";          // 32位设置:
// The closing bytes a1 a3 are the Chinese full stop, one two-byte character; the messages here
// that are full sentences end with it, while labels and buttons do not.
inline constexpr char kMonitorUnavailable[] =
    "\xbc\xe0\xbf\xd8\xb9\xa6\xc4\xdc\xca\xa7\xd0\xa7\xa1\xa3"; // 监控功能失效。
inline constexpr char kDeviceOutOfRange[] =
    "\xd4\xaa\xbc\xfe\xba\xc5\xb3\xac\xb3\xf6\xb7\xb6\xce\xa7\xa1\xa3"; // 元件号超出范围。
inline constexpr char kBadDevice[] = "\xd4\xaa\xbc\xfe\xb2\xbb\xd5\xfd\xc8\xb7\xa1\xa3"; // 元件不正确。
inline constexpr char kBadValue[] =
    "\xd0\xb4\xc8\xeb\xd6\xb5\xb2\xbb\xd5\xfd\xc8\xb7\xa1\xa3"; // 写入值不正确。
// The break before 16 is needed: an escape takes every hex digit after it, so f6 followed by 16
// would be read as one value too large for a char. Escapes are resolved before neighbouring
// literals are joined.
inline constexpr char kValueOver16[] = "\xd0\xb4\xc8\xeb\xd6\xb5\xb3\xac\xb3\xf6"
                                       "16\xce\xbb\xb7\xb6\xce\xa7\xa1\xa3"; // 写入值超出16位范围。
inline constexpr char kValueOver32[] = "\xd0\xb4\xc8\xeb\xd6\xb5\xb3\xac\xb3\xf6"
                                       "32\xce\xbb\xb7\xb6\xce\xa7\xa1\xa3"; // 写入值超出32位范围。
// Broken before 16 for the same reason as the range messages above. The comma is the ASCII one,
// unlike the two-byte comma in some other messages.
inline constexpr char kFloatNot16[] =
    "\xd0\xb4\xc8\xeb\xd6\xb5\xce\xaa\xb8\xa1\xb5\xe3\xca\xfd,\xb2\xbb\xc4\xdc\xd6\xb8\xb6\xa8\xce\xaa"
    "16\xce\xbb\xa1\xa3"; // 写入值为浮点数,不能指定为16位。
// kRunStopNoPort reports the same kind of failure in other words for run and stop; the two are
// separate texts, and a change to one does not reach the other.
inline constexpr char kCannotOpenPort[] =
    "\xce\xde\xb7\xa8\xb4\xf2\xbf\xaa\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xa1\xa3"; // 无法打开通信端口。
inline constexpr char kEventCommFailed[] =
    "\xca\xc2\xbc\xfe\xcd\xa8\xd0\xc5\xca\xa7\xb0\xdc\xa1\xa3";                   // 事件通信失败。
inline constexpr char kDeviceMonitorTitle[] = "\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8"; // 元件监控
inline constexpr char kStartMonitor[] = "\xbf\xaa\xca\xbc\xbc\xe0\xbf\xd8";       // 开始监控
inline constexpr char kStopMonitor[] = "\xcd\xa3\xd6\xb9\xbc\xe0\xbf\xd8";        // 停止监控
inline constexpr char kRegisterDevices[] = "\xd4\xaa\xbc\xfe\xb5\xc7\xc2\xbd";    // 元件登陆
inline constexpr char kDeleteDevice[] = "\xc9\xbe\xb3\xfd\xd4\xaa\xbc\xfe";       // 删除元件
inline constexpr char kDeleteAllDevices[] =
    "\xc9\xbe\xb3\xfd\xcb\xf9\xd3\xd0\xd4\xaa\xbc\xfe";                    // 删除所有元件
inline constexpr char kClose[] = "\xb9\xd8\xb1\xd5";                       // 关闭
inline constexpr char kSaveMonitor[] = "\xb1\xa3\xb4\xe6\xbc\xe0\xbf\xd8"; // 保存监控
inline constexpr char kLoadMonitor[] = "\xbc\xd3\xd4\xd8\xbc\xe0\xbf\xd8"; // 加载监控
inline constexpr char kMonitorItems[] = "\xbc\xe0\xbf\xd8\xc8\xed\xd4\xaa\xbc\xfe\xcf\xee"; // 监控软元件项
inline constexpr char kDataSize[] = "\xca\xfd\xbe\xdd\xb4\xf3\xd0\xa1";                     // 数据大小
inline constexpr char kDisplayModeGroup[] = "\xcf\xd4\xca\xbe\xc4\xa3\xca\xbd";             // 显示模式
// The number systems are written out in Chinese here, whereas kRadixDec and kRadixHex use the
// digits 10 and 16. They are not interchangeable if the windows are to keep their wording.
inline constexpr char kDisplayBinary[] = "\xb6\xfe\xbd\xf8\xd6\xc6";                        // 二进制
inline constexpr char kDisplayDecimal[] = "\xca\xae\xbd\xf8\xd6\xc6";                       // 十进制
inline constexpr char kDisplayHex[] = "\xca\xae\xc1\xf9\xbd\xf8\xd6\xc6";                   // 十六进制
inline constexpr char kDisplayReal[] = "\xb8\xa1\xb5\xe3\xca\xfd";                          // 浮点数
// The bytes a2 f2 are a single character, the Roman numeral two, not two letters I. The text is
// nine bytes long: three for ASC, two for the numeral and four for the last two characters.
inline constexpr char kDisplayText[] = "ASC\xa2\xf2\xd7\xd6\xb7\xfb";                       // ASCⅡ字符
inline constexpr char kColDevice[] = "\xd4\xaa\xbc\xfe";                                    // 元件
inline constexpr char kColCurrent[] = "\xb5\xb1\xc7\xb0\xd6\xb5";                           // 当前值
// Differs from kColSetValue in its middle character only, so the two are easily confused.
inline constexpr char kColSet[] = "\xc9\xe8\xb6\xa8\xd6\xb5";                               // 设定值
inline constexpr char kColContact[] = "\xb4\xa5\xb5\xe3";                                   // 触点
inline constexpr char kColCoil[] = "\xcf\xdf\xc8\xa6";                                      // 线圈
inline constexpr char kColComment[] = "\xd7\xa2\xca\xcd";                                   // 注释
inline constexpr char kDeviceCountLabel[] = "\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd:";            // 元件个数:
inline constexpr char kOk[] = "\xc8\xb7\xb6\xa8";                                           // 确定
inline constexpr char kCancel[] = "\xc8\xa1\xcf\xfb";                                       // 取消
inline constexpr char kCannotMonitor[] =
    "\xce\xde\xb7\xa8\xbd\xf8\xd0\xd0\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8\xa1\xa3"; // 无法进行元件监控。
// A printf format that takes one int, the largest count allowed. The break before 0 keeps that
// digit out of the escape da. With a two-digit limit the result needs 36 bytes including the NUL.
inline constexpr char kCountLimit[] =
    "\xcc\xed\xbc\xd3\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd\xb1\xd8\xd0\xeb\xb4\xf3\xd3\xda"
    "0\xc7\xd2\xd4\xda%d\xb8\xf6\xd2\xd4\xc4\xda\xa1\xa3"; // 添加元件个数必须大于0且在%d个以内。
// The words for run and stop also occur, byte for byte, inside kRunDone and kStopDone; a new
// wording has to be made in both places.
inline constexpr char kRunning[] = "\xd4\xcb\xd0\xd0";     // 运行
inline constexpr char kStopped[] = "\xcd\xa3\xd6\xb9";     // 停止
// The leading space is part of the text: it separates the suffix from the state it is appended to,
// so do not trim it.
inline constexpr char kSimulatingSuffix[] = " \xc4\xa3\xc4\xe2";                          //  模拟
// A printf format with one int, as is kLoadFrom. The message of CMonitor::SaveTemplate counts from
// 1, so index 0 has to be passed as 1 here for label and message to agree.
inline constexpr char kSaveTo[] = "\xb1\xa3\xb4\xe6\xd6\xc1%d#";                          // 保存至%d#
inline constexpr char kLoadFrom[] = "\xbc\xd3\xd4\xd8%d#";                                // 加载%d#
inline constexpr char kBatchTitle[] = "\xc5\xfa\xc1\xbf\xd4\xaa\xbc\xfe\xbc\xe0\xbf\xd8"; // 批量元件监控
inline constexpr char kControlGroup[] = "\xbf\xd8\xd6\xc6";                               // 控制
inline constexpr char kOrderGroup[] = "\xc5\xc5\xd0\xf2";                                 // 排序
inline constexpr char kFormatGroup[] = "\xbc\xe0\xca\xd3\xb8\xf1\xca\xbd";                // 监视格式
// The '}' is not punctuation but the second byte of a two-byte character, a9 7d. A byte-wise
// search for ASCII characters would find it in the middle of that character, so GBK text must be
// scanned by whole characters.
inline constexpr char kFormatBitWord[] = "\xce\xbb\xa9}\xd7\xd6";                         // 位﹠字
inline constexpr char kFormatMultiBit[] = "\xb6\xe0\xb5\xe3\xce\xbb";                     // 多点位
inline constexpr char kFormatMultiWord[] = "\xb6\xe0\xb5\xe3\xd7\xd6";                    // 多点字
inline constexpr char kDisplayGroup[] = "\xcf\xd4\xca\xbe";                               // 显示
inline constexpr char kDisplay16[] = "16\xce\xbb\xd5\xfb\xca\xfd";                        // 16位整数
inline constexpr char kDisplay32[] = "32\xce\xbb\xd5\xfb\xca\xfd";                        // 32位整数
inline constexpr char kDisplayRealNumber[] = "\xca\xb5\xca\xfd";                          // 实数
inline constexpr char kRadixGroup[] = "\xc4\xa3\xca\xbd";                                 // 模式
inline constexpr char kRadixDec[] = "10\xbd\xf8\xd6\xc6";                                 // 10进制
inline constexpr char kRadixHex[] = "16\xbd\xf8\xd6\xc6";                                 // 16进制
inline constexpr char kColSetValue[] = "\xc9\xe8\xd6\xc3\xd6\xb5";                        // 设置值
// Two sentences on two lines, parted by CR and LF: the first says the device is wrong, the second
// names pointers and constants as the items that cannot be monitored.
inline constexpr char kNoPointerOrConstant[] =
    "\xd4\xaa\xbc\xfe\xb2\xbb\xd5\xfd\xc8\xb7\xa1\xa3\r\n\xb2\xbb\xc4\xdc\xd6\xb8"
    "\xb6\xa8\xd6\xb8\xd5\xeb\xba\xcd\xb3\xa3\xca\xfd\xcf\xee\xb5\xc4\xbc\xe0\xbf"
    "\xd8\xa1\xa3"; // 元件不正确。\r\n不能指定指针和常数项的监控。
inline constexpr char kWriteSetCaption[] = "PLC\xd0\xb4\xc8\xeb\xc9\xe8\xd6\xc3";  // PLC写入设置
inline constexpr char kStartWrite[] = "\xbf\xaa\xca\xbc\xd0\xb4\xc8\xeb";          // 开始写入
// The & marks the next letter as the keyboard mnemonic and is not shown itself. The write settings
// use A, R, S and E, all different; a further label there needs another letter.
inline constexpr char kWriteAll[] = "\xc8\xab\xb2\xbf\xd0\xb4\xc8\xeb(&A)";        // 全部写入(&A)
inline constexpr char kWriteRangeRadio[] = "\xb2\xbf\xb7\xd6\xd0\xb4\xc8\xeb(&R)"; // 部分写入(&R)
inline constexpr char kFirstStepLabel[] = "\xc6\xf0\xca\xbc\xb2\xbd(&S):";         // 起始步(&S):
inline constexpr char kLastStepLabel[] = "\xd6\xd5\xd6\xb9\xb2\xbd(&E):";          // 终止步(&E):
inline constexpr char kDownloadGroup[] = "\xcf\xc2\xd4\xd8\xc9\xe8\xd6\xc3";       // 下载设置
inline constexpr char kVerifyAfterWrite[] =
    "\xd0\xb4\xc8\xeb\xba\xf3\xd6\xb4\xd0\xd0\xb3\xcc\xd0\xf2\xd0\xa3\xd1\xe9"; // 写入后执行程序校验
inline constexpr char kEncryptProgram[] = "\xb3\xcc\xd0\xf2\xbc\xd3\xc3\xdc";   // 程序加密
// This text and the next two cover the three ways a step range can fail: first step beyond the
// capacity, last step beyond it, and last step before the first.
inline constexpr char kFirstBeyondCapacity[] =
    "\xc6\xf0\xca\xbc\xcf\xc2\xd4\xd8\xb2\xbd\xca\xfd\xb3\xac\xb3\xf6\xb9\xa4\xb3\xcc\xb3\xcc\xd0\xf2\xc8\xdd"
    "\xc1\xbf\xa1\xa3"; // 起始下载步数超出工程程序容量。
inline constexpr char kLastBeyondCapacity[] =
    "\xd6\xd5\xd6\xb9\xcf\xc2\xd4\xd8\xb2\xbd\xca\xfd\xb3\xac\xb3\xf6\xb9\xa4\xb3\xcc\xb3\xcc\xd0\xf2\xc8\xdd"
    "\xc1\xbf\xa1\xa3"; // 终止下载步数超出工程程序容量。
// Says "less than", so equal steps are no error by this wording: 10 to 10 is a range of one step,
// while 10 to 9 calls for the message.
inline constexpr char kLastBeforeFirst[] =
    "\xd6\xd5\xd6\xb9\xcf\xc2\xd4\xd8\xb2\xbd\xca\xfd\xd0\xa1\xd3\xda\xc6\xf0\xca\xbc\xcf\xc2\xd4\xd8\xb2\xbd"
    "\xca\xfd\xa1\xa3"; // 终止下载步数小于起始下载步数。
// A question, so it needs a box with a choice, not just an OK button. Its line break is a lone LF,
// where the simulation questions below use CR and LF.
inline constexpr char kAskRangeWithoutEnd[] =
    "\xb5\xb1\xc7\xb0\xd1\xa1\xb6\xa8\xb5\xc4\xcf\xc2\xd4\xd8\xb7\xb6\xce\xa7\xc3\xbb\xd3\xd0\xb0\xfc"
    "\xba\xac\xbd\xe1\xca\xf8\xd6\xb8\xc1\xee\xa1\xa3\n\xca\xc7\xb7\xf1\xc8\xb7\xb6\xa8\xcf\xc2\xd4\xd8"
    "?"; // 当前选定的下载范围没有包含结束指令。\n是否确定下载?
// Concerns the capacity set for the project, not the step range: the set value is smaller than
// what the program already uses.
inline constexpr char kCapacityBelowUsed[] =
    "\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xb3\xcc\xd0\xf2\xc8\xdd\xc1\xbf\xc9\xe8\xb6\xa8"
    "\xd6\xb5\xd0\xa1\xd3\xda\xca\xb5\xbc\xca\xca\xb9\xd3\xc3\xb5\xc4\xb3\xcc\xd0\xf2"
    "\xc8\xdd\xc1\xbf\xa1\xa3"; // 当前工程程序容量设定值小于实际使用的程序容量。
// 当前工程程序无法转换为PLC程序，不能写入。
inline constexpr char kProgramNotEncodable[] =
    "\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xb3\xcc\xd0\xf2\xce\xde\xb7\xa8\xd7\xaa\xbb\xbb"
    "\xce\xaaPLC\xb3\xcc\xd0\xf2\xa3\xac\xb2\xbb\xc4\xdc\xd0\xb4\xc8\xeb\xa1\xa3";
// The literal is broken between the two bytes of one character (d7 and b4). Joining makes it whole
// again, but nothing may be inserted at the break.
inline constexpr char kRunDone[] = "\xb3\xc9\xb9\xa6\xbd\xabPLC\xc9\xe8\xd6\xc3\xce\xaa\xd4\xcb\xd0\xd0\xd7"
                                   "\xb4\xcc\xac\xa1\xa3"; // 成功将PLC设置为运行状态。
inline constexpr char kStopDone[] = "\xb3\xc9\xb9\xa6\xbd\xabPLC\xc9\xe8\xd6\xc3\xce\xaa\xcd\xa3\xd6\xb9\xd7"
                                    "\xb4\xcc\xac\xa1\xa3"; // 成功将PLC设置为停止状态。
inline constexpr char kRunStopNoPort[] = "\xce\xb4\xc4\xdc\xb3\xc9\xb9\xa6\xb4\xf2\xbf\xaa\xcd\xa8\xd0\xc5"
                                         "\xb6\xcb\xbf\xda\xa1\xa3"; // 未能成功打开通信端口。
inline constexpr char kRunStopNoConnect[] =
    "\xce\xb4\xc4\xdc\xd3\xebPLC\xb3\xc9\xb9\xa6\xc1\xac\xbd\xd3\xa1\xa3"; // 未能与PLC成功连接。
inline constexpr char kRunStopTypeMismatch[] =
    "PLC\xd0\xcd\xba\xc5\xb2\xbb\xc6\xa5\xc5\xe4\xb8\xc3\xb2\xd9\xd7\xf7\xa1\xa3"; // PLC型号不匹配该操作。
// A progress text, as its three dots show: it tells what is being checked and reports no result.
inline constexpr char kRunStopServo[] =
    "\xbc\xec\xb2\xe2\xcb\xc5\xb7\xfe\xca\xc7\xb7\xf1\xce\xaa\xd7\xd4\xd3\xc9\xcd\xa3\xb3\xb5\xd7\xb4\xcc\xac"
    "..."; // 检测伺服是否为自由停车状态...
inline constexpr char kRunStopBlocked[] =
    "\xcd\xa8\xd0\xc5\xc8\xce\xce\xf1\xd7\xe8\xc8\xfb,"
    "\xc7\xeb\xd6\xd8\xd0\xc2\xb3\xa2\xca\xd4\xa1\xa3"; // 通信任务阻塞,请重新尝试。
inline constexpr char kRunCaption[] = "\xc9\xe8\xd6\xc3PLC\xd4\xcb\xd0\xd0";             // 设置PLC运行
// Goes with kRunCaption as kStopWorking goes with kStopCaption; in each pair, caption and progress
// line name the same command.
inline constexpr char kRunWorking[] = "\xc3\xfc\xc1\xeePLC\xd4\xcb\xd0\xd0...";          // 命令PLC运行...
inline constexpr char kStopCaption[] = "\xc9\xe8\xd6\xc3PLC\xcd\xa3\xd6\xb9";            // 设置PLC停止
inline constexpr char kStopWorking[] = "\xc3\xfc\xc1\xeePLC\xcd\xa3\xd6\xb9...";         // 命令PLC停止...
inline constexpr char kSwitchGroup[] = "\xbf\xaa\xb9\xd8";                               // 开关
inline constexpr char kDebugGroup[] = "\xb5\xf7\xca\xd4";                                // 调试
inline constexpr char kEnableBreak[] = "\xca\xb9\xc4\xdc\xb6\xcf\xb5\xe3";               // 使能断点
inline constexpr char kPositionLabel[] = "\xce\xbb\xd6\xc3:";                            // 位置:
inline constexpr char kStepLabel[] = "\xb2\xbd";                                         // 步
inline constexpr char kContinue[] = "\xbc\xcc\xd0\xf8";                                  // 继续
inline constexpr char kSingleStep[] = "\xb5\xa5\xb2\xbd\xd6\xb4\xd0\xd0";                // 单步执行
// Shorter than kUnsupportedCaption, which names the window in full; both speak of instructions
// that the simulation does not support.
inline constexpr char kUnsupportedButton[] = "\xce\xb4\xd6\xa7\xb3\xd6\xd6\xb8\xc1\xee"; // 未支持指令
inline constexpr char kSaveData[] = "\xb1\xa3\xb4\xe6\xca\xfd\xbe\xdd";                  // 保存数据
inline constexpr char kLoadData[] = "\xb6\xc1\xc8\xa1\xca\xfd\xbe\xdd";                  // 读取数据
// Ends with a colon and a space, so what is being executed can be appended directly.
inline constexpr char kExecuting[] = "\xd6\xb4\xd0\xd0: ";                               // 执行:
inline constexpr char kDataSaved[] =
    "\xd2\xd1\xbd\xab\xc4\xa3\xc4\xe2\xd6\xd0\xb5\xc4\xc8\xed\xd4\xaa\xbc\xfe\xca\xfd\xbe\xdd\xb1\xa3\xb4\xe6"
    "\xb5\xbd\xce\xc4\xbc\xfe\xa1\xa3"; // 已将模拟中的软元件数据保存到文件。
inline constexpr char kDataLoaded[] =
    "\xd2\xd1\xb6\xc1\xc8\xa1\xc4\xa3\xc4\xe2\xd6\xd0\xb1\xa3\xb4\xe6\xb5\xc4\xc8\xed\xd4\xaa\xbc\xfe\xca\xfd"
    "\xbe\xdd\xa1\xa3"; // 已读取模拟中保存的软元件数据。
// Asks leave to switch the simulation from RUN to STOP before saving and promises a return to the
// former state afterwards. Code that acts on a yes must therefore remember the state and restore
// it, also when the saving fails.
inline constexpr char kAskStopToSave[] =
    "\xc4\xa3\xc4\xe2\xce\xaaRUN\xd7\xb4\xcc\xac\xca\xb1\xa3\xac\xce\xde\xb7\xa8\xbd\xf8\xd0\xd0\xc8\xed\xd4"
    "\xaa\xbc\xfe\xca\xfd\xbe\xdd\xb5\xc4\xb1\xa3\xb4\xe6\xa1\xa3\r\n\xca\xc7\xb7\xf1\xbd\xab\xc4\xa3\xc4\xe2"
    "\xb5\xc4\xd4\xcb\xd0\xd0\xd7\xb4\xcc\xac\xb8\xfc\xb8\xc4\xce\xaaSTOP?\r\n("
    "\xb2\xd9\xd7\xf7\xbd\xe1\xca\xf8\xba\xf3\xbd\xab\xb7\xb5\xbb\xd8\xd4\xad\xc0\xb4\xb5\xc4\xd7\xb4\xcc\xac"
    "\xa1\xa3)"; // 模拟为RUN状态时，无法进行软元件数据的保存。\r\n是否将模拟的运行状态更改为STOP?\r\n(操作结束后将返回原来的状态。)
// The same question for loading, with the word for reading in place of the one for saving. The
// promise to restore the state holds here too, so keep the two texts in step.
inline constexpr char kAskStopToLoad[] =
    "\xc4\xa3\xc4\xe2\xce\xaaRUN\xd7\xb4\xcc\xac\xca\xb1\xa3\xac\xce\xde\xb7\xa8\xbd\xf8\xd0\xd0\xc8\xed\xd4"
    "\xaa\xbc\xfe\xca\xfd\xbe\xdd\xb5\xc4\xb6\xc1\xc8\xa1\xa1\xa3\r\n\xca\xc7\xb7\xf1\xbd\xab\xc4\xa3\xc4\xe2"
    "\xb5\xc4\xd4\xcb\xd0\xd0\xd7\xb4\xcc\xac\xb8\xfc\xb8\xc4\xce\xaaSTOP?\r\n("
    "\xb2\xd9\xd7\xf7\xbd\xe1\xca\xf8\xba\xf3\xbd\xab\xb7\xb5\xbb\xd8\xd4\xad\xc0\xb4\xb5\xc4\xd7\xb4\xcc\xac"
    "\xa1\xa3)"; // 模拟为RUN状态时，无法进行软元件数据的读取。\r\n是否将模拟的运行状态更改为STOP?\r\n(操作结束后将返回原来的状态。)
// This break, too, falls inside a character (c1 and ee); edit the text by whole characters across
// both pieces.
inline constexpr char kUnsupportedCaption[] = "\xce\xb4\xd6\xa7\xb3\xd6\xc4\xa3\xc4\xe2\xb5\xc4\xd6\xb8\xc1"
                                              "\xee\xcf\xd4\xca\xbe";       // 未支持模拟的指令显示
inline constexpr char kInsListGroup[] = "\xd6\xb8\xc1\xee\xb1\xed\xb5\xa5"; // 指令表单
inline constexpr char kColStep[] = "\xb3\xcc\xd0\xf2\xb2\xbd";              // 程序步
// The slash is ASCII and joins two headings in one column, the instruction and its device.
inline constexpr char kColInsDevice[] = "\xd6\xb8\xc1\xee/\xc8\xed\xd4\xaa\xbc\xfe"; // 指令/软元件
// A visible word for "none", so that an empty result can be told from a field that has not been
// filled.
inline constexpr char kNothing[] = "\xce\xde";                                       // 无

} // namespace online::texts
