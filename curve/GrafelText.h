/*
 * Holds the fixed labels, messages and printf formats of the curve windows as byte strings, so
 * their encoding does not depend on how the source file is saved. Each Chinese character takes two
 * bytes, and lengths therefore count bytes, not characters. Some texts are complete, some are
 * halves to be joined around a path, and some are formats whose arguments must match in number,
 * order and type. The constants are plain pointers, so comparing two texts means comparing their
 * contents, not the pointers.
 */
#pragma once
// Grafel's own texts, GBK as the program shows and compares them. The
// comment beside each gives the text for the reader.

namespace curve::text {

// Five characters, the full stop included, make ten bytes before the terminating zero; size
// buffers by bytes.
inline constexpr const char* kReady = "\xd7\xbc\xb1\xb8\xbe\xcd\xd0\xf7\xa1\xa3";  // 准备就绪。
// Digits in front of an escape need no split literal. Only a hexadecimal digit straight after one
// does, as in kStartLabel.
inline constexpr const char* kDecimal = "10\xbd\xf8\xd6\xc6";                      // 10进制
inline constexpr const char* kHexadecimal = "16\xbd\xf8\xd6\xc6";                  // 16进制
inline constexpr const char* kBits16 = "16\xce\xbb";                               // 16位
inline constexpr const char* kBits32 = "32\xce\xbb";                               // 32位
inline constexpr const char* kSaveModeLabel = "\xb1\xa3\xb4\xe6\xc4\xa3\xca\xbd:"; // 保存模式:
inline constexpr const char* kSaveTypeLabel = "\xb1\xa3\xb4\xe6\xc0\xe0\xd0\xcd:"; // 保存类型:
inline constexpr const char* kSave = "\xb1\xa3\xb4\xe6";                           // 保存
inline constexpr const char* kViewCurve = "\xb2\xe9\xbf\xb4\xca\xfd\xbe\xdd\xc7\xfa\xcf\xdf"; // 查看数据曲线
inline constexpr const char* kExecute = "\xd6\xb4\xd0\xd0";                                   // 执行
// The literal is split because a hexadecimal escape takes in every hexadecimal digit that follows.
// Joined, the last escape and the D would read as the single value 0xBCD, which does not fit a
// char. Keep the split when editing.
inline constexpr const char* kStartLabel = "\xc6\xf0\xca\xbc"
                                           "D:";                                // 起始D:
inline constexpr const char* kCountLabel = "\xb6\xc1\xc8\xeb\xb8\xf6\xca\xfd:"; // 读入个数:
inline constexpr const char* kReadGroup = "\xca\xfd\xbe\xdd\xb6\xc1\xc8\xeb";   // 数据读入
inline constexpr const char* kDataGroup = "\xca\xfd\xbe\xdd\xb2\xd9\xd7\xf7";   // 数据操作
// Says two things: that loading failed and that communication is disabled. It fits only where
// reading from the controller is really switched off.
inline constexpr const char* kLoadFailed =
    "\xbc\xd3\xd4\xd8\xcd\xa8\xd0\xc5\xce\xc4\xbc\xfe\xca\xa7\xb0\xdc,"
    "\xc6\xc1\xb1\xce\xcd\xa8\xd0\xc5\xb9\xa6\xc4\xdc\xa1\xa3"; // 加载通信文件失败,屏蔽通信功能。
inline constexpr const char* kCaption = "\xcc\xe1\xca\xbe";     // 提示
// Why a curve file could not be read: the text before and after its path.
inline constexpr const char* kFileNotFound = "\xce\xb4\xd5\xd2\xb5\xbd\xce\xc4\xbc\xfe "; // 未找到文件
// Like kFileNotFound it ends in a space, so the path can follow directly; the sentence still needs
// kFullStop after the path.
inline constexpr const char* kFileAccessDenied =
    "\xbe\xdc\xbe\xf8\xb7\xc3\xce\xca\xce\xc4\xbc\xfe "; // 拒绝访问文件
// Goes after the path, not before it: it starts with the separating space and brings its own full
// stop.
inline constexpr const char* kFileIsFolder =
    " \xca\xc7\xce\xc4\xbc\xfe\xbc\xd0,\xb2\xbb\xca\xc7\xbf\xc9\xb6\xc1"
    "\xc8\xa1\xb5\xc4\xce\xc4\xbc\xfe\xa1\xa3"; // 是文件夹,不是可读取的文件。
// First half of a pair. The path goes between this trailing space and the leading space of
// kFileReadAfter, which also closes the sentence, so kFullStop is not added.
inline constexpr const char* kFileReadBefore = "\xb6\xc1\xc8\xa1\xce\xc4\xbc\xfe "; // 读取文件
inline constexpr const char* kFileReadAfter = " \xca\xb1\xb3\xf6\xb4\xed\xa1\xa3";  // 时出错。
inline constexpr const char* kFullStop = "\xa1\xa3";                                // 。
// The two bytes of the closing full stop lie in two adjacent literals. The compiler joins them, so
// the text is whole, but removing the last literal alone would leave half a character.
inline constexpr const char* kCheckPaths = "\xc7\xeb\xbc\xec\xb2\xe9tql,dll,"
                                           "tp\xce\xc4\xbc\xfe\xb5\xc4\xc2\xb7\xbe\xb6\xc9\xe8\xd6\xc3\xa1"
                                           "\xa3"; // 请检查tql,dll,tp文件的路径设置。
inline constexpr const char* kBadStart = "D\xbc\xc4\xb4\xe6\xc6\xf7\xc9\xe8\xd6\xc3\xb5\xd8\xd6\xb7\xb2\xbb"
                                         "\xb5\xb1\xa1\xa3"; // D寄存器设置地址不当。
// The second literal starts with the digit 0, which the escape before it would otherwise take in
// as 0xDA0. The rule it states admits 2 and 6000 but not 0 or 7.
inline constexpr const char* kBadCount =
    "\xb6\xc1\xc8\xeb\xb8\xf6\xca\xfd\xb1\xd8\xd0\xeb\xce\xaa\xb4\xf3\xd3\xda"
    "0\xb5\xc4\xc5\xbc\xca\xfd\xa1\xa3"; // 读入个数必须为大于0的偶数。
// Split before 8000 for the same reason: all four digits would join the escape. The limit agrees
// with the D0..D7999 span that FindDBase looks for; the default block, 1000 plus 6000, ends below
// it.
inline constexpr const char* kBadRange = "\xb6\xc1\xc8\xeb\xb7\xb6\xce\xa7\xb1\xd8\xd0\xeb\xd0\xa1\xd3\xda"
                                         "8000\xa1\xa3"; // 读入范围必须小于8000。
inline constexpr const char* kPortFailed =
    "\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xf2\xbf\xaa\xca\xa7\xb0\xdc\xa1\xa3"; // 通信端口打开失败。
// A format with one int, the register number. The D stands in a literal of its own because it is
// also a hexadecimal digit. With 1000 the text ends in "D1000...".
inline constexpr const char* kReadingFormat = "\xd5\xfd\xd4\xda\xb6\xc1\xc8\xeb"
                                              "D%d..."; // 正在读入D%d...
// Ends in a question after the line break, so the box that shows it has to offer Yes and No.
inline constexpr const char* kReadDone =
    "\xb6\xc1\xc8\xeb\xb3\xc9\xb9\xa6!"
    "\n\xca\xc7\xb7\xf1\xbd\xf8\xd0\xd0\xca\xfd\xbe\xdd\xb1\xa3\xb4\xe6?"; // 读入成功!\n是否进行数据保存?
inline constexpr const char* kCommError = "\xcd\xa8\xd0\xc5\xb4\xed\xce\xf3\xa1\xa3"; // 通信错误。
inline constexpr const char* kChecksumError =
    "\xcd\xa8\xd0\xc5\xd0\xa3\xd1\xe9\xb4\xed\xce\xf3\xa1\xa3"; // 通信校验错误。
inline constexpr const char* kTimeoutError = "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xa1\xa3"; // 通信超时。
inline constexpr const char* kSaveAs = "\xb1\xa3\xb4\xe6\xce\xaa";                       // 保存为
inline constexpr const char* kSaveFailed =
    "\xb3\xf6\xcf\xd6\xd2\xec\xb3\xa3,\xb1\xa3\xb4\xe6\xb2\xd9\xd7\xf7\xca\xa7\xb0\xdc\xa1\xa3"; // 出现异常,保存操作失败。
// Also a question on its second line. One character is divided between the second and third
// literals, so these two must stay next to each other and in this order.
inline constexpr const char* kSaved = "\xca\xfd\xbe\xdd\xb1\xa3\xb4\xe6\xb3\xc9\xb9\xa6!"
                                      "\n\xca\xc7\xb7\xf1\xc1\xa2\xbc\xb4\xb2\xe9\xbf\xb4\xca\xfd\xbe\xdd\xc7"
                                      "\xfa\xcf\xdf?"; // 数据保存成功!\n是否立即查看数据曲线?
inline constexpr const char* kOpenTitle = "\xbc\xd3\xd4\xd8"; // 加载
inline constexpr const char* kInvalidFile =
    "\xd6\xb8\xb6\xa8\xc1\xcb\xce\xde\xd0\xa7\xb5\xc4\xce\xc4\xbc\xfe\xa1\xa3"; // 指定了无效的文件。
inline constexpr const char* kFormatError =
    "\xce\xc4\xbc\xfe\xb8\xf1\xca\xbd\xb4\xed\xce\xf3\xa1\xa3";                    // 文件格式错误。
inline constexpr const char* kDisplayCaption = "\xc7\xfa\xcf\xdf\xcf\xd4\xca\xbe"; // 曲线显示
inline constexpr const char* kCurveSettings = "\xc7\xfa\xcf\xdf\xc9\xe8\xd6\xc3";  // 曲线设置
inline constexpr const char* kRegisterTable =
    "\xbc\xc4\xb4\xe6\xc6\xf7\xca\xfd\xbe\xdd\xb1\xed"; // 寄存器数据表
inline constexpr const char* kResetViews = "\xbb\xb9\xd4\xad\xb3\xf5\xca\xbc\xd7\xb4\xcc\xac"; // 还原初始状态
inline constexpr const char* kLineLabel = "\xb8\xa8\xd6\xfa\xcf\xdf\xb5\xf7\xd5\xfb:"; // 辅助线调整:
inline constexpr const char* kCurveLabel = "\xd6\xb8\xb6\xa8\xc7\xfa\xcf\xdf:";        // 指定曲线:
inline constexpr const char* kColourLabel = "\xd1\xd5\xc9\xab:";                       // 颜色:
inline constexpr const char* kHide = "\xc6\xc1\xb1\xce\xcf\xd4\xca\xbe";               // 屏蔽显示
inline constexpr const char* kAreaLabel = "\xd1\xf9\xb5\xe3\xc7\xf8\xd3\xf2:";         // 样点区域:
inline constexpr const char* kLineArea = "\xb8\xa8\xd6\xfa\xcf\xdf\xc7\xf8\xd3\xf2";   // 辅助线区域
inline constexpr const char* kAmplitudeLabel = "\xb7\xf9\xd6\xb5\xb5\xf7\xd5\xfb:";    // 幅值调整:
inline constexpr const char* kViewGroup = "\xcf\xd4\xca\xbe\xb5\xf7\xd5\xfb";          // 显示调整
inline constexpr const char* kCurveGroup = "\xd6\xb8\xb6\xa8\xc7\xfa\xcf\xdf\xb5\xf7\xd5\xfb"; // 指定曲线调整
inline constexpr const char* kDataTextGroup = "\xc7\xfa\xcf\xdf\xca\xfd\xbe\xdd";              // 曲线数据
// The letter is kept apart in this and the next three names, since A to D are all hexadecimal
// digits and would be read as part of the escape.
inline constexpr const char* kCurveA = "\xc7\xfa\xcf\xdf"
                                       "A"; // 曲线A
inline constexpr const char* kCurveB = "\xc7\xfa\xcf\xdf"
                                       "B"; // 曲线B
inline constexpr const char* kCurveC = "\xc7\xfa\xcf\xdf"
                                       "C"; // 曲线C
inline constexpr const char* kCurveD = "\xc7\xfa\xcf\xdf"
                                       "D"; // 曲线D
// Takes two ints, the value first and the register number second; swapping them still compiles but
// shows the wrong figures. The other minimum, maximum and guide line formats keep this order. The
// colon before D ends the escape, so no split is needed here.
inline constexpr const char* kMinDec16 =
    "\xd7\xee\xd0\xa1\xd6\xb5:%d,\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 最小值:%d,寄存器:D%d
// The precision is a minimum of four digits, not a limit: 255 gives 0x00FF, but a negative 16-bit
// value widened to 32 bits gives eight digits, -1 becoming 0xFFFFFFFF. Pass the value as unsigned
// 16 bits first.
inline constexpr const char* kMinHex16 =
    "\xd7\xee\xd0\xa1\xd6\xb5:0x%.4X,\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 最小值:0x%.4X,寄存器:D%d
// The 32-bit formats differ from the 16-bit ones by the (L) after the register number; the
// arguments stay the same two.
inline constexpr const char* kMinDec32 =
    "\xd7\xee\xd0\xa1\xd6\xb5:%d,\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 最小值:%d,寄存器:D%d(L)
// Pads to eight digits, so 255 gives 0x000000FF.
inline constexpr const char* kMinHex32 =
    "\xd7\xee\xd0\xa1\xd6\xb5:0x%.8X,\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 最小值:0x%.8X,寄存器:D%d(L)
inline constexpr const char* kMaxDec16 =
    "\xd7\xee\xb4\xf3\xd6\xb5:%d,\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 最大值:%d,寄存器:D%d
inline constexpr const char* kMaxHex16 =
    "\xd7\xee\xb4\xf3\xd6\xb5:0x%.4X,\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 最大值:0x%.4X,寄存器:D%d
inline constexpr const char* kMaxDec32 =
    "\xd7\xee\xb4\xf3\xd6\xb5:%d,\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 最大值:%d,寄存器:D%d(L)
inline constexpr const char* kMaxHex32 =
    "\xd7\xee\xb4\xf3\xd6\xb5:0x%.8X,\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 最大值:0x%.8X,寄存器:D%d(L)
// No byte of a two-byte GBK character can be a percent sign, so printf finds just the conversions
// written out here.
inline constexpr const char* kLeftDec16 = "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:%d,"
                                          "\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 左辅助线:数值:%d,寄存器:D%d
inline constexpr const char* kLeftHex16 = "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:0x%.4X,"
                                          "\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 左辅助线:数值:0x%.4X,寄存器:D%d
inline constexpr const char* kLeftDec32 = "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:%d,"
                                          "\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 左辅助线:数值:%d,寄存器:D%d(L)
// With the value 255 and register 1000 the line ends in 0x000000FF and D1000(L).
inline constexpr const char* kLeftHex32 =
    "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:0x%.8X,"
    "\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 左辅助线:数值:0x%.8X,寄存器:D%d(L)
// Differs from kLeftDec16 only in its first character; a change to the wording or the arguments
// belongs in both sets.
inline constexpr const char* kRightDec16 = "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:%d,"
                                           "\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 右辅助线:数值:%d,寄存器:D%d
inline constexpr const char* kRightHex16 = "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:0x%.4X,"
                                           "\xbc\xc4\xb4\xe6\xc6\xf7:D%d"; // 右辅助线:数值:0x%.4X,寄存器:D%d
inline constexpr const char* kRightDec32 =
    "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:%d,"
    "\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 右辅助线:数值:%d,寄存器:D%d(L)
inline constexpr const char* kRightHex32 =
    "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:\xca\xfd\xd6\xb5:0x%.8X,"
    "\xbc\xc4\xb4\xe6\xc6\xf7:D%d(L)"; // 右辅助线:数值:0x%.8X,寄存器:D%d(L)
// Takes the place of the left line's formats when no sample is near. It has no conversions, so it
// needs neither a value nor a register.
inline constexpr const char* kLeftNone =
    "\xd7\xf3\xb8\xa8\xd6\xfa\xcf\xdf:"
    "\xb8\xbd\xbd\xfc\xc3\xbb\xd3\xd0\xc7\xfa\xcf\xdf\xd1\xf9\xb5\xe3"; // 左辅助线:附近没有曲线样点
inline constexpr const char* kRightNone =
    "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf:"
    "\xb8\xbd\xbd\xfc\xc3\xbb\xd3\xd0\xc7\xfa\xcf\xdf\xd1\xf9\xb5\xe3"; // 右辅助线:附近没有曲线样点
// Needs a double, shown with two decimals: 1.5 gives 1.50. An int passed here would be undefined
// behaviour.
inline constexpr const char* kDensityFormat = "\xd1\xf9\xb5\xe3\xc3\xdc\xb6\xc8:%.2f"; // 样点密度:%.2f
// Asks for both guide lines to point at definite values; with kLeftNone or kRightNone on show that
// condition is not met.
inline constexpr const char* kLinesNeeded =
    "\xb1\xd8\xd0\xeb\xd4\xda\xd7\xf3/"
    "\xd3\xd2\xb8\xa8\xd6\xfa\xcf\xdf\xbe\xf9\xd6\xb8\xcf\xf2\xc8\xb7\xb6\xa8\xca\xfd\xd6\xb5\xca\xb1\xd6\xb4"
    "\xd0\xd0\xb8\xc3\xb2\xd9\xd7\xf7\xa1\xa3"; // 必须在左/右辅助线均指向确定数值时执行该操作。
inline constexpr const char* kSetCaption = "\xc7\xfa\xcf\xdf\xb2\xce\xca\xfd\xc5\xe4\xd6\xc3"; // 曲线参数配置
// One int. Here a space follows the colon, as in kCurveSamplesFormat, while the value formats
// above have none.
inline constexpr const char* kRegisterSamplesFormat =
    "\xbc\xc4\xb4\xe6\xc6\xf7\xd1\xf9\xb5\xe3: %d";                                   // 寄存器样点: %d
inline constexpr const char* kCurveCountLabel = "\xc7\xfa\xcf\xdf\xb8\xf6\xca\xfd:";  // 曲线个数:
inline constexpr const char* kPointByPoint = "\xd6\xf0\xb5\xe3\xcb\xb3\xd0\xf2";      // 逐点顺序
inline constexpr const char* kByArea = "\xc7\xf8\xd3\xf2\xcb\xb3\xd0\xf2";            // 区域顺序
inline constexpr const char* kMethodLabel = "\xc8\xa1\xd1\xf9\xb7\xbd\xb7\xa8:";      // 取样方法:
inline constexpr const char* kCurveChoiceLabel = "\xc7\xfa\xcf\xdf\xd6\xb8\xb6\xa8:"; // 曲线指定:
inline constexpr const char* kCurveSamplesFormat = "\xc7\xfa\xcf\xdf\xd1\xf9\xb5\xe3: %d"; // 曲线样点: %d
inline constexpr const char* kWidthLabel = "\xca\xfd\xbe\xdd\xc0\xe0\xd0\xcd:";            // 数据类型:
inline constexpr const char* kRadixLabel = "\xca\xfd\xbe\xdd\xbd\xf8\xd6\xc6:";            // 数据进制:
inline constexpr const char* kOk = "\xc8\xb7\xb6\xa8";                                     // 确定
inline constexpr const char* kCancel = "\xc8\xa1\xcf\xfb";                                 // 取消
inline constexpr const char* kOverallGroup = "\xd7\xdc\xcc\xe5\xc9\xe8\xd6\xc3";           // 总体设置
inline constexpr const char* kCurveSetGroup =
    "\xc7\xfa\xcf\xdf\xcf\xd4\xca\xbe\xc9\xe8\xd6\xc3";                         // 曲线显示设置
inline constexpr const char* kListCaption = "\xca\xfd\xbe\xdd\xc1\xd0\xb1\xed"; // 数据列表
// The counterpart of kAskInclude: this one suits a sample that is on the curve, the other a sample
// that has been left out.
inline constexpr const char* kAskExclude = "\xca\xc7\xb7\xf1\xbd\xab\xb4\xcb\xca\xfd\xbe\xdd\xd4\xda\xc7\xfa"
                                           "\xcf\xdf\xc9\xcf\xcc\xde\xb3\xfd?"; // 是否将此数据在曲线上剔除?
inline constexpr const char* kAskInclude = "\xca\xc7\xb7\xf1\xbd\xab\xb4\xcb\xca\xfd\xbe\xdd\xbc\xd3\xc8\xeb"
                                           "\xb5\xbd\xc7\xfa\xcf\xdf?"; // 是否将此数据加入到曲线?
// A typeface name, not a text for the user. It is in GBK like the rest, so an interface expecting
// another encoding needs it converted first.
inline constexpr const char* kGridFont = "\xcb\xce\xcc\xe5";            // 宋体

} // namespace curve::text
