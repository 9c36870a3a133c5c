// The state-text list of a dynamic text in the running program: a text
// typed into a state's cell reaches its element whatever the user does
// next (a click elsewhere, a toolbar edit, a save, a screen change, a
// picture added, the window closed), once the edit has ended the arrow
// keys move the selection, and another element shown starts the list at
// its first state.

#include "screeneditor/gui/tests/PropertyPanelGuiHarness.h"
#include "testsupport/wx/XWheel.h"

namespace vyra::gui::guitest {
namespace {

TEST_F(Panel, StateTextTypedForOneElementStaysInItWhenAnotherIsClicked)
{
    NewProject();
    // A and B, dynamic, one above the other; C, a static text, beside B.
    const auto dynamic = &Dynamic;
    StaticTextRecord c;
    c.head.x = 100;
    c.head.y = 20;
    c.text = "C0";
    Store().Element(1) = dynamic(0, 0, "A0");
    Store().Element(2) = dynamic(0, 20, "B0");
    Store().Element(3) = c.Encode();
    Store().SetElementCount(3);
    Editor().FillElementList();
    Editor().MarkCanvas();
    Pump(150ms);
    CEditListCtrl& states = *Controls().StateList();
    const float s = Store().Display().scale;
    struct Case {
        const char* name;
        int target;
        const char* typed;
    };
    for (const Case& k :
         {Case{"onto dynamic B", 2, "typed for a"}, Case{"onto static C", 3, "again for a"}}) {
        SCOPED_TRACE(k.name);
        const std::string target = Store().Element(k.target).substr(1);
        Pick(1);
        TypeStateText(k.typed);
        wxUIActionSimulator sim;
        ElementHead head;
        head.Decode(Store().Element(k.target));
        sim.MouseMove(OnCanvas(static_cast<int>(static_cast<float>(head.x) * s) + 10,
                               static_cast<int>(static_cast<float>(head.y) * s) + 10));
        Pump(50ms);
        sim.MouseClick();
        ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == k.target && !states.Editing(); }));
        Pump(300ms); // the ticks that used to write the text into the new element
        DynamicTextRecord a;
        a.Decode(Store().Element(1));
        EXPECT_EQ(a.states[0], k.typed);
        EXPECT_EQ(Store().Element(k.target).substr(1), target);
        Screenshot(Frame()->View(), std::string("vyra-state-text-") + (k.target == 2 ? "b" : "c"));
    }
}

TEST_F(Panel, StateListShowsTheFirstStateOfEachElementShown)
{
    // A, B dynamic, C static; the list is turned down to A's last states
    // with the wheel, then other elements are clicked on the canvas.
    NewProject();
    CEditListCtrl& states = *Controls().StateList();
    testsupport::XWheel wheel;
    ASSERT_TRUE(wheel.Ready());
    const float s = Store().Display().scale;
    struct Case {
        const char* name;
        std::vector<int> clicked; // elements, one after another
        const char* shown;        // the first state of the last one
    };
    for (const Case& k :
         {Case{"another dynamic text", {2}, "B0"}, Case{"back from a static text", {3, 1}, "A0"}}) {
        SCOPED_TRACE(k.name);
        Show({Dynamic(0, 0, "A0"), Dynamic(0, 20, "B0"), Text(100, 20, "C0")});
        Pick(1);
        wxUIActionSimulator sim;
        sim.MouseMove(states.GetScreenRect().GetPosition() +
                      wxPoint(states.GetSize().x / 2, states.GetSize().y - 8));
        Pump(50ms);
        for (int turn = 0; turn < 6; ++turn) {
            wheel.Click(testsupport::XWheel::Turn::kDown);
            Pump(30ms);
        }
        ASSERT_TRUE(PumpUntil([&] { return states.GetTopItem() > 0; })) << "the wheel turned the list";
        for (int n : k.clicked) {
            ElementHead head;
            head.Decode(Store().Element(n));
            sim.MouseMove(OnCanvas(static_cast<int>(static_cast<float>(head.x) * s) + 10,
                                   static_cast<int>(static_cast<float>(head.y) * s) + 10));
            Pump(50ms);
            sim.MouseClick();
            ASSERT_TRUE(
                PumpUntil([&] { return Store().CurrentElement() == n && Store().SelectedCount() == 1; }));
        }
        ASSERT_TRUE(PumpUntil([] { return Editor().PanelKind() == KindNumber(ElementKind::kDynamicText); }));
        Pump(100ms);
        ASSERT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), k.shown);
        EXPECT_EQ(states.GetTopItem(), 0);
        wxRect first;
        ASSERT_TRUE(states.GetItemRect(0, first));
        EXPECT_TRUE(states.GetClientRect().Contains(first.GetTopLeft())) << "the first state is in sight";
        Screenshot(Frame()->View(), std::string("vyra-state-list-top-") + k.shown);
    }
}

