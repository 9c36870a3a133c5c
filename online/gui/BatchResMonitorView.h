#pragma once
// Form 343, the batch monitor view: one element's whole range in a virtual
// grid (rows are asked for only when painted), the rows in view read
// through list 2. The 60 ms timer tells the editor which row is at the top.

#include "online/BatchMonitorEditor.h"
#include "online/gui/BatchCellRenderer.h"

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

class wxButton;
class wxGrid;
class wxGridEvent;
class wxRadioButton;
class wxTextCtrl;

namespace online {

class BatchGridTable;

// A window smaller than the view's controls scrolls to them, as a form
// does, rather than cutting the controls at its edge.
class CBatchResMonitorView : public wxScrolled<wxPanel>, public BatchMonitorUi {
public:
    static constexpr int kNameId = 1058;
    static constexpr int kStartId = 1011;
    static constexpr int kGridId = 1012;
    static constexpr int kStopId = 1013;
    static constexpr int kCloseId = 1017;
    static constexpr int kSettingId = 1018;
    static constexpr int kTimerMs = 60;

    struct Hooks {
        std::function<void(std::uint16_t elem, std::uint16_t number)> openDeviceValue;
        std::function<void()> closeFrame;
    };

    CBatchResMonitorView(wxWindow* parent, CMonitor& monitor, MonitorHost& document, Hooks hooks);
    ~CBatchResMonitorView() override;
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }

    BatchMonitorEditor& Editor() { return editor_; }
    wxGrid* Grid() const { return grid_; }
    wxTextCtrl* NameEdit() const { return name_; }
    // The data row at the top of the grid: scroll position over row height.
    std::size_t FirstRowInView() const;
    // What the 60 ms timer does.
    void Tick();

    // --- BatchMonitorUi ---
    void ShowInfo(const std::string& text) override;
    void ColumnsChanged() override;
    void ShowCells() override;
    void FocusGrid() override;
    std::size_t PageRows() const override;
    void ScrollToRow(std::size_t row) override;
    void SelectRow(std::size_t row) override;
    void ShowName() override;
    void FocusName() override;
    void OpenDeviceValue(std::uint16_t elem, std::uint16_t number) override;

private:
    void OnButton(wxCommandEvent& event);
    // What the button does; false for an id that is not the view's.
    bool RunButton(int id);
    // The start and stop buttons as the state is.
    void ShowMonitoring(bool monitoring);
    // Caps the grid's height at the rows a pass reads.
    void KeepToRowsRead();
    void FitColumns();
    void OnEnter(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnSelect(wxGridEvent& event);
    void OnOpenRow(wxGridEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnSize(wxSizeEvent& event);

    BatchMonitorEditor editor_;
    Hooks hooks_;
    wxTimer timer_;
    BatchGridTable* table_ = nullptr;
    std::shared_ptr<BatchCellNotes> notes_;
    wxGrid* grid_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxButton* start_ = nullptr;
    wxButton* stop_ = nullptr;
    // Set while the view moves the grid's cursor to the editor's row: that
    // move is the editor's own, not a row the user chose.
    bool followingEditor_ = false;
};

} // namespace online
