#pragma once
// The property panel's GUI tests: the fixture over Vyra as the harness
// starts it, which reaches the panel's controls, picks elements and types
// into fields and the state-text list as a user does.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/PropertyPanelLayout.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/CEditListCtrl.h"
#include "screeneditor/gui/PanelSetDlg.h"
#include "screeneditor/gui/PropertyPanelControls.h"
#include "screeneditor/gui/SelectStyleDlg.h"
#include "screeneditor/gui/StyleListCtrl.h"
#include "screeneditor/gui/tests/VyraGuiHarness.h"

#include "testsupport/StderrCapture.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include <unistd.h>

namespace vyra::gui::guitest {

// A point of the first display's canvas (432 x 144 pixels) that the tests'
// elements leave empty.
inline const wxPoint kEmptyCanvas(300, 120);

// A dynamic text at a place in dots showing `text` in state 0.
inline std::string Dynamic(int xDots, int yDots, const std::string& text)
{
    DynamicTextRecord d;
    d.head.kind = ElementKind::kDynamicText;
    d.head.x = xDots;
    d.head.y = yDots;
    d.states[0] = text;
    return d.Encode();
}

inline std::string StateText(const std::string& record)
{
    DynamicTextRecord d;
    d.Decode(record);
    return d.states[0];
}

// The window has the keyboard, itself or through the child a list draws its
// rows in.
inline bool HasKeys(wxWindow& window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr && (focus == &window || focus->GetParent() == &window);
}

class Panel : public VyraGuiTest {
protected:
    static PropertyPanelControls& Controls() { return Frame()->View().PanelControls(); }
    static wxWindow& Control(int id)
    {
        wxWindow* w = Controls().Control(id);
        EXPECT_NE(w, nullptr) << id;
        return *w;
    }
    static wxTextCtrl& Edit(int id) { return dynamic_cast<wxTextCtrl&>(Control(id)); }
    static std::string Value(int id) { return platform::WxToGbk(Edit(id).GetValue()); }

