#pragma once
// Where the port number of the settings (the n of COM<n>) leads on this
// system, in this order:
//   1. the device named by the environment variable COM<n>, when it is set
//      and not empty (for example COM1=/dev/ttyUSB0);
//   2. the entry "<program folder>ports/COM<n>", when there is one (usually
//      a symbolic link to the device);
//   3. the system's serial device /dev/ttyS<n-1>.
// The link libraries open this path and the communication dialog shows it.

#include <string>

namespace platform {

// The device path of COM<port>; empty for port 0 (numbers start at 1). An
// empty programFolder skips the ports folder.
std::string SerialPortPath(int port, const std::string& programFolder);

} // namespace platform
