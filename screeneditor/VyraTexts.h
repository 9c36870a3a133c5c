#pragma once
// The screen editor's own texts of its windows and project commands, GBK.

#include "platform/PathText.h"

#include <cerrno>
#include <string>

namespace vyra::texts {

inline constexpr const char* kSaveBeforeNew = "\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xce\xb4\xb1\xa3\xb4\xe6,"
                                              "\xd0\xc2\xbd\xa8\xb9\xa4\xb3\xcc\xc7\xb0\xd0\xe8\xd2\xaa\xb1"
                                              "\xa3\xb4\xe6\xc2\xf0?"; // 当前工程未保存,新建工程前需要保存吗?
inline constexpr const char* kSaveBeforeOpen =
    "\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xce\xb4\xb1\xa3\xb4\xe6,"
    "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc\xc7\xb0\xd0\xe8\xd2\xaa\xb1"
    "\xa3\xb4\xe6\xc2\xf0?"; // 当前工程未保存,打开工程前需要保存吗?
inline constexpr const char* kSaveBeforeClose =
    "\xb5\xb1\xc7\xb0\xb9\xa4\xb3\xcc\xce\xb4\xb1\xa3\xb4\xe6,"
    "\xcd\xcb\xb3\xf6\xb9\xa4\xb3\xcc\xc7\xb0\xd0\xe8\xd2\xaa\xb1"
    "\xa3\xb4\xe6\xc2\xf0?"; // 当前工程未保存,退出工程前需要保存吗?
inline constexpr const char* kInvalidProjectFile = "\xd6\xb8\xb6\xa8\xc1\xcb\xce\xde\xd0\xa7\xb5\xc4\xb9\xa4"
                                                   "\xb3\xcc\xce\xc4\xbc\xfe!"; // 指定了无效的工程文件!
inline constexpr const char* kOpenFailed =
    "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc\xca\xa7\xb0\xdc!";                      // 打开工程失败!
inline constexpr const char* kUntitled = " - \xce\xb4\xc3\xfc\xc3\xfb";       //  - 未命名
inline constexpr const char* kOpenTitle = "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc"; // 打开工程
inline constexpr const char* kSaveTitle = "\xb1\xa3\xb4\xe6\xce\xaa";         // 保存为
inline constexpr const char* kSaveAsTitle = "\xc1\xed\xb4\xe6\xce\xaa...";    // 另存为...
inline constexpr const char* kDeleteScreenAsk = "\xca\xc7\xb7\xf1\xc8\xb7\xb6\xa8\xc9\xbe\xb3\xfd\xb5\xb1\xc7"
                                                "\xb0\xbb\xad\xc3\xe6?"; // 是否确定删除当前画面?
inline constexpr const char* kElementLimit =
    "\xce\xde\xb7\xa8\xcc\xed\xbc\xd3\xd4\xaa\xbc\xfe,"
    "\xb5\xb1\xc7\xb0\xbb\xad\xc3\xe6\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd\xd2\xd1\xb4\xef\xc9\xcf"
    "\xcf\xde!"; // 无法添加元件,当前画面元件个数已达上限!
inline constexpr const char* kBitmapLimit = "\xd2\xbb\xb8\xf6\xbb\xad\xc3\xe6\xc4\xda\xb2\xbb\xcd\xac\xd6\xd6"
                                            "\xc0\xe0\xce\xbb\xcd\xbc\xca\xfd\xb2\xbb\xb5\xc3\xb3\xac\xb9\xfd"
                                            "100\xb8\xf6!"; // 一个画面内不同种类位图数不得超过100个!
inline constexpr const char* kDisplayModelPane = "\xcf\xd4\xca\xbe\xc6\xf7\xd0\xcd\xba\xc5: "; // 显示器型号:
inline constexpr const char* kDeviceModelPane = "\xc9\xe8\xb1\xb8\xd0\xcd\xba\xc5: ";        // 设备型号:
inline constexpr const char* kCanvasPosPane = "\xc6\xc1\xbb\xe6\xc7\xf8\xd7\xf8\xb1\xea: ("; // 屏绘区坐标: (
inline constexpr const char* kCanvasOffPane =
    "\xc6\xc1\xbb\xe6\xc7\xf8\xd7\xf8\xb1\xea: "
    "\xb4\xcb\xb5\xe3\xb2\xbb\xd4\xda\xc6\xc1\xbb\xe6\xc7\xf8"; // 屏绘区坐标: 此点不在屏绘区
inline constexpr const char* kStaticInfo = " \xbe\xb2\xcc\xac\xd0\xc5\xcf\xa2";         //  静态信息
inline constexpr const char* kDynamicInfo = " \xb6\xaf\xcc\xac\xd0\xc5\xcf\xa2";        //  动态信息
inline constexpr const char* kDataDisplay = " \xca\xfd\xbe\xdd\xcf\xd4\xca\xbe";        //  数据显示
inline constexpr const char* kFunctionKey = " \xb9\xa6\xc4\xdc\xb0\xb4\xbc\xfc";        //  功能按键
inline constexpr const char* kLamp = " \xd6\xb8\xca\xbe\xb5\xc6";                       //  指示灯
inline constexpr const char* kBarGraph = " \xd6\xf9\xd7\xb4\xcd\xbc";                   //  柱状图
inline constexpr const char* kTrendGraph = " \xc7\xf7\xca\xc6\xcd\xbc";                 //  趋势图
inline constexpr const char* kFileDescription = "Vyra\xb9\xa4\xb3\xcc\xce\xc4\xbc\xfe"; // Vyra工程文件
inline constexpr const char* kScreenListColumns =
    "\xd0\xf2\xba\xc5,40;\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6,145"; // 序号,40;画面描述,145
inline constexpr const char* kElementListColumns =
    "\xd0\xf2\xba\xc5,40;\xd4\xaa\xbc\xfe\xc3\xfb,89";                     // 序号,40;元件名,89
inline constexpr const char* kMissingPrefix = "\xce\xb4\xd5\xd2\xb5\xbd";  // 未找到
inline constexpr const char* kToolbarPane = "\xb9\xa4\xbe\xdf\xc0\xb8";    // 工具栏
inline constexpr const char* kElementBarPane = "\xd4\xaa\xbc\xfe\xc0\xb8"; // 元件栏
inline constexpr const char* kPanelSettingsTitle = "\xd7\xd6\xb7\xfb\xc6\xc1\xc9\xe8\xd6\xc3"; // 字符屏设置
inline constexpr const char* kCopyScreenTitle = "\xbb\xad\xc3\xe6\xb8\xb4\xd6\xc6";            // 画面复制
inline constexpr const char* kCopyTarget =
    "\xc4\xe2\xbd\xab\xb4\xcb\xbb\xad\xc3\xe6\xb8\xb4\xd6\xc6\xb5\xbd"; // 拟将此画面复制到
inline constexpr const char* kInsertMode = "\xb2\xbb\xb8\xb2\xb8\xc7\xb4\xcb\xbb\xad\xc3\xe6,"
                                           "\xcb\xb3\xb4\xce\xba\xf3\xd2\xc6"; // 不覆盖此画面,顺次后移
inline constexpr const char* kOverwriteMode = "\xb8\xb2\xb8\xc7\xb4\xcb\xbb\xad\xc3\xe6"; // 覆盖此画面
inline constexpr const char* kOk = "\xc8\xb7\xb6\xa8";                                    // 确定
inline constexpr const char* kCancel = "\xc8\xa1\xcf\xfb";                                // 取消
inline constexpr const char* kDisplayGroup = "\xcf\xd4\xca\xbe\xc6\xf7\xd0\xcd\xba\xc5";  // 显示器型号
inline constexpr const char* kDeviceGroup =
    "\xcd\xa8\xd1\xb6\xc9\xe8\xb1\xb8\xd0\xcd\xba\xc5"; // 通讯设备型号
inline constexpr const char* kDisplayLabel = "\xcf\xd4\xca\xbe\xc6\xf7\xd0\xcd\xba\xc5:"; // 显示器型号:
inline constexpr const char* kDeviceLabel = "\xc9\xe8\xb1\xb8\xd0\xcd\xba\xc5:";          // 设备型号:
inline constexpr const char* kCommGroup = "\xcd\xa8\xd1\xb6\xb2\xce\xca\xfd\xc9\xe8\xd6\xc3"; // 通讯参数设置
inline constexpr const char* kBaudLabel = "\xb2\xa8\xcc\xd8\xc2\xca:";                        // 波特率:
inline constexpr const char* kStopLabel = "\xcd\xa3\xd6\xb9\xce\xbb:";                        // 停止位:
inline constexpr const char* kDataLabel = "\xca\xfd\xbe\xdd\xce\xbb:";                        // 数据位:
inline constexpr const char* kParityLabel = "\xd0\xa3\xd1\xe9\xce\xbb:";                      // 校验位:
inline constexpr const char* kStop1 = "1\xce\xbb";                                            // 1位
inline constexpr const char* kStop2 = "2\xce\xbb";                                            // 2位
inline constexpr const char* kData7 = "7\xce\xbb";                                            // 7位
inline constexpr const char* kData8 = "8\xce\xbb";                                            // 8位
inline constexpr const char* kParityNone = "\xce\xde";                                        // 无
inline constexpr const char* kParityOdd = "\xc6\xe6";                                         // 奇
inline constexpr const char* kParityEven = "\xc5\xbc";                                        // 偶
inline constexpr const char* kScreenListGroup = "\xbb\xad\xc3\xe6\xc1\xd0\xb1\xed";           // 画面列表
inline constexpr const char* kNewScreenButton = "\xd0\xc2\xbd\xa8\xbb\xad\xc3\xe6";           // 新建画面
inline constexpr const char* kDeleteScreenButton = "\xc9\xbe\xb3\xfd\xbb\xad\xc3\xe6";        // 删除画面
inline constexpr const char* kPropertyGroup = "\xca\xf4\xd0\xd4\xc7\xf8";                     // 属性区
inline constexpr const char* kElementListGroup = "\xd4\xaa\xbc\xfe\xc1\xd0\xb1\xed";          // 元件列表
inline constexpr const char* kFileError =
    "\xce\xde\xb7\xa8\xb7\xc3\xce\xca\xce\xc4\xbc\xfe: "; // 无法访问文件:
// A library file that is read but damaged (cut inside an item, or a count
// that cannot be).
inline constexpr const char* kDamagedFile = "\xce\xc4\xbc\xfe\xd2\xd1\xcb\xf0\xbb\xb5: "; // 文件已损坏:
inline constexpr const char* kCopyScreenMenu = "\xb8\xb4\xd6\xc6\xbb\xad\xc3\xe6";        // 复制画面
inline constexpr const char* kAboutTitle = "\xb9\xd8\xd3\xda Vyra";                       // 关于 Vyra
inline constexpr const char* kVersion = "\xb0\xe6\xb1\xbe\xba\xc5\xa3\xbaV1.33";          // 版本号：V1.33
inline constexpr const char* kRights = "\xb1\xa3\xc1\xf4\xcb\xf9\xd3\xd0\xc8\xa8\xd2\xe6"; // 保留所有权益
inline constexpr const char* kClose = "\xb9\xd8\xb1\xd5";                                  // 关闭
inline constexpr const char* kRecentMenu = "\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc";             // 最近工程
inline constexpr const char* kClearRecentItem =
    "\xc7\xe5\xb3\xfd\xd7\xee\xbd\xfc\xb9\xa4\xb3\xcc"; // 清除最近工程

// A file that could not be written for want of space (a full disk, a quota,
// a size limit).
inline constexpr const char* kDiskFull =
    "\xb4\xc5\xc5\xcc\xbf\xd5\xbc\xe4\xb2\xbb\xd7\xe3,"
    "\xce\xde\xb7\xa8\xd0\xb4\xc8\xeb\xce\xc4\xbc\xfe: "; // 磁盘空间不足,无法写入文件:

// A message naming a file (kFileError, kDamagedFile): the text, then the path
// as GBK can show it.
inline std::string FileMessage(const char* text, const std::string& path)
{
    return text + platform::PathToGbk(path);
}

// The message for a file that could not be written, by the system's reason:
// want of space, or the file that cannot be reached or written.
inline std::string WriteErrorMessage(const std::string& path, int error)
{
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    return FileMessage(full ? kDiskFull : kFileError, path);
}

} // namespace vyra::texts
