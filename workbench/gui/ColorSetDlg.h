#pragma once
// The colour dialog: the seven colours the program editors draw with, each
// changed through the colour chooser or all reset to the standard set. The
// application's colours change only on OK.

#include "workbench/LadixSettings.h"

#include <array>
#include <functional>
#include <optional>

#include <wx/dialog.h>

namespace workbench::gui {

class CColorSetDlg : public wxDialog {
public:
    // Asks the user for a colour, preset with the current one; nothing when
    // the chooser was cancelled. Tests replace the system's chooser.
    using ColourChooser = std::function<std::optional<std::int32_t>(std::int32_t current)>;

    // The swatches in client coordinates: left, top, right, bottom.
    struct Swatch {
        int left, top, right, bottom;
    };
    static constexpr std::array<Swatch, 7> kSwatches = {{{20, 30, 40, 50},
                                                         {20, 70, 40, 90},
                                                         {188, 30, 208, 50},
                                                         {20, 138, 40, 158},
                                                         {20, 177, 40, 197},
                                                         {20, 216, 40, 236},
                                                         {188, 94, 208, 114}}};
    static wxRect SwatchRect(std::size_t index);

    CColorSetDlg(wxWindow* parent, LadixSettings& settings, ColourChooser chooser = {});

    const std::array<std::int32_t, 7>& WorkingColours() const { return colours_; }
    // The buttons' work: one colour through the chooser, the standard set, OK.
    void ChooseColour(int index);
    void UseStandardColours();
    void Accept();

private:
    void OnPaint(wxPaintEvent& event);

    LadixSettings& settings_;
    ColourChooser chooser_;
    std::array<std::int32_t, 7> colours_{};
};

} // namespace workbench::gui
