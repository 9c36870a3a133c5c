#include "platform/SerialPortPath.h"

#include "testsupport/ScopedEnv.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace platform {
namespace {

using testsupport::ScopedEnv;

TEST(SerialPortPath, EnvironmentThenPortsFolderThenSystemDevice)
{
    const testsupport::TempFolder temp;
    const std::filesystem::path folder = temp.Path();
    std::filesystem::create_directories(folder / "ports");
    std::filesystem::create_symlink("/dev/null", folder / "ports" / "COM7");

    struct Case {
        int port;
        const char* environment; // value of COM<port>, null when unset
        std::string expected;
    };
    const Case cases[] = {
        {7, "/dev/ttyUSB0", "/dev/ttyUSB0"},            // the variable wins over the link
        {7, nullptr, (folder / "ports/COM7").string()}, // then the program folder's link
        {7, "", (folder / "ports/COM7").string()},      // an empty variable counts as unset
        {8, nullptr, "/dev/ttyS7"},                     // then the system device n-1
        {1, nullptr, "/dev/ttyS0"},
        {255, nullptr, "/dev/ttyS254"},
        {0, nullptr, ""}, // COM numbers start at 1
    };
    for (const Case& c : cases) {
        ScopedEnv env("COM" + std::to_string(c.port), c.environment);
        EXPECT_EQ(SerialPortPath(c.port, folder.string()), c.expected)
            << "COM" << c.port << " with " << (c.environment ? c.environment : "(unset)");
        // The folder may be given with or without its trailing '/'.
        EXPECT_EQ(SerialPortPath(c.port, folder.string() + "/"), c.expected);
    }
    ScopedEnv env("COM8", nullptr);
    EXPECT_EQ(SerialPortPath(8, ""), "/dev/ttyS7");
}

} // namespace
} // namespace platform
