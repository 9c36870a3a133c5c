#pragma once
// What the project document uses of the application: the controller-type
// list of the database scan, the settings it reads and the recent-file list.
// The workbench's application implements it.

#include "platform/TimeStamp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace model {

class LadixDocApp {
public:
    // One controller type of the database scan.
    struct PlcTypeEntry {
        std::string name;
        std::uint16_t code = 0;
        std::uint16_t series = 0;
    };

    virtual ~LadixDocApp() = default;

    // The controller types of "InsSys.tql" in file order.
    virtual const std::vector<PlcTypeEntry>& GetPlcTypes() const = 0;

    // Settings: [PLC] MEM, [CONSTANT] KHMODE, [COMMENT] RES and OUTPUT, [SIM]
    // RUNHIDE and STOPSAVE, [LOG] TYPE and DAY.
    virtual std::uint16_t GetDefaultCapacity() const = 0;
    virtual std::uint8_t GetConstMode() const = 0;
    virtual std::uint8_t GetDeviceCommentRows() const = 0;
    virtual std::uint8_t GetOutputCommentRows() const = 0;
    virtual int GetSimRunHide() const = 0;
    virtual int GetSimStopSave() const = 0;
    virtual int GetLogTypeMask() const = 0;
    virtual std::uint8_t GetLogKeepDays() const = 0;

    // The operation log's file and the clock that stamps its lines.
    virtual std::string GetLogPath() const = 0;
    virtual platform::WallClock GetClock() const { return platform::SystemWallClock(); }

    virtual void AddRecentFile(const std::string& path) = 0;
};

} // namespace model
