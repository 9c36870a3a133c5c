#pragma once
// The pictures of Ladix's toolbars and project tree, drawn for the program
// as SVG and embedded in it, so no image file has to sit beside the program.

#include <map>
#include <string>

#include <wx/bmpbndl.h>

namespace workbench::gui {

// Name (the SVG file's stem) to its text.
const std::map<std::string, std::string>& SvgSources();
// The picture of that name at 16 x 16; an empty bundle for an unknown name.
wxBitmapBundle Image(const std::string& name);
// The picture of a toolbar command, by its identifier.
wxBitmapBundle CommandImage(int commandId);

} // namespace workbench::gui
