#pragma once
// The print engine of a project: the print options the print dialog fills
// and, later, the pagination and drawing of the ladder diagram and the
// instruction list. The document owns one and resets it with the program.

#include "model/UserPro.h"

#include <cstdint>
#include <string>

namespace model {
class CLadixDoc;
}

namespace tools {

class CPrintEngine : public model::PrintEngineLink {
public:
    // Gives the active project document, or null when there is none.
    using ActiveDocumentFn = model::CLadixDoc* (*)();

    static constexpr std::uint8_t kPrintInsList = 0;
    static constexpr std::uint8_t kPrintLadder = 1;

    struct LadderOptions {
        int rangeMode = 0; // 0 whole program, 1 step range
        int blockComments = 0;
        std::string endStep;
        int outputComments = 0;
        int machineNameMode = 0; // 0 replaces the device text, 1 beside it
        std::string startStep;
        int deviceComments = 0;
        int machineNames = 0;
    };
    struct InsListOptions {
        int rangeMode = 0;
        std::string startStep;
        std::string endStep;
        int deviceComments = 0;
        int machineNames = 0;
        int blockComments = 0;
        int outputComments = 0;
    };

    explicit CPrintEngine(ActiveDocumentFn activeDocument = nullptr);

    // Takes the active document and puts the print options back to their
    // defaults: ladder printing, whole program, no option set, texts empty.
    void Reset() override;

    model::CLadixDoc* document = nullptr;
    std::uint16_t firstBlock = 0;
    std::uint16_t lastBlock = 0;
    std::uint16_t firstLine = 0;
    std::uint16_t lastLine = 0;
    std::uint8_t printKind = kPrintLadder; // the program form printed last
    LadderOptions ladder;
    InsListOptions insList;

private:
    ActiveDocumentFn activeDocument_;
};

} // namespace tools
