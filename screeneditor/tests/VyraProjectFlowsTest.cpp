// New, open, save, recent, drop and close over a scripted host: every answer
// to every prompt, and saves that are cancelled or fail, never lose the
// project.

#include "screeneditor/VyraProjectFlows.h"
#include "screeneditor/ProjectFileName.h"
#include "screeneditor/VyraSettings.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/tests/CanvasRig.h"
#include "testsupport/NotRegularFiles.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace vyra {
namespace {

using testing::CanvasRig;

// A VyraProjectFlows runs against a real document and a host that answers its prompts from queues
// and records what it was asked and shown. FlowRig joins the two with a recent list and a
// temporary folder. Tests queue the answers first, call one command, and then compare the
// document, the disk, the title and the questions. Close, New and Open share one table of prompt
// answers. The number of elements often tells which project is in memory, since the saved and the
// edited state are given different counts.
class ScriptedHost : public VyraHost {
public:
    std::deque<Answer> answers;
    std::deque<std::optional<std::string>> savePaths;
    std::deque<std::optional<std::string>> openPaths;
    std::vector<std::string> questions;
    std::vector<std::string> messages;
    std::string title;
    bool panelOk = true;
    std::function<void()> onPanelOk;
    int recentChanges = 0;
    int deleteAnswers = 0;

    Answer AskYesNoCancel(const std::string& text) override
    {
        questions.push_back(text);
        if (answers.empty())
            ADD_FAILURE() << "unexpected question";
        // An unplanned question is reported as a failure and then answered with Cancel, so the
        // command stops there and the document is not discarded.
        const Answer a = answers.empty() ? Answer::kCancel : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        // Counts the Yes answers left: with 1 the next question gets Yes and later ones No. The
        // counter drops on a No as well, so after a question asked at 0 it is -1 and has to be set
        // again before a Yes.
        return deleteAnswers-- > 0;
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    std::optional<std::string> AskOpenPath() override { return Next(openPaths); }
    std::optional<std::string> AskSavePath(const std::string&) override { return Next(savePaths); }
    bool RunPanelSettings() override
    {
        // Runs before the answer is returned, so the panel settings are already in the document
        // when the command goes on. A cancelled dialog skips it and leaves the document alone.
        if (panelOk && onPanelOk)
            onPanelOk();
        return panelOk;
    }
    void RunCopyScreen() override {}
    void ShowTitle(const std::string& text) override { title = text; }
    void ShowModels() override {}
    void RecentChanged() override { ++recentChanges; }

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& q)
    {
        // An empty queue acts like a cancelled dialog and, unlike an unplanned question, raises no
        // failure by itself. A test that forgets to queue a path therefore sees a cancelled
        // command.
        if (q.empty())
            return std::nullopt;
        auto v = q.front();
        q.pop_front();
        return v;
    }
};

struct FlowRig : CanvasRig {
    ScriptedHost host;
    CRecentProjectList recent;
    // Holds on to the objects named here, so `host` and `recent` must stay declared above it;
    // `doc` and `editor` come from the base class and exist earlier still.
    VyraProjectFlows flows{doc, editor, recent, host};

