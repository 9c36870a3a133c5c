#pragma once
// The recipe settings dialog without its window: the recipe length and the
// two resources it occupies, the linked one (any byte variable, read-only
// ones included) and the target one (writable byte variables only), each
// with its start address. Typed text is corrected in place, and a stored
// length past 32767 opens as 32767; OK checks that the recipe fits both
// resources, then rewrites the panel recipe record only when a field
// differs (an empty record always counts as changed).
//
// A device without a writable byte variable has no target for a recipe:
// both lists stay empty and OK leaves the record as it was.

#include "screeneditor/PanelRecipeRecord.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class CScreenStore;
class CVyraDoc;

class PanelRecipeForm {
public:
    // The edits of the dialog.
    enum class Field {
        kLinkStart,
        kLength,
        kTargetStart
    };

    // What OK found, in the order it checks.
    enum class Check {
        kOk,
        kLinkOddLength,   // a linked variable of 2-byte resources takes an even length
        kLinkOutOfRange,  // the recipe runs past the linked variable's end address
        kTargetOddLength, // the same for the target variable
        kTargetOutOfRange,
    };
    // The message of a refusal (GBK); throws std::logic_error for kOk.
    static const char* Message(Check check);
    // A refusal always sends the user back to the length, its text selected.
    static constexpr Field kRefusalFocus = Field::kLength;
    static constexpr int kMaxLength = 32767;

    // The form as the dialog opens on the store's record and device.
    explicit PanelRecipeForm(const CScreenStore& store);

    const std::string& Text(Field field) const { return texts_[Index(field)]; }
    // The user changed a field to `typed`; the field shows Text(field)
    // afterwards. True when the kept text differs from what was typed: the
    // window then puts the caret at CaretAfterFix(field).
    bool Type(Field field, std::string_view typed);
    static int CaretAfterFix(Field field);

    // Names of the byte variables and of the writable byte variables, in
    // device order (GBK); both empty when the device has nothing to target.
    const std::vector<std::string>& LinkNames() const { return link_.names; }
    const std::vector<std::string>& TargetNames() const { return target_.names; }
    bool Usable() const { return !target_.names.empty(); }
    // Positions chosen in the two lists; -1 none.
    int LinkPosition() const { return link_.chosen; }
    int TargetPosition() const { return target_.chosen; }
    // A new choice shows the variable's start address. Throws
    // std::out_of_range for a position outside the list.
    void ChooseLink(int position);
    void ChooseTarget(int position);

    // The checks of OK, stopping at the first refusal.
    Check Validate() const;
    PanelRecipeRecord Record() const;
    // OK: on kOk writes the record into the document and marks it modified
    // when a field differs from the stored record; a refusal changes
    // nothing.
    Check Apply(CVyraDoc& doc) const;

private:
    struct Variable {
        long start = 0;
        long end = 0;
        int bytesPerItem = 1;
    };
    struct Resource {
        std::vector<std::string> names;
        std::vector<Variable> variables;
        int chosen = -1;
    };
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
    void Choose(Resource& resource, int position, Field start);
    // Reads a stored resource; a position that names no listed variable (a
    // record of another device) falls back to the first one.
    void Read(Resource& resource, int position, int start, Field field);
    static const Variable* Chosen(const Resource& resource);
    Check Fits(const Resource& resource, Field start, Check odd, Check outOfRange) const;

    std::array<std::string, 3> texts_;
    Resource link_;
    Resource target_;
};

} // namespace vyra