    // Selects element n (1-based) alone through the element list, as a
    // click on its row does, and waits for the panel to follow.
    static void Pick(int n)
    {
        CSortListCtrl& list = *Frame()->View().ElementList();
        for (long i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, i == n - 1 ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        const int kind = static_cast<int>(ElementKindOf(Store().Element(n)));
        ASSERT_TRUE(PumpUntil([&] { return Editor().PanelKind() == kind && Store().CurrentElement() == n; }));
        Pump(50ms);
    }
    // Shows the panel of each element of the showcase in turn, and of a
    // function key each function's fields, and hands each to `visit` with
    // its name.
    static void EachPanel(const std::function<void(const char*)>& visit)
    {
        const char* names[] = {"static", "dynamic", "data", "key", "lamp", "bar", "trend"};
        for (int kind = 0; kind < kElementKinds; ++kind) {
            Pick(kind + 1);
            visit(names[kind]);
            if (kind == 3) {
                for (int radio = ctl::kFunction; radio < ctl::kFunction + 4; ++radio) {
                    Click(radio);
                    Pump(50ms);
                    visit("key function");
                }
            }
        }
    }
    static void SelectNothing()
    {
        CSortListCtrl& list = *Frame()->View().ElementList();
        for (long i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, 0, wxLIST_STATE_SELECTED);
        ASSERT_TRUE(PumpUntil([] { return Editor().PanelKind() == panel::kScreen; }));
    }
    static wxImage CanvasNow()
    {
        Pump(50ms);
        return testsupport::WxTestApp::Grab(Canvas());
    }
    static bool Differ(const wxImage& a, const wxImage& b)
    {
        return a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
               std::memcmp(a.GetData(), b.GetData(),
                           static_cast<std::size_t>(a.GetWidth() * a.GetHeight() * 3)) != 0;
    }
    // Types into a field that commits when left: the field takes the
    // focus, gets the text, and the focus goes to the canvas.
    static void TypeAndLeave(int id, const std::string& text)
    {
        Edit(id).SetFocus();
        Pump(30ms);
        Edit(id).SetValue(platform::GbkToWx(text));
        Pump(30ms);
        Canvas().SetFocus();
        Pump(50ms);
    }
    static void Choose(int id, int selection)
    {
        auto& list = dynamic_cast<wxChoice&>(Control(id));
        list.SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetInt(selection);
        event.SetEventObject(&list);
        list.ProcessWindowEvent(event);
        Pump(30ms);
    }
    static void Tick(int id, bool on)
    {
        auto& box = dynamic_cast<wxCheckBox&>(Control(id));
        box.SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(on ? 1 : 0);
        event.SetEventObject(&box);
        box.ProcessWindowEvent(event);
        Pump(30ms);
    }
    // A real click of the mouse at a point of a window.
    static void ClickAt(wxWindow& window, const wxPoint& at)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(window.ClientToScreen(at));
        Pump(50ms);
        sim.MouseClick();
    }
    // Clicks into an edit with the mouse and puts the caret at its end with
    // the End key, as a user does before typing on.
    static void ClickToEnd(int id)
    {
        wxTextCtrl& edit = Edit(id);
        ClickAt(edit, wxPoint(edit.GetSize().x - 4, edit.GetSize().y / 2));
        ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &edit; })) << id;
        wxUIActionSimulator().Char(WXK_END);
        ASSERT_TRUE(PumpUntil([&] { return edit.GetInsertionPoint() == edit.GetLastPosition(); })) << id;
    }
    // Opens the in-place editor on row 0 of the state-text list and types
    // `typed` in place of the cell's text, as a user does: a click on the
    // cell, and a second, slow one when the first only selected it (a cell
    // still current from an earlier edit opens at once). Each click is seen
    // to take effect before the next step.
    static void TypeStateText(const std::string& typed)
    {
        CEditListCtrl& states = *Controls().StateList();
        wxRect cell;
        ASSERT_TRUE(states.GetCellRect(0, 1, cell));
        wxUIActionSimulator sim;
        sim.MouseMove(states.ClientToScreen(cell.GetPosition() + wxPoint(20, cell.height / 2)));
        Pump(50ms);
        const auto editing = [&] { return states.Editing() && testsupport::KeyboardOn(*states.Editor()); };
        sim.MouseClick();
        testsupport::WxTestApp::DispatchDisplayEvents();
        ASSERT_TRUE(PumpUntil([&] { return editing() || (states.GetCurrentRow() == 0 && HasKeys(states)); }))
            << "the click selects the cell";
        if (!editing()) {
            Pump(300ms);
            sim.MouseClick();
            testsupport::WxTestApp::DispatchDisplayEvents();
            ASSERT_TRUE(PumpUntil(editing)) << "the second click opens the cell's editor";
        }
        // The cell's text goes key by key, as a user takes it away.
        sim.Char(WXK_END);
        for (long i = states.Editor()->GetLastPosition(); i > 0; --i)
            sim.Char(WXK_BACK);
        sim.Text(typed.c_str());
        ASSERT_TRUE(PumpUntil([&] {
            return states.Editing() && platform::WxToGbk(states.Editor()->GetValue()) == typed;
        })) << "the keys reach the cell's editor";
    }

    // What the save and screen tests type for A.
    static constexpr const char* kTyped = "typed for a";
    // The two screens of the save and screen tests: screen 1 holds A,
    // screen 2 B, both dynamic texts; screen 1 is shown and A selected.
    static void TwoScreens()
    {
        NewProject();
        Command(cmd::kNewScreen);
        ASSERT_EQ(Store().CurrentScreen(), 2);
        Show({Dynamic(0, 0, "B0")});
        Editor().OnScreenRowSelected(0);
        ASSERT_EQ(Store().CurrentScreen(), 1);
        Show({Dynamic(0, 0, "A0")});
        Pick(1);
    }
    // Saves the shown project under `path` (no text being typed), so that
    // it is unchanged when the typing starts, and picks A again.
    static void SaveAs(const std::string& path)
    {
        paths_.push_back(path);
        Command(cmd::kSaveAs);
        ASSERT_TRUE(PumpUntil([] { return !Doc().Modified(); }));
        paths_.clear();
        Pick(1);
    }
    // The panel shows the fields of the one selected element, else the
    // screen's: no element's fields are offered for nothing selected.
    static bool PanelFollowsSelection()
    {
        const int count = Store().SelectedCount();
        const int kind = count == 1 ? KindNumber(ElementKindOf(Store().Element(Store().CurrentElement())))
                                    : panel::kScreen;
        return Editor().PanelKind() == kind &&
               Controls().StateList()->IsShown() == (kind == KindNumber(ElementKind::kDynamicText));
    }
    // State 0 of element 1 of a screen (0-based) of a project file.
    static std::string SavedStateText(const std::string& path, int screen)
    {
        CVyraDoc saved(Dir(), nullptr);
        if (!saved.OpenProjectPath(path))
            return "(not readable: " + path + ")";
        return StateText(saved.Store().Text(screen, 1));
    }
    // A real click at the middle of a rectangle of a window.
    static void ClickMiddle(wxWindow& window, const wxRect& r)
    {
        ClickAt(window, r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
    }
    // A user clicks a tool once it is drawn enabled: the bar greys and
    // enables its tools when the loop is idle, which a busy machine delays
    // past the step that enabled the command.
    static void ClickTool(int command)
    {
        wxAuiToolBar& bar = *Frame()->MainBar();
        const int id = CommandMenus::ToWxId(command);
        EXPECT_TRUE(PumpUntil([&] { return bar.GetToolEnabled(id); })) << "the tool stays greyed";
        ClickMiddle(bar, bar.GetToolRect(id));
    }
    static bool Saved(const std::string& path) { return std::filesystem::exists(path) && !Doc().Modified(); }
    // Element 1 of the current screen is picked, and the ticks that hand a
    // finished edit over have run.
    static void PickFirstAndTick()
    {
        Pick(1);
        Pump(300ms);
    }
    // Opens a menu of the bar with Alt and its letter and presses `keys`
    // there, as a user does: an item's letter runs it, or moves to it when
    // another item has the same letter (Enter then runs it).
    static void ChooseFromMenu(char menu, std::initializer_list<int> keys)
    {
        bool opened = false;
        const auto open = [&opened](wxMenuEvent& e) {
            opened = true;
            e.Skip();
        };
        Frame()->Bind(wxEVT_MENU_OPEN, open);
        wxUIActionSimulator sim;
        sim.Char(menu, wxMOD_ALT);
        const bool shown = PumpUntil([&] { return opened; });
        Frame()->Unbind(wxEVT_MENU_OPEN, open);
        ASSERT_TRUE(shown) << "the menu opens";
        for (int key : keys)
            sim.Char(key);
    }
    static void Click(int id)
    {
        auto& radio = dynamic_cast<wxRadioButton&>(Control(id));
        radio.SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetInt(1);
        event.SetEventObject(&radio);
        radio.ProcessWindowEvent(event);
        Pump(30ms);
    }
};

} // namespace vyra::gui::guitest