TEST_F(Panel, StateTextTypedBeforeAToolbarEditStaysInItsElement)
{
    // A (dynamic) and B (static); the cell editor is open on A's state 0
    // when a command of the toolbar renumbers the elements.
    NewProject();
    const std::string a0 = Dynamic(0, 0, "A0");
    const std::string b = Text(0, 20, "B0");
    CEditListCtrl& states = *Controls().StateList();
    const std::string typed = "typed for a";

    // To the front: A becomes element 2 and takes the text.
    Show({a0, b});
    Pick(1);
    TypeStateText(typed);
    Command(cmd::kBringToFront);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing() && Store().Element(1).substr(1) == b.substr(1); }));
    Pump(300ms); // the ticks that hand a finished edit over
    EXPECT_EQ(StateText(Store().Element(2)), typed);
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), typed);
    Screenshot(Frame()->View(), "vyra-state-text-restack");

    // Paste: A is no longer selected, its copy is; A keeps the text, the
    // copy made before the typing does not have it.
    Show({a0, b});
    Pick(1);
    Command(cmd::kCopy);
    TypeStateText(typed);
    Command(cmd::kPaste);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing() && Store().ElementCount() == 3; }));
    Pump(300ms);
    EXPECT_EQ(StateText(Store().Element(1)), typed);
    EXPECT_EQ(StateText(Store().Element(3)), "A0");

    // Undo: the typed text is an undo step of its own, so Undo takes it
    // back (A stays element 2) and Redo brings it again.
    Show({a0, b});
    Pick(1);
    Command(cmd::kBringToFront);
    Pump(300ms); // the restack's undo step
    ASSERT_EQ(Store().Element(2).substr(1), a0.substr(1));
    TypeStateText(typed);
    Command(cmd::kUndo);
    ASSERT_TRUE(PumpUntil([&] { return !states.Editing(); }));
    Pump(300ms);
    EXPECT_EQ(Store().Element(2).substr(1), a0.substr(1));
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), "A0") << "the cell shows what A holds";
    Command(cmd::kRedo);
    Pump(300ms);
    EXPECT_EQ(StateText(Store().Element(2)), typed);
    EXPECT_EQ(Store().Element(1).substr(1), b.substr(1));
}

