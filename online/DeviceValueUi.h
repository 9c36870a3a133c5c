#pragma once
// What the device value dialog's core uses of its window: message boxes,
// the focus, the 60 ms result timer and repaints. The wx dialog implements
// it; tests record the calls.

#include <string>

namespace online {

class DeviceValueUi {
public:
    enum class Field {
        kBitDevice,
        kWordDevice,
        kValue,
        kWidth32,
    };

    virtual ~DeviceValueUi() = default;

    // Caption "Ladix", information icon; GBK.
    virtual void ShowInfo(const std::string& text) = 0;
    // Focuses the field, its whole text selected (select) or the caret at
    // its end.
    virtual void Focus(Field field, bool select) = 0;
    virtual void StartResultTimer() = 0;
    virtual void StopResultTimer() = 0;
    // The editor's texts and width changed: write them into the controls.
    virtual void ShowFields() = 0;
    // The history changed: redraw the grid.
    virtual void ShowHistory() = 0;
};

} // namespace online
