#pragma once
// What the document needs of the window that shows it: the property panel
// (its kind, its fields and lists), the screen and element lists, the canvas
// repaint mark, the placement-outline sizes and message boxes. The rules
// behind every call stay in the document; the window only shows.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vyra {

// Property-panel kinds: -1 none, 0-6 the element kinds, 7 screen properties.
namespace panel {
inline constexpr int kNone = -1;
inline constexpr int kScreen = 7;
// Controls the document fills or reads.
inline constexpr int kX = 1012, kY = 1013, kWidth = 1016, kHeight = 1017;
inline constexpr int kFace = 1020, kCharWidth = 1022, kCharHeight = 1024, kText = 1027;
inline constexpr int kByteList = 1032, kBitList = 1033, kAddress = 1035, kCount = 1037, kStateList = 1038;
inline constexpr int kDecimal = 1045, kSigned = 1047, kDigits = 1049, kDecimals = 1051;
inline constexpr int kSettable = 1052, kPassword = 1053, kLimits = 1054, kMode = 1055;
inline constexpr int kInputUpper = 1058, kInputLower = 1059, kScaleUpper = 1062, kScaleLower = 1063;
inline constexpr int kLampOn = 1066, kLampOff = 1067, kDirection = 1070, kSamples = 1075, kInterval = 1079;
inline constexpr int kDescription = 1081, kUpScreen = 1083, kDownScreen = 1085, kKeyList = 1088;
inline constexpr int kFunction = 1089, kInvisible = 1093, kCoilAction = 1096, kValue = 1101;
inline constexpr int kRecipeDirection = 1102, kJumpTarget = 1105, kJumpScreen = 1107;
inline constexpr int kInverse = 1260, kVector = 1261;
} // namespace panel

class IVyraView {
public:
    using OutlineSizes = std::array<std::pair<int, int>, 7>;

    virtual ~IVyraView() = default;

    virtual int PanelKind() const = 0;
    // Hides the old kind's controls and shows the new kind's, which the
    // document has just filled; the view remembers the new kind.
    virtual void ShowPropertyPanel(int oldKind, int newKind) = 0;
    virtual void SetActiveTool(int tool) = 0;
    // One row per element of the current screen; rows of selected elements
    // selected, the store's current element focused.
    virtual void FillElementList() = 0;
    virtual void FillScreenList() = 0;
    virtual void MarkCanvas() = 0;
    virtual void SetPlacementOutlines(const OutlineSizes& sizes) = 0;

    virtual void SetPanelText(int control, const std::string& text) = 0;
    // A list selection, radio value or check state (-1 none).
    virtual void SetPanelChoice(int control, int value) = 0;
    virtual int PanelChoice(int control) const = 0;
    virtual void FillPanelList(int control, const std::vector<std::string>& items) = 0;
    virtual void EnablePanelControl(int control, bool enable) = 0;

    virtual void ShowMessage(const std::string& text) = 0;
    // The platform's file-error message for a file that cannot be opened.
    virtual void ShowFileError(const std::string& path) = 0;
};

} // namespace vyra