    FlowRig()
    {
        // The settings file has to exist and its path has to be set before the list can be loaded
        // from it.
        VyraSettings::WriteIniIfMissing(folder.folder);
        recent.SetIniPath(folder.folder + VyraSettings::kIniName);
        recent.Load();
        // Does the work of the panel dialog's OK: loads the choices and applies the initial ones
        // to the document.
        host.onPanelOk = [this] {
            PanelSettings settings;
            settings.Load(doc);
            settings.Apply(doc, settings.Initial(doc));
        };
    }
    std::string Path(const std::string& name) { return folder.folder + name; }
    // A saved project with one element, then one unsaved element more.
    std::string SavedAndEdited(const std::string& name)
    {
        // One element goes to disk and a second only into memory. Later an element count of 1
        // means the file was loaded, and 2 means the unsaved edits are still there.
        Place(0, 20, 20);
        host.savePaths.push_back(Path(name));
        EXPECT_EQ(flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);
        Place(0, 20, 80);
        EXPECT_TRUE(doc.Modified());
        return Path(name + ".vyra");
    }
    std::string Bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(VyraProjectFlows, SaveAddsTheExtensionOnlyWhenMissing)
{
    // An extension in any case counts and is kept as typed. A bare ".vyra" is a name without an
    // extension and gets one, and ".vyrax" does not count as a match for its first five
    // characters.
    for (const auto& [typed, saved] :
         {std::pair{"plan", "plan.vyra"}, std::pair{"plan.Vyra", "plan.Vyra"},
          std::pair{".vyra", ".vyra.vyra"}, std::pair{"a.vyrax", "a.vyrax.vyra"}}) {
        SCOPED_TRACE(typed);
        FlowRig rig;
        rig.host.savePaths.push_back(rig.Path(typed));
        EXPECT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);
        EXPECT_EQ(rig.doc.ProjectPath(), rig.Path(saved));
        EXPECT_TRUE(std::filesystem::exists(rig.Path(saved)));
        EXPECT_EQ(rig.host.title, "Vyra - " + rig.Path(saved));
        EXPECT_EQ(rig.recent.Count(), 0) << "saving leaves the recent list";
    }
}

TEST(VyraProjectFlows, FailedOrCancelledSaveKeepsPathAndModifiedFlag)
{
    FlowRig rig;
    rig.Place(0, 20, 20);
    // A queued empty path is the user leaving the save dialog.
    rig.host.savePaths.push_back(std::nullopt);
    EXPECT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kCancelled);
    // The folder does not exist, so the dialog succeeds and the write fails.
    rig.host.savePaths.push_back(rig.Path("missing-folder/plan"));
    EXPECT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kFailed);
    EXPECT_EQ(rig.doc.ProjectPath(), "");
    EXPECT_TRUE(rig.doc.Modified());
    // One error from two attempts: the failed write reports itself, the cancelled dialog does not.
    EXPECT_EQ(rig.window.fileErrors.size(), 1u);

    // A saved project whose Save As fails keeps its file, title and screen.
    rig.host.savePaths.push_back(rig.Path("plan"));
    ASSERT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);
    rig.Place(1, 100, 100);
    rig.host.savePaths.push_back(rig.Path("missing-folder/other"));
    EXPECT_EQ(rig.flows.SaveProjectAs(), VyraProjectFlows::SaveResult::kFailed);
    EXPECT_EQ(rig.doc.ProjectPath(), rig.Path("plan.vyra"));
    EXPECT_EQ(rig.host.title, "Vyra - " + rig.Path("plan.vyra"));
    EXPECT_EQ(rig.Store().ElementCount(), 2);
    EXPECT_TRUE(rig.doc.Modified());
    // No path is queued for this call. If it opened the dialog it would come back as cancelled, so
    // success shows that the path of the first save is still in use.
    EXPECT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved)
        << "the next save writes the old file";
    EXPECT_FALSE(std::filesystem::exists(rig.Path("missing-folder/other.vyra")));
}

// Every prompt of a command that discards the project, with every answer.
struct PromptCase {
    const char* name;
    std::vector<Answer> answers;
    // Without a value the save dialog is cancelled. In the rows answered with No or Cancel the
    // dialog is not reached, so the queued entry stays unused.
    std::optional<std::string> saveDialog; // for a project never saved
    // Whether the command carries on after the prompt. This differs from `saved`: No goes on
    // without writing anything.
    bool goesOn;
    bool saved;
};

const std::vector<PromptCase>& PromptCases()
{
    static const std::vector<PromptCase> cases = {
        {"yes saves and goes on", {Answer::kYes}, std::string("plan"), true, true},
        {"no goes on unsaved", {Answer::kNo}, std::nullopt, true, false},
        {"cancel stops", {Answer::kCancel}, std::nullopt, false, false},
        {"yes with the save dialog cancelled stops", {Answer::kYes}, std::nullopt, false, false},
        {"yes with a failed write stops", {Answer::kYes}, std::string("missing-folder/plan"), false, false},
    };
    return cases;
}

