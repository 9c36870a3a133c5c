#pragma once
// What the program transfer needs of its dialog: the message boxes (caption
// "Ladix", information or question icon), the progress text and bar, the
// abort button and the short waits around the port. The wx dialog implements
// it; tests use a scripted fake. Texts are GBK.

#include "online/VerifyCompare.h"

#include <string>
#include <vector>

namespace online {

class CommProgressUi {
public:
    virtual ~CommProgressUi() = default;

    virtual void ShowInfo(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    // Blocks the user-interface thread (the pauses the port needs).
    virtual void WaitMs(int ms) = 0;

    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void EnableAbort(bool enable) = 0;
    virtual void FocusAbort() = 0;
    // The transfer has ended and its port is closed: the dialog goes now,
    // before whatever tells the outcome (a message, the verify report, the
    // project rebuilt from a read), which the user then meets over the
    // window the dialog was opened from.
    virtual void CloseDialog() = 0;
    // The verify found differences: the report of them, shown modally.
    virtual void ShowVerifyReport(const std::vector<VerifyMismatch>& mismatches) = 0;
};

} // namespace online
