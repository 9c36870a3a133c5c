#pragma once
// The property panel's resource, value and limit fields of the current
// element: variable lists, address, resource count, number format, digits,
// the input and engineering limits, a bar graph's direction, a trend
// graph's sampling and a function key's actions. Each handler takes the
// fields as the panel holds them, rewrites the element record through the
// document when a value changed (setting the canvas mark, the
// undo-snapshot-pending and the modified flags as the change needs) and
// leaves in the fields what the panel must show.

#include "screeneditor/ElementRecord.h"
#include "screeneditor/VyraDocUi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vyra {

class CVyraDoc;

// The exchange members of those fields. A handler reads them as the panel
// holds them when the event comes (the control's new value is the handler's
// argument) and leaves in them what the controls show afterwards.
struct PanelValueFields {
    // --- Resource ---------------------------------------------------------
    int byteVariable = 0; // position in the byte-variable list
    int bitVariable = 0;  // position in the bit-variable list
    std::string address;  // in the current variable's radix
    int count = 0;        // 0 one resource, 1 two
    bool countEnabled = false;

    // --- Data display ---------------------------------------------------------
    int format = 0; // 0 decimal, 1 HEX/BCD
    bool signedValue = false;
    bool signedEnabled = true;
    std::string digits = "5";
    std::string decimals = "0";
    bool settable = false;
    bool password = false; // also a function key's
    bool limits = false;
    int mode = 0; // 0 raw data, 1 engineering conversion
    // The input limits of a data display, the full-scale and zero-scale
    // values of a graph; decimal texts.
    std::string inputUpper = "0";
    std::string inputLower = "0";
    std::string engineeringUpper = "0";
    std::string engineeringLower = "0";
    DataDisplayEnables enables;

    // --- Graphs ----------------------------------------------------------------
    int direction = 0; // 0 up, 1 down, 2 left, 3 right
    std::string width; // dots
    std::string height;
    std::string samples;
    std::string interval;

    // --- Function key ---------------------------------------------------------
    bool invisible = false;
    int coilAction = 0;
    std::string value = "0"; // to write into the register
    int recipeDirection = 0;
    int jumpTarget = 0; // 0 a screen, 1 the alarm screen
    std::string jumpScreen = "1";
    bool jumpScreenEnabled = true;
};

// The fields as the document's typed properties of an element fill them;
// a static information element has none of them (defaults).
PanelValueFields ValueFieldsOf(const ElementProperties& properties);

// What a text handler kept of the typed text.
enum class TypedText {
    kKept,      // the field keeps what was typed
    kCorrected, // the field shows another text (the caret goes to its end)
};

// The four limit edits.
enum class LimitField {
    kInputUpper,
    kInputLower,
    kEngineeringUpper,
    kEngineeringLower,
};

class PanelValueEdits {
public:
    explicit PanelValueEdits(CVyraDoc& doc);

    // Every handler works on the document's current element and throws
    // std::logic_error when there is none or its kind has no such field.

    // --- Variable and address ---------------------------------------------------
    // A variable chosen in the byte list (dynamic information, data display,
    // graphs, a function key's register) or the bit list (lamp, a function
    // key's coil). A new variable brings its start address and, from the
    // byte list, resets the limits or the value to its minimum.
    void OnByteVariable(PanelValueFields& fields, int position);
    void OnBitVariable(PanelValueFields& fields, int position);
    TypedText OnAddressChange(PanelValueFields& fields, std::string_view typed);
    // choice: 0 one resource, 1 two.
    void OnCount(PanelValueFields& fields, int choice);

    // --- Data display number format and input ---------------------------------------
    // format: 0 decimal, 1 HEX/BCD.
    void OnNumberFormat(PanelValueFields& fields, int format);
    void OnSigned(PanelValueFields& fields, bool checked);
    TypedText OnDigitsChange(PanelValueFields& fields, std::string_view typed);
    TypedText OnDecimalsChange(PanelValueFields& fields, std::string_view typed);
    void OnSettable(PanelValueFields& fields, bool checked);
    void OnPassword(PanelValueFields& fields, bool checked);
    void OnLimits(PanelValueFields& fields, bool checked);
    void OnMode(PanelValueFields& fields, int selection);

    // --- Limits -----------------------------------------------------------------
    // Only "-" and digits may be typed; anything else brings the previous
    // text back.
    TypedText OnLimitChange(PanelValueFields& fields, LimitField field, std::string_view typed);
    // Focus loss or Enter in an input (engineering) limit: runs only while
    // the panel's pending edit number is set, which it clears. True when it
    // committed (the panel then selects the field's whole text).
    bool OnInputLimitsKillFocus(PanelValueFields& fields, int& pendingEdit);
    bool OnEngineeringLimitsKillFocus(PanelValueFields& fields, int& pendingEdit);
    // Reads the pair, clamps it into the current variable's range and
    // writes what changed.
    void ApplyInputLimits(PanelValueFields& fields);
    void ApplyEngineeringLimits(PanelValueFields& fields);

    // --- Graphs -----------------------------------------------------------------
    void OnDirection(PanelValueFields& fields, int direction);
    TypedText OnSamplesChange(PanelValueFields& fields, std::string_view typed);
    TypedText OnIntervalChange(PanelValueFields& fields, std::string_view typed);

    // --- Function key -----------------------------------------------------------
    void OnInvisible(PanelValueFields& fields, bool checked);
    void OnCoilAction(PanelValueFields& fields, int action);
    void OnRecipeDirection(PanelValueFields& fields, int direction);
    void OnJumpTarget(PanelValueFields& fields, int target);
    TypedText OnJumpScreenChange(PanelValueFields& fields, std::string_view typed);
    TypedText OnValueChange(PanelValueFields& fields, std::string_view typed);

    // A limit text as a 32-bit value: an optional "-", then the digits up to
    // the first other character; a value past the 32-bit range saturates to
    // its bound instead of wrapping.
    static std::int32_t ReadLimitText(std::string_view text);

private:
    // The current element as its typed record; throws when there is none,
    // or WrongKind for a kind outside the seven.
    AnyElementRecord Current(const char* handler) const;
    ElementKind Kind(const char* handler) const;
    // Edits the current element (the document stores it only when a field
    // changed); true when it did.
    bool Edit(const std::function<void(AnyElementRecord&)>& edit);
    // The same for a bar or trend graph's common fields.
    bool EditGraph(const std::function<void(BarGraphRecord&)>& edit);
    void ChooseVariable(PanelValueFields& fields, bool byteList, int position);
    void ApplyLimits(PanelValueFields& fields, bool engineering);
    // A stored edit shows on the canvas when it changed what it draws.
    void Changed(bool canvas);

    CVyraDoc& doc_;
};

} // namespace vyra
