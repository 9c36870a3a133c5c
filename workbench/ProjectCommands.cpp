#include "workbench/ProjectCommands.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "workbench/WorkbenchTexts.h"

#include <optional>

namespace workbench {

using model::CLadixDoc;
namespace Cmd = model::Cmd;
namespace ViewKind = model::ViewKind;

namespace {

// Comment-table display flags (what each one shows).
constexpr int kFlagMachineNames = 0;
constexpr int kFlagMachineReplaces = 1;
constexpr int kFlagDeviceComments = 2;
constexpr int kFlagOutputComments = 3;
constexpr int kFlagBlockComments = 4;

// Settings groups written by the commands.
constexpr std::uint8_t kGroupInsSys = LadixSettings::GroupInsSys;

constexpr int kTrafficWaitMs = 150;
constexpr int kRunStopWaitMs = 100;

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

// Commands the frame carries out itself although the table names view
// branches for them: the display options, which only relayout the view.
bool IsDisplayOption(int id)
{
    switch (id) {
    case cmd::kShowDeviceComments:
    case cmd::kShowOutputComments:
    case cmd::kShowBlockComments:
    case cmd::kShowMachineNames:
    case cmd::kMachineReplace:
    case cmd::kMachineBeside:
        return true;
    default:
        return false;
    }
}

// The window a command of the frame's own needs, when it needs one. The
// ladder view opens with every project, so going back to it needs none,
// whatever of ladder editing the build holds.
std::optional<Window> OwnWindow(int id)
{
    switch (id) {
    case cmd::kPrint:
    case cmd::kPrintPreviewPrint:
        return Window::kProjectPrint;
    case cmd::kPrintSetup:
        return Window::kPrintSetup;
    case cmd::kProjectParameters:
        return Window::kProjectParameters;
    case cmd::kCommentList:
        return Window::kCommentListView;
    case cmd::kInsListView:
        return Window::kInsListView;
    case cmd::kCommentRows:
        return Window::kCommentRows;
    case cmd::kZoom:
        return Window::kZoom;
    case cmd::kPlcWrite:
        return Window::kPlcWrite;
    case cmd::kPlcVerify:
        return Window::kPlcVerify;
    case cmd::kPlcRead:
        return Window::kPlcRead;
    case cmd::kPlcRun:
    case cmd::kPlcStop:
        return Window::kRunStop;
    case cmd::kSimUnsupported:
        return Window::kSimUnsupported;
    case cmd::kDeviceMonitor:
        return Window::kDeviceMonitorView;
    case cmd::kBatchMonitor:
        return Window::kBatchMonitorView;
    case cmd::kProgramCheck:
        return Window::kProgramCheck;
    case cmd::kColours:
        return Window::kColours;
    case cmd::kRecipe:
        return Window::kRecipe;
    case cmd::kCommentBlocks:
        return Window::kCommentBlocks;
    case cmd::kFuncLadder:
        return Window::kFuncLadder;
    case cmd::kResUsedList:
        return Window::kResUsedList;
    case cmd::kCommSettings:
        return Window::kCommSettings;
    case cmd::kAbout:
        return Window::kAbout;
    default:
        return std::nullopt;
    }
}

} // namespace

ProjectCommands::ProjectCommands(WorkbenchHost& host, const InsSysCatalog& catalog)
    : host_(host), catalog_(catalog)
{}

// --- update state -------------------------------------------------------------

CommandUiState ProjectCommands::Update(int id) const
{
    const CommandInfo* c = FindCommand(id);
    if (c == nullptr)
        return {};
    const std::optional<Window> window = OwnWindow(id);
    const bool built = !window || host_.Has(*window);
    CLadixDoc* doc = model::GetActiveLadixDoc();

    if (c->scope == Scope::kMain || (c->scope == Scope::kBoth && doc == nullptr))
        return {built, false};
    if (doc == nullptr)
        return {}; // project commands need a project

    CommandUiState state{built, false};
    const auto& table = doc->GetCommandStates();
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
    // a real one of this build.
    if (c->branches != 0 && !IsDisplayOption(id)) {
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
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (c->scope == Scope::kMain || (c->scope == Scope::kBoth && doc == nullptr))
        return ExecuteMain(id);
    if (doc == nullptr)
        return true;
    // The verify command refuses a running simulation before the gate.
    if (id == cmd::kPlcVerify && doc->IsSimulationRunning()) {
        host_.ShowInfo(texts::kStopSimBeforePlc);
        return true;
    }
    if (c->gate == Gate::kGate && !RevertGate())
        return true;
    if (c->branches != 0 && !IsDisplayOption(id) && id != cmd::kSetDevice) {
        RouteToView(*c, *doc);
        return true;
    }
    return ExecuteOwn(*c, doc);
}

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
    return doc->IsConverted();
}

bool ProjectCommands::RouteToView(const CommandInfo& c, CLadixDoc& doc)
{
    const std::uint8_t branch = c.branches & BranchOf(host_.GetActiveViewKind());
    const bool ladder = branch == kLadderBranch;
    const bool list = branch == kInsListBranch;
    const bool comments = branch == kCommentBranch;
    if (branch == 0)
        return false; // no branch for this view kind: nothing happens
    if (const std::uint8_t code = LadderSymbolCode(c.id); code != 0) {
        doc.LadderPlaceSymbol(code);
        return true;
    }
    switch (c.id) {
    case cmd::kUndo:
        ladder ? doc.LadderUndo() : doc.InsListUndo();
        break;
    case 57635: // cut
        ladder ? doc.LadderCut() : list ? doc.InsListCut() : doc.RemarkListCut();
        break;
    case 57634: // copy
        ladder ? doc.LadderCopy() : list ? doc.InsListCopy() : doc.RemarkListCopy();
        break;
    case 57637: // paste
        ladder ? doc.LadderPaste() : list ? doc.InsListPaste() : doc.RemarkListPaste();
        break;
    case 57642: // select all
        ladder     ? doc.LadderSelectAll()
        : list     ? doc.InsListSelectAll()
        : comments ? doc.RemarkListSelectAll()
                   : doc.ResMonitorSelectAll();
        break;
    case 32816:
        ladder ? doc.LadderInsertRow() : doc.InsListInsertRow();
        break;
    case 32817:
        ladder ? doc.LadderDeleteRow() : doc.InsListDeleteRow();
        break;
    case 32818:
        doc.LadderInsertColumn();
        break;
    case 32819:
        doc.LadderDeleteColumn();
        break;
    case 32885:
        ladder ? doc.LadderEditDeviceComment() : doc.InsListEditDeviceComment();
        break;
    case 32877:
        ladder ? doc.LadderEditOutputComment() : doc.InsListEditOutputComment();
        ClearUndo(doc);
        break;
    case 32903:
        ladder ? doc.LadderEditBlockComment() : doc.InsListEditBlockComment();
        ClearUndo(doc);
        break;
    case 33042:
        ladder ? doc.LadderConfigInsParam() : doc.InsListConfigInsParam();
        break;
    case 32985:
        ladder ? doc.LadderGoTop() : doc.InsListGoTop();
        break;
    case 32987:
        ladder ? doc.LadderGoBottom() : doc.InsListGoBottom();
        break;
    case 32848:
        ladder ? doc.LadderFindDevice() : doc.InsListFindDevice();
        break;
    case 32849:
        ladder ? doc.LadderFindInstruction() : doc.InsListFindInstruction();
        break;
    case 32982:
        ladder ? doc.LadderFindStep() : doc.InsListFindStep();
        break;
    case 32852:
        ladder ? doc.LadderReplaceDevice() : doc.InsListReplaceDevice();
        ClearUndo(doc);
        break;
    case 32853:
        ladder ? doc.LadderReplaceInstruction() : doc.InsListReplaceInstruction();
        ClearUndo(doc);
        break;
    case cmd::kConvert:
        doc.LadderConvert();
        ClearUndo(doc);
        break;
    default:
        return false;
    }
    return true;
}

bool ProjectCommands::ExecuteOwn(const CommandInfo& c, CLadixDoc* doc)
{
    auto& states = doc->GetCommandStates();
    auto& settings = host_.Settings();
    switch (c.id) {
    case cmd::kCloseProject:
        CloseProject();
        break;
    case cmd::kSaveProject:
        if (!doc->GetProjectPath().empty() && !host_.AskYesNo(texts::kConfirmSave))
            break;
        doc->SaveProject(false);
        break;
    case cmd::kSaveAs:
        doc->SaveProject(true);
        break;
    case cmd::kPrint:
        if (!printerChosen_ && host_.RunModal(Window::kPrintSetup))
            printerChosen_ = true;
        if (printerChosen_)
            host_.RunModal(Window::kProjectPrint);
        break;
    case cmd::kProjectParameters:
        // New parameters (the capacity) can leave a record that no longer
        // fits the program.
        if (host_.RunModal(Window::kProjectParameters))
            ClearUndo(*doc);
        break;
    case cmd::kRevertLadder:
        RevertGate();
        break;
    case cmd::kDeleteNops: {
        if (doc->IsSimulationRunning()) {
            host_.ShowInfo(texts::kStopSimFirst);
            break;
        }
        const auto& sys = doc->GetInsSys();
        const std::string nop = sys.GetInsName(sys.FindInsByClass(model::CUserPro::kClassNop));
        if (!host_.AskYesNo(std::string(texts::kDeleteNopsHead) + nop + texts::kDeleteNopsTail))
            break;
        doc->DeleteNopInstructions();
        ClearUndo(*doc);
        states.SetModified(true);
        break;
    }
    case cmd::kCommentList:
        host_.SwitchView(Window::kCommentListView);
        break;
    case cmd::kLadderView:
        host_.SwitchView(Window::kLadderView);
        break;
    case cmd::kInsListView:
        host_.SwitchView(Window::kInsListView);
        break;
    case cmd::kConstDecimal:
    case cmd::kConstHex: {
        const bool hex = c.id == cmd::kConstHex;
        settings.SetConstMode(hex ? 1 : 0);
        states.Set(Cmd::kConstDecimal, hex ? 0 : 1);
        states.Set(Cmd::kConstHex, hex ? 1 : 0);
        SaveSettings(LadixSettings::GroupConstant);
        break;
    }
    case cmd::kShowDeviceComments:
        ToggleCommentFlag(*doc, kFlagDeviceComments, Cmd::kShowDeviceComments);
        break;
    case cmd::kShowOutputComments:
        ToggleCommentFlag(*doc, kFlagOutputComments, Cmd::kShowOutputComments);
        break;
    case cmd::kShowBlockComments:
        ToggleCommentFlag(*doc, kFlagBlockComments, Cmd::kShowBlockComments);
        break;
    case cmd::kShowMachineNames:
        ToggleCommentFlag(*doc, kFlagMachineNames, Cmd::kShowMachineNames);
        break;
    case cmd::kCommentRows:
        if (host_.RunModal(Window::kCommentRows)) {
            doc->RefreshLadderView(false);
            doc->RefreshInsListView(false);
            SaveSettings(LadixSettings::GroupComment);
        }
        break;
    case cmd::kMachineReplace:
    case cmd::kMachineBeside:
        SetMachineNameMode(*doc, c.id == cmd::kMachineReplace);
        break;
    case cmd::kZoom:
        if (host_.RunModal(Window::kZoom)) {
            doc->RefreshLadderView(false);
            doc->RefreshInsListView(false);
            SaveSettings(LadixSettings::GroupScale);
        }
        break;
    case cmd::kPlcWrite:
        if (doc->IsSimulationRunning()) {
            host_.ShowInfo(texts::kStopSimBeforePlc);
            break;
        }
        host_.RunModal(Window::kPlcWrite);
        break;
    case cmd::kPlcVerify: {
        ReleaseLink(*doc, kTrafficWaitMs);
        host_.RunModal(Window::kPlcVerify);
        if (CLadixDoc* still = model::GetActiveLadixDoc())
            still->GetMonitor().ReloadLink();
        break;
    }
    case cmd::kPlcRun:
    case cmd::kPlcStop:
        RunStop(c.id == cmd::kPlcRun, *doc);
        break;
    case cmd::kSimToggle:
        doc->ToggleSimulation();
        break;
    case cmd::kSimUnsupported:
        host_.RunModal(Window::kSimUnsupported);
        break;
    case cmd::kSimRunHide: {
        const int value = settings.GetSimRunHide() != 0 ? 0 : 1;
        settings.SetSimRunHide(value);
        states.Set(Cmd::kSimRunHide, value);
        SaveSettings(LadixSettings::GroupSim);
        break;
    }
    case cmd::kSimStopSave: {
        const int value = settings.GetSimStopSave() != 0 ? 0 : 1;
        settings.SetSimStopSave(value);
        states.Set(Cmd::kSimStopSave, value);
        SaveSettings(LadixSettings::GroupSim);
        break;
    }
    case cmd::kStartMonitor:
        StartMonitor(*doc);
        break;
    case cmd::kStopMonitor:
        if (doc->GetMonitor().IsLinkLoaded())
            doc->LadderStopMonitor();
        break;
    case cmd::kValueDecimal:
    case cmd::kValueHex: {
        const bool hex = c.id == cmd::kValueHex;
        doc->GetMonitor().SetValueRadix(hex ? 3 : 2);
        states.Set(Cmd::kValueDecimal, hex ? 0 : 1);
        states.Set(Cmd::kValueHex, hex ? 1 : 0);
        break;
    }
    case cmd::kDeviceMonitor:
        host_.SwitchView(Window::kDeviceMonitorView);
        break;
    case cmd::kBatchMonitor:
        host_.SwitchView(Window::kBatchMonitorView);
        break;
    case cmd::kSetDevice:
        switch (host_.GetActiveViewKind()) {
        case ViewKind::kLadder:
            doc->LadderSetDevice();
            break;
        case ViewKind::kInsList:
            doc->InsListSetDevice();
            break;
        case ViewKind::kCommentList:
            if (host_.Has(Window::kDeviceValue))
                host_.RunModal(Window::kDeviceValue);
            break;
        case ViewKind::kDeviceMonitor:
            doc->ResMonitorSetDevice();
            break;
        case ViewKind::kBatchMonitor:
            doc->BatchMonitorSetDevice();
            break;
        default:
            break;
        }
        break;
    case cmd::kProgramCheck:
        doc->ShowProCheckDlg();
        break;
    case cmd::kColours:
        if (host_.RunModal(Window::kColours)) {
            doc->SetLadderRepaintPending();
            doc->SetInsListRepaintPending();
            SaveSettings(LadixSettings::GroupColor);
        }
        break;
    case cmd::kRecipe: {
        if (doc->IsSimulationRunning()) {
            host_.ShowInfo(texts::kStopSimBeforeRecipe);
            break;
        }
        auto& monitor = doc->GetMonitor();
        monitor.StopAll();
        if (monitor.IsLinkLoaded())
            monitor.UnloadLink();
        host_.WaitMs(kTrafficWaitMs);
        host_.RunModal(Window::kRecipe);
        monitor.ReloadLink();
        states.SetModified(true);
        break;
    }
    case cmd::kCommentBlocks:
        host_.RunModal(Window::kCommentBlocks);
        break;
    case cmd::kFuncLadder:
        doc->ShowFuncLadderDlg();
        break;
    case cmd::kResUsedList:
        doc->ShowResUsedListDlg();
        break;
    case cmd::kGrafel:
    case cmd::kTracor:
    case cmd::kDatvor:
        host_.LaunchTool(c.id);
        break;
    default:
        return false;
    }
    return true;
}

bool ProjectCommands::ExecuteMain(int id)
{
    switch (id) {
    case cmd::kNewProject:
        NewProject();
        return true;
    case cmd::kOpenProject:
        OpenProject();
        return true;
    case cmd::kPrintSetup:
        if (host_.RunModal(Window::kPrintSetup))
            printerChosen_ = true;
        return true;
    case cmd::kPlcRead:
        ReadFromController();
        return true;
    case cmd::kCommSettings:
        if (host_.RunModal(Window::kCommSettings)) {
            SaveSettings(LadixSettings::GroupCommType);
            SaveSettings(LadixSettings::GroupCommTimeout);
            SaveSettings(LadixSettings::GroupUart);
            SaveSettings(LadixSettings::GroupDtu);
        }
        return true;
    case cmd::kHelp:
    case cmd::kGrafel:
    case cmd::kTracor:
    case cmd::kDatvor:
        host_.LaunchTool(id);
        return true;
    case cmd::kExit:
        Exit();
        return true;
    case cmd::kAbout:
        host_.RunModal(Window::kAbout);
        return true;
    default:
        return false; // recent files and the status bar belong to the frame itself
    }
}

void ProjectCommands::OnClipboardChanged(const std::function<bool(model::ClipFormat)>& available)
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr)
        return;
    model::ClipFormat format{};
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