TEST(VyraProjectFlows, CloseWithEachAnswer)
{
    for (const PromptCase& c : PromptCases()) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.Place(0, 20, 20);
        rig.host.answers.assign(c.answers.begin(), c.answers.end());
        if (c.saveDialog)
            rig.host.savePaths.push_back(rig.Path(*c.saveDialog));
        else
            rig.host.savePaths.push_back(std::nullopt);
        EXPECT_EQ(rig.flows.Close(), c.goesOn);
        EXPECT_EQ(rig.host.questions, std::vector<std::string>{texts::kSaveBeforeClose});
        EXPECT_EQ(std::filesystem::exists(rig.Path("plan.vyra")), c.saved);
        // After No the command goes on, yet the document still counts as modified, because nothing
        // was written and closing does not reset the flag.
        EXPECT_EQ(rig.doc.Modified(), !c.saved);
        EXPECT_EQ(rig.Store().ElementCount(), 1) << "the project stays in memory";
        // Closing enters a saved project in the recent list, which saving alone does not do.
        EXPECT_EQ(rig.recent.Count(), c.saved ? 1 : 0);
    }
}

TEST(VyraProjectFlows, NewWithEachAnswer)
{
    for (const PromptCase& c : PromptCases()) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.Place(0, 20, 20);
        rig.host.answers.assign(c.answers.begin(), c.answers.end());
        rig.host.savePaths.push_back(c.saveDialog ? std::optional(rig.Path(*c.saveDialog)) : std::nullopt);
        rig.flows.NewProject();
        EXPECT_EQ(rig.host.questions, std::vector<std::string>{texts::kSaveBeforeNew});
        // The old element is gone only if the command went on; a stop at the prompt or in the save
        // leaves it in place.
        EXPECT_EQ(rig.Store().ElementCount(), c.goesOn ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(rig.Path("plan.vyra")), c.saved);
        // Holds for the stopped commands too: a New that was given up must not leave its pending
        // mark behind.
        EXPECT_FALSE(rig.doc.NewProjectPending());
        if (c.goesOn) {
            EXPECT_EQ(rig.host.title, std::string("Vyra") + texts::kUntitled);
            EXPECT_EQ(rig.doc.ProjectPath(), "");
            EXPECT_TRUE(rig.editor.Ready());
            EXPECT_TRUE(rig.doc.Commands().IsOn(CmdState::kSaveAs));
            // A new project has a single screen, and the last screen cannot be deleted.
            EXPECT_FALSE(rig.doc.Commands().IsOn(CmdState::kDeleteScreen));
        }
    }
}

TEST(VyraProjectFlows, NewCancelledInPanelSettingsKeepsTheProjectAndModels)
{
    FlowRig rig;
    rig.Place(0, 20, 20);
    // Clears the modified flag, so New goes straight to the panel settings without a question.
    ASSERT_TRUE(testing::SaveAsUnmodified(rig.doc, rig.folder.folder));
    // The host now refuses the panel dialog and also skips the step that would apply settings, so
    // the document must look untouched afterwards.
    rig.host.panelOk = false;
    rig.flows.NewProject();
    EXPECT_EQ(rig.Store().ElementCount(), 1);
    EXPECT_EQ(rig.doc.DisplayIndex(), 0);
    EXPECT_EQ(rig.doc.DeviceIndex(), 0);
    EXPECT_TRUE(rig.host.questions.empty()) << "an unmodified project is not asked about";
}

