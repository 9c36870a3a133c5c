#pragma once
// The main window's menu bar as the menu tests meet it: a project open as
// each test begins, and the two states the bar is tried in, a program in
// the ladder holding the keyboard and no project at all.

#include "workbench/CommandTable.h"
#include "workbench/gui/LadixView.h"
#include "workbench/gui/tests/LadixGuiHarness.h"
#include "workbench/gui/tests/ViewWindows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include <wx/uiaction.h>

namespace workbench::gui::guitest {

class MenuBarTest : public LadixGuiTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keyboard_.Ready()) << "the X server's test extension is needed by this test";
        if (Frame()->ActiveDoc() == nullptr) {
            ASSERT_NE(NewProjectOf(1, "LX1-32MR"), nullptr);
        }
        Pump(std::chrono::milliseconds(100));
    }

    // A new project whose program stands in the ladder, the keyboard on the
    // ladder as after a click into it.
    static void ProgramInTheLadderWithTheKeyboard()
    {
        ASSERT_NE(NewProjectWithLines({"LD X1", "OUT Y1"}), nullptr);
        Command(cmd::kLadderView);
        auto* view = FindViewWindow<CLadixView>(*Frame());
        ASSERT_NE(view, nullptr);
        wxUIActionSimulator mouse;
        mouse.MouseMove(view->GetScreenRect().GetPosition() + wxPoint(60, 60));
        Pump(std::chrono::milliseconds(50));
        mouse.MouseClick();
        ASSERT_TRUE(PumpUntil([view] { return wxWindow::FindFocus() == view; }));
    }

    // What stands under the menus, for telling that a key reached nothing
    // there: the count of project frames, then the project's program line
    // by line, or ", no project".
    static std::string ProgramUnderTheMenus()
    {
        model::CLadixDoc* doc = Frame()->ActiveDoc();
        std::string text = "frames " + std::to_string(Frame()->Frames()->GetPageCount());
        if (doc == nullptr)
            return text + ", no project";
        for (int line = 0; line < doc->GetProgram().GetLineCount(); ++line)
            text += "; " + doc->GetInsSys().BuildLineText(
                               *doc->GetProgram().GetLine(static_cast<std::uint16_t>(line)));
        return text;
    }

    testsupport::XKeyboard keyboard_;
};

} // namespace workbench::gui::guitest