void ProjectCommands::ToggleCommentFlag(CLadixDoc& doc, int flag, int entry)
{
    auto& comments = doc.GetCommentTable();
    const int value = comments.GetDisplayFlag(flag) != 0 ? 0 : 1;
    comments.SetDisplayFlag(flag, value);
    doc.GetCommandStates().Set(entry, value);
    Relayout(doc);
    doc.GetCommandStates().SetModified(true);
}

void ProjectCommands::SetMachineNameMode(CLadixDoc& doc, bool replaces)
{
    doc.GetCommentTable().SetDisplayFlag(kFlagMachineReplaces, replaces ? 1 : 0);
    doc.GetCommandStates().Set(Cmd::kMachineNameReplaces, replaces ? 1 : 0);
    doc.GetCommandStates().Set(Cmd::kMachineNameBeside, replaces ? 0 : 1);
    Relayout(doc);
    doc.GetCommandStates().SetModified(true);
}

void ProjectCommands::Relayout(CLadixDoc& doc)
{
    // Only the active program view is laid out again.
    switch (host_.GetActiveViewKind()) {
    case ViewKind::kLadder:
        doc.LadderRelayout();
        break;
    case ViewKind::kInsList:
        doc.InsListRelayout();
        break;
    default:
        break;
    }
}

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
    runStopRequest_ = run;
    (run ? runMark_ : stopMark_) = true;
    ReleaseLink(doc, kRunStopWaitMs);
    host_.ArmRunStopTimer();
}

