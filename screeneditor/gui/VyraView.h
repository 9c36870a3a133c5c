#pragma once
// The canvas view: the screen list, the canvas with the property area under
// it and the element list, placed for the project's canvas size. It is the
// canvas editor's window; its two timers paint the canvas (10 ms, only when
// something changed) and run the editor's periodic work (100 ms).

#include "screeneditor/CanvasEditor.h"
#include "screeneditor/CanvasWindow.h"

#include <wx/listbase.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class wxButton;
class wxListEvent;
class wxStaticBox;

namespace vyra::gui {

class CanvasControl;
class CSortListCtrl;
class PropertyPanelControls;
class CMainFrame;

class CVyraView : public wxPanel, public CanvasWindow {
public:
    CVyraView(wxWindow* parent, CMainFrame& frame);
    ~CVyraView() override;

    CanvasEditor& Editor() { return editor_; }
    // The document is made with the editor as its window; the view starts
    // its timers once it has one.
    void Attach(CVyraDoc& doc);

    CSortListCtrl* ScreenList() const { return screenList_; }
    CSortListCtrl* ElementList() const { return elementList_; }
    CanvasControl* Canvas() const { return canvas_; }
    wxButton* NewScreenButton() const { return newScreen_; }
    wxButton* DeleteScreenButton() const { return deleteScreen_; }
    // The size the main window's client area needs for the view.
    wxSize FormSize() const { return form_; }

    // A key went down anywhere in the main window; false when the view
    // leaves it to the focused control.
    bool OnKey(const wxKeyEvent& event);
    void OnKeyReleased() { editor_.OnKeyUp(); }
    // Paints the canvas now if something changed (timer 1's work).
    void PaintTick();

    // --- Property panel ----------------------------------------------------------
    PropertyPanel& Panel() { return *panel_; }
    PropertyPanelControls& PanelControls() { return *panelControls_; }
    void ShowPropertyPanel(int oldKind, int newKind) { editor_.ShowPropertyPanel(oldKind, newKind); }
    void ShowKeyFunction(int oldFunction, int newFunction)
    {
        panel_->ShowKeyFunction(oldFunction, newFunction);
    }
    void LayoutStaticInfo();
    void LayoutDynamicInfo();
    void LayoutDataDisplay();
    void LayoutFunctionKey();
    void LayoutLamp();
    void LayoutBarGraph();
    void LayoutTrendGraph();
    void OnKeyFunction(int function) { panel_->OnKeyFunction(function); }

    // --- CanvasWindow ------------------------------------------------------------
    void ShowScreenRows(const std::vector<ListRow>& rows, int selected) override;
    void ShowScreenRow(int row, const ListRow& text) override;
    void ShowElementRows(const std::vector<ListRow>& rows, const std::vector<bool>& selected) override;
    void SelectElementRows(const std::vector<bool>& selected) override;
    void ShowPanel(int kind) override;
    void EnableScreenButtons(bool newScreen, bool deleteScreen) override;
    void UpdateLayout(int canvasWidth, int canvasHeight) override;
    void ShowCanvasPosition(int x, int y) override;
    void ShowMessage(const std::string& text) override;
    void ShowFileError(const std::string& path) override;
    void ShowWriteError(const std::string& path, int error) override;
    void OpenElementMenu() override;
    bool RightButtonHeld() const override;

private:
    void OnTick(wxTimerEvent& event);
    void OnPaintTimer(wxTimerEvent& event);
    void OnScreenSelected(wxListEvent& event);
    void OnScreenListClick(wxMouseEvent& event);
    void OnScreenListRightClick(wxListEvent& event);
    void OnElementListRightClick(wxListEvent& event);
    std::vector<bool> ElementRowsSelected() const;
    void KeepCurrentScreenSelected();

    class FrameStyles;

    CMainFrame& frame_;
    CanvasEditor editor_;
    std::unique_ptr<FrameStyles> styles_;
    std::unique_ptr<PropertyPanelControls> panelControls_;
    std::unique_ptr<PropertyPanel> panel_;
    CVyraDoc* doc_ = nullptr;
    wxStaticBox* screenGroup_ = nullptr;
    CSortListCtrl* screenList_ = nullptr;
    wxButton* newScreen_ = nullptr;
    wxButton* deleteScreen_ = nullptr;
    wxWindow* canvasFrame_ = nullptr;
    CanvasControl* canvas_ = nullptr;
    wxStaticBox* propertyGroup_ = nullptr;
    wxStaticBox* elementGroup_ = nullptr;
    CSortListCtrl* elementList_ = nullptr;
    wxTimer paintTimer_;
    wxTimer tickTimer_;
    bool listReady_ = true;
    bool leftCtrl_ = false;
    wxSize form_;
};

} // namespace vyra::gui