TEST(VyraProjectFlows, OpenWithEachAnswer)
{
    for (const PromptCase& c : PromptCases()) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        // Another project on disk to open.
        rig.Place(2, 100, 100);
        rig.host.savePaths.push_back(rig.Path("other"));
        ASSERT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);
        // The element stays in memory but the document no longer knows its file. A Yes at the
        // prompt then has to ask for a path, which lets the save dialog rows of the table take
        // effect.
        rig.doc.ForgetProjectPath();
        // Memory now holds two elements and other.vyra one, so the count below shows which of them
        // is open.
        rig.Place(0, 20, 20);
        rig.host.openPaths.push_back(rig.Path("other.vyra"));
        rig.host.answers.assign(c.answers.begin(), c.answers.end());
        rig.host.savePaths.push_back(c.saveDialog ? std::optional(rig.Path(*c.saveDialog)) : std::nullopt);
        rig.flows.OpenProject();
        EXPECT_EQ(rig.host.questions, std::vector<std::string>{texts::kSaveBeforeOpen});
        EXPECT_EQ(rig.doc.ProjectPath(),
                  c.goesOn ? rig.Path("other.vyra") : (c.saved ? rig.Path("plan.vyra") : ""));
        EXPECT_EQ(rig.Store().ElementCount(), c.goesOn ? 1 : 2);
        EXPECT_EQ(std::filesystem::exists(rig.Path("plan.vyra")), c.saved);
        if (c.goesOn) {
            EXPECT_FALSE(rig.doc.Modified());
            EXPECT_EQ(rig.recent.Entry(0), rig.Path("other.vyra"));
            EXPECT_EQ(rig.host.title, "Vyra - " + rig.Path("other.vyra"));
        }
    }
}

TEST(VyraProjectFlows, OpenRefusesNamesThatAreNoProject)
{
    // None of these files exists, so the refusal comes from the name. The last one has the
    // extension on a folder, which must not count for the file inside it.
    for (const char* name : {".vyra", "a.vyr", "plan.txt", "dir.vyra/x"}) {
        SCOPED_TRACE(name);
        FlowRig rig;
        rig.host.openPaths.push_back(rig.Path(name));
        rig.flows.OpenProject();
        EXPECT_EQ(rig.host.messages, std::vector<std::string>{texts::kInvalidProjectFile});
    }
}

// A damaged file is refused and the open project stays; so is a pipe, a
// device or a folder picked as a project, which is never waited on.
TEST(VyraProjectFlows, DamagedFileIsRefusedAndTheOpenProjectStays)
{
    std::vector<testsupport::NotRegularFile> kinds = testsupport::NotRegularFiles();
    // The damaged regular file goes first, ahead of the kinds that are no regular file, and passes
    // through the same checks.
    kinds.insert(kinds.begin(), {"a damaged file", [](const std::string& path) {
                                     std::ofstream(path) << "not a project";
                                     return true;
                                 }});
    std::vector<std::string> notRun;
    for (const testsupport::NotRegularFile& kind : kinds) {
        SCOPED_TRACE(kind.what);
        FlowRig rig;
        const std::string saved = rig.SavedAndEdited("plan");
        // A kind the system cannot create is noted and passed over, so the remaining kinds are
        // still tested; the skip is raised only after the loop.
        if (!kind.make(rig.Path("broken.vyra"))) {
            notRun.push_back(kind.what);
            continue;
        }
        rig.host.openPaths.push_back(rig.Path("broken.vyra"));
        rig.host.answers.push_back(Answer::kNo);
        {
            // Guards only the open itself: its scope ends before the other checks, so their time
            // does not count.
            testsupport::PipeWatch watch(rig.folder.temp.Path());
            rig.flows.OpenProject();
            EXPECT_FALSE(watch.TimedOut()) << "the open waited on it";
        }
        ASSERT_FALSE(rig.window.messages.empty());
        EXPECT_EQ(rig.window.messages.back(), texts::kOpenFailed);
        EXPECT_EQ(rig.doc.ProjectPath(), saved);
        // The user answered No to saving, but because the load failed the unsaved second element
        // must still be there.
        EXPECT_EQ(rig.Store().ElementCount(), 2);
        EXPECT_TRUE(rig.doc.Modified());
    }
    if (!notRun.empty())
        GTEST_SKIP() << "cases this system cannot set up (no device node): "
                     << ::testing::PrintToString(notRun);
}

