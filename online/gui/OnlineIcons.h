#pragma once
// The pictures of the online windows, drawn for this program: the device
// monitor (350) and batch monitor (352) frames, the simulator (372), and
// the run/stop dialog's success (375), working (376) and failure (378).

#include <wx/bitmap.h>
#include <wx/icon.h>

namespace online {

class OnlineIcons {
public:
    static constexpr int kDeviceMonitor = 350;
    static constexpr int kBatchMonitor = 352;
    static constexpr int kSimulator = 372;
    static constexpr int kSuccess = 375;
    static constexpr int kWorking = 376;
    static constexpr int kFailure = 378;

    // The picture of the resource at size x size pixels; an unknown
    // resource is a programming error (std::logic_error).
    static wxBitmap Bitmap(int resource, int size = 32);
    static wxIcon Icon(int resource, int size = 16);
};

} // namespace online
