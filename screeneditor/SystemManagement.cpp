/*
 * Turns a typed password into rights, records them in the document and picks the outcome;
 * MessageOf then supplies the text for a refusal. Full rights open either manager, limited rights
 * only the display manager.
 */
#include "screeneditor/SystemManagement.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceTexts.h"

namespace vyra {

SystemManagement::Outcome SystemManagement::Manage(CVyraDoc& doc, const ManagementPasswords& passwords,
                                                   Kind kind, std::string& password)
{
    using Rights = ManagementPasswords::Rights;
    const Rights rights = passwords.Check(password);
    if (rights == Rights::kFull) {
        doc.SetLimitedRights(0);
        return kind == Kind::kDevices ? Outcome::kOpenDeviceManager : Outcome::kOpenDisplayManager;
    }
    if (rights == Rights::kLimited) {
        // Set before the kind is tested: a refused attempt on the devices
        // also leaves the display manager at limited rights.
        doc.SetLimitedRights(1);
        return kind == Kind::kDevices ? Outcome::kRightsTooLow : Outcome::kOpenDisplayManager;
    }
    // The document's flag is left as it was, so a wrong password does not change the rights set by
    // an earlier attempt.
    return Outcome::kWrongPassword;
}

const char* SystemManagement::MessageOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::kRightsTooLow:
        return texts::devices::kRightsTooLow;
    case Outcome::kWrongPassword:
        return texts::devices::kWrongPassword;
    case Outcome::kOpenDisplayManager:
    case Outcome::kOpenDeviceManager:
        break;
    }
    // Null tells the caller that there is nothing to report and a manager is to open.
    return nullptr;
}

} // namespace vyra
