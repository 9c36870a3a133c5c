#pragma once
// The editor objects without a window: a real project document over the
// model's fakes whose windows answer with the editors under test, a window
// that records the scroll bars and back buffers it is asked to show, and a
// workbench host that keeps the message boxes and dialogs asked of it.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditorWindow.h"
#include "workbench/InsListEditor.h"
#include "workbench/LadderEditor.h"
#include "workbench/LadixSettings.h"
#include "workbench/WorkbenchHost.h"
#include "workbench/tests/ScriptedEditUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace workbench::testing {

class RecordingEditorWindow : public EditorWindow {
public:
    ClientSize client{1000, 600};
    ScrollBar horizontal;
    ScrollBar vertical;
    int scrollBarCalls = 0;
    ClientSize backBuffer;

    ClientSize ClientArea() const override { return client; }
    void ShowScrollBar(ScrollBarKind kind, const ScrollBar& bar) override
    {
        ++scrollBarCalls;
        (kind == ScrollBarKind::kVertical ? vertical : horizontal) = bar;
    }
    void SizeBackBuffer(int width, int height) override { backBuffer = {width, height}; }
};

// Message boxes and dialogs are kept; questions answer yes, dialogs OK.
class RecordingHost : public WorkbenchHost {
public:
    std::vector<std::string> calls;
    LadixSettings settings;

    void ShowInfo(const std::string& text) override { calls.push_back("info " + text); }
    bool AskYesNo(const std::string& text) override
    {
        calls.push_back("ask " + text);
        return true;
    }
    Answer AskYesNoCancel(const std::string& text) override
    {
        calls.push_back("ask " + text);
        return Answer::kYes;
    }
    bool Has(Window) const override { return true; }
    bool RunModal(Window window) override
    {
        calls.push_back("modal " + std::to_string(static_cast<int>(window)));
        return true;
    }
    void SwitchView(Window view) override
    {
        calls.push_back("switch " + std::to_string(static_cast<int>(view)));
    }
    std::uint8_t GetActiveViewKind() const override { return model::ViewKind::kLadder; }
    std::optional<std::pair<std::uint16_t, std::uint16_t>> RunNewProjectDialog(std::uint16_t,
                                                                               std::uint16_t) override
    {
        return std::nullopt;
    }
    std::optional<std::string> AskOpenPath() override { return std::nullopt; }
    model::CLadixDoc* CreateDocument() override { return nullptr; }
    void CloseAllDocuments() override {}
    void AddRecentFile(const std::string&) override {}
    void WaitMs(int) override {}
    void ArmRunStopTimer() override {}
    runstop::Outcome RunStopDialog(bool) override { return {}; }
    void LaunchTool(int) override {}
    void QuitApplication() override {}
    LadixSettings& Settings() override { return settings; }
};

// The document's windows: its views are the editors once the test made them.
class EditorDocUi : public model::FakeDocUi {
public:
    using FakeDocUi::FakeDocUi;
    LadderEditor* ladderEditor = nullptr;
    InsListEditor* listEditor = nullptr;

    model::LadderViewOps* FindLadderView() override { return ladderEditor; }
    model::InsListViewOps* FindInsListView() override { return listEditor; }
    model::LadderViewOps* ShowLadderView() override { return ladderEditor; }
};

// A document over the model's fakes as the editors use it: the program
// folder of the build, room for 16000 steps, the settings at 100 % and a
// host that answers yes. `Ui` stands for the document's windows. The
// project itself is made by whoever holds the document, who reports a
// failure its own way (a test fails, a benchmark stops).
template <class Ui>
class EditorDocument {
public:
    EditorDocument()
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        host.settings.SetScaleSel(2); // 100 %
        app.defaultCapacity = 16000;
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<model::FakeMonitorEngine>(log);
        });
    }
    EditorDocument(const EditorDocument&) = delete;
    EditorDocument& operator=(const EditorDocument&) = delete;

    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    Ui ui{log};
    model::FakeTools tools{log};
    RecordingHost host;
    std::unique_ptr<model::CLadixDoc> doc;
};

// A new project with a program typed in, both editors attached to it; the
// settings are the defaults (100 %).
class EditorRig : public EditorDocument<EditorDocUi> {
public:
    explicit EditorRig(const std::vector<std::string>& texts)
    {
        EXPECT_EQ(doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
        EXPECT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), texts), true));
        ladder = std::make_unique<LadderEditor>(*doc, host.settings, host, ladderWindow);
        listUi.sys = &doc->GetInsSys();
        list = std::make_unique<InsListEditor>(*doc, host.settings, host, listWindow, listUi);
        ui.ladderEditor = ladder.get();
        ui.listEditor = list.get();
    }
    ~EditorRig()
    {
        ui.ladderEditor = nullptr;
        ui.listEditor = nullptr;
        list.reset();
        ladder.reset();
        doc.reset();
        platform::SetProgramFolder({});
    }
    EditorRig(const EditorRig&) = delete;
    EditorRig& operator=(const EditorRig&) = delete;

    model::CLadderModel& Ladder() { return doc->GetLadderModel(); }

    ScriptedEditUi listUi{host};
    RecordingEditorWindow ladderWindow;
    RecordingEditorWindow listWindow;
    std::unique_ptr<LadderEditor> ladder;
    std::unique_ptr<InsListEditor> list;
};

} // namespace workbench::testing
