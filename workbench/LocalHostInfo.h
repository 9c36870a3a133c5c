#pragma once
// The local host's name and IPv4 addresses, as the network page's button
// shows them to a user who sets up the data-transfer unit.

#include <string>
#include <vector>

namespace workbench {

class LocalHostInfo {
public:
    // The message text: "主机名：<name>", then "\nIP地址：" and the addresses,
    // each after the first on a line of its own indented by fifteen blanks
    // under the first.
    static std::string Format(const std::string& hostName, const std::vector<std::string>& addresses);
    // Looks the host up: the formatted text, or "IP地址获取失败，错误代码%d。"
    // with the system's error code.
    static std::string Describe();
};

} // namespace workbench
