/*
 * Forwards the write settings' requests to the main frame: settings reads and writes go to its
 * LadixSettings, waiting and focus to the frame itself, and a transfer to a progress dialog built
 * for that one call.
 */
#include "workbench/gui/MainPlcWriteHost.h"

#include "online/gui/CommProgressDlg.h"
#include "workbench/gui/MainFrame.h"
#include "workbench/gui/MainTransferContext.h"

namespace workbench::gui {

int MainPlcWriteHost::GetVerify() const
{
    return frame_.Settings().GetDownloadVerify();
}

void MainPlcWriteHost::SaveVerify(int verify)
{
    frame_.Settings().SetDownloadVerify(verify);
    // Saves the download group after the setter, so the new value is in the settings when they are
    // written.
    frame_.Settings().SaveIni(LadixSettings::GroupDownload);
}

std::uint16_t MainPlcWriteHost::GetRememberedFirst() const
{
    return frame_.Settings().GetWriteFirst();
}

std::uint16_t MainPlcWriteHost::GetRememberedLast() const
{
    return frame_.Settings().GetWriteLast();
}

void MainPlcWriteHost::RememberRange(std::uint16_t first, std::uint16_t last)
{
    frame_.Settings().SetWriteRange(first, last);
}

void MainPlcWriteHost::WaitMs(int ms)
{
    frame_.WaitMs(ms);
}

void MainPlcWriteHost::RunTransfer(online::CommProgress::Mode mode, std::uint16_t first, std::uint16_t last,
                                   bool verify)
{
    // The frame serves as both host and views. The context is declared before the dialog, so it
    // outlives the dialog that uses it.
    MainTransferContext transfer(frame_, frame_);
    online::CCommProgressDlg dialog(&frame_, transfer);
    dialog.DoTransfer(mode, first, last, verify);
}

void MainPlcWriteHost::FocusMainWindow()
{
    frame_.FocusMainWindow();
}

} // namespace workbench::gui
