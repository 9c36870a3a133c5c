/*
 * Turns picture names and command ids into bitmap bundles made from SVG text. CommandImage looks
 * the id up in a fixed table and passes the name to Image, which finds the source in SvgSources().
 * A miss at either step gives an empty bundle, not an error.
 */
#include "workbench/gui/Images.h"

#include "workbench/CommandTable.h"

namespace workbench::gui {

namespace {

struct CommandPicture {
    int id;
    const char* name;
};

// Each name must be a key of SvgSources(); a misspelt one compiles and merely yields no picture.
// An id should stand here once, since the search stops at its first entry.
constexpr CommandPicture kPictures[] = {
    {cmd::kNewProject, "new"},
    {cmd::kOpenProject, "open"},
    {cmd::kSaveProject, "save"},
    {cmd::kPrint, "print"},
    {cmd::kCut, "cut"},
    {cmd::kCopy, "copy"},
    {cmd::kPaste, "paste"},
    {cmd::kFindDevice, "find_device"},
    {cmd::kFindIns, "find_ins"},
    {cmd::kEditDeviceComment, "device_comment"},
    {cmd::kEditBlockComment, "block_comment"},
    {cmd::kEditOutputComment, "output_comment"},
    {cmd::kConvert, "convert"},
    {cmd::kLadderView, "ladder_view"},
    {cmd::kInsListView, "list_view"},
    {cmd::kHelp, "help"},
    {cmd::kGrafel, "grafel"},
    {cmd::kTracor, "tracor"},
    {cmd::kDatvor, "datvor"},
    {cmd::kPlcWrite, "plc_write"},
    {cmd::kPlcRead, "plc_read"},
    {cmd::kPlcRun, "plc_run"},
    {cmd::kPlcStop, "plc_stop"},
    {cmd::kSimToggle, "simulation"},
    {cmd::kStartMonitor, "start_monitor"},
    {cmd::kStopMonitor, "stop_monitor"},
    {cmd::kDeviceMonitor, "device_monitor"},
    {cmd::kBatchMonitor, "batch_monitor"},
    {cmd::kSymbolContact, "sym_no"},
    {cmd::kSymbolBreakContact, "sym_nc"},
    {cmd::kSymbolParallelContact, "sym_par_no"},
    {cmd::kSymbolParallelBreakContact, "sym_par_nc"},
    {cmd::kSymbolCoil, "sym_coil"},
    {cmd::kSymbolApplied, "sym_box"},
    {cmd::kSymbolHorizontalLine, "sym_hline"},
    {cmd::kSymbolVerticalLine, "sym_vline"},
    {cmd::kSymbolDeleteHorizontal, "sym_del_hline"},
    {cmd::kSymbolDeleteVertical, "sym_del_vline"},
    {cmd::kSymbolRisingPulse, "sym_rise"},
    {cmd::kSymbolFallingPulse, "sym_fall"},
    {cmd::kSymbolParallelRising, "sym_par_rise"},
    {cmd::kSymbolParallelFalling, "sym_par_fall"},
    {cmd::kSymbolInvert, "sym_invert"},
};

} // namespace

wxBitmapBundle Image(const std::string& name)
{
    const auto& sources = SvgSources();
    const auto it = sources.find(name);
    if (it == sources.end())
        return {};
    // The 16 by 16 is the bundle's default size; being SVG, it can be rendered at other sizes for
    // scaled displays.
    return wxBitmapBundle::FromSVG(it->second.c_str(), wxSize(16, 16));
}

// A command without a picture is a normal case: callers get an empty bundle, whose IsOk() is
// false.
wxBitmapBundle CommandImage(int commandId)
{
    for (const CommandPicture& p : kPictures) {
        if (p.id == commandId)
            return Image(p.name);
    }
    return {};
}

} // namespace workbench::gui