TEST_F(Panel, StateTextTypedBeforeASaveOrAScreenChangeReachesItsElement)
{
    // The cell editor is open on A's state 0 when the user saves, leaves
    // or copies the screen, compiles, or gives the project another device.
    wxUIActionSimulator sim;
    std::string compiled; // what A holds when the download dialog opens
    struct Flow {
        const char* name;
        std::string savedAs;        // the project is saved there before the typing
        std::function<void()> act;  // the user's keys or clicks
        std::function<bool()> done; // the flow has ended
        std::vector<int> typedIn;   // screens (0-based) whose element 1 holds the text afterwards
        int screenOfB;              // 0-based; -1 gone
        std::string file;           // a project file that holds the text afterwards
    };
    const std::string ctrlS = Dir() + "ctrl-s.vyra";
    const std::string toolbar = Dir() + "toolbar.vyra";
    const std::string first = Dir() + "first.vyra";
    const std::string saveAs = Dir() + "save-as.vyra";
    const std::string ctrlN = Dir() + "ctrl-n.vyra";
    const std::string ctrlO = Dir() + "ctrl-o.vyra";
    const Flow flows[] = {
        {"ctrl-s",
         "",
         [&] {
             paths_.push_back(ctrlS.substr(0, ctrlS.size() - 5));
             sim.Char('S', wxMOD_CONTROL);
         },
         [&] { return Saved(ctrlS); },
         {0},
         1,
         ctrlS},
        {"toolbar-save",
         "",
         [&] {
             paths_.push_back(toolbar);
             ClickTool(cmd::kSaveProject);
         },
         [&] { return Saved(toolbar); },
         {0},
         1,
         toolbar},
        {"menu-save-as",
         first,
         [&] {
             paths_.push_back(saveAs);
             ChooseFromMenu('P', {'A', WXK_RETURN});
         },
         [&] { return Saved(saveAs); },
         {0},
         1,
         saveAs},
        {"new-screen",
         "",
         [] { ClickAt(*Frame()->View().NewScreenButton(), wxPoint(10, 8)); },
         [] { return Store().ScreenCount() == 3; },
         {0},
         1,
         ""},
        {"screen-list",
         "",
         [] {
             CSortListCtrl& list = *Frame()->View().ScreenList();
             wxRect row;
             list.GetItemRect(1, row);
             ClickMiddle(list, row);
         },
         [] { return Store().CurrentScreen() == 2; },
         {0},
         1,
         ""},
        {"delete-screen-no",
         "",
         [] {
             hook_->answers.push_back(wxID_NO);
             ClickAt(*Frame()->View().DeleteScreenButton(), wxPoint(10, 8));
         },
         [] { return !hook_->messages.empty() && hook_->answers.empty(); },
         {0},
         1,
         ""},
        {"delete-screen-yes",
         "",
         [] {
             hook_->answers.push_back(wxID_YES);
             ClickTool(cmd::kDeleteScreen);
         },
         [] { return Store().ScreenCount() == 1; },
         {},
         0,
         ""},
        {"copy-screen",
         "",
         [] { ClickTool(cmd::kCopyScreen); },
         [] { return Store().ScreenCount() == 3; },
         {0, 2},
         1,
         ""},
        {"download",
         "",
         [&] {
             hook_->whileShown = [&](wxDialog& dialog) {
                 compiled = StateText(Store().Text(0, 1));
                 Press(dialog, wxID_CANCEL);
             };
             ClickTool(cmd::kDownload);
         },
         [&] { return !compiled.empty() && wxTopLevelWindows.size() == 1; },
         {0},
         1,
         ""},
        {"panel-settings-device",
         "",
         [] {
             hook_->whileShown = [](wxDialog& dialog) {
                 auto& panel = dynamic_cast<CPanelSetDlg&>(dialog);
                 ASSERT_GT(panel.DeviceList()->GetCount(), 1u);
                 panel.DeviceList()->SetSelection(1);
                 Press(dialog, wxID_OK);
             };
             ChooseFromMenu('P', {'Z'});
         },
         [] { return Doc().DeviceIndex() == 1; },
         {0},
         1,
         ""},
        {"ctrl-n-save-yes",
         ctrlN,
         [&] {
             hook_->answers.push_back(wxID_YES);
             sim.Char('N', wxMOD_CONTROL);
         },
         [] {
             return Store().ScreenCount() == 1 && !Doc().NewProjectPending() && Doc().ProjectPath().empty();
         },
         {},
         -1,
         ctrlN},
        {"ctrl-o-save-yes",
         ctrlO,
         [&] {
             paths_.push_back(ctrlO);
             hook_->answers.push_back(wxID_YES);
             sim.Char('O', wxMOD_CONTROL);
         },
         [] { return hook_->answers.empty() && paths_.empty() && !Doc().Modified(); },
         {0},
         1,
         ctrlO},
    };
    for (const Flow& f : flows) {
        SCOPED_TRACE(f.name);
        TwoScreens();
        if (!f.savedAs.empty())
            SaveAs(f.savedAs);
        hook_->messages.clear();
        compiled.clear();
        TypeStateText(kTyped);
        f.act();
        EXPECT_TRUE(PumpUntil(f.done, 5000ms));
        hook_->whileShown = nullptr;
        hook_->answers.clear();
        paths_.clear();
        EXPECT_TRUE(PumpUntil(PanelFollowsSelection)) << Editor().PanelKind();
        // The text reaches A (and a copy of its screen) at once or with the
        // next tick.
        std::string texts;
        EXPECT_TRUE(PumpUntil([&] {
            texts.clear();
            for (int screen : f.typedIn)
                texts += StateText(Store().Text(screen, 1)) + ";";
            return std::all_of(f.typedIn.begin(), f.typedIn.end(),
                               [](int screen) { return StateText(Store().Text(screen, 1)) == kTyped; });
        })) << texts;
        Screenshot(Frame()->View(), std::string("vyra-state-text-") + f.name);
        if (!f.file.empty()) {
            EXPECT_EQ(SavedStateText(f.file, 0), kTyped);
        }
        if (!compiled.empty()) {
            EXPECT_EQ(compiled, kTyped) << "the compile reads A's text";
        }
        if (f.screenOfB < 0)
            continue;
        // B never takes the text, not even once it is selected.
        if (Store().CurrentScreen() != f.screenOfB + 1)
            Editor().OnScreenRowSelected(f.screenOfB);
        PickFirstAndTick();
        EXPECT_EQ(StateText(Store().Text(f.screenOfB, 1)), "B0");
    }
}

