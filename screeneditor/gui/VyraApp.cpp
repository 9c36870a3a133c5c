#include "screeneditor/gui/VyraApp.h"

#include "screeneditor/VyraSettings.h"
#include "screeneditor/VyraTexts.h"
#include "screeneditor/gui/AboutVyraDlg.h"
#include "screeneditor/gui/MainFrame.h"

#include "platform/ProgramFolder.h"
#include "platform/wx/WxMessageBox.h"
#include "platform/wx/WxText.h"

#include <cstdlib>

namespace vyra::gui {

namespace {

constexpr char kGdkGl[] = "GDK_GL";
bool glSettingOurs = false;

} // namespace

CVyraApp::CVyraApp()
{
    // Vyra draws nothing through OpenGL; without this GDK loads the GL
    // driver when it connects to the display, which only costs start time.
    if (std::getenv(kGdkGl) == nullptr)
        glSettingOurs = ::setenv(kGdkGl, "disable", 0) == 0;
}

CVyraApp::~CVyraApp() = default;

bool CVyraApp::OnInit()
{
    if (glSettingOurs)
        ::unsetenv(kGdkGl);
    startFailed_ = false;
    if (!platform::RequireProgramFolder("Vyra"))
        return false;
    folder_ = platform::ProgramFolder();
    if (const auto missing = VyraSettings::FirstMissingLibrary(folder_)) {
        platform::ShowMessageBox(nullptr, VyraSettings::MissingLibraryText(*missing), "Vyra",
                                 wxOK | wxICON_WARNING);
        startFailed_ = true;
        return false;
    }
    for (const auto& [result, name] :
         {std::pair{VyraSettings::WriteIniIfMissing(folder_), VyraSettings::kIniName},
          std::pair{VyraSettings::WriteRegIfMissing(folder_), VyraSettings::kRegName}}) {
        // Without them Vyra still works: the recent list and the download
        // port then live for this run only.
        if (result == VyraSettings::WriteResult::kFailed)
            platform::ShowMessageBox(nullptr, texts::FileMessage(texts::kFileError, folder_ + name), "Vyra",
                                     wxOK | wxICON_ERROR);
    }
    recent_.SetIniPath(folder_ + VyraSettings::kIniName);
    recent_.Load();

    frame_ = new CMainFrame(*this);
    SetTopWindow(frame_);
    frame_->Show();
    if (argc > 1) {
        const std::string path = platform::WxToPath(argv[1]);
        frame_->SetTitle("Vyra - " + argv[1]);
        // The project is read once the window is up, as a person opening it
        // would see it.
        frame_->CallAfter([this, path] { frame_->Flows().OpenCommandLine(path); });
    }
    return true;
}

int CVyraApp::CheckLibraries(const std::string& folder)
{
    const auto missing = VyraSettings::FirstMissingLibrary(folder);
    if (!missing)
        return 0;
    platform::ShowMessageBox(nullptr, VyraSettings::MissingLibraryText(*missing), "Vyra",
                             wxOK | wxICON_WARNING);
    return 1;
}

CVyraDoc& CVyraApp::CreateDocument(VyraDocUi& view)
{
    if (doc_)
        throw std::logic_error("CVyraApp::CreateDocument: the document exists");
    doc_ = std::make_unique<CVyraDoc>(folder_, &view);
    return *doc_;
}

void CVyraApp::ShowAbout()
{
    CAboutVyraDlg dialog(frame_);
    dialog.ShowModal();
}

} // namespace vyra::gui
