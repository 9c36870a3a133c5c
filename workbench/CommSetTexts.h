/*
 * Holds the fixed Chinese texts as escaped bytes, so that they stay GBK whatever encoding the
 * source file is read in; the comment beside each one gives the readable form. Escapes and comment
 * have to be changed together, since nothing checks one against the other. Three of the texts are
 * printf formats that take one argument each. The last group holds error messages: five on
 * creating the DTU port and two on calling dtu.dll.
 */
#pragma once
// Texts of the communication settings dialog and the network link, GBK as
// the model keeps them.

namespace workbench::texts {

inline constexpr char kCommSetCaption[] = "\xcd\xa8\xd0\xc5\xc9\xe8\xd6\xc3";   // 通信设置
inline constexpr char kCommSetLinkGroup[] = "\xcd\xa8\xd0\xc5\xb7\xbd\xca\xbd"; // 通信方式
inline constexpr char kCommSetLinkLabel[] =
    "\xd3\xebPLC\xb5\xc4\xc1\xac\xbd\xd3\xb7\xbd\xca\xbd:"; // 与PLC的连接方式:
inline constexpr char kLinkSerial[] = "\xb4\xae\xbf\xda";   // 串口
// The literal is broken before DTU because a hex escape takes every hex digit that follows: joined
// up, \xdf and D would be read as \xdfD, which does not fit a char. The same reason parts the
// escapes from "dtu.dll" and "1024" below.
inline constexpr char kLinkDtu[] = "\xce\xde\xcf\xdf"
                                   "DTU";                                        // 无线DTU
inline constexpr char kCommSetParamGroup[] = "\xb2\xce\xca\xfd\xc9\xe8\xd6\xc3"; // 参数设置
inline constexpr char kCommSetTimeoutLabel[] =
    "\xcd\xa8\xd0\xc5\xb3\xac\xca\xb1\xca\xb1\xbc\xe4:";                    // 通信超时时间:
inline constexpr char kMilliseconds[] = "\xba\xc1\xc3\xeb";                 // 毫秒
// GBK uses two bytes for a Chinese character, so these two characters take four bytes, and sizeof
// gives 5 with the closing null.
inline constexpr char kOk[] = "\xc8\xb7\xb6\xa8";                           // 确定
inline constexpr char kCancel[] = "\xc8\xa1\xcf\xfb";                       // 取消
inline constexpr char kPortLabel[] = "\xb6\xcb\xbf\xda:";                   // 端口:
inline constexpr char kBaudLabel[] = "\xb2\xa8\xcc\xd8\xc2\xca:";           // 波特率:
inline constexpr char kDataBitsLabel[] = "\xca\xfd\xbe\xdd\xce\xbb:";       // 数据位:
inline constexpr char kStopBitsLabel[] = "\xcd\xa3\xd6\xb9\xce\xbb:";       // 停止位:
inline constexpr char kParityLabel[] = "\xc6\xe6\xc5\xbc\xd0\xa3\xd1\xe9:"; // 奇偶校验:
// No break is needed here, since the digit stands before the escape and \xce ends at the next
// backslash.
inline constexpr char kBits7[] = "7\xce\xbb";                               // 7位
inline constexpr char kBits8[] = "8\xce\xbb";                               // 8位
inline constexpr char kBits1[] = "1\xce\xbb";                               // 1位
inline constexpr char kBits2[] = "2\xce\xbb";                               // 2位
inline constexpr char kParityNone[] = "\xce\xde\xd0\xa3\xd1\xe9";           // 无校验
inline constexpr char kParityOdd[] = "\xc6\xe6\xd0\xa3\xd1\xe9";            // 奇校验
inline constexpr char kParityEven[] = "\xc5\xbc\xd0\xa3\xd1\xe9";           // 偶校验
inline constexpr char kIpLabel[] = "IP\xb5\xd8\xd6\xb7:";                   // IP地址:
inline constexpr char kShowLocalIp[] = "\xb2\xe9\xbf\xb4\xb1\xbe\xbb\xfaIP\xb5\xd8\xd6\xb7"; // 查看本机IP地址
inline constexpr char kNetPortLabel[] = "\xb6\xcb\xbf\xda\xba\xc5:";                         // 端口号:
// A printf format: %d takes one int, the error code.
inline constexpr char kIpLookupFailed[] =
    "IP\xb5\xd8\xd6\xb7\xbb\xf1\xc8\xa1\xca\xa7\xb0\xdc\xa3\xac\xb4\xed\xce\xf3\xb4\xfa"
    "\xc2\xeb%d\xa1\xa3"; // IP地址获取失败，错误代码%d。
// A printf format whose %s takes one narrow string; it has to be GBK as well, or the result mixes
// encodings.
inline constexpr char kHostName[] = "\xd6\xf7\xbb\xfa\xc3\xfb\xa3\xba%s"; // 主机名：%s
// The leading line feed puts the addresses on a line of their own when this follows the host name.
inline constexpr char kHostAddresses[] = "\nIP\xb5\xd8\xd6\xb7\xa3\xba";  // \nIP地址：

// The network-link library's answers.
inline constexpr char kDtuListenerFailed[] =
    "DTU\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xb4\xbd\xa8\xca\xa7\xb0\xdc\xa3\xac\xb4"
    "\xed\xce\xf3\xd4\xad\xd2\xf2"
    "\xa3\xba\xcd\xf8\xc2\xe7\xbc\xe0\xcc\xfd\xb3\xcc\xd0\xf2\xb4\xb4\xbd\xa8\xca\xa7"
    "\xb0\xdc\xa1\xa3"; // DTU通信端口创建失败，错误原因：网络监听程序创建失败。
inline constexpr char kDtuNoRuntime[] =
    "DTU\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xb4\xbd\xa8\xca\xa7\xb0\xdc"
    "\xa3\xac\xb4\xed\xce\xf3\xd4\xad\xd2\xf2"
    "\xa3\xba\xce\xb4\xd5\xd2\xb5\xbdMicrosoft .NET "
    "Framework\xbf\xf2\xbc\xdc\xa1\xa3"; // DTU通信端口创建失败，错误原因：未找到Microsoft .NET Framework框架。
inline constexpr char kDtuNoDriver[] =
    "DTU\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xb4\xbd\xa8\xca\xa7\xb0\xdc\xa3\xac\xb4\xed\xce"
    "\xf3\xd4\xad\xd2\xf2"
    "\xa3\xba\xce\xb4\xd5\xd2\xb5\xbd\xd0\xe9\xc4\xe2\xb4\xae\xbf\xda\xc7\xfd\xb6\xaf\xa1"
    "\xa3"; // DTU通信端口创建失败，错误原因：未找到虚拟串口驱动。
inline constexpr char kDtuLowPort[] = "DTU\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xb4\xbd\xa8\xca\xa7\xb0\xdc"
                                      "\xa3\xac\xb4\xed\xce\xf3\xd4\xad\xd2\xf2"
                                      "\xa3\xba\xb6\xcb\xbf\xda\xba\xc5\xc9\xe8\xd6\xc3\xd0\xa1\xd3\xda"
                                      "1024\xa1\xa3"; // DTU通信端口创建失败，错误原因：端口号设置小于1024。
inline constexpr char kDtuNotLocal[] =
    "DTU\xcd\xa8\xd0\xc5\xb6\xcb\xbf\xda\xb4\xb4\xbd\xa8\xca\xa7\xb0\xdc\xa3\xac\xb4\xed\xce"
    "\xf3\xd4\xad\xd2\xf2"
    "\xa3\xba\xb7\xc7\xb1\xbe\xbb\xfaIP\xb5\xd8\xd6\xb7\xbb\xf2\xbb\xd8\xbb\xb7\xb5\xd8\xd6"
    "\xb7\xa1\xa3"; // DTU通信端口创建失败，错误原因：非本机IP地址或回环地址。
// %d takes one int, the error code; kDtuNoExport below has no placeholder.
inline constexpr char kDtuLoadFailed[] =
    "\xb5\xf7\xd3\xc3"
    "dtu.dll\xca\xa7\xb0\xdc,\xb4\xed\xce\xf3\xb4\xfa\xc2\xeb:%d"; // 调用dtu.dll失败,错误代码:%d
inline constexpr char kDtuNoExport[] =
    "\xb5\xf7\xd3\xc3"
    "dtu.dll\xca\xa7\xb0\xdc,\xce\xde\xb7\xa8\xd5\xd2\xb5\xbd\xbd\xd3\xbf\xda"
    "\xba\xaf\xca\xfd\xa1\xa3"; // 调用dtu.dll失败,无法找到接口函数。

} // namespace workbench::texts
