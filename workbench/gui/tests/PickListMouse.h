#pragma once
// The typing assistant's pick list worked with the mouse inside a running
// input dialog, as a user works it, for the GUI tests of both input
// dialogs: a click on an entry selects it and the instruction tip follows,
// while the edit box keeps the keys; a double click takes the entry into
// the edit box as Enter does, and the typing goes on from there.

#include "platform/wx/WxText.h"
#include "testsupport/wx/WxTestApp.h"
#include "testsupport/wx/XMouseButtons.h"
#include "workbench/TypingAssistant.h"
#include "workbench/gui/InsAssistPopups.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace workbench::gui::guitest {

// The middle of the list's entry on the screen, found by the list's own
// hit test.
inline wxPoint EntryOnScreen(wxListBox& list, int index)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < list.GetClientSize().y; ++y) {
        if (list.HitTest(wxPoint(10, y)) == index) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    EXPECT_GE(first, 0) << "entry " << index << " is not shown";
    return list.ClientToScreen(wxPoint(10, (first + last) / 2));
}

// Works the pick list the dialog shows for a letter typed: a click on its
// third entry, the key 'd' typed, a double click on the second entry of the
// list then shown, a blank typed. `key` types one key into the edit box as
// the keyboard does.
inline void WorkThePickListWithTheMouse(wxDialog& dialog, wxTextCtrl& edit, InsAssistPopups& popups,
                                        const TypingAssistant& assistant, const std::function<void(int)>& key)
{
    using namespace std::chrono_literals;
    using testsupport::WxTestApp;
    const auto text = [&edit] { return platform::WxToGbk(edit.GetValue()); };
    wxListBox& list = popups.List();
    ASSERT_TRUE(
        WxTestApp::PumpUntil([&] { return popups.ListPopup().IsShown() && list.GetCount() >= 3; }, 2000ms));
    WxTestApp::Pump(100ms);
    wxUIActionSimulator sim;

    // A click selects the entry; the tip shows its instruction.
    const std::array<std::string, 3> tipBefore = assistant.Popups().insTip.lines;
    sim.MouseMove(EntryOnScreen(list, 2));
    sim.MouseClick();
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return assistant.Popups().selection == 2; }, 2000ms));
    EXPECT_EQ(list.GetSelection(), 2);
    EXPECT_TRUE(assistant.Popups().insTipShown);
    EXPECT_NE(assistant.Popups().insTip.lines, tipBefore);
    EXPECT_TRUE(popups.ListPopup().IsShown());

    // The edit box keeps the keys, the caret where it was.
    const std::string typed = text() + "d";
    key('d');
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return text() == typed; }, 2000ms)) << "the box shows " << text();
    EXPECT_EQ(edit.GetInsertionPoint(), static_cast<long>(typed.size()));
    ASSERT_TRUE(
        WxTestApp::PumpUntil([&] { return popups.ListPopup().IsShown() && list.GetCount() >= 2; }, 2000ms));

    // Past the double-click time, so that the next click starts a double
    // click of its own: the double click takes the entry as Enter does.
    WxTestApp::Pump(600ms);
    const std::string picked = platform::WxToGbk(list.GetString(1));
    sim.MouseMove(EntryOnScreen(list, 1));
    WxTestApp::Pump(30ms);
    testsupport::XMouseButtons().DoubleClick();
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return text() == picked; }, 2000ms)) << "the box shows " << text();
    WxTestApp::Pump(100ms);
    EXPECT_FALSE(popups.ListPopup().IsShown());
    EXPECT_FALSE(popups.InsTip().IsShown());
    EXPECT_EQ(edit.GetInsertionPoint(), static_cast<long>(picked.size()));
    EXPECT_EQ(wxWindow::FindFocus(), &edit);
    EXPECT_TRUE(dialog.IsModal()); // the name is taken; the line is not entered yet

    // The typing goes on after the name: its operand tip follows.
    key(' ');
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return text() == picked + " "; }, 2000ms))
        << "the box shows " << text();
    EXPECT_TRUE(WxTestApp::PumpUntil([&] { return popups.OpTip().IsShown(); }, 2000ms));
    EXPECT_EQ(assistant.Popups().opTip.lines[1].substr(0, picked.size()), picked);
}

} // namespace workbench::gui::guitest
