#pragma once
// The fields of the byte and bit variable dialogs as the user edits them:
// the defaults of a new variable or the texts decoded from a stored one, the
// filter each text field runs on every change, the size choice that resets
// the limits, the checks of OK in their order with the message and the
// field to focus, and the variable record OK builds.

#include <string>
#include <string_view>

namespace vyra {

struct VariableForm {
    enum class Field {
        kNone,
        kName,
        kStart,
        kEnd,
        kCode,
        kMaximum,
        kMinimum,
    };

    struct Refusal {
        const char* message = nullptr; // GBK; null when OK may close
        Field field = Field::kNone;
        bool Ok() const { return message == nullptr; }
    };

    // isByte: the byte variable dialog; record: the variable to modify, or
    // empty for a new one.
    VariableForm(bool isByte, std::string_view record);

    bool isByte = false;
    bool adding = true;
    std::string name;
    int access = 0; // 0 read/write, 1 read-only
    int size = 1;   // bytes per resource, 1 or 2
    bool multiSelect = false;
    bool octal = false;
    std::string start; // decimal
    std::string end;   // decimal
    std::string code;  // hexadecimal
    std::string maximum;
    std::string minimum;

    const char* Title() const;
    // The limit fields are for read/write byte variables; read-only ones keep
    // their texts, disabled.
    bool LimitsEnabled() const { return access == 0; }
    // The size list's choice: the limits become the size's whole range.
    void SelectSize(int bytes);

    // What a field keeps of a typed text: the previous text when a character
    // breaks the field's rule, else the text cut to the field's length.
    static std::string FilterName(std::string_view typed);
    static std::string FilterAddress(std::string_view previous, std::string_view typed);
    static std::string FilterCode(std::string_view previous, std::string_view typed);
    static std::string FilterMaximum(std::string_view previous, std::string_view typed);
    static std::string FilterMinimum(std::string_view previous, std::string_view typed);

    Refusal Check() const;
    // The variable record of fields that passed Check.
    std::string BuildRecord() const;
};

} // namespace vyra