TEST(VyraProjectFlows, DropOpensTheFirstProjectOfTheDrop)
{
    FlowRig rig;
    const std::string saved = rig.SavedAndEdited("plan");
    const std::string copy = rig.Path("COPY.VYRA");
    std::filesystem::copy_file(saved, copy);
    rig.host.answers.push_back(Answer::kNo);
    // The text file is passed over, the upper-case extension counts, and the third path is ignored
    // although it is a project as well. One queued answer is enough, since only one project is
    // opened.
    rig.flows.OpenDropped({rig.Path("notes.txt"), copy, saved});
    EXPECT_EQ(rig.doc.ProjectPath(), copy);
    // The copy was made from the saved file, which holds one element; the unsaved second one is
    // given up with the answer No.
    EXPECT_EQ(rig.Store().ElementCount(), 1);

    rig.flows.OpenDropped({rig.Path("a.txt"), rig.Path(".vyra")});
    EXPECT_EQ(rig.host.messages.back(), texts::kOpenFailed);
    EXPECT_EQ(rig.doc.ProjectPath(), copy);
}

TEST(VyraProjectFlows, LongPathsOpenWhole)
{
    FlowRig rig;
    // The two folder names with their separators take 242 characters, and the file name of 100
    // with its extension adds 105, so the path passes 260 even without the temporary folder in
    // front.
    const std::string deep = rig.Path(std::string(120, 'd') + "/" + std::string(120, 'e') + "/");
    std::filesystem::create_directories(deep);
    rig.Place(0, 20, 20);
    rig.host.savePaths.push_back(deep + std::string(100, 'p'));
    ASSERT_EQ(rig.flows.SaveProject(), VyraProjectFlows::SaveResult::kSaved);
    const std::string path = deep + std::string(100, 'p') + ".vyra";
    ASSERT_GT(path.size(), 260u);
    rig.doc.ForgetProjectPath();
    rig.flows.OpenDropped({path});
    EXPECT_EQ(rig.doc.ProjectPath(), path);
    // A second list reads the settings file from disk, which shows that the long path was written
    // there in full and not just held in memory.
    CRecentProjectList reread;
    reread.SetIniPath(rig.recent.IniPath());
    reread.Load();
    ASSERT_EQ(reread.Count(), 1);
    EXPECT_EQ(reread.Entry(0), path);
    rig.flows.OpenRecent(0);
    EXPECT_EQ(rig.doc.ProjectPath(), path);
}

TEST(VyraProjectFlows, RecentOpenAsksAndKeepsAnEntryThatFails)
{
    FlowRig rig;
    const std::string saved = rig.SavedAndEdited("plan");
    // Added first and then pushed down by the next call, so the missing file ends up at index 1,
    // the entry opened below.
    rig.recent.AddToFront(rig.Path("gone.vyra"));
    rig.recent.AddToFront(saved);
    rig.host.answers.push_back(Answer::kCancel);
    rig.flows.OpenRecent(1);
    EXPECT_EQ(rig.Store().ElementCount(), 2) << "cancel keeps the edits";
    rig.host.answers.push_back(Answer::kNo);
    rig.flows.OpenRecent(1);
    EXPECT_EQ(rig.window.messages.back(), texts::kOpenFailed);
    // The entry whose file could not be opened stays in the list; it goes only when the whole list
    // is cleared.
    EXPECT_EQ(rig.recent.Count(), 2);
    EXPECT_EQ(rig.doc.ProjectPath(), saved);
    rig.flows.ClearRecent();
    EXPECT_EQ(rig.recent.Count(), 0);
}

TEST(VyraProjectFlows, ScreenCommandsFollowTheScreenCount)
{
    FlowRig rig;
    rig.flows.NewScreen();
    EXPECT_TRUE(rig.window.deleteScreenEnabled);
    EXPECT_EQ(rig.Store().ScreenCount(), 2);
    // With no Yes left the question is answered No, and the second screen must survive.
    rig.host.deleteAnswers = 0;
    rig.flows.DeleteScreen();
    EXPECT_EQ(rig.Store().ScreenCount(), 2) << "No keeps the screen";
    rig.host.deleteAnswers = 1;
    rig.flows.DeleteScreen();
    EXPECT_EQ(rig.Store().ScreenCount(), 1);
    // Back at one screen, deleting is switched off again while adding stays available.
    EXPECT_FALSE(rig.window.deleteScreenEnabled);
    EXPECT_TRUE(rig.window.newScreenEnabled);
    EXPECT_EQ(rig.host.questions.back(), texts::kDeleteScreenAsk);
}

} // namespace
} // namespace vyra
