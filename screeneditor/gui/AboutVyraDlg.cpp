/*
 * Builds the about box entirely in its constructor: the icon beside a column of text lines, the
 * close button below. No handler is bound, because the button's wxID_OK makes wxDialog close
 * itself.
 */
#include "screeneditor/gui/AboutVyraDlg.h"

#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/VyraImages.h"

#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace vyra::gui {

CAboutVyraDlg::CAboutVyraDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, platform::GbkToWx(texts::kAboutTitle))
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The program's icon stands beside its texts.
    auto* beside = new wxBoxSizer(wxHORIZONTAL);
    beside->Add(new wxStaticBitmap(this, wxID_ANY, ProgramIcon()), 0, wxLEFT | wxTOP, 12);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    for (const char* line : {"Vyra", texts::kVersion, "Copyright (C)", texts::kRights})
        lines->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(line)), 0, wxLEFT | wxRIGHT | wxTOP,
                   12);
    // This notice is a UTF-8 literal, so it goes through FromUTF8; GbkToWx, used for the other
    // texts, would garble it.
    lines->Add(new wxStaticText(this, wxID_ANY,
                                wxString::FromUTF8("本程序受著作权法保护。\n未经许可，不得复制或传播本程序\n"
                                                   "的全部或部分内容，\n违者将依法追究责任。")),
               0, wxALL, 12);
    beside->Add(lines);
    sizer->Add(beside);
    auto* close = new wxButton(this, wxID_OK, platform::GbkToWx(texts::kClose));
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 12);
    // The fit sets the final size from the contents, so centring has to come after it.
    SetSizerAndFit(sizer);
    Centre();
}

} // namespace vyra::gui
