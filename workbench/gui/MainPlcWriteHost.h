#pragma once
// What the write settings use of the main program: the verify setting
// (saved at once), the range remembered while the program runs, and the
// transfer dialog that writes.

#include "online/PlcWriteSettings.h"

namespace workbench::gui {

class CMainFrame;

class MainPlcWriteHost final : public online::PlcWriteHost {
public:
    explicit MainPlcWriteHost(CMainFrame& frame) : frame_(frame) {}

    int GetVerify() const override;
    void SaveVerify(int verify) override;
    std::uint16_t GetRememberedFirst() const override;
    std::uint16_t GetRememberedLast() const override;
    void RememberRange(std::uint16_t first, std::uint16_t last) override;
    void WaitMs(int ms) override;
    void RunTransfer(online::CommProgress::Mode mode, std::uint16_t first, std::uint16_t last,
                     bool verify) override;
    void FocusMainWindow() override;

private:
    CMainFrame& frame_;
};

} // namespace workbench::gui
