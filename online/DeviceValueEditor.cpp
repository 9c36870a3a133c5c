/*
 * Carries one command at a time from the dialog's fields to the monitor engine and follows it to
 * its result. Force and Write check the link, the device and the value in turn, open the port if
 * nothing uses it, and queue a request in the engine's value-change slot. The result timer then
 * polls the slot's state, and EndValueChange gives the slot back. A command that was acknowledged
 * goes into the history through RecordDone, whether the timer or the closing of the dialog finds
 * it.
 */
#include "online/DeviceValueEditor.h"

#include "model/InsSys.h"
#include "model/LadixDocTexts.h"
#include "online/DeviceLookup.h"
#include "online/Monitor.h"
#include "online/OnlineTexts.h"
#include "online/WriteValue.h"

namespace online {

namespace {
constexpr std::uint8_t kValueChangeList = model::MonitorEngine::kValueChangeList;
using Field = DeviceValueUi::Field;
} // namespace

DeviceValueEditor::DeviceValueEditor(CMonitor& monitor, MonitorHost& document, DeviceValueUi& ui)
    : monitor_(monitor), document_(document), ui_(ui)
{}

const ValueChangeHistory& DeviceValueEditor::History() const
{
    return monitor_.History();
}

void DeviceValueEditor::Open(std::uint16_t elem, std::uint16_t number)
{
    bitText.clear();
    wordText.clear();
    valueText.clear();
    width32 = false;
    const model::InsSys& sys = document_.GetInsSys();
    // Without a usable element the fields stay empty and the dialog waits for a word device to be
    // typed.
    if (elem == kNone || elem >= sys.GetElemCount()) {
        ui_.ShowFields();
        ui_.ShowHistory();
        ui_.Focus(Field::kWordDevice, true);
        return;
    }
    const bool bit = sys.GetElemWidth(elem) == model::inssys::Width::kBit;
    (bit ? bitText : wordText) = DeviceLookup::DeviceText(sys, elem, number);
    ui_.ShowFields();
    ui_.ShowHistory();
    ui_.Focus(bit ? Field::kBitDevice : Field::kWordDevice, true);
}

bool DeviceValueEditor::TakeDevice(const std::string& text, bool bit, std::uint16_t& elem,
                                   std::int32_t& number, std::string& operandText)
{
    const model::InsSys& sys = document_.GetInsSys();
    const Field field = bit ? Field::kBitDevice : Field::kWordDevice;
    std::string name;
    const std::uint8_t parsed = DeviceLookup::ParseDevice(sys, text, name, number, operandText);
    // The element stays kNone when the text does not parse, names no device or has the wrong width
    // class for the field, so the one test below covers all three.
    elem = kNone;
    if (parsed == DeviceParse::kOk && !DeviceLookup::NamesNoDevice(sys, name)) {
        elem = DeviceLookup::FindElement(sys, name, number, bit);
    }
    if (elem != kNone) {
        return true;
    }
    ui_.ShowInfo(parsed == DeviceParse::kOutOfRange ? texts::kDeviceOutOfRange : texts::kBadDevice);
    ui_.Focus(field, true);
    return false;
}

bool DeviceValueEditor::OpenPortIfIdle()
{
    // Active monitoring or a running value change means that the port is already in use; opening
    // it again would reset the request in flight.
    if (monitor_.IsMonitoring()) {
        return true;
    }
    // The address table comes from the link library's series selection, so it is asked for only
    // when a real controller is addressed.
    if (!document_.IsSimulating() && !monitor_.HasAddressTable()) {
        ui_.ShowInfo(model::texts::kNoTopology);
        return false;
    }
    if (monitor_.OpenPort(monitor_.CommTimeout()) != 0) {
        return true;
    }
    ui_.ShowInfo(texts::kCannotOpenPort);
    return false;
}

void DeviceValueEditor::Queued(const ValueChangeEntry& entry)
{
    // The command is kept as it was sent, because the user may edit the fields before the timer
    // sees the result.
    current_ = entry;
    pending_ = true;
    ui_.StartResultTimer();
}

void DeviceValueEditor::Force(bool on)
{
    if (!monitor_.IsLinkLoaded()) {
        ui_.ShowInfo(texts::kMonitorUnavailable);
        return;
    }
    // The engine has a single value-change slot, and a second command would replace the first
    // before its result was taken.
    if (monitor_.IsValueChangeInProgress()) {
        return;
    }
    std::uint16_t elem = kNone;
    std::int32_t number = 0;
    std::string operandText;
    if (!TakeDevice(bitText, true, elem, number, operandText)) {
        return;
    }
    const model::InsSys& sys = document_.GetInsSys();
    const int relative = number - sys.GetElemMin(elem);
    const std::uint16_t address = sys.GetDeviceAddress(elem, static_cast<std::uint16_t>(relative));
    // The port is opened only after the device has been accepted, so a mistyped name leaves it
    // alone.
    if (!OpenPortIfIdle()) {
        return;
    }
    const auto type = on ? model::MonitorEngine::kForceOn : model::MonitorEngine::kForceOff;
    // A force addresses a single bit: eight times the byte address plus the place within the byte.
    // Relative number 10 at byte address 101 gives 808 + 2 = 810.
    const auto bitAddress = static_cast<std::uint16_t>(address * 8 + relative % 8);
    if (monitor_.AddRequest(kValueChangeList, type, elem, bitAddress, 1, 0) != 0) {
        Queued({operandText, {}, on ? ValueChangeKind::kForceOn : ValueChangeKind::kForceOff, 0});
    }
}

void DeviceValueEditor::Write()
{
    if (!monitor_.IsLinkLoaded()) {
        ui_.ShowInfo(texts::kMonitorUnavailable);
        return;
    }
    if (monitor_.IsValueChangeInProgress()) {
        return;
    }
    std::uint16_t elem = kNone;
    std::int32_t number = 0;
    std::string operandText;
    if (!TakeDevice(wordText, false, elem, number, operandText)) {
        return;
    }
    const WriteValue value = ParseWriteValue(valueText, width32);
    if (value.result != WriteValueResult::kOk) {
        ui_.ShowInfo(WriteValueMessage(value.result));
        // A floating-point value needs the 32-bit width, so the focus goes to that option; for
        // other refusals the value text is selected for retyping.
        if (value.result == WriteValueResult::kFloatAt16) {
            ui_.Focus(Field::kWidth32, false);
        } else {
            ui_.Focus(Field::kValue, true);
        }
        return;
    }
    const model::InsSys& sys = document_.GetInsSys();
    const int relative = number - sys.GetElemMin(elem);
    const std::uint16_t address = sys.GetDeviceAddress(elem, static_cast<std::uint16_t>(relative));
    if (!OpenPortIfIdle()) {
        return;
    }
    if (monitor_.AddRequest(kValueChangeList, model::MonitorEngine::kWriteBytes, elem, address,
                            value.byteCount, value.value) != 0) {
        Queued({operandText, value.valueText, ValueChangeKind::kWrite, value.width});
    }
}

void DeviceValueEditor::EndValueChange()
{
    pending_ = false;
    // The change must end before the test below: IsMonitoring counts a value change as monitoring,
    // so in the other order the port opened for this command would stay open.
    monitor_.EndValueChange();
    if (!monitor_.IsMonitoring()) {
        monitor_.Disconnect();
    }
}

void DeviceValueEditor::OnResultTimer()
{
    const std::uint8_t state = monitor_.GetValueChangeState();
    // While the request is still queued or unanswered the timer keeps running and looks again 60
    // ms later.
    if (state != SlotState::kDone && state != SlotState::kFailed) {
        return;
    }
    ui_.StopResultTimer();
    // Lets a tick that is still running finish before the slot is given back.
    monitor_.WaitTickIdle();
    EndValueChange();
    if (state == SlotState::kFailed) {
        ui_.ShowInfo(texts::kEventCommFailed);
        return;
    }
    RecordDone();
    ui_.ShowHistory();
}

void DeviceValueEditor::RecordDone()
{
    monitor_.History().Add(current_);
    // A simulated command enters the history but not the operation log. Forces are logged with
    // width 0 and the text ON or OFF, writes with their width and the value text.
    if (!document_.IsSimulating()) {
        const bool force = current_.kind != ValueChangeKind::kWrite;
        const std::string value = current_.kind == ValueChangeKind::kForceOn    ? "ON"
                                  : current_.kind == ValueChangeKind::kForceOff ? "OFF"
                                                                                : current_.valueText;
        document_.LogDeviceValueChange(force ? 0 : current_.width, current_.deviceText, value);
    }
}

void DeviceValueEditor::OnClose()
{
    // Nothing is in progress, so neither the slot nor the port is touched; closing the dialog must
    // not disturb monitoring by the views.
    if (!monitor_.IsValueChangeInProgress()) {
        pending_ = false;
        return;
    }
    ui_.StopResultTimer();
    // The controller may have carried the command out in the result timer's
    // last 60 ms: what it did is kept as the timer would have kept it.
    const bool done = monitor_.GetValueChangeState() == SlotState::kDone;
    if (done) {
        monitor_.WaitTickIdle();
    }
    EndValueChange();
    if (done) {
        RecordDone();
    }
}

void DeviceValueEditor::OnHistoryRow(std::size_t row)
{
    const ValueChangeHistory& history = monitor_.History();
    if (row >= history.Count()) {
        return;
    }
    const ValueChangeEntry& e = history.Newest(row);
    // A history row only refills the fields and sends nothing. A force goes back to the bit field
    // and leaves the word fields as they are; a write restores device, value and width together.
    if (e.kind != ValueChangeKind::kWrite) {
        bitText = e.deviceText;
        ui_.ShowFields();
        ui_.Focus(Field::kBitDevice, true);
        return;
    }
    wordText = e.deviceText;
    valueText = e.valueText;
    width32 = e.width == 3;
    ui_.ShowFields();
    ui_.Focus(Field::kWordDevice, true);
}

} // namespace online
