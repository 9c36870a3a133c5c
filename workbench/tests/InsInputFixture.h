#pragma once
// What the tests of the two instruction input dialogs share: the dialog's
// window as a test scripts it (an edit box with its caret, the calls kept,
// the pick lists the typing assistant shows), and a fixture over the
// shipped database of series 1, controller type 10, that puts the program
// folder back after each test, since the tests choose the help library by
// choosing the folder.

#include "model/InsSys.h"
#include "model/tests/ShippedInsSys.h"
#include "platform/ProgramFolder.h"
#include "workbench/HalvoLibrary.h"
#include "workbench/LadderInsInputUi.h"
#include "workbench/TypingAssistantUi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench::testing {

class ScriptedInputWindow : public LadderInsInputUi, public TypingAssistantUi {
public:
    std::string EditText() const override { return text; }
    int CaretIndex() const override { return caret; }
    void SetEditText(const std::string& t) override
    {
        calls.push_back("text " + t);
        text = t;
    }
    void FocusEdit(int at) override { calls.push_back("focus edit " + std::to_string(at)); }
    void FocusOkButton() override { calls.push_back("focus ok"); }
    void ShowInfo(const std::string& t) override { calls.push_back("info " + t); }
    void ShowNotice(const std::string& t) override { calls.push_back("notice " + t); }
    void ShowPopups(const AssistantPopups& p) override { popups = p; }
    int FirstVisibleEntry() const override { return 0; }
    int ScreenHeight() const override { return 768; }

    std::string text;
    int caret = 0;
    std::vector<std::string> calls;
    AssistantPopups popups;
};

class InsInputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(model::shipped::Load(sys, {1, 10}), model::inssys::LoadResult::kLoaded);
    }
    void TearDown() override { platform::SetProgramFolder({}); }

    model::InsSys sys;
    HalvoNotices notices;
    ScriptedInputWindow window;
};

} // namespace workbench::testing
