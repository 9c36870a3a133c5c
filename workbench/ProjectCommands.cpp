/*
 * Decides whether a command is usable, runs it, and holds the flows that close, create, open or
 * leave a project. Update works out the enabled and checked state, and Execute relies on it before
 * it passes the guard, the gate for unconverted ladder edits and the view branch on the way to the
 * handler. The flows that replace or close a project share RevertGate, OfferSave and
 * ClosePreparation, each of which lets the user stop. Run and stop take two steps: RunStop frees
 * the link and arms a timer, and OnRunStopTimer shows the dialog and reloads the link.
 */
#include "workbench/ProjectCommands.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "workbench/EditCommands.h"
#include "workbench/FileCommands.h"
#include "workbench/HelpCommands.h"
#include "workbench/OnlineCommands.h"
#include "workbench/ToolCommands.h"
#include "workbench/ViewCommands.h"
#include "workbench/WindowListCommands.h"
#include "workbench/WorkbenchTexts.h"

namespace workbench {

using model::CLadixDoc;
namespace Cmd = model::Cmd;
namespace ViewKind = model::ViewKind;

namespace {

// Settings groups written by the commands.
constexpr std::uint8_t kGroupInsSys = LadixSettings::GroupInsSys;

// Passed to ReleaseLink as the pause between unloading the link and arming the run/stop timer.
constexpr int kRunStopWaitMs = 100;

// The default also catches kinds that are no batch monitor. Update therefore asks BranchOf first,
// which gives 0 for them, and does not use this window.
Window ViewWindow(std::uint8_t kind)
{
    switch (kind) {
    case ViewKind::kLadder:
        return Window::kLadderView;
    case ViewKind::kInsList:
        return Window::kInsListView;
    case ViewKind::kCommentList:
        return Window::kCommentListView;
    case ViewKind::kDeviceMonitor:
        return Window::kDeviceMonitorView;
    default:
        return Window::kBatchMonitorView;
    }
}

// The result is a bit to be tested against a command's branches mask; 0 matches no command.
std::uint8_t BranchOf(std::uint8_t kind)
{
    switch (kind) {
    case ViewKind::kLadder:
        return kLadderBranch;
    case ViewKind::kInsList:
        return kInsListBranch;
    case ViewKind::kCommentList:
        return kCommentBranch;
    case ViewKind::kDeviceMonitor:
        return kMonitorBranch;
    case ViewKind::kBatchMonitor:
        return kBatchBranch;
    default:
        return 0;
    }
}

// Every feature's commands. A feature of its own adds its registration here.
CommandRegistry RegisterAllCommands()
{
    // Update and Execute use the result of registry_.Find(id) without a null test, so each command
    // in the table needs an entry here, even one without a handler. CheckCovers compares the
    // registry with that table.
    CommandRegistry registry;
    FileCommands::Register(registry);
    EditCommands::Register(registry);
    ViewCommands::Register(registry);
    OnlineCommands::Register(registry);
    ToolCommands::Register(registry);
    HelpCommands::Register(registry);
    WindowListCommands::Register(registry);
    registry.CheckCovers(AllCommands());
    return registry;
}

} // namespace

ProjectCommands::ProjectCommands(WorkbenchHost& host, const InsSysCatalog& catalog)
    : host_(host), catalog_(catalog), registry_(RegisterAllCommands())
{}

// --- update state -------------------------------------------------------------

CommandUiState ProjectCommands::Update(int id) const
{
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr)
        return {};
    const CommandRegistry::Entry& entry = *registry_.Find(id);
    const std::optional<Window>& window = entry.options.window;
    // A command that names no window counts as built.
    const bool built = !window || host_.Has(*window);
    CLadixDoc* doc = model::GetActiveLadixDoc();

    // These commands do not depend on a project's state table: they are enabled as soon as their
    // window exists. A command of scope kBoth takes this path only while no project is open.
    if (c->scope == Scope::kMain || (c->scope == Scope::kBoth && doc == nullptr))
        return {built, false};
    if (doc == nullptr)
        return {}; // project commands need a project

