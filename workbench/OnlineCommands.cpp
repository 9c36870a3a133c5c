/*
 * Binds the online commands (controller transfers, simulation, monitoring) to handlers in the
 * command registry. Nothing runs at registration; a handler later gets a call object, through
 * which it reaches the document, the host with its settings and windows, and the shared project
 * commands. Handlers keep no state of their own: what they change lives in the document, its
 * monitor and command states, or the settings.
 */
#include "workbench/OnlineCommands.h"

#include "model/CommandStateTable.h"
#include "model/LadixDoc.h"
#include "model/LadixDocTexts.h"
#include "workbench/CommandRegistry.h"
#include "workbench/ProjectCommands.h"
#include "workbench/WorkbenchTexts.h"

namespace workbench {

namespace {

using model::CLadixDoc;
using Call = CommandCall;
namespace Cmd = model::Cmd;

// The monitor's value radix codes.
constexpr int kRadixDecimal = 2;
constexpr int kRadixHex = 3;

// Starts ladder monitoring. The topology and port checks apply only while the monitor is idle; if
// it is already at work, the call goes straight to the document and the port is not opened again.
void StartMonitor(Call& call)
{
    CLadixDoc& doc = *call.doc;
    auto& monitor = doc.GetMonitor();
    if (!monitor.IsLinkLoaded())
        return; // the document told the user when the project was opened
    // Idle means that no value change is under way and none of the lists 0 to 2 is active.
    const bool idle = !monitor.IsValueChangeInProgress() && !monitor.IsListActive(0) &&
                      !monitor.IsListActive(1) && !monitor.IsListActive(2);
    // A running simulation needs no address table, but it still passes through the port step
    // below. This check comes first, so that the port is not opened for a project that is then
    // refused.
    if (idle && !doc.IsSimulationRunning() && !monitor.HasAddressTable()) {
        call.host.ShowInfo(model::texts::kNoTopology);
        return;
    }
    // A result of 0 counts as failure here. The timeout comes from the settings on each start, so
    // a changed value takes effect the next time.
    if (idle && monitor.OpenPort(call.host.Settings().GetCommTimeout()) == 0) {
        call.host.ShowInfo(texts::kPortOpenFailed);
        return;
    }
    doc.LadderStartMonitor();
}

// A simulation option is a setting of the program, kept in its group.
void AddSimOption(CommandRegistry& registry, int id, int (LadixSettings::*get)() const,
                  void (LadixSettings::*set)(int), int entry)
{
    // The accessors and the entry are captured by value, because the handler runs long after this
    // function has returned.
    registry.Add(id, [get, set, entry](Call& call) {
        LadixSettings& settings = call.host.Settings();
        // Any non-zero value counts as on: 0 turns into 1, while 1 or 5 turns into 0.
        const int value = (settings.*get)() != 0 ? 0 : 1;
        (settings.*set)(value);
        // The command state gets the same value as the setting, so the two do not drift apart.
        call.doc->GetCommandStates().Set(entry, value);
        settings.SaveIni(LadixSettings::GroupSim);
    });
}

void SetValueRadix(Call& call, bool hex)
{
    call.doc->GetMonitor().SetValueRadix(hex ? kRadixHex : kRadixDecimal);
    // Both entries are written on each change, so exactly one of them is 1, whichever was set
    // before.
    call.doc->GetCommandStates().Set(Cmd::kValueDecimal, hex ? 0 : 1);
    call.doc->GetCommandStates().Set(Cmd::kValueHex, hex ? 1 : 0);
}

void RegisterTransfers(CommandRegistry& registry)
{
    registry.Add(
        cmd::kPlcWrite,
        [](Call& call) {
            // Tested inside the handler, so the user gets the message instead of the write window.
            if (call.doc->IsSimulationRunning()) {
                call.host.ShowInfo(texts::kStopSimBeforePlc);
                return;
            }
            call.host.RunModal(Window::kPlcWrite);
        },
        CommandRegistry::Needs(Window::kPlcWrite));
    registry.Add(
        cmd::kPlcRead, [](Call& call) { call.commands.ReadFromController(); },
        CommandRegistry::Needs(Window::kPlcRead));
    CommandRegistry::Options verify = CommandRegistry::Needs(Window::kPlcVerify);
    // A running simulation is refused before the edit gate asks anything.
    verify.guard = [](Call& call) {
        // True lets the command go on. False ends it, which is why the message is shown here
        // first.
        if (!call.doc->IsSimulationRunning())
            return true;
        call.host.ShowInfo(texts::kStopSimBeforePlc);
        return false;
    };
    registry.Add(
        cmd::kPlcVerify,
        [](Call& call) {
            // The link is given up before the window opens and reloaded once it has closed, so the
            // two calls belong together around the modal run.
            call.commands.ReleaseLink(*call.doc, ProjectCommands::kTrafficWaitMs);
            call.host.RunModal(Window::kPlcVerify);
            // The active document is asked for again, since it may have changed or gone while the
            // window was open. Using call.doc here could touch a closed document; with none active
            // the reload is skipped.
            if (CLadixDoc* still = model::GetActiveLadixDoc())
                still->GetMonitor().ReloadLink();
        },
        std::move(verify));
    // Run and stop share one function and one window; only the flag differs, true for run and
    // false for stop.
    registry.Add(
        cmd::kPlcRun, [](Call& call) { call.commands.RunStop(true, *call.doc); },
        CommandRegistry::Needs(Window::kRunStop));
    registry.Add(
        cmd::kPlcStop, [](Call& call) { call.commands.RunStop(false, *call.doc); },
        CommandRegistry::Needs(Window::kRunStop));
    registry.Add(
        cmd::kCommSettings,
        [](Call& call) {
            // A window closed without acceptance writes nothing to the file.
            if (!call.host.RunModal(Window::kCommSettings))
                return;
            LadixSettings& settings = call.host.Settings();
            // SaveIni writes from memory, so the window must have stored its values in the
            // settings by the time it returns. The link settings span four groups, each saved by
            // its own call.
            settings.SaveIni(LadixSettings::GroupCommType);
            settings.SaveIni(LadixSettings::GroupCommTimeout);
            settings.SaveIni(LadixSettings::GroupUart);
            settings.SaveIni(LadixSettings::GroupDtu);
        },
        CommandRegistry::Needs(Window::kCommSettings));
}

void RegisterSimulation(CommandRegistry& registry)
{
    registry.Add(cmd::kSimToggle, [](Call& call) { call.doc->ToggleSimulation(); });
    registry.Add(
        cmd::kSimUnsupported, [](Call& call) { call.host.RunModal(Window::kSimUnsupported); },
        CommandRegistry::Needs(Window::kSimUnsupported));
    AddSimOption(registry, cmd::kSimRunHide, &LadixSettings::GetSimRunHide, &LadixSettings::SetSimRunHide,
                 Cmd::kSimRunHide);
    AddSimOption(registry, cmd::kSimStopSave, &LadixSettings::GetSimStopSave, &LadixSettings::SetSimStopSave,
                 Cmd::kSimStopSave);
}

void RegisterMonitor(CommandRegistry& registry)
{
    registry.Add(cmd::kStartMonitor, StartMonitor);
    // Tests the loaded link just as StartMonitor does, so without a link both commands do nothing.
    registry.Add(cmd::kStopMonitor, [](Call& call) {
        if (call.doc->GetMonitor().IsLinkLoaded())
            call.doc->LadderStopMonitor();
    });
    registry.Add(cmd::kValueDecimal, [](Call& call) { SetValueRadix(call, false); });
    registry.Add(cmd::kValueHex, [](Call& call) { SetValueRadix(call, true); });
    registry.Add(
        cmd::kDeviceMonitor, [](Call& call) { call.host.SwitchView(Window::kDeviceMonitorView); },
        CommandRegistry::Needs(Window::kDeviceMonitorView));
    registry.Add(
        cmd::kBatchMonitor, [](Call& call) { call.host.SwitchView(Window::kBatchMonitorView); },
        CommandRegistry::Needs(Window::kBatchMonitorView));
    // One command serves several views: the branch in the call decides which view's device is set.
    registry.AddViewCommand(cmd::kSetDevice, [](Call& call) {
        CLadixDoc& doc = *call.doc;
        switch (call.branch) {
        case kLadderBranch:
            doc.LadderSetDevice();
            break;
        case kInsListBranch:
            doc.InsListSetDevice();
            break;
        case kCommentBranch:
            // The comment list sets a device through the monitor's dialog,
            // with no device chosen.
            if (call.host.Has(Window::kDeviceValue))
                call.host.RunModal(Window::kDeviceValue);
            break;
        case kMonitorBranch:
            doc.ResMonitorSetDevice();
            break;
        // Takes every branch not named above, so a new kind of view needs its own case or it ends
        // up in the batch monitor.
        default:
            doc.BatchMonitorSetDevice();
            break;
        }
    });
}

} // namespace

void OnlineCommands::Register(CommandRegistry& registry)
{
    RegisterTransfers(registry);
    RegisterSimulation(registry);
    RegisterMonitor(registry);
}

} // namespace workbench
