#pragma once
// What the document needs of the window that shows it: the property panel
// (its kind and the typed properties of the screen or element it shows),
// the screen and element lists, the canvas repaint mark, the
// placement-outline sizes and message boxes. The rules behind every call
// stay in the document; the window maps the values to its controls and
// only shows.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vyra {

// Property-panel kinds: -1 none, 0-6 the element kinds, 7 screen properties.
namespace panel {
inline constexpr int kNone = -1;
inline constexpr int kScreen = 7;
} // namespace panel

struct ScreenProperties {
    int upScreen = 0;
    int downScreen = 0;
    std::string description; // GBK
};

// Font choices of the three text kinds: list indexes of the face, of the
// character width and of the character height (size / 4 - 1).
struct FontProperties {
    int face = 0;
    int charWidthChoice = 0;
    int charHeightChoice = 0;
    bool inverse = false;
    bool vector = false;
};

enum class VariableListKind {
    kBit,
    kByte
};

// The variable list an element chooses from, the chosen entry and the
// address shown in the variable's radix.
struct VariableProperties {
    VariableListKind list = VariableListKind::kByte;
    std::vector<std::string> names;
    int position = 0;
    std::string address;
};

// The resource-count choice: 0 one resource, 1 two; enabled only for a
// multi-select variable.
struct CountProperties {
    int choice = 0;
    bool enabled = false;
};

// Which fields of a data display the user may change.
struct DataDisplayEnables {
    bool settable = false;
    bool password = false;
    bool limits = false;
    bool mode = false;
    bool inputLimits = false;
    bool scaleLimits = false;
};

// The switches of a data display or graph as the panel shows them now.
struct ValueSwitches {
    bool twoResources = false;
    bool settable = false;
    bool limits = false;
    bool engineering = false;
};

struct StaticTextProperties {
    int x = 0;
    int y = 0;
    FontProperties font;
    std::string text;
};

struct DynamicTextProperties {
    int x = 0;
    int y = 0;
    FontProperties font;
    VariableProperties variable;
    std::vector<std::string> states;
};

struct DataDisplayProperties {
    int x = 0;
    int y = 0;
    FontProperties font;
    VariableProperties variable;
    CountProperties count;
    int digits = 0;
    int decimals = 0;
    int radix = 0; // 0 decimal, 1 HEX/BCD
    bool signedValue = false;
    bool signedEnabled = false;
    bool settable = false;
    bool password = false;
    bool limits = false;
    int mode = 0;
    std::int32_t inputUpper = 0;
    std::int32_t inputLower = 0;
    std::int32_t scaleUpper = 0;
    std::int32_t scaleLower = 0;
    DataDisplayEnables enables;
};

struct FunctionKeyProperties {
    int x = 0;
    int y = 0;
    std::vector<std::string> keys; // the display model's key names
    int key = 0;
    bool invisible = false;
    bool password = false;
    int function = 0;
    // The coil (function 0) or the register (function 1); none otherwise.
    std::optional<VariableProperties> variable;
    int coilAction = 0;
    int value = 0;
    int jumpTarget = 0;
    int jumpScreen = 0;
    int recipeDirection = 0;
};

struct LampProperties {
    int x = 0;
    int y = 0;
    VariableProperties variable;
    std::string offStyle; // style names, "L" and four digits
    std::string onStyle;
};

// A bar graph; a trend graph adds the samples and the interval.
struct GraphProperties {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int direction = 0;
    VariableProperties variable;
    CountProperties count;
    bool signedValue = false;
    std::int32_t fullScale = 0;
    std::int32_t zeroScale = 0;
    std::optional<int> samples;
    std::optional<int> interval;
};

using ElementProperties = std::variant<StaticTextProperties, DynamicTextProperties, DataDisplayProperties,
                                       FunctionKeyProperties, LampProperties, GraphProperties>;

// The fields an element's new variable resets: the four limits of a data
// display, the value of a function key or the two scale values of a graph.
struct ValueFields {
    std::vector<std::int32_t> values;
};

class VyraDocUi {
public:
    using OutlineSizes = std::array<std::pair<int, int>, 7>;

    virtual ~VyraDocUi() = default;

    virtual int PanelKind() const = 0;
    // Hides the old kind's controls and shows the new kind's, which the
    // document has just filled; the view remembers the new kind.
    virtual void ShowPropertyPanel(int oldKind, int newKind) = 0;
    virtual void SetActiveTool(int tool) = 0;
    // One row per element of the current screen; rows of selected elements
    // selected, the store's current element focused.
    virtual void FillElementList() = 0;
    virtual void FillScreenList() = 0;
    // Only the screen list's row of `screen` (1-based) shows its description
    // again: the lists keep their selection and the keyboard stays where it is.
    virtual void FillScreenRow(int screen) = 0;
    // The element numbered `from` is numbered `to` now (the stacking order
    // changed): whatever the view shows of it follows it.
    virtual void FollowElement(int from, int to) = 0;
    virtual void MarkCanvas() = 0;
    virtual void SetPlacementOutlines(const OutlineSizes& sizes) = 0;

    // --- Property panel -----------------------------------------------------
    virtual void ShowScreenProperties(const ScreenProperties& properties) = 0;
    virtual void ShowElementProperties(const ElementProperties& properties) = 0;
    // A variable was chosen or its list refilled.
    virtual void ShowVariable(const VariableProperties& variable) = 0;
    // A moved element's x (horizontal) or y in dots.
    virtual void ShowPosition(bool horizontal, int dots) = 0;
    virtual void ShowValueFields(const ValueFields& fields) = 0;
    // The input limits, or the engineering ones, after a check.
    virtual void ShowLimits(bool engineering, long upper, long lower) = 0;
    virtual void EnableDataDisplayFields(const DataDisplayEnables& enables) = 0;
    virtual ValueSwitches ShownSwitches() const = 0;
    // The function choice of a function key is cleared (no choice).
    virtual void ClearFunctionChoice() = 0;
    virtual void SelectKey(int key) = 0;

    virtual void ShowMessage(const std::string& text) = 0;
    // The platform's file-error message for a file that cannot be opened.
    virtual void ShowFileError(const std::string& path) = 0;
    // The same for a file that could not be written, with the reason (a
    // system error number): a full disk is told apart from a refusal.
    virtual void ShowWriteError(const std::string& path, int error) = 0;
};

} // namespace vyra