    CommandUiState state{built, false};
    const auto& table = doc->GetCommandStates();
    // kNone and kCheck leave enabled at built, and kCheck takes only the check mark from the
    // table. The run and stop commands take enabled from the table but their mark from the members
    // that RunStop sets and OnRunStopTimer clears.
    switch (c->state) {
    case StateUse::kNone:
        break;
    case StateUse::kEnable:
        state.enabled = built && table.Get(c->stateIndex) != 0;
        break;
    case StateUse::kCheck:
        state.checked = table.Get(c->stateIndex) != 0;
        break;
    case StateUse::kRunMark:
        state.enabled = built && table.Get(c->stateIndex) != 0;
        state.checked = runMark_;
        break;
    case StateUse::kStopMark:
        state.enabled = built && table.Get(c->stateIndex) != 0;
        state.checked = stopMark_;
        break;
    }
    // A command routed to the active view is usable only when that view is
    // a real one of this build. The display options name view branches
    // too, but only lay the view out again: the frame carries them out.
    if (entry.route == CommandRegistry::Route::kActiveView) {
        const std::uint8_t kind = host_.GetActiveViewKind();
        if ((c->branches & BranchOf(kind)) != 0 && !host_.Has(ViewWindow(kind)))
            state.enabled = false;
    }
    return state;
}

// --- execution ------------------------------------------------------------------

bool ProjectCommands::Execute(int id)
{
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr)
        return false;
    if (!Update(id).enabled)
        return true; // a disabled item does nothing, whoever sent it
    const CommandRegistry::Entry& entry = *registry_.Find(id);
    if (!entry.handler)
        return false; // a silent command: its own window answers it
    CLadixDoc* doc = model::GetActiveLadixDoc();
    CommandCall call{*this, host_, *c, doc};
    if (c->scope == Scope::kMain || (c->scope == Scope::kBoth && doc == nullptr)) {
        entry.handler(call);
        return true;
    }
    if (doc == nullptr)
        return true;
    // The guard comes before the gate, so a command it refuses does not first ask the user to drop
    // ladder edits.
    if (entry.options.guard && !entry.options.guard(call))
        return true;
    if (c->gate == Gate::kGate && !RevertGate())
        return true;
    if (entry.route == CommandRegistry::Route::kActiveView) {
        call.branch = c->branches & BranchOf(host_.GetActiveViewKind());
        if (call.branch == 0)
            return true; // no branch for this view kind: nothing happens
    }
    entry.handler(call);
    return true;
}

// True means the caller may go on: no project is open, nothing is unconverted, or the user agreed
// to drop the edits. A caller must stop on false, as the edits are then still there.
bool ProjectCommands::RevertGate()
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr || doc->IsConverted())
        return true;
    if (!host_.AskYesNo(texts::kDropEdits))
        return false;
    doc->RevertUnconvertedLadder();
    doc->GetCommandStates().Set(Cmd::kRevertLadder, 0);
    ClearUndo(*doc);
    // The state is read again instead of assumed, so a ladder that is still unconverted after the
    // revert stops the command.
    return doc->IsConverted();
}

void ProjectCommands::OnClipboardChanged(const std::function<bool(model::ClipFormat)>& available)
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr)
        return;
    model::ClipFormat format{};
    // Paste depends on what the active view can take: a ladder block is of no use in the
    // instruction list. Views outside these three leave the paste state as it was.
    switch (host_.GetActiveViewKind()) {
    case ViewKind::kLadder:
        format = model::ClipFormat::kLadder;
        break;
    case ViewKind::kInsList:
        format = model::ClipFormat::kInsList;
        break;
    case ViewKind::kCommentList:
        format = model::ClipFormat::kText;
        break;
    default:
        return;
    }
    doc->GetCommandStates().Set(Cmd::kPaste, available(format) ? 1 : 0);
}

// --- helpers of the commands ----------------------------------------------------

void ProjectCommands::SaveSettings(std::uint8_t group)
{
    host_.Settings().SaveIni(group);
}

void ProjectCommands::ClearUndo(CLadixDoc& doc)
{
    // The undo record goes; the undo command is disabled with it.
    doc.ClearUndoBuffer();
}

void ProjectCommands::RunStop(bool run, CLadixDoc& doc)
{
    if (doc.GetInsSys().CanRunStop() == 0) {
        host_.ShowInfo(texts::kRunStopUnsupported);
        return;
    }
    if (doc.IsSimulationRunning()) {
        host_.ShowInfo(texts::kStopSimBeforePlc);
        return;
    }
    // The request is kept in a member because the dialog opens later, from the timer. The mark
    // stays set until OnRunStopTimer clears it, so the menu shows the pending request meanwhile.
    runStopRequest_ = run;
    (run ? runMark_ : stopMark_) = true;
    ReleaseLink(doc, kRunStopWaitMs);
    host_.ArmRunStopTimer();
}

