#pragma once
// The device value dialog without its window: forces a bit device on or
// off or writes a 16-bit, 32-bit or floating-point value through the
// monitor engine's value-change slot, waits for the result on a 60 ms timer
// and keeps the successful commands in the engine's history.
//
// A command is logged when the controller acknowledged it (slot state 2),
// so a failed command leaves no trace in the operation log.

#include "online/DeviceValueUi.h"
#include "online/ValueChangeHistory.h"

#include <cstdint>
#include <string>

namespace online {

class CMonitor;
class MonitorHost;

class DeviceValueEditor {
public:
    static constexpr int kResultTimerMs = 60;

    DeviceValueEditor(CMonitor& monitor, MonitorHost& document, DeviceValueUi& ui);

    // The dialog opens for the device (elem kNone: none chosen): the device
    // text goes into the bit or word field by the element's width class.
    void Open(std::uint16_t elem, std::uint16_t number);

    // The fields, as the window reads them before a command.
    std::string bitText;
    std::string wordText;
    std::string valueText;
    bool width32 = false;

    void ForceOn() { Force(true); }
    void ForceOff() { Force(false); }
    void Write();
    // Timer 1: takes the result once the slot has one.
    void OnResultTimer();
    // The dialog closes: a command the controller acknowledged is kept and
    // logged as the result timer would; any other is dropped, unshown.
    void OnClose();
    // A double click on body row `row` (0 is the newest entry).
    void OnHistoryRow(std::size_t row);

    bool IsPending() const { return pending_; }
    const ValueChangeHistory& History() const;

private:
    void Force(bool on);
    // Element and number of the field's device, or a message and focus.
    bool TakeDevice(const std::string& text, bool bit, std::uint16_t& elem, std::int32_t& number,
                    std::string& operandText);
    bool OpenPortIfIdle();
    void Queued(const ValueChangeEntry& entry);
    void EndValueChange();
    // The acknowledged command into the history and the operation log.
    void RecordDone();

    CMonitor& monitor_;
    MonitorHost& document_;
    DeviceValueUi& ui_;
    ValueChangeEntry current_;
    bool pending_ = false;
};

} // namespace online
