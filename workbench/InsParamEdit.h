#pragma once
// An instruction's parameters edited in its outside parameter library
// ("dll\Brimel\Brimel<n>.dll", n the definition's library number), loaded by
// absolute path for the one command and freed afterwards. The answer is
// parsed into a new line and put in place only when it is a whole
// instruction the line can take within the capacity: the old line is never
// left half-parsed, and its comments stay.

#include <cstdint>
#include <string>

namespace model {
class CLadixDoc;
}

namespace workbench {

class WorkbenchHost;

class InsParamEdit {
public:
    // Exports of a parameter library, called in this order.
    static constexpr const char* kSetPath = "SetPath";
    static constexpr const char* kSetInsStr = "SetInsStr";
    static constexpr const char* kOpenInsSetDlg = "OpenInsSetDlg";
    static constexpr const char* kGetInsStr = "GetInsStr";

    enum class Exchange {
        kAnswered,   // answer holds the library's text
        kNoLibrary,  // not loaded, or an export is missing
        kNullAnswer, // the library gave no text
    };

    // The library's file below the program folder.
    static std::string LibraryName(std::uint16_t number);
    // One exchange with library `number`: its data folder, the line's text,
    // its dialog, its answer (copied before the library is freed).
    static Exchange Ask(std::uint16_t number, const std::string& lineText, std::string& answer);
    // The whole command on line `line` of the document's program, once the
    // view's own gates passed.
    static void Run(model::CLadixDoc& doc, WorkbenchHost& host, std::uint16_t line);
};

} // namespace workbench