TEST_F(Panel, ArrowKeysMoveTheSelectionOnceAStateTextEditHasEnded)
{
    // A dynamic text A and a static text B. State 0 of A is typed in the
    // list's cell editor and the edit ends; then Right is pressed with the
    // keyboard where the edit left it, or after a click on B on the canvas,
    // or after that and a click on B's row of the element list.
    NewProject();
    CEditListCtrl& states = *Controls().StateList();
    CSortListCtrl& elements = *Frame()->View().ElementList();
    const float s = Store().Display().scale;
    const wxPoint onA(10, 10);
    const wxPoint onB(static_cast<int>(40 * s) + 6, static_cast<int>(24 * s) + 6);
    wxUIActionSimulator sim;
    enum class End {
        kReturn,
        kEscape,
        kClick
    };
    enum class Keys {
        kStay,
        kCanvas,
        kElementList
    };
    struct Case {
        const char* name;
        End end; // kClick: the click on B ends it
        Keys keys;
    };
    for (const Case& c :
         {Case{"return-stay", End::kReturn, Keys::kStay}, Case{"escape-stay", End::kEscape, Keys::kStay},
          Case{"return-canvas", End::kReturn, Keys::kCanvas},
          Case{"escape-canvas", End::kEscape, Keys::kCanvas},
          Case{"click-canvas", End::kClick, Keys::kCanvas},
          Case{"return-list", End::kReturn, Keys::kElementList},
          Case{"click-list", End::kClick, Keys::kElementList}}) {
        SCOPED_TRACE(c.name);
        Show({Dynamic(0, 0, "A0"), Text(40, 24, "B")});
        ClickAt(Canvas(), onA);
        ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == 1 && states.IsShown(); }));
        TypeStateText("run");
        if (c.end != End::kClick) {
            sim.Char(c.end == End::kReturn ? WXK_RETURN : WXK_ESCAPE);
            ASSERT_TRUE(PumpUntil([&] { return !states.Editing(); })) << "the key ends the edit";
            EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), c.end == End::kReturn ? "run" : "A0");
        }
        if (c.keys == Keys::kStay) {
            ASSERT_TRUE(PumpUntil([&] { return HasKeys(states); })) << "the list keeps the keyboard";
        } else {
            ClickAt(Canvas(), onB);
            ASSERT_TRUE(PumpUntil([&] {
                return Store().CurrentElement() == 2 && Store().SelectedCount() == 1 && !states.Editing() &&
                       HasKeys(Canvas());
            }));
        }
        if (c.keys == Keys::kElementList) {
            wxRect row;
            ASSERT_TRUE(elements.GetItemRect(1, row));
            ClickMiddle(elements, row);
            ASSERT_TRUE(PumpUntil([&] { return HasKeys(elements); }));
        }
        const int moving = c.keys == Keys::kStay ? 1 : 2;
        const int other = 3 - moving;
        ElementHead head;
        head.Decode(Store().Element(moving));
        const int x = head.x;
        const std::string still = Store().Element(other);
        sim.Char(WXK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] {
            head.Decode(Store().Element(moving));
            return head.x != x;
        })) << "Right moves the selected element";
        EXPECT_EQ(head.x, x + 4) << "by one spacing";
        EXPECT_EQ(Store().Element(other), still);
        EXPECT_EQ(Store().SelectedCount(), 1);
        EXPECT_EQ(elements.GetItemState(moving - 1, wxLIST_STATE_SELECTED), wxLIST_STATE_SELECTED)
            << "the list's row stays";
        Screenshot(Frame()->View(), std::string("vyra-arrows-after-state-text-") + c.name);
    }
}

