#pragma once
// The property panel's controls as data: every control with its kind and
// caption, the sets each panel kind shows, the function key's sub-panels,
// and their rectangles in pixels relative to the panel's origin below the
// canvas. The window creates the controls from this table once and only
// moves, shows and hides them afterwards.

#include <string>
#include <vector>

namespace vyra {

// Control identifiers of the panel, by the name of what they hold.
namespace ctl {
inline constexpr int kPanelGroup = 1006;
inline constexpr int kPositionGroup = 1009;
inline constexpr int kX = 1012;
inline constexpr int kY = 1013;
inline constexpr int kWidth = 1016;
inline constexpr int kHeight = 1017;
inline constexpr int kFace = 1020;
inline constexpr int kCharWidth = 1022;
inline constexpr int kCharHeight = 1024;
inline constexpr int kText = 1027;
inline constexpr int kAddBitmap = 1029;
inline constexpr int kResourceGroup = 1030;
inline constexpr int kByteVariables = 1032;
inline constexpr int kBitVariables = 1033;
inline constexpr int kAddress = 1035;
inline constexpr int kCount = 1037;
inline constexpr int kStateTexts = 1038;
inline constexpr int kKeyStyle = 1039;
inline constexpr int kFormat = 1045; // radio group: decimal, HEX/BCD
inline constexpr int kSigned = 1047;
inline constexpr int kDigits = 1049;
inline constexpr int kDecimals = 1051;
inline constexpr int kSettable = 1052;
inline constexpr int kPassword = 1053;
inline constexpr int kLimits = 1054;
inline constexpr int kMode = 1055;
inline constexpr int kInputUpper = 1058; // also a graph's full-scale value
inline constexpr int kInputLower = 1059; // also a graph's zero-scale value
inline constexpr int kScaleUpper = 1062;
inline constexpr int kScaleLower = 1063;
inline constexpr int kOnStyle = 1066;
inline constexpr int kOffStyle = 1067;
inline constexpr int kOnStyleButton = 1068;
inline constexpr int kOffStyleButton = 1069;
inline constexpr int kDirection = 1070;
inline constexpr int kSamples = 1075;
inline constexpr int kInterval = 1079;
inline constexpr int kDescription = 1081;
inline constexpr int kUpScreen = 1083;
inline constexpr int kDownScreen = 1085;
inline constexpr int kKeys = 1088;
inline constexpr int kFunction = 1089; // radio group: coil, register, jump, recipe
inline constexpr int kInvisible = 1093;
inline constexpr int kBehaviourGroup = 1095;
inline constexpr int kCoilAction = 1096; // radio group of four
inline constexpr int kValue = 1101;
inline constexpr int kRecipeDirection = 1102; // radio group: upload, download
inline constexpr int kJumpTarget = 1105;      // radio group: a screen, the alarm screen
inline constexpr int kJumpScreen = 1107;
inline constexpr int kReverse = 1260;
inline constexpr int kVector = 1261;
inline constexpr int kVectorSetup = 1262;
} // namespace ctl

enum class ControlType {
    kGroup,
    kLabel,
    kEdit,
    kReadOnlyEdit,
    kChoice,    // a drop-down list
    kStateList, // the in-place editable list of state texts
    kButton,
    kRadio,
    kCheck,
};

struct PanelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PanelRect&) const = default;
};

struct PanelControl {
    int id = 0;
    ControlType type = ControlType::kLabel;
    std::string caption; // GBK; empty for edits and lists
    // The first radio of the control's group (the id the group's value is
    // kept under); 0 for every other type.
    int radioGroup = 0;
};

struct PlacedControl {
    int id = 0;
    PanelRect rect;
};

class PropertyPanelLayout {
public:
    static constexpr int kScreenKind = 7;
    static constexpr int kKeyFunctions = 4;

    // Every control of the panel except its group box, in creation order.
    static const std::vector<PanelControl>& Controls();
    // Throws std::out_of_range for an id the panel does not have.
    static const PanelControl& Control(int id);
    // The group box's caption for a panel kind 0-7.
    static const std::string& Caption(int kind);
    // X and Y of the element kinds 0-6.
    static const std::vector<PlacedControl>& PositionBlock();
    // A kind's set without the position block (kind 7: the screen's own
    // fields). For the function key, the behaviour group 1095 is part of the
    // set but placed by the key function's sub-panel.
    static const std::vector<PlacedControl>& KindSet(int kind);
    // The sub-panel of a key function 0-3, its behaviour group's place
    // included.
    static const std::vector<PlacedControl>& KeyFunctionSet(int function);
    // The items of a drop-down list that are fixed (faces, sizes, count,
    // mode, direction); empty for the lists the document fills.
    static const std::vector<std::string>& FixedItems(int id);
    // The font face a face list position names for drawing ("楷体" is drawn
    // with its GB2312 face); empty for other positions.
    static std::string FaceName(int face);
};

} // namespace vyra
