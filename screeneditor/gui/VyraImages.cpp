/*
 * Supplies the command pictures and the program icon as bitmap bundles made from SVG text held in
 * the code, so no image files have to be loaded. A command identifier is looked up in a table that
 * is built once, on first use, and the text found there is handed to wxWidgets to be drawn at the
 * size it needs. To give another command a picture, add an entry to the table.
 */
#include "screeneditor/gui/VyraImages.h"

#include "screeneditor/CommandTable.h"

#include <map>
#include <string>

namespace vyra::gui {

namespace {

// Puts the common root element around a drawing. The view box makes one unit one pixel at the
// default size, so a body has to keep its coordinates, stroke width included, within 0 to 16. The
// body is inserted as it stands and must already be well-formed SVG.
std::string Svg(const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">" +
           body + "</svg>";
}

// The table is a local static, built on the first call and shared by later ones. Each command
// should appear once, because a map keeps a single entry for a key and does not promise which of
// two equal ones in its initializer that is.
const std::map<int, std::string>& Sources()
{
    // A sheet with its top right corner cut off, from (10,1) to (13,4). The new-project picture
    // adds the fold, whose lines meet the outline at exactly these two points, so changing one
    // means changing the other. This string and the next must stand before the table, whose
    // entries are put together from them.
    static const std::string page = "<path d=\"M3 1h7l3 3v11H3z\" fill=\"#fff\" stroke=\"#333\"/>";
    static const std::string screen =
        "<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"#cde\" stroke=\"#246\"/>";
    // Later shapes cover earlier ones, and the four stacking pictures depend on it. The grey
    // square spans 1 to 10 and the blue one 5 to 15, so they overlap from 5 to 10: blue is written
    // last for the two bring commands, grey last for the two send commands. The full move uses the
    // darker blue, the single step the paler one. In the align pictures both bars end one unit
    // from the line; for align right, 3 + 10 and 7 + 6 both give 13, beside the line at 14.
    static const std::map<int, std::string> sources = {
        {cmd::kNewProject, Svg(page + "<path d=\"M10 1v3h3\" fill=\"none\" stroke=\"#333\"/>")},
        {cmd::kOpenProject, Svg("<path d=\"M1 4h5l1 1h8v9H1z\" fill=\"#ec5\" stroke=\"#852\"/>")},
        {cmd::kSaveProject,
         Svg("<rect x=\"1\" y=\"1\" width=\"14\" height=\"14\" fill=\"#36a\"/><rect x=\"4\" y=\"2\" "
             "width=\"8\" "
             "height=\"5\" fill=\"#fff\"/><rect x=\"4\" y=\"10\" width=\"8\" height=\"5\" fill=\"#ddd\"/>")},
        {cmd::kCut,
         Svg("<circle cx=\"4\" cy=\"12\" r=\"2.5\" fill=\"none\" stroke=\"#333\"/><circle cx=\"12\" "
             "cy=\"12\" r=\"2.5\" fill=\"none\" stroke=\"#333\"/><path d=\"M5 10L12 1M11 10L4 1\" "
             "stroke=\"#333\" stroke-width=\"1.5\"/>")},
        {cmd::kCopy,
         Svg("<rect x=\"1\" y=\"1\" width=\"9\" height=\"10\" fill=\"#fff\" stroke=\"#333\"/><rect "
             "x=\"6\" y=\"5\" width=\"9\" height=\"10\" fill=\"#fff\" stroke=\"#333\"/>")},
        {cmd::kPaste,
         Svg("<rect x=\"2\" y=\"2\" width=\"10\" height=\"13\" fill=\"#c96\" stroke=\"#630\"/><rect "
             "x=\"6\" y=\"6\" width=\"9\" height=\"9\" fill=\"#fff\" stroke=\"#333\"/>")},
        {cmd::kUndo, Svg("<path d=\"M5 3L1 7l4 4M1 7h9a4 4 0 0 1 0 8H7\" fill=\"none\" stroke=\"#247\" "
                         "stroke-width=\"2\"/>")},
        {cmd::kRedo, Svg("<path d=\"M11 3l4 4-4 4M15 7H6a4 4 0 0 0 0 8h3\" fill=\"none\" stroke=\"#247\" "
                         "stroke-width=\"2\"/>")},
        {cmd::kDelete, Svg("<path d=\"M3 3l10 10M13 3L3 13\" stroke=\"#c22\" stroke-width=\"2.5\"/>")},
        {cmd::kAlignLeft, Svg("<path d=\"M2 1v14\" stroke=\"#000\"/><rect x=\"3\" y=\"3\" width=\"10\" "
                              "height=\"4\" fill=\"#48c\"/><rect x=\"3\" y=\"9\" width=\"6\" height=\"4\" "
                              "fill=\"#48c\"/>")},
        {cmd::kAlignRight, Svg("<path d=\"M14 1v14\" stroke=\"#000\"/><rect x=\"3\" y=\"3\" width=\"10\" "
                               "height=\"4\" fill=\"#48c\"/><rect x=\"7\" y=\"9\" width=\"6\" height=\"4\" "
                               "fill=\"#48c\"/>")},
        {cmd::kAlignTop, Svg("<path d=\"M1 2h14\" stroke=\"#000\"/><rect x=\"3\" y=\"3\" width=\"4\" "
                             "height=\"10\" fill=\"#48c\"/><rect x=\"9\" y=\"3\" width=\"4\" height=\"6\" "
                             "fill=\"#48c\"/>")},
        {cmd::kAlignBottom, Svg("<path d=\"M1 14h14\" stroke=\"#000\"/><rect x=\"3\" y=\"3\" width=\"4\" "
                                "height=\"10\" fill=\"#48c\"/><rect x=\"9\" y=\"7\" width=\"4\" height=\"6\" "
                                "fill=\"#48c\"/>")},
        {cmd::kBringToFront,
         Svg("<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" fill=\"#aaa\"/><rect x=\"5\" "
             "y=\"5\" width=\"10\" height=\"10\" fill=\"#36c\"/>")},
        {cmd::kBringForward,
         Svg("<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" fill=\"#aaa\"/><rect x=\"5\" "
             "y=\"5\" width=\"10\" height=\"10\" fill=\"#8ae\"/>")},
        {cmd::kSendBackward,
         Svg("<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"#8ae\"/><rect x=\"1\" "
             "y=\"1\" width=\"9\" height=\"9\" fill=\"#aaa\"/>")},
        {cmd::kSendToBack,
         Svg("<rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"#36c\"/><rect x=\"1\" "
             "y=\"1\" width=\"9\" height=\"9\" fill=\"#aaa\"/>")},
        {cmd::kNewScreen, Svg(screen + "<path d=\"M8 5v6M5 8h6\" stroke=\"#080\" stroke-width=\"2\"/>")},
        {cmd::kCopyScreen,
         Svg("<rect x=\"1\" y=\"1\" width=\"10\" height=\"8\" fill=\"#cde\" stroke=\"#246\"/>"
             "<rect x=\"5\" y=\"6\" width=\"10\" height=\"8\" fill=\"#cde\" stroke=\"#246\"/>")},
        {cmd::kDeleteScreen, Svg(screen + "<path d=\"M5 8h6\" stroke=\"#c22\" stroke-width=\"2\"/>")},
        {cmd::kProjectSettings,
         Svg("<circle cx=\"8\" cy=\"8\" r=\"5\" fill=\"none\" stroke=\"#555\" "
             "stroke-width=\"3\" stroke-dasharray=\"2 1.2\"/><circle cx=\"8\" cy=\"8\" "
             "r=\"2\" fill=\"#555\"/>")},
        {cmd::kRecipeSettings, Svg(page + "<path d=\"M5 6h6M5 9h6M5 12h4\" stroke=\"#333\"/>")},
        {cmd::kAlarmList, Svg("<path d=\"M8 1L15 14H1z\" fill=\"#fc3\" stroke=\"#a60\"/><path d=\"M8 5v5M8 "
                              "11v2\" stroke=\"#000\" stroke-width=\"1.5\"/>")},
        {cmd::kDownload,
         Svg("<path d=\"M8 1v9M4 6l4 4 4-4\" fill=\"none\" stroke=\"#080\" stroke-width=\"2\"/>"
             "<rect x=\"2\" y=\"12\" width=\"12\" height=\"3\" fill=\"#333\"/>")},
        {cmd::kToolStatic, Svg("<path d=\"M3 14L8 2l5 12M5 10h6\" fill=\"none\" stroke=\"#000\" "
                               "stroke-width=\"1.8\"/>")},
        {cmd::kToolDynamic, Svg("<path d=\"M2 12L6 2l4 10M3.5 8h5\" fill=\"none\" stroke=\"#000\" "
                                "stroke-width=\"1.5\"/><path d=\"M10 13q1.5-2 3 0t3 0\" fill=\"none\" "
                                "stroke=\"#c00\" stroke-width=\"1.5\"/>")},
        {cmd::kToolDataDisplay,
         Svg("<rect x=\"1\" y=\"3\" width=\"14\" height=\"10\" fill=\"#fff\" "
             "stroke=\"#000\"/><path d=\"M4 6v4M7 6h2v2H7v2h2M11 6h2v4h-2\" fill=\"none\" "
             "stroke=\"#000\"/>")},
        {cmd::kToolFunctionKey, Svg("<rect x=\"2\" y=\"2\" width=\"12\" height=\"12\" rx=\"2\" fill=\"#ddd\" "
                                    "stroke=\"#333\" stroke-width=\"1.5\"/><rect x=\"5\" y=\"5\" width=\"6\" "
                                    "height=\"6\" fill=\"#888\"/>")},
        {cmd::kToolLamp, Svg("<circle cx=\"8\" cy=\"8\" r=\"6\" fill=\"#fd4\" stroke=\"#630\" "
                             "stroke-width=\"1.5\"/>")},
        {cmd::kToolBarGraph,
         Svg("<rect x=\"2\" y=\"8\" width=\"3\" height=\"7\" fill=\"#36c\"/><rect x=\"6\" "
             "y=\"4\" width=\"3\" height=\"11\" fill=\"#36c\"/><rect x=\"10\" y=\"1\" "
             "width=\"3\" height=\"14\" fill=\"#36c\"/>")},
        {cmd::kToolTrend, Svg("<path d=\"M2 1v13h13\" fill=\"none\" stroke=\"#000\"/><path d=\"M3 11l4-5 3 3 "
                              "5-6\" fill=\"none\" stroke=\"#c00\" stroke-width=\"1.5\"/>")},
        {cmd::kElementToolbox, Svg("<rect x=\"1\" y=\"6\" width=\"14\" height=\"9\" fill=\"#b73\" "
                                   "stroke=\"#520\"/><path d=\"M5 6V3h6v3\" fill=\"none\" stroke=\"#520\" "
                                   "stroke-width=\"1.5\"/>")},
    };
    return sources;
}

} // namespace

// A command without an entry, such as kExit, gets an empty bundle, whose IsOk() is false; that is
// a normal result and not an error.
wxBitmapBundle CommandPicture(int command)
{
    const auto found = Sources().find(command);
    if (found == Sources().end())
        return {};
    // The size given is the default one; since the source is a vector drawing, the bundle can draw
    // it sharply for larger display scales too. The const char* form works on a copy of the text,
    // so the table's string stays intact for the next call.
    return wxBitmapBundle::FromSVG(found->second.c_str(), wxSize(16, 16));
}

// Has its own root element because Svg fixes the view box at 16 units and this drawing uses 32.
wxBitmapBundle ProgramIcon()
{
    // The outlines lie on half units so that a stroke one unit wide fills whole pixels at the
    // default size: the left edge at 1.5 covers 1 to 2, the right one at 30.5 covers 30 to 31. The
    // three coloured keys start at 5, 13.5 and 22, each 5 wide, which leaves equal gaps of 3.5
    // between them.
    static const std::string source =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
        "<rect x=\"1.5\" y=\"3.5\" width=\"29\" height=\"25\" rx=\"3\" fill=\"#dde\" stroke=\"#335\"/>"
        "<rect x=\"4.5\" y=\"6.5\" width=\"23\" height=\"11\" fill=\"#9c6\" stroke=\"#352\"/>"
        "<path d=\"M7 10h11M7 14h15\" stroke=\"#242\" stroke-width=\"1.5\"/>"
        "<rect x=\"5\" y=\"21\" width=\"5\" height=\"4\" fill=\"#c33\"/>"
        "<rect x=\"13.5\" y=\"21\" width=\"5\" height=\"4\" fill=\"#36c\"/>"
        "<rect x=\"22\" y=\"21\" width=\"5\" height=\"4\" fill=\"#3a3\"/></svg>";
    return wxBitmapBundle::FromSVG(source.c_str(), wxSize(32, 32));
}

} // namespace vyra::gui
