#pragma once
// A modeless dialog the project document keeps (program check, device usage
// list, functional-ladder list and sheet, simulation panel). The GUI makes
// them; the document holds each in a slot of its own and destroying the
// object destroys its window.

namespace model {

class ModelessWindow {
public:
    virtual ~ModelessWindow() = default;
    // The window exists (the user may have closed it since).
    virtual bool HasWindow() const = 0;
    // The window exists and is shown.
    virtual bool IsVisible() const = 0;
};

} // namespace model