void ProjectCommands::ReadFromController()
{
    // Reading is also possible without a project; these checks protect one that is open. The link
    // is released last, so a refusal at any of them leaves monitoring running.
    if (CLadixDoc* doc = model::GetActiveLadixDoc()) {
        if (!RevertGate())
            return;
        if (doc->IsSimulationRunning()) {
            host_.ShowInfo(texts::kStopSimBeforePlc);
            return;
        }
        // The read replaces the open program: a modified project is offered
        // for saving first, and a save that failed or was cancelled keeps it.
        if (!OfferSave(*doc))
            return;
        ReleaseLink(*doc, kTrafficWaitMs);
    }
    host_.RunModal(Window::kPlcRead);
    // The project is looked up again, as the one from before the dialog may no longer be the
    // active one and there may have been none.
    if (CLadixDoc* doc = model::GetActiveLadixDoc()) {
        doc->GetMonitor().ReloadLink();
        doc->LogPlcRead();
    }
}

// Monitoring is stopped before the link under it is unloaded, and the wait comes last. The caller
// has to see to it that ReloadLink follows, as ReadFromController and OnRunStopTimer do.
void ProjectCommands::ReleaseLink(CLadixDoc& doc, int waitMs)
{
    auto& monitor = doc.GetMonitor();
    monitor.StopAll();
    if (monitor.IsLinkLoaded())
        monitor.UnloadLink();
    host_.WaitMs(waitMs);
}

void ProjectCommands::OnRunStopTimer()
{
    // The link is reloaded and the mark cleared whatever the dialog returned, so a failed or
    // cancelled switch does not leave monitoring without its link. The project is fetched after
    // the dialog, since it may be gone by then.
    const runstop::Outcome outcome = host_.RunStopDialog(runStopRequest_);
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc != nullptr)
        doc->GetMonitor().ReloadLink();
    // Only a switch the controller confirmed goes into the log: a failed
    // one recorded as done would tell a lie about the machine. A stop it
    // took is logged also when the user gave up its servo wait.
    if (runStopRequest_) {
        runMark_ = false;
        if (doc != nullptr && outcome.code == runstop::kRunDone)
            doc->LogPlcRun();
    } else {
        stopMark_ = false;
        if (doc != nullptr && (outcome.code == runstop::kStopDone || outcome.stopTaken))
            doc->LogPlcStop();
    }
}

// --- closing and the main frame's flows -----------------------------------------

bool ProjectCommands::OfferSave(CLadixDoc& doc)
{
    if (!doc.GetCommandStates().IsModified())
        return true;
    switch (host_.AskYesNoCancel(texts::kAskSave)) {
    case Answer::kCancel:
        return false;
    case Answer::kYes:
        // A save that failed or was cancelled keeps the project: going on
        // would lose it.
        return doc.SaveProject(false) == CLadixDoc::SaveResult::kSaved;
    case Answer::kNo:
        break;
    }
    return true;
}

// Asks about the ladder edits first and about saving second, so that a save writes the project
// after the revert. With closeDocuments false the documents stay open, which Exit needs because it
// still has a question to ask.
ProjectCommands::Prep ProjectCommands::ClosePreparation(CLadixDoc& doc, bool closeDocuments)
{
    if (!doc.IsConverted()) {
        if (!host_.AskYesNo(texts::kDropEdits))
            return Prep::kCancelled;
        doc.RevertUnconvertedLadder();
        doc.GetCommandStates().Set(Cmd::kRevertLadder, 0);
        ClearUndo(doc);
    }
    if (!OfferSave(doc))
        return Prep::kCancelled;
    if (closeDocuments) {
        // Monitoring stops before the program lines are freed, so that it does not go on working
        // with lines that no longer exist.
        doc.GetMonitor().StopAll();
        doc.GetProgram().FreeAllLines();
        host_.CloseAllDocuments();
    }
    return Prep::kGoOn;
}

// Any of the three questions can end the close, and nothing is returned about it. CloseFrame finds
// out by testing whether a project is still active.
void ProjectCommands::CloseProject()
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr)
        return;
    if (!doc->IsConverted() && !RevertGate())
        return;
    if (!OfferSave(*doc))
        return;
    if (!host_.AskYesNo(texts::kAskClose))
        return;
    doc->GetMonitor().StopAll();
    doc->GetProgram().FreeAllLines();
    host_.CloseAllDocuments();
}

