#pragma once
// Vyra's menu and toolbar commands, one wx identifier each.

#include <wx/defs.h>

namespace vyra::gui::cmd {

enum : int {
    kFirst = wxID_HIGHEST + 100,
    kNewProject = kFirst,
    kOpenProject,
    kSaveProject,
    kSaveAs,
    kProjectSettings,
    kPanelSettings,
    kRecipeSettings,
    kAlarmList,
    kDownload,
    kSystemManagement,
    kExit,
    kRecent1, // four entries
    kRecent4 = kRecent1 + 3,
    kClearRecent,
    kUndo,
    kRedo,
    kCut,
    kCopy,
    kPaste,
    kDelete,
    kSelectAll,
    kSelectNone,
    kAlignLeft,
    kAlignRight,
    kAlignTop,
    kAlignBottom,
    kBringToFront,
    kBringForward,
    kSendBackward,
    kSendToBack,
    kNewScreen,
    kCopyScreen,
    kDeleteScreen,
    kToolStatic, // seven tools in element-kind order
    kToolTrend = kToolStatic + 6,
    kElementToolbox,
    kElementBar,
    kShowGrid,
    kAbout,
    // Not on a menu: the two managers the system management dialog opens,
    // run through the command table so that neither dialog names the other.
    kDisplayManager,
    kDeviceManager,
    kLast
};

} // namespace vyra::gui::cmd
