#pragma once
// A serial port for the download tests: remembers the ports it was opened
// on and the frames queued while open; a test can make the open fail.

#include "screeneditor/DownloadChannel.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vyra::testing {

class FakeChannel : public DownloadChannel {
public:
    bool Open(int port) override
    {
        ports.push_back(port);
        open = openSucceeds;
        return open;
    }
    void QueueWrite(std::span<const std::uint8_t> frame) override
    {
        if (open)
            writes.emplace_back(frame.begin(), frame.end());
    }
    void Shutdown() override
    {
        ++shutdowns;
        open = false;
    }

    bool openSucceeds = true;
    bool open = false;
    int shutdowns = 0;
    std::vector<int> ports; // every Open, in order
    std::vector<std::vector<std::uint8_t>> writes;
};

} // namespace vyra::testing