void ProjectCommands::ReadFromController()
{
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
    if (CLadixDoc* doc = model::GetActiveLadixDoc()) {
        doc->GetMonitor().ReloadLink();
        doc->LogPlcRead();
    }
}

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
    host_.RunStopDialog(runStopRequest_);
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc != nullptr)
        doc->GetMonitor().ReloadLink();
    if (runStopRequest_) {
        runMark_ = false;
        if (doc != nullptr)
            doc->LogPlcRun();
    } else {
        stopMark_ = false;
        if (doc != nullptr)
            doc->LogPlcStop();
    }
}

void ProjectCommands::StartMonitor(CLadixDoc& doc)
{
    auto& monitor = doc.GetMonitor();
    if (!monitor.IsLinkLoaded())
        return; // the document told the user when the project was opened
    const bool idle = !monitor.IsValueChangeInProgress() && !monitor.IsListActive(0) &&
                      !monitor.IsListActive(1) && !monitor.IsListActive(2);
    if (idle && monitor.OpenPort(host_.Settings().GetCommTimeout()) == 0) {
        host_.ShowInfo(texts::kPortOpenFailed);
        return;
    }
    doc.LadderStartMonitor();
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
        doc.GetMonitor().StopAll();
        doc.GetProgram().FreeAllLines();
        host_.CloseAllDocuments();
    }
    return Prep::kGoOn;
}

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

ProjectCommands::FrameClose ProjectCommands::CloseFrame(std::uint8_t viewKind, int viewCount)
{
    CLadixDoc* doc = model::GetActiveLadixDoc();
    if (doc == nullptr)
        return FrameClose::kCloseFrame;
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
    doc->GetCommandStates().SetModified(true);
}

void ProjectCommands::OpenProject()
{
    const auto path = host_.AskOpenPath();
    if (!path)
        return;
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
    if (doc->IsSimulationRunning())
        doc->ToggleSimulation();
    doc->GetProgram().FreeAllLines();
    host_.CloseAllDocuments();
    host_.QuitApplication();
    return true;
}

} // namespace workbench
