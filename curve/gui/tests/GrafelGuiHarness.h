#pragma once
// Grafel's windows as a user's desktop shows them, for the GUI tests: one
// window manager for the suite, so each window gets the keyboard as it
// comes up, the display's keyboard, and a program folder of the test's own
// holding the instruction table.

#include "testsupport/TempFolder.h"
#include "testsupport/wx/WindowManager.h"
#include "testsupport/wx/XKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace curve::guitest {

class ManagedGrafelGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(testsupport::WindowManager::StartForSuite()) << testsupport::WindowManager::kNeeded;
    }
    static void TearDownTestSuite() { testsupport::WindowManager::EndForSuite(); }
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", root_.File("InsSys.tql"));
    }

    testsupport::TempFolder root_;
    testsupport::XKeyboard keyboard_;
};

} // namespace curve::guitest
