#include "workbench/gui/Images.h"

#include "workbench/CommandTable.h"

namespace workbench::gui {

namespace {

struct CommandPicture {
    int id;
    const char* name;
};

constexpr CommandPicture kPictures[] = {
    {32771, "new"},           {32773, "open"},           {32785, "save"},           {32788, "print"},
    {57635, "cut"},           {57634, "copy"},           {57637, "paste"},          {32848, "find_device"},
    {32849, "find_ins"},      {32885, "device_comment"}, {32903, "block_comment"},  {32877, "output_comment"},
    {32888, "convert"},       {32910, "ladder_view"},    {32867, "list_view"},      {32784, "help"},
    {32909, "grafel"},        {32996, "tracor"},         {33021, "datvor"},         {32907, "plc_write"},
    {32957, "plc_read"},      {33037, "plc_run"},        {33038, "plc_stop"},       {33059, "simulation"},
    {32892, "start_monitor"}, {32893, "stop_monitor"},   {32894, "device_monitor"}, {32993, "batch_monitor"},
    {32826, "sym_no"},        {32827, "sym_nc"},         {32842, "sym_par_no"},     {32841, "sym_par_nc"},
    {32830, "sym_coil"},      {32831, "sym_box"},        {32832, "sym_hline"},      {32833, "sym_vline"},
    {32801, "sym_del_hline"}, {32802, "sym_del_vline"},  {32834, "sym_rise"},       {32835, "sym_fall"},
    {32839, "sym_par_rise"},  {32840, "sym_par_fall"},   {32838, "sym_invert"},
};

} // namespace

wxBitmapBundle Image(const std::string& name)
{
    const auto& sources = SvgSources();
    const auto it = sources.find(name);
    if (it == sources.end())
        return {};
    return wxBitmapBundle::FromSVG(it->second.c_str(), wxSize(16, 16));
}

wxBitmapBundle CommandImage(int commandId)
{
    for (const CommandPicture& p : kPictures) {
        if (p.id == commandId)
            return Image(p.name);
    }
    return {};
}

} // namespace workbench::gui
