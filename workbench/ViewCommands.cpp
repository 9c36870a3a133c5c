#include "workbench/ViewCommands.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "workbench/CommandRegistry.h"

namespace workbench {

namespace {

using model::CLadixDoc;
using Call = CommandCall;
namespace Cmd = model::Cmd;
namespace ViewKind = model::ViewKind;

// Comment-table display flags (what each one shows).
constexpr int kFlagMachineNames = 0;
constexpr int kFlagMachineReplaces = 1;
constexpr int kFlagDeviceComments = 2;
constexpr int kFlagOutputComments = 3;
constexpr int kFlagBlockComments = 4;

void Relayout(Call& call)
{
    // Only the active program view is laid out again.
    switch (call.host.GetActiveViewKind()) {
    case ViewKind::kLadder:
        call.doc->LadderRelayout();
        break;
    case ViewKind::kInsList:
        call.doc->InsListRelayout();
        break;
    default:
        break;
    }
}

// The comment display flags are the project's: changing one modifies it.
void AddCommentFlag(CommandRegistry& registry, int id, int flag, int entry)
{
    registry.Add(id, [flag, entry](Call& call) {
        CLadixDoc& doc = *call.doc;
        auto& comments = doc.GetCommentTable();
        const int value = comments.GetDisplayFlag(flag) != 0 ? 0 : 1;
        comments.SetDisplayFlag(flag, value);
        doc.GetCommandStates().Set(entry, value);
        Relayout(call);
        doc.GetCommandStates().SetModified(true);
    });
}

void SetMachineNameMode(Call& call, bool replaces)
{
    CLadixDoc& doc = *call.doc;
    doc.GetCommentTable().SetDisplayFlag(kFlagMachineReplaces, replaces ? 1 : 0);
    doc.GetCommandStates().Set(Cmd::kMachineNameReplaces, replaces ? 1 : 0);
    doc.GetCommandStates().Set(Cmd::kMachineNameBeside, replaces ? 0 : 1);
    Relayout(call);
    doc.GetCommandStates().SetModified(true);
}

// The constant radix is a setting of the program, not of the project.
void SetConstMode(Call& call, bool hex)
{
    auto& states = call.doc->GetCommandStates();
    call.host.Settings().SetConstMode(hex ? 1 : 0);
    states.Set(Cmd::kConstDecimal, hex ? 0 : 1);
    states.Set(Cmd::kConstHex, hex ? 1 : 0);
    call.host.Settings().SaveIni(LadixSettings::GroupConstant);
}

// A dialog that changes how both program views are drawn, kept in a
// settings group.
void AddLayoutDialog(CommandRegistry& registry, int id, Window window, std::uint8_t group)
{
    registry.Add(
        id,
        [window, group](Call& call) {
            if (!call.host.RunModal(window))
                return;
            call.doc->RefreshLadderView(false);
            call.doc->RefreshInsListView(false);
            call.host.Settings().SaveIni(group);
        },
        CommandRegistry::Needs(window));
}

} // namespace

void ViewCommands::Register(CommandRegistry& registry)
{
    // The ladder view opens with every project, so going back to it needs
    // no window, whatever of ladder editing the build holds.
    registry.Add(cmd::kLadderView, [](Call& call) { call.host.SwitchView(Window::kLadderView); });
    registry.Add(
        cmd::kInsListView, [](Call& call) { call.host.SwitchView(Window::kInsListView); },
        CommandRegistry::Needs(Window::kInsListView));
    registry.Add(
        cmd::kCommentList, [](Call& call) { call.host.SwitchView(Window::kCommentListView); },
        CommandRegistry::Needs(Window::kCommentListView));
    registry.Add(cmd::kConstDecimal, [](Call& call) { SetConstMode(call, false); });
    registry.Add(cmd::kConstHex, [](Call& call) { SetConstMode(call, true); });
    AddCommentFlag(registry, cmd::kShowDeviceComments, kFlagDeviceComments, Cmd::kShowDeviceComments);
    AddCommentFlag(registry, cmd::kShowOutputComments, kFlagOutputComments, Cmd::kShowOutputComments);
    AddCommentFlag(registry, cmd::kShowBlockComments, kFlagBlockComments, Cmd::kShowBlockComments);
    AddCommentFlag(registry, cmd::kShowMachineNames, kFlagMachineNames, Cmd::kShowMachineNames);
    registry.Add(cmd::kMachineReplace, [](Call& call) { SetMachineNameMode(call, true); });
    registry.Add(cmd::kMachineBeside, [](Call& call) { SetMachineNameMode(call, false); });
    AddLayoutDialog(registry, cmd::kCommentRows, Window::kCommentRows, LadixSettings::GroupComment);
    AddLayoutDialog(registry, cmd::kZoom, Window::kZoom, LadixSettings::GroupScale);
    registry.AddSilent(cmd::kStatusBar, "the main frame shows and hides its status bar itself");
}

} // namespace workbench