ProjectCommands::FrameClose ProjectCommands::CloseFrame(std::uint8_t viewKind, model::LadixDocUi& views)
{
    // The list would go on polling the controller for a view no one sees.
    model::MonitorViewOps* monitor = nullptr;
    if (viewKind == ViewKind::kDeviceMonitor)
        monitor = views.FindDeviceMonitorView();
    else if (viewKind == ViewKind::kBatchMonitor)
        monitor = views.FindBatchMonitorView();
    if (monitor != nullptr)
        monitor->StopMonitor();
    const int viewCount = views.CountViews();
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr)
        return FrameClose::kCloseFrame;
    // Closing the ladder view ends its monitoring, but a running simulation has to be stopped by
    // the user first. Edits dropped here are not asked about again in CloseProject, since the
    // ladder is converted by then.
    if (viewKind == ViewKind::kLadder) {
        if (doc->GetMonitor().IsListActive(0)) {
            if (doc->IsSimulationRunning()) {
                host_.ShowInfo(texts::kStopSimBeforeClose);
                return FrameClose::kKeep;
            }
            doc->LadderStopMonitor();
        }
        if (!doc->IsConverted() && !RevertGate())
            return FrameClose::kKeep;
    }
    // With other views left, only this frame closes. The last view takes the project with it, so
    // CloseProject asks its questions and may keep both.
    if (viewCount > 1)
        return FrameClose::kCloseFrame;
    CloseProject();
    return model::GetActiveLadixDoc() == nullptr ? FrameClose::kProjectClosed : FrameClose::kProjectKept;
}

void ProjectCommands::NewProject()
{
    if (catalog_.IsEmpty()) {
        host_.ShowInfo(texts::kLoadInsSysFailed);
        return;
    }
    auto& settings = host_.Settings();
    // The dialog comes before the open project is touched: cancelling it changes nothing. The
    // choice is written to the settings only after the old project has been given up.
    const auto chosen = host_.RunNewProjectDialog(settings.GetInsSysCode(), settings.GetPlcType());
    if (!chosen)
        return;
    if (CLadixDoc* open = model::GetActiveLadixDoc()) {
        if (ClosePreparation(*open, true) == Prep::kCancelled)
            return;
    }
    settings.SetInsSysCode(chosen->first);
    settings.SetPlcType(chosen->second);
    SaveSettings(kGroupInsSys);
    CLadixDoc* doc = host_.CreateDocument();
    if (doc == nullptr)
        return;
    if (doc->NewProject(chosen->first, chosen->second) != CLadixDoc::NewResult::kCreated) {
        // The document told the user; nothing was created.
        host_.CloseAllDocuments();
        return;
    }
    // The new project exists only in memory, so it counts as modified and OfferSave will ask
    // before it is closed.
    doc->GetCommandStates().SetModified(true);
}

void ProjectCommands::OpenProject()
{
    const auto path = host_.AskOpenPath();
    if (!path)
        return;
    // Only the file name is tested here; the content is checked by the reader in OpenProjectFile.
    if (!ProjectFileReader::IsProjectFileName(ProjectFileReader::FileNameOf(*path))) {
        host_.ShowInfo(texts::kInvalidProjectFile);
        return;
    }
    OpenProjectFile(*path);
}

void ProjectCommands::OpenProjectFile(const std::string& path)
{
    // The file is read and checked whole before the open project is
    // touched: a refused file leaves it open and unchanged.
    ProjectFileReader reader;
    if (reader.Read(path) != ProjectFileReader::ReadResult::kOk) {
        host_.ShowInfo(texts::kReadProjectFailed);
        return;
    }
    if (CLadixDoc* open = model::GetActiveLadixDoc()) {
        if (ClosePreparation(*open, true) == Prep::kCancelled)
            return;
    }
    CLadixDoc* doc = host_.CreateDocument();
    if (doc == nullptr)
        return;
    // The image has to be filled before LoadProjectImage, which builds the project from it.
    reader.CopyInto(doc->GetProjectImage());
    doc->SetProjectPath(path);
    host_.AddRecentFile(path);
    const CLadixDoc::LoadResult result = doc->LoadProjectImage();
    if (result == CLadixDoc::LoadResult::kFailed) {
        host_.CloseAllDocuments();
        host_.ShowInfo(texts::kLoadProjectFailed);
        return;
    }
    // A repaired project (records replaced by NOP) stays modified.
    if (result == CLadixDoc::LoadResult::kReady)
        doc->GetCommandStates().SetModified(false);
    doc->LogOpenProject(path);
}

// False means that the user chose to stay or that a save failed, and the application goes on with
// the project open. Nothing is freed or closed until both ClosePreparation and the last question
// have been passed.
bool ProjectCommands::Exit()
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr) {
        host_.QuitApplication();
        return true;
    }
    if (ClosePreparation(*doc, false) == Prep::kCancelled)
        return false;
    if (!host_.AskYesNo(texts::kAskClose))
        return false;
    // The call is a toggle, so it is made only while a simulation runs; otherwise it would start
    // one. It comes before the lines are freed.
    if (doc->IsSimulationRunning())
        doc->ToggleSimulation();
    doc->GetProgram().FreeAllLines();
    host_.CloseAllDocuments();
    host_.QuitApplication();
    return true;
}

} // namespace workbench
