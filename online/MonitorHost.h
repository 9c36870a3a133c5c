#pragma once
// What the monitor engine needs of the project document that owns it: the
// model objects, the simulation and ladder repaint flags, the ladder view's
// stop, the command states, the encoded program for the simulator, and the
// two device monitor views (either may be absent).
//
// Threads: IsSimulating and SetLadderRepaint are called on the engine's
// timer thread as well and must be safe there (atomic flags); everything
// else is called on the user-interface thread only.

#include <cstdint>
#include <span>
#include <string>

namespace model {
class InsSys;
class CUserPro;
class CCommentTable;
} // namespace model

namespace online {

// The device monitor views the engine refreshes and stops.
enum class MonitorView : std::uint8_t {
    kDeviceMonitor = 1, // list 1
    kBatchMonitor = 2,  // list 2
};

class MonitorHost {
public:
    virtual ~MonitorHost() = default;

    virtual const model::InsSys& GetInsSys() const = 0;
    virtual const model::CUserPro& GetUserPro() const = 0;
    virtual const model::CCommentTable& GetCommentTable() const = 0;

    // The project runs on the simulator.
    virtual bool IsSimulating() const = 0;
    virtual void SetSimulating(bool simulating) = 0;
    // Sets the ladder repaint flag to 1 (the end of a pass of list 0).
    virtual void SetLadderRepaint() = 0;
    // The ladder view's stop of its monitoring (list 0).
    virtual void LadderStopMonitor() = 0;
    // Recomputes the command-state table.
    virtual void UpdateCommandStates() = 0;
    // Encodes the program into the document's project image and returns
    // the whole image (32-byte head and 16000 program records); empty when
    // the program cannot be encoded.
    virtual std::span<const std::uint8_t> EncodeProjectImage() = 0;

    // Refreshes the view, or stops its monitoring; false when the document
    // has no such view.
    virtual bool RefreshView(MonitorView view) = 0;
    // Writes a device value change into the operation log: width code 0 bit,
    // 2 16-bit, 3 32-bit, the device text and the value text ("ON", "OFF",
    // or the written value).
    virtual void LogDeviceValueChange(std::uint8_t widthCode, const std::string& deviceText,
                                      const std::string& valueText) = 0;
    virtual bool StopViewMonitor(MonitorView view) = 0;
};

} // namespace online
