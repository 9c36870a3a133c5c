#pragma once
// Form 316, the device monitor view: 48 device rows with current values,
// set values, contact, coil and comment, over the editor that keeps the
// rules. The engine's end of a pass of list 1 reaches Refresh on this
// thread.

#include "online/DeviceMonitorEditor.h"

#include <wx/panel.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

class wxButton;
class wxGrid;
class wxGridEvent;
class wxGridRangeSelectEvent;
class wxRadioButton;

namespace online {

class CResMonitorView : public wxPanel, public DeviceMonitorUi {
public:
    static constexpr int kStartId = 1011;
    static constexpr int kGridId = 1012;
    static constexpr int kStopId = 1013;
    static constexpr int kRegisterId = 1014;
    static constexpr int kDeleteId = 1015;
    static constexpr int kDeleteAllId = 1016;
    static constexpr int kCloseId = 1017;
    static constexpr int kSettingId = 1018;
    static constexpr int kSaveId = 1148;
    static constexpr int kLoadId = 1149;
    static constexpr int kTimerMs = 100;

    // What the view needs of its frame: the device value dialog and the
    // close of its project frame.
    struct Hooks {
        std::function<void(std::uint16_t elem, std::uint16_t number)> openDeviceValue;
        std::function<void()> closeFrame;
    };

    CResMonitorView(wxWindow* parent, CMonitor& monitor, MonitorHost& document, Hooks hooks);
    ~CResMonitorView() override;
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    DeviceMonitorEditor& Editor() { return editor_; }
    wxGrid* Grid() const { return grid_; }
    // The option buttons as the 100 ms timer sets them.
    void SyncOptions();

    // --- DeviceMonitorUi ---
    void ShowInfo(const std::string& text) override;
    void ShowCells() override;
    void FocusGrid() override;
    void SelectRow(std::size_t row) override;
    void SelectAllRows() override;
    std::optional<RegistrationOutcome> RunRegistration(const std::string& initialName,
                                                       std::size_t insertionRow) override;
    void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) override;

private:
    void ReadSelection();
    void OnButton(wxCommandEvent& event);
    // What the button does; false for an id that is not the view's.
    bool RunButton(int id);
    void OnRadio(wxCommandEvent& event);
    void OnTemplateMenu(bool save);
    void OnGridClick(wxGridEvent& event);
    void OnGridDoubleClick(wxGridEvent& event);
    void OnGridRightClick(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);

    CMonitor& monitor_;
    MonitorHost& document_;
    Hooks hooks_;
    DeviceMonitorEditor editor_;
    wxTimer timer_;
    wxGrid* grid_ = nullptr;
    wxButton* start_ = nullptr;
    wxButton* stop_ = nullptr;
    wxRadioButton* width_[2] = {};
    wxRadioButton* display_[5] = {};
};

} // namespace online
