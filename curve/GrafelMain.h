#pragma once
// The work of Grafel's main dialog without its window: start-up with the
// settings and the D base, binding the general link library, the block read
// polled by a 60 ms timer, saving the block as a curve file and opening curve
// files for display. The dialog (curve/gui/CGrafelDlg) shows Controls(),
// runs the timers the session asks for and forwards its events; message
// boxes and file choosers go through the Prompt.

#include "curve/BlockReader.h"
#include "curve/CurveDisplay.h"
#include "curve/DtuLink.h"
#include "curve/GeneralLink.h"
#include "curve/GrafelSettings.h"
#include "curve/Prompt.h"
#include "curve/RegisterTable.h"

#include <array>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace curve {

class GrafelMain {
public:
    // Timer ids and periods.
    static constexpr int kReadTimer = 1;
    static constexpr int kReadPeriodMs = 60;
    static constexpr int kBindTimer = 2;
    static constexpr int kBindPeriodMs = 100;

    enum class Edit : int {
        kStart = 0,
        kCount = 1,
    };

    // The state of the dialog's controls.
    struct Controls {
        bool execute = true;
        bool edits = true;
        bool save = false;
        bool view = true;
        std::string status; // GBK
        std::string startText;
        std::string countText;
        int radix = 0; // 0 "10进制", 1 "16进制"
        int width = 0; // 0 "16位", 1 "32位"
    };

    class Host {
    public:
        virtual ~Host() = default;
        virtual void StartTimer(int id, int periodMs) = 0;
        virtual void StopTimer(int id) = 0;
        // Focus the edit with all its text selected.
        virtual void FocusEdit(Edit edit) = 0;
        // A loaded curve file to show in a display of its own.
        virtual void ShowDisplay(std::unique_ptr<CurveDisplay> display, const std::string& path) = 0;
        // Controls() changed.
        virtual void ControlsChanged() = 0;
    };

    // Binds the general link library of a series from the root folder: null
    // when it is missing or lacks any of the nine exports.
    using LinkBinder =
        std::function<std::unique_ptr<GeneralLink>(const std::string& rootFolder, std::uint16_t series)>;
    using Clock = std::function<std::tm()>;

    // rootFolder ends with '/'.
    GrafelMain(std::string rootFolder, Host& host, Prompt& prompt, LinkBinder binder, Clock clock);
    ~GrafelMain();
    GrafelMain(const GrafelMain&) = delete;
    GrafelMain& operator=(const GrafelMain&) = delete;

    void Start();
    void OnTimer(int id);
    // A changed edit text: false when the dialog must put the previous text
    // back (anything but a non-empty run of digits).
    bool EditChanged(Edit edit, const std::string& text);
    void SetRadix(int radix);
    void SetWidth(int width);
    void Read();
    void Save();
    void View();
    bool ShowCurveFile(const std::string& path);
    // Closing the dialog: the port and the libraries are released; a read in
    // progress is abandoned.
    void Close();

    const Controls& GetControls() const { return controls_; }
    const GrafelSettings& Settings() const { return settings_; }
    std::uint16_t DBase() const { return dBase_; }
    bool LinkBound() const { return bound_; }
    bool Reading() const { return reader_.Running(); }
    const std::string& DataFilePath() const { return dataFilePath_; }
    const std::array<std::uint16_t, kRegisterCount>& Samples() const { return samples_; }

private:
    bool LoadSettings();
    bool BindLinkLibrary();
    void DisableLink();
    void SetReading(bool reading);
    void Changed() { host_.ControlsChanged(); }

    std::string root_;
    Host& host_;
    Prompt& prompt_;
    LinkBinder binder_;
    Clock clock_;

    GrafelSettings settings_;
    std::uint16_t dBase_ = 0;
    std::unique_ptr<GeneralLink> link_;
    bool bound_ = false;
    bool bindPending_ = false;
    DtuLink dtu_;
    BlockReader reader_;
    std::array<std::uint16_t, kRegisterCount> samples_{};
    std::uint16_t blockStart_ = 0;
    std::uint16_t blockCount_ = 0;
    std::string dataFilePath_;
    Controls controls_;
};

} // namespace curve
