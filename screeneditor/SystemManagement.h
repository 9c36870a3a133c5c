#pragma once
// What the management button of "系统管理" does: the typed password's
// rights go into the document's limited-rights flag before the kind is
// tested against them, then the chosen manager opens or the user is told
// why not.

#include "screeneditor/ManagementPasswords.h"

#include <string>

namespace vyra {

class CVyraDoc;

class SystemManagement {
public:
    enum class Kind : int {
        kDisplays = 0,
        kDevices = 1,
    };

    enum class Outcome {
        kOpenDisplayManager,
        kOpenDeviceManager,
        kRightsTooLow,  // "此口令权限不够!"
        kWrongPassword, // "请输入正确的管理口令!"
    };

    // The password is wiped before this returns.
    static Outcome Manage(CVyraDoc& doc, const ManagementPasswords& passwords, Kind kind,
                          std::string& password);
    // The message of a refusal; null for an outcome that opens a manager.
    static const char* MessageOf(Outcome outcome);
};

} // namespace vyra
