/*
 * Holds the dialog's state as three texts and two variable lists, and turns it into the stored
 * panel recipe. The constructor fills the lists and opens the stored recipe or a new one;
 * ChooseLink, ChooseTarget and Type then change the state. Apply runs Validate, builds a record
 * from the texts and hands its encoded form to the document. Both resources share the single
 * length field, so a length has to suit both.
 */
#include "screeneditor/PanelRecipeForm.h"

#include "screeneditor/CScreenStore.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DecimalText.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <stdexcept>

namespace vyra {

namespace {

// Typed lengths and addresses are decimal; hexadecimal digits appear only once the record is
// encoded.
constexpr int kRadix = 10;

// 关联资源为2字节单位,配方长度必须为偶数!
constexpr const char* kLinkOddText =
    "\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4\xce\xaa"
    "2\xd7\xd6\xbd\xda\xb5\xa5\xce\xbb,\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb1\xd8"
    "\xd0\xeb\xce\xaa\xc5\xbc\xca\xfd!";
// 配方长度超出关联资源地址范围!
constexpr const char* kLinkRangeText = "\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb3\xac\xb3\xf6\xb9\xd8\xc1\xaa\xd7"
                                       "\xca\xd4\xb4\xb5\xd8\xd6\xb7\xb7\xb6\xce\xa7!";
// 对应资源为2字节单位,配方长度必须为偶数!
constexpr const char* kTargetOddText =
    "\xb6\xd4\xd3\xa6\xd7\xca\xd4\xb4\xce\xaa"
    "2\xd7\xd6\xbd\xda\xb5\xa5\xce\xbb,\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb1"
    "\xd8\xd0\xeb\xce\xaa\xc5\xbc\xca\xfd!";
// 配方长度超出对应资源地址范围!
constexpr const char* kTargetRangeText = "\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb3\xac\xb3\xf6\xb6\xd4\xd3\xa6"
                                         "\xd7\xca\xd4\xb4\xb5\xd8\xd6\xb7\xb7\xb6\xce\xa7!";

} // namespace

// In the two odd-length texts the digit 2 opens a new literal: directly after \xaa it would be
// read as part of that hex escape. Passing kOk leaves the switch and throws, so callers test the
// check first.
const char* PanelRecipeForm::Message(Check check)
{
    switch (check) {
    case Check::kLinkOddLength:
        return kLinkOddText;
    case Check::kLinkOutOfRange:
        return kLinkRangeText;
    case Check::kTargetOddLength:
        return kTargetOddText;
    case Check::kTargetOutOfRange:
        return kTargetRangeText;
    case Check::kOk:
        break;
    }
    throw std::logic_error("PanelRecipeForm: no message for a passed check");
}

PanelRecipeForm::PanelRecipeForm(const CScreenStore& store)
{
    const std::vector<int> bytes = store.VariableList(1, false);
    const std::vector<int> writable = store.VariableList(1, true);
    if (writable.empty())
        return;
    // Names and variables grow together, so one position serves the displayed list, the chosen
    // index and the address range. The listed indices refer to the store's whole variable table.
    const auto fill = [&store](Resource& resource, const std::vector<int>& list) {
        for (int index : list) {
            const DeviceVariable& v = store.Variables().at(static_cast<std::size_t>(index));
            resource.names.push_back(v.name);
            resource.variables.push_back(Variable{v.start, v.end, v.bytesPerItem});
        }
    };
    fill(link_, bytes);
    fill(target_, writable);

    PanelRecipeRecord record;
    // A record too short to decode is treated like an empty one.
    if (store.PanelRecipe().empty() || !record.Decode(store.PanelRecipe())) {
        // A new recipe sits on the first writable byte variable for both
        // resources; the linked list holds the read-only ones too.
        const auto first = std::find(bytes.begin(), bytes.end(), writable.front());
        // The same variable usually has different positions in the two lists. With byte variables
        // 2, 5, 7 and writable ones 5, 7, the link opens at position 1 and the target at 0, both
        // meaning variable 5. This needs every writable variable to be in the byte list; otherwise
        // the position equals the list size and Choose throws.
        Choose(link_, static_cast<int>(first - bytes.begin()), Field::kLinkStart);
        Choose(target_, 0, Field::kTargetStart);
        texts_[Index(Field::kLength)] = "0";
        return;
    }
    // A stored length past the field's limit opens as the limit, as typing
    // it would.
    texts_[Index(Field::kLength)] = std::to_string(std::min(record.length, kMaxLength));
    Read(link_, record.linkPosition, record.linkStart, Field::kLinkStart);
    Read(target_, record.targetPosition, record.targetStart, Field::kTargetStart);
}

void PanelRecipeForm::Choose(Resource& resource, int position, Field start)
{
    // Checked before anything is assigned, so a throw leaves the choice and the address text
    // unchanged.
    if (position < 0 || static_cast<std::size_t>(position) >= resource.variables.size())
        throw std::out_of_range("PanelRecipeForm: no such variable");
    resource.chosen = position;
    texts_[Index(start)] = std::to_string(resource.variables[static_cast<std::size_t>(position)].start);
}

// A valid position keeps the stored start address; the fallback drops it, since it belonged to
// another variable, and takes the first variable's own start. The constructor has returned by then
// if the lists are empty, so position 0 exists.
void PanelRecipeForm::Read(Resource& resource, int position, int start, Field field)
{
    if (position >= 0 && static_cast<std::size_t>(position) < resource.variables.size()) {
        resource.chosen = position;
        texts_[Index(field)] = std::to_string(start);
        return;
    }
    Choose(resource, 0, field);
}

void PanelRecipeForm::ChooseLink(int position)
{
    Choose(link_, position, Field::kLinkStart);
}

void PanelRecipeForm::ChooseTarget(int position)
{
    Choose(target_, position, Field::kTargetStart);
}

const PanelRecipeForm::Variable* PanelRecipeForm::Chosen(const Resource& resource)
{
    if (resource.chosen < 0 || static_cast<std::size_t>(resource.chosen) >= resource.variables.size())
        return nullptr;
    return &resource.variables[static_cast<std::size_t>(resource.chosen)];
}

// The old text goes in with the typed one, and the result replaces it. Address limits come from
// the variable chosen at that moment, so the same typed address can be treated differently after a
// new choice.
bool PanelRecipeForm::Type(Field field, std::string_view typed)
{
    std::string& text = texts_[Index(field)];
    std::string kept;
    if (field == Field::kLength) {
        kept = CheckNumberText(text, typed, 0, kMaxLength, kRadix);
    } else {
        const Variable* v = Chosen(field == Field::kLinkStart ? link_ : target_);
        // Without a variable there is no range an address could be in.
        kept = v == nullptr ? text : CheckNumberText(text, typed, v->start, v->end, kRadix);
    }
    text = kept;
    return kept != typed;
}

int PanelRecipeForm::CaretAfterFix(Field field)
{
    switch (field) {
    case Field::kLinkStart:
    case Field::kTargetStart:
        return 4;
    case Field::kLength:
        return 5;
    }
    throw std::logic_error("PanelRecipeForm: no such field");
}

// Length counts bytes, while addresses of a variable with more than one byte per item count 2-byte
// units, so the length is halved there. With end 200 and start 100, length 200 gives extent 100
// and fits, 202 gives 101 and is out of range, and 201 is refused as odd before the range is
// looked at.
PanelRecipeForm::Check PanelRecipeForm::Fits(const Resource& resource, Field start, Check odd,
                                             Check outOfRange) const
{
    const Variable* v = Chosen(resource);
    if (v == nullptr)
        return Check::kOk;
    const long length = DecimalText::Value(Text(Field::kLength));
    long extent = length;
    if (v->bytesPerItem != 1) {
        if (length % 2 != 0)
            return odd;
        extent = length / 2;
    }
    // Start plus extent may reach the end address but not pass it. Compared
    // as a difference so that no sum can overflow.
    if (extent > v->end - DecimalText::Value(Text(start)))
        return outOfRange;
    return Check::kOk;
}

PanelRecipeForm::Check PanelRecipeForm::Validate() const
{
    // The link is tested first, so when both resources refuse, the user sees the link's message.
    const Check link = Fits(link_, Field::kLinkStart, Check::kLinkOddLength, Check::kLinkOutOfRange);
    if (link != Check::kOk)
        return link;
    return Fits(target_, Field::kTargetStart, Check::kTargetOddLength, Check::kTargetOutOfRange);
}

PanelRecipeRecord PanelRecipeForm::Record() const
{
    const auto value = [this](Field field) {
        return DecimalText::RecordValue(Text(field), "PanelRecipeForm");
    };
    PanelRecipeRecord r;
    r.length = value(Field::kLength);
    // No choice (-1) is written as position 0, because the record has one unsigned digit for it.
    r.linkPosition = std::max(link_.chosen, 0);
    r.linkStart = value(Field::kLinkStart);
    r.targetPosition = std::max(target_.chosen, 0);
    r.targetStart = value(Field::kTargetStart);
    return r;
}

PanelRecipeForm::Check PanelRecipeForm::Apply(CVyraDoc& doc) const
{
    // Returns before Validate and Record, as the texts are still empty when there is no target.
    if (!Usable())
        return Check::kOk;
    const Check check = Validate();
    if (check != Check::kOk)
        return check;
    const std::string& stored = doc.Store().PanelRecipe();
    const std::string built = Record().Encode();
    // Decoding and encoding again brings the stored text into the form that Encode produces, so
    // the two strings can be compared directly. A stored text too short to decode is replaced.
    PanelRecipeRecord old;
    // Fields are compared by value: a stored record in upper-case digits is
    // the same record.
    if (!stored.empty() && old.Decode(stored) && old.Encode() == built)
        return Check::kOk;
    doc.Store().SetPanelRecipe(built);
    doc.MarkModified();
    return Check::kOk;
}

} // namespace vyra
