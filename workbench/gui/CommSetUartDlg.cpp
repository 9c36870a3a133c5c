/*
 * Offers the serial parameters as drop-down lists whose entry index is itself the value kept in
 * CommSetChoices. The constructor selects by that index and ReadControls returns it unconverted,
 * so reordering or inserting an entry changes the meaning of stored settings.
 */
#include "workbench/gui/CommSetUartDlg.h"

#include "platform/PathText.h"
#include "platform/ProgramFolder.h"
#include "platform/SerialPortPath.h"
#include "platform/wx/WxText.h"
#include "workbench/CommSetTexts.h"

#include <sys/stat.h>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace workbench::gui {

// The device is looked up once for each entry while the page is built; an adapter plugged in later
// does not appear in an open dialog. If port 3 resolved to an existing /dev/ttyS2, the entry would
// read "COM3  (/dev/ttyS2)".
std::string CCommSetUartDlg::PortLabel(int port)
{
    std::string label = "COM" + std::to_string(port);
    // A port number reaches the device its COM<n> variable or program-folder
    // link names, else the system's serial device n-1: show which, when it
    // is there, so that a USB adapter can be told from the board's port.
    const std::string path = platform::SerialPortPath(port, platform::SuiteFolder());
    struct stat st {};
    // stat follows symbolic links, so a link whose target is gone counts as absent and the entry
    // stays a bare COM name.
    if (!path.empty() && ::stat(path.c_str(), &st) == 0)
        label += "  (" + platform::PathToGbk(path) + ")";
    return label;
}

CCommSetUartDlg::CCommSetUartDlg(wxWindow* parent, const CommSetChoices& choices) : wxPanel(parent, 365)
{
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    // Adds one grid row, the label first and then the list. The entries must be in before
    // SetSelection, which needs an existing index.
    const auto addList = [this, grid](int id, const char* label, std::initializer_list<std::string> entries,
                                      int selection) {
        grid->Add(new wxStaticText(this, wxID_ANY, platform::GbkToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
        auto* list = new wxChoice(this, id);
        for (const std::string& e : entries)
            list->Append(platform::GbkToWx(e));
        list->SetSelection(selection);
        grid->Add(list, 1, wxEXPAND);
        return list;
    };
    // Created empty because its labels are computed; the selection is therefore set after the
    // loop.
    port_ = addList(kPortId, texts::kPortLabel, {}, wxNOT_FOUND);
    for (int p = 1; p <= CommSetChoices::kPortEntries; ++p)
        port_->Append(platform::GbkToWx(PortLabel(p)));
    // Entry 0 is COM1, so this value is the port number less one: COM3 is 2.
    port_->SetSelection(choices.port);
    // A named list keeps its strings alive until the constructor ends. Index 3, for example, is
    // 19200 BPS.
    std::initializer_list<std::string> bauds = {"2400 BPS",  "4800 BPS",  "9600 BPS",  "19200 BPS",
                                                "38400 BPS", "57600 BPS", "115200 BPS"};
    baud_ = addList(kBaudId, texts::kBaudLabel, bauds, choices.baudRate);
    dataBits_ = addList(kDataBitsId, texts::kDataBitsLabel, {texts::kBits7, texts::kBits8}, choices.dataBits);
    stopBits_ = addList(kStopBitsId, texts::kStopBitsLabel, {texts::kBits1, texts::kBits2}, choices.stopBits);
    parity_ = addList(kParityId, texts::kParityLabel,
                      {texts::kParityNone, texts::kParityOdd, texts::kParityEven}, choices.parity);
    grid->AddGrowableCol(1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The frame around the page keeps the space at its sides.
    sizer->Add(grid, 1, wxEXPAND | wxTOP | wxBOTTOM, 4);
    SetSizerAndFit(sizer);
}

void CCommSetUartDlg::ReadControls(CommSetChoices& choices) const
{
    // A list without a selection yields wxNOT_FOUND (-1), which is passed on as it is.
    choices.port = port_->GetSelection();
    choices.baudRate = baud_->GetSelection();
    choices.dataBits = dataBits_->GetSelection();
    choices.stopBits = stopBits_->GetSelection();
    choices.parity = parity_->GetSelection();
}

} // namespace workbench::gui
