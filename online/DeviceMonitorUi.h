#pragma once
// What the device monitor view's editor uses of its window: messages, the
// grid's repaint and selection, the registration dialog and the device
// value dialog. The wx form implements it; tests script it.

#include "online/DeviceRegistration.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace online {

class DeviceMonitorUi {
public:
    virtual ~DeviceMonitorUi() = default;

    // Caption "Ladix", information icon; GBK.
    virtual void ShowInfo(const std::string& text) = 0;
    // Rewrite every cell from the editor.
    virtual void ShowCells() = 0;
    // The grid takes the keyboard, so that the view's keys (Delete, a typed
    // device name, Enter) reach it after a button was used.
    virtual void FocusGrid() = 0;
    // Select grid body row `row` alone (0-based).
    virtual void SelectRow(std::size_t row) = 0;
    // Select every body row.
    virtual void SelectAllRows() = 0;
    // Runs the registration dialog with the initial name, writing from the
    // insertion row; the outcome when it ended with "确定".
    virtual std::optional<RegistrationOutcome> RunRegistration(const std::string& initialName,
                                                               std::size_t insertionRow) = 0;
    // The device value dialog for the device (kNone: none chosen).
    virtual void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) = 0;
};

} // namespace online
