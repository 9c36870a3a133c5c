#include "screeneditor/gui/DownloadDlg.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/CommandRegistry.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/MainFrame.h"
#include "screeneditor/gui/SysLibSetDlg.h"

#include "platform/wx/WxKeyboard.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vyra::gui {

namespace {

constexpr int kCompileTimer = 2;
constexpr int kDownloadTimer = 1;

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

// The log keeps the system's line ends; the text box wants plain ones.
std::string PlainLines(const std::string& gbk)
{
    std::string text;
    text.reserve(gbk.size());
    for (std::size_t i = 0; i < gbk.size(); ++i) {
        if (gbk[i] == '\r' && i + 1 < gbk.size() && gbk[i + 1] == '\n')
            continue;
        text += gbk[i];
    }
    return text;
}

} // namespace

CDownloadDlg::CDownloadDlg(wxWindow* parent, CVyraDoc& doc)
    : wxDialog(parent, wxID_ANY, U("工程下载")), doc_(doc), compileTimer_(this, kCompileTimer),
      downloadTimer_(this, kDownloadTimer), session_(doc)
{
    PlaceControls();
    for (const StyleLibrary::Fault& fault : session_.Open())
        platform::ShowMessageBox(this, StyleLibrary::Message(fault), "Vyra", wxOK | wxICON_ERROR);
    portBox_->SetSelection(session_.SelectedEntry() < 0 ? wxNOT_FOUND : session_.SelectedEntry());
    // Reports come from the port's thread: the box is shown later on this
    // one, so that thread never waits for a person to close it.
    session_.SetReportListener([this] { CallAfter(&CDownloadDlg::ShowNewReports); });

    Bind(wxEVT_BUTTON, &CDownloadDlg::OnCompile, this, kCompileButton);
    Bind(wxEVT_BUTTON, &CDownloadDlg::OnStartDownload, this, kStartButton);
    Bind(wxEVT_BUTTON, &CDownloadDlg::OnLibrary, this, kLibraryButton);
    Bind(wxEVT_BUTTON, &CDownloadDlg::OnClose, this, wxID_CANCEL);
    Bind(wxEVT_CHOICE, &CDownloadDlg::OnSelectPort, this, kPortBox);
    Bind(wxEVT_TIMER, &CDownloadDlg::OnCompileTimer, this, kCompileTimer);
    Bind(wxEVT_TIMER, &CDownloadDlg::OnDownloadTimer, this, kDownloadTimer);
    // Enter on the port box compiles, as on "编译下载", instead of opening
    // the box's list.
    platform::EnterPressesDefault(*this);
    ShowSession();
    platform::KeyboardStartsOnFirstControl(*this);
    CentreOnScreen();
}

CDownloadDlg::~CDownloadDlg()
{
    compileTimer_.Stop();
    downloadTimer_.Stop();
    session_.SetReportListener(nullptr);
    session_.Close();
}

void CDownloadDlg::PlaceControls()
{
    // The original's controls sit at fixed pixel places in a small font; the
    // same places need the toolkit's smaller one.
    SetFont(GetFont().Smaller());
    SetClientSize(318, 210);
    new wxStaticText(this, kPortLabel, U("下载端口:"), wxPoint(15, 20), wxSize(54, 14));
    // GTK's drop-down lists are taller than the original's: the list keeps
    // its place and width, and the height the toolkit needs.
    portBox_ = new wxChoice(this, kPortBox, wxPoint(75, 14), wxSize(76, -1));
    for (int n = 1; n <= CDownloadSession::kPortEntries; ++n)
        portBox_->Append("COM" + std::to_string(n));
    compileButton_ = new wxButton(this, kCompileButton, U("编译下载"), wxPoint(155, 13), wxSize(70, 25));
    compileButton_->SetDefault();
    new wxButton(this, wxID_CANCEL, U("关闭"), wxPoint(235, 13), wxSize(70, 25));
    progress_ =
        new wxGauge(this, kProgressBar, CDownloadEngine::kProgressDone, wxPoint(15, 45), wxSize(288, 22));
    // The fill option has no effect on the image: it stays hidden.
    auto* fill =
        new wxCheckBox(this, kFillBox, U("画面未编辑部分使用空白点阵填充"), wxPoint(15, 76), wxSize(200, 20));
    fill->Hide();
    logBox_ = new wxTextCtrl(this, kLogBox, wxEmptyString, wxPoint(15, 100), wxSize(288, 100),
                             wxTE_MULTILINE | wxTE_READONLY);
    libraryButton_ = new wxButton(this, kLibraryButton, U("内部专用库"), wxPoint(235, 71), wxSize(70, 25));
    // It stands above the log: Tab reaches it first.
    libraryButton_->MoveBeforeInTabOrder(logBox_);
    // The download starts by itself after a good compile; its own button
    // is never shown.
    startButton_ = new wxButton(this, kStartButton, U("开始下载"));
    startButton_->Hide();
}

