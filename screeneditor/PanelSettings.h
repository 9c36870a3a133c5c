#pragma once
// The choices of the panel settings dialog and what its OK does to the
// project: the display model from "screen.lib", the communication device
// from "device.lib" and the serial parameters. Each list holds at most 100
// models; a list without a selection leaves its value as it was.

#include <array>
#include <string>
#include <vector>

namespace vyra {

class CVyraDoc;

struct PanelChoice {
    int display = -1; // positions in the lists; -1 none
    int device = -1;
    int baud = -1;
    int stopBits = -1;
    int dataBits = -1;
    int parity = -1;
};

class PanelSettings {
public:
    static constexpr std::size_t kMaxModels = 100;
    static constexpr std::array<int, 8> kBaudRates = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

    enum class LoadResult {
        kOk,
        kCannotOpen, // a list file is missing or unreadable: its list stays empty
    };

    // Reads both list files of the document's folder. The paths that could
    // not be read are kept for the file-error message.
    LoadResult Load(const CVyraDoc& doc);
    const std::vector<std::string>& FailedPaths() const { return failed_; }

    std::vector<std::string> DisplayNames() const;
    std::vector<std::string> DeviceNames() const;
    // A device of type digit '0' is built into the panel: its serial
    // parameters are not the user's to choose.
    bool IsIntegrated(int device) const;

    // The selections the dialog opens with for the document's values.
    PanelChoice Initial(const CVyraDoc& doc) const;

    struct Applied {
        bool newProject = false; // the project was reset to a new one
        bool device = false;     // another device model was decoded
        bool display = false;    // another display model was decoded
    };
    // OK: for a new project first the defaults, then the serial parameters,
    // the device model and the display model, each only when it differs
    // (and then the document is marked modified).
    Applied Apply(CVyraDoc& doc, const PanelChoice& choice) const;

private:
    std::vector<std::string> displays_;
    std::vector<std::string> devices_;
    std::vector<std::string> failed_;
};

} // namespace vyra