TEST_F(Panel, APictureAddedToAStateTextBeingTypedFollowsTheTypedText)
{
    // "AB" typed into state 0 without Return; then 添加位图 is clicked and the
    // style dialog chooses U0000.
    NewProject();
    Frame()->SetStyleChooser(MakeDialogStyleChooser(*Frame()));
    CEditListCtrl& states = *Controls().StateList();
    Show({Dynamic(0, 0, "A0")});
    ClickAt(Canvas(), wxPoint(10, 10));
    ASSERT_TRUE(PumpUntil([&] { return Store().CurrentElement() == 1 && states.IsShown(); }));
    TypeStateText("AB");
    bool chosen = false;
    hook_->whileShown = [&chosen](wxDialog& dialog) {
        auto* chooser = dynamic_cast<CSelectStyleDlg*>(&dialog);
        if (chooser != nullptr) {
            CSortListCtrl& list = *chooser->List();
            list.SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            chosen = PumpUntil([&] { return chooser->Selection().Preview().Present(); });
        }
        Press(dialog, wxID_OK);
    };
    auto& button = dynamic_cast<wxButton&>(Control(ctl::kAddBitmap));
    ClickAt(button, wxPoint(button.GetSize().x / 2, button.GetSize().y / 2));
    const std::string expected = "AB<i>U0000</i>";
    EXPECT_TRUE(PumpUntil([&] { return chosen && StateText(Store().Element(1)) == expected; }))
        << StateText(Store().Element(1));
    hook_->whileShown = nullptr;
    Pump(300ms); // the ticks that hand a finished edit over
    EXPECT_EQ(StateText(Store().Element(1)), expected);
    EXPECT_EQ(platform::WxToGbk(states.GetItemText(0, 1)), expected);
    Screenshot(Frame()->View(), "vyra-picture-after-typed-state-text");
}

// Last: the window goes.
TEST_F(Panel, StateTextTypedBeforeTheWindowClosesIsSaved)
{
    // A saved project, unchanged until the text is typed: the close asks
    // to save it, and Yes writes the text.
    const std::string path = Dir() + "closed.vyra";
    TwoScreens();
    SaveAs(path);
    ASSERT_FALSE(Doc().Modified());
    TypeStateText(kTyped);
    Screenshot(Frame()->View(), "vyra-state-text-before-close");
    hook_->messages.clear();
    hook_->answers.push_back(wxID_YES);
    PressCloseBox(*Frame());
    EXPECT_TRUE(PumpUntil([] { return wxTopLevelWindows.empty(); }, 5000ms)) << "the window went";
    EXPECT_EQ(hook_->messages, std::vector<std::string>{texts::kSaveBeforeClose});
    EXPECT_EQ(SavedStateText(path, 0), kTyped);
}

} // namespace
} // namespace vyra::gui::guitest