std::string CDownloadDlg::ShownLog() const
{
    return platform::WxToGbk(logBox_->GetValue());
}

void CDownloadDlg::ShowListingError()
{
    platform::ShowMessageBox(
        this, texts::FileMessage(texts::kFileError, doc_.LibraryPath(CDownloadSession::kListingName)), "Vyra",
        wxOK | wxICON_ERROR);
}

void CDownloadDlg::OnCompile(wxCommandEvent&)
{
    if (!session_.OnCompile()) {
        ShowListingError();
        return;
    }
    compileTimer_.Start(static_cast<int>(CDownloadSession::kCompileTickMs));
    ShowSession();
}

void CDownloadDlg::OnCompileTimer(wxTimerEvent&)
{
    session_.OnCompileTick();
    if (!session_.CompileTimerRunning()) {
        compileTimer_.Stop();
        FollowDownload();
    }
    ShowSession();
    if (session_.TakeListingFailure())
        ShowListingError();
}

void CDownloadDlg::OnStartDownload(wxCommandEvent&)
{
    if (!session_.StartButtonEnabled())
        return;
    session_.OnStartDownload();
    FollowDownload();
    ShowSession();
}

void CDownloadDlg::FollowDownload()
{
    if (session_.DownloadTimerRunning() && !downloadTimer_.IsRunning())
        downloadTimer_.Start(static_cast<int>(CDownloadSession::kDownloadTickMs));
}

void CDownloadDlg::OnDownloadTimer(wxTimerEvent&)
{
    session_.PumpBytes();
    session_.OnDownloadTick();
    if (!session_.DownloadTimerRunning())
        downloadTimer_.Stop();
    ShowSession();
}

void CDownloadDlg::OnSelectPort(wxCommandEvent&)
{
    session_.SelectPort(portBox_->GetSelection());
}

void CDownloadDlg::OnLibrary(wxCommandEvent&)
{
    CSysLibSetDlg dialog(this, session_,
                         CInternalLibraryFile(doc_.LibraryPath(CInternalLibraryFile::kFileName)));
    dialog.ShowModal();
}

void CDownloadDlg::OnClose(wxCommandEvent&)
{
    compileTimer_.Stop();
    downloadTimer_.Stop();
    session_.Close();
    EndModal(wxID_CANCEL);
}

void CDownloadDlg::ShowSession()
{
    if (session_.Log() != shownLog_) {
        shownLog_ = session_.Log();
        logBox_->ChangeValue(platform::GbkToWx(PlainLines(shownLog_)));
        logBox_->SetInsertionPointEnd();
        logBox_->ShowPosition(logBox_->GetLastPosition());
    }
    progress_->SetValue(session_.Engine().Progress());
    // None of these acts on a list: a greyed one hands the keyboard to
    // "编译下载", or to the dialog itself while that is greyed too (Enter on
    // "关闭" would end the download). "编译下载" comes first, so that it
    // takes the keyboard back from the dialog when a compile or a download
    // ends.
    platform::EnableKeepingKeyboard(*compileButton_, session_.CompileButtonEnabled(), nullptr);
    platform::EnableKeepingKeyboard(*portBox_, session_.PortBoxEnabled(), nullptr);
    platform::EnableKeepingKeyboard(*startButton_, session_.StartButtonEnabled(), nullptr);
    platform::EnableKeepingKeyboard(*libraryButton_, session_.CompileButtonEnabled(), nullptr);
}

void CDownloadDlg::ShowNewReports()
{
    // A box runs its own loop, in which the calls for the reports that
    // follow find it still on the screen and leave them waiting: the user
    // meets one box at a time, each shown by the call that showed the box
    // before it.
    while (const std::optional<std::string> report = session_.TakeReportToShow()) {
        platform::ShowMessageBox(this, *report, kReportCaption, wxOK | wxICON_ERROR);
        session_.ReportClosed();
    }
}

void DownloadCommands::Register(CommandRegistry& registry, CMainFrame& frame)
{
    registry.Add(cmd::kDownload, [&frame](CommandCall& call) {
        // The compiler reads the store: the screen being edited goes
        // into it first, with a state text still being typed.
        call.editor.CommitScreen();
        CDownloadDlg dialog(&frame, frame.Doc());
        dialog.ShowModal();
    });
}

} // namespace vyra::gui
