/*
 * Converts screen elements between their stored column text and typed structs. Each Decode hands
 * the whole record to the shared parts (head, font, variable) and reads its own columns through a
 * FieldReader, which returns lenient values and separately notes whether a field was damaged. Each
 * Encode joins the same fields in column order, so the order of the terms is the file format.
 * DecodeElement picks the struct from the kind columns, and the visitors at the end reach common
 * parts without the caller knowing the kind.
 */
#include "screeneditor/ElementRecord.h"

#include "screeneditor/RecordText.h"

#include <cstdio>
#include <stdexcept>
#include <type_traits>

namespace vyra {

namespace {

// Reads fields the lenient way and notes whether every one was whole.
class FieldReader {
public:
    explicit FieldReader(std::string_view record) : record_(record) {}

    int Hex(std::size_t column, std::size_t width)
    {
        std::uint32_t strict = 0;
        // The strict read only judges the field; the value returned comes from the lenient read,
        // so damage is noted without changing what the element shows. whole_ is never set back to
        // true.
        if (!ReadHexField(record_, column, width, strict))
            whole_ = false;
        return static_cast<int>(HexField(record_, column, width));
    }
    std::int32_t Signed(std::size_t column)
    {
        std::uint32_t strict = 0;
        if (!ReadHexField(record_, column, 8, strict))
            whole_ = false;
        // The eight digits are the two's complement bits, so ffffffff reads as -1.
        return static_cast<std::int32_t>(HexField(record_, column, 8));
    }
    bool Flag(std::size_t column) { return Hex(column, 1) == 1; }
    // A one-digit choice written in decimal.
    int Decimal(std::size_t column)
    {
        if (column >= record_.size() || record_[column] < '0' || record_[column] > '9')
            whole_ = false;
        return static_cast<int>(DecField(record_, column, 1));
    }
    // The text behind the length at `lengthColumn`; `next` becomes the
    // column after it.
    std::string Text(std::size_t lengthColumn, std::size_t* next = nullptr)
    {
        const std::size_t length = static_cast<std::size_t>(Hex(lengthColumn, 2));
        // A text of length 0 that ends the record exactly is still whole; only declared bytes
        // beyond the end count as damage.
        if (lengthColumn + 2 + length > record_.size())
            whole_ = false;
        // This is the column after the declared length, even when the text itself is cut.
        // lengthColumn is passed by value, so a caller may let next point to the same variable.
        if (next != nullptr)
            *next = lengthColumn + 2 + length;
        if (lengthColumn + 2 >= record_.size())
            return {};
        return std::string(record_.substr(lengthColumn + 2, length));
    }
    // Four decimal digits kept as they stand.
    std::string DecimalDigits(std::size_t column)
    {
        // The min keeps substr from throwing on a short record, which then gives fewer than four
        // characters and counts as damaged.
        const std::string digits(record_.substr(std::min(column, record_.size()), 4));
        if (digits.size() != 4 || digits.find_first_not_of("0123456789") != std::string::npos)
            whole_ = false;
        return digits;
    }
    bool Whole() const { return whole_; }

private:
    std::string_view record_;
    bool whole_ = true;
};

std::string Digits(int value, int width)
{
    // A width of n digits holds values below 16 to the power n: 300 in two digits is refused
    // because 256 is the limit. Widths stop at 7 to keep the shift within an int; eight-digit
    // fields go through Hex8.
    if (value < 0 || width < 1 || width > 7 || value >= (1 << (4 * width)))
        throw std::out_of_range("element record: field value does not fit its width");
    char text[16];
    std::snprintf(text, sizeof text, "%0*x", width, static_cast<unsigned>(value));
    return text;
}

// Every part is decoded, whatever the earlier ones said.
bool All(bool a, bool b, bool c = true)
{
    // Arguments are evaluated before the call, whereas joining the Decode calls with && would
    // leave the parts after a failed one at their defaults.
    return a && b && c;
}

std::string DecimalDigit(int value)
{
    if (value < 0 || value > 9)
        throw std::out_of_range("element record: a choice is one decimal digit");
    return std::string(1, static_cast<char>('0' + value));
}

std::string Flag(bool on)
{
    return on ? "1" : "0";
}

std::string CountedText(const std::string& text)
{
    // 255 is the most two hexadecimal digits can say. The text abc becomes 03abc.
    if (text.size() > 255)
        throw std::out_of_range("element record: text longer than its length field");
    return Hex2(static_cast<unsigned>(text.size())) + text;
}

} // namespace

ElementKind ElementKindOf(std::string_view record)
{
    // The enum has int as its underlying type, so a number outside the seven kinds can be held and
    // compared without undefined behaviour.
    return static_cast<ElementKind>(HexField(record, 1, 2));
}

std::string ElementHead::Encode() const
{
    // Gives 11 columns: unselected, kind 3, x 16 and y 32 make 00300100020. The kind comes from
    // the field, whose default is static text, so a record built from scratch needs its kind set
    // first. A negative coordinate throws.
    return Flag(selected) + Digits(KindNumber(kind), 2) + Digits(x, 4) + Digits(y, 4);
}

bool ElementHead::Decode(std::string_view record)
{
    FieldReader in(record);
    selected = !record.empty() && record[0] == '1';
    kind = static_cast<ElementKind>(in.Hex(1, 2));
    x = in.Hex(3, 4);
    y = in.Hex(7, 4);
    // The order matters: an empty record has already failed Whole, so record[0] is not read for
    // it.
    return in.Whole() && (record[0] == '0' || record[0] == '1');
}

std::string TextFont::Encode() const
{
    // Seven columns, 11 to 17, so whatever follows in a text kind starts at 18.
    return Digits(attribute, 1) + Digits(face, 2) + Digits(charWidth, 2) + Digits(charHeight, 2);
}

bool TextFont::Decode(std::string_view record)
{
    FieldReader in(record);
    attribute = in.Hex(11, 1);
    face = in.Hex(12, 2);
    charWidth = in.Hex(14, 2);
    charHeight = in.Hex(16, 2);
    return in.Whole();
}

std::string VariableRef::Encode() const
{
    // Five columns: position 1 with address 10 gives 1000a. The caller of Decode passes the start
    // column because it differs between kinds.
    return Digits(position, 1) + Digits(address, 4);
}

bool VariableRef::Decode(std::string_view record, std::size_t column)
{
    FieldReader in(record);
    position = in.Hex(column, 1);
    address = in.Hex(column + 1, 4);
    return in.Whole();
}

std::string StaticTextRecord::Encode() const
{
    // Head and font fill 18 columns, which puts the text's length at kTextLengthColumn.
    return head.Encode() + font.Encode() + CountedText(text);
}

bool StaticTextRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts = All(head.Decode(record), font.Decode(record));
    text = in.Text(kTextLengthColumn);
    return parts && in.Whole();
}

std::string DynamicTextRecord::Encode() const
{
    std::string out = head.Encode() + font.Encode() + variable.Encode();
    // An empty state still writes its length 00, so eight texts are present and a state can be
    // found by counting.
    for (const std::string& state : states)
        out += CountedText(state);
    return out;
}

bool DynamicTextRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts =
        All(head.Decode(record), font.Decode(record), variable.Decode(record, kVariableColumn));
    std::size_t at = kFirstStateColumn;
    // The states have no fixed columns: each read moves the column to the next length. A damaged
    // length therefore misplaces the states after it.
    for (std::string& state : states)
        state = in.Text(at, &at);
    return parts && in.Whole();
}

std::size_t DynamicTextRecord::StateColumn(std::string_view record, std::size_t state)
{
    if (state >= kStates)
        throw std::out_of_range("DynamicTextRecord::StateColumn: states are 0 to 7");
    std::size_t at = kFirstStateColumn;
    // Walks the stored lengths without decoding the texts, in the same steps as Decode. With a
    // first state of 02ab and an empty second one, state 1 stands at column 27 and state 2 at 29.
    // In a damaged record the result may lie past the end.
    for (std::size_t i = 0; i < state; ++i)
        at += 2 + HexField(record, at, 2);
    return at;
}

std::string DataDisplayRecord::Encode() const
{
    // Nine one-digit fields take columns 23 to 31, so the limits begin at 32; four limits of eight
    // digits end the record at 64. Adding or moving a term shifts the columns Decode reads.
    return head.Encode() + font.Encode() + variable.Encode() + Digits(count, 1) + Digits(digits, 1) +
           Digits(decimals, 1) + Digits(radix, 1) + Flag(signedValue) + Flag(settable) + Flag(password) +
           Flag(limits) + Digits(mode, 1) + Hex8(inputUpper) + Hex8(inputLower) + Hex8(scaleUpper) +
           Hex8(scaleLower);
}

bool DataDisplayRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts =
        All(head.Decode(record), font.Decode(record), variable.Decode(record, kVariableColumn));
    count = in.Hex(23, 1);
    digits = in.Hex(24, 1);
    decimals = in.Hex(25, 1);
    radix = in.Hex(26, 1);
    signedValue = in.Flag(27);
    settable = in.Flag(28);
    password = in.Flag(29);
    limits = in.Flag(30);
    mode = in.Hex(31, 1);
    // Each pair of limits stores the upper one first, the lower one eight columns later.
    inputUpper = in.Signed(kInputLimitsColumn);
    inputLower = in.Signed(kInputLimitsColumn + 8);
    scaleUpper = in.Signed(kScaleLimitsColumn);
    scaleLower = in.Signed(kScaleLimitsColumn + 8);
    return parts && in.Whole();
}

std::string FunctionKeyRecord::Encode() const
{
    // Each field is written whatever function is chosen, so the record keeps its 37 columns and
    // the settings of the other functions survive a change of function.
    return head.Encode() + Digits(key, 4) + Flag(invisible) + Flag(password) + DecimalDigit(function) +
           coil.Encode() + DecimalDigit(coilAction) + reg.Encode() + Digits(value, 4) +
           DecimalDigit(jumpTarget) + Digits(jumpScreen, 2) + DecimalDigit(recipeDirection);
}

bool FunctionKeyRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts =
        All(head.Decode(record), coil.Decode(record, kCoilColumn), reg.Decode(record, kRegisterColumn));
    key = in.Hex(kKeyColumn, 4);
    invisible = in.Flag(15);
    password = in.Flag(16);
    function = in.Decimal(17);
    coilAction = in.Decimal(23);
    value = in.Hex(kValueColumn, 4);
    jumpTarget = in.Decimal(33);
    jumpScreen = in.Hex(34, 2);
    recipeDirection = in.Decimal(36);
    return parts && in.Whole();
}

int LampRecord::OffStyleNumber() const
{
    // Read as decimal, unlike most numbers here: 0012 is style 12, not 18.
    return static_cast<int>(DecField(offStyle, 0, 4));
}

int LampRecord::OnStyleNumber() const
{
    return static_cast<int>(DecField(onStyle, 0, 4));
}

std::string LampRecord::Encode() const
{
    // Decode of a short record can leave fewer than four characters here. Writing them would shift
    // the on style away from column 20, so such a record is refused.
    if (offStyle.size() != 4 || onStyle.size() != 4)
        throw std::out_of_range("LampRecord: a style number is four digits");
    return head.Encode() + variable.Encode() + offStyle + onStyle;
}

bool LampRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts = All(head.Decode(record), variable.Decode(record, kVariableColumn));
    offStyle = in.DecimalDigits(16);
    onStyle = in.DecimalDigits(20);
    return parts && in.Whole();
}

std::string BarGraphRecord::Encode() const
{
    // The variable starts at column 20 and the scale at 27; full scale comes before zero scale.
    // The 43 columns are also the front part of a trend graph.
    return head.Encode() + Digits(width, 4) + Digits(height, 4) + Digits(direction, 1) + variable.Encode() +
           Digits(count, 1) + Flag(signedValue) + Hex8(fullScale) + Hex8(zeroScale);
}

bool BarGraphRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts = All(head.Decode(record), variable.Decode(record, kVariableColumn));
    width = in.Hex(11, 4);
    height = in.Hex(15, 4);
    direction = in.Hex(19, 1);
    count = in.Hex(25, 1);
    signedValue = in.Flag(26);
    fullScale = in.Signed(kScaleColumn);
    zeroScale = in.Signed(kScaleColumn + 8);
    return parts && in.Whole();
}

std::string TrendGraphRecord::Encode() const
{
    // The bar graph part takes columns 0 to 42, so samples start at 43 and the interval at 47. The
    // head inside graph carries the trend graph's own kind number.
    return graph.Encode() + Digits(samples, 4) + Digits(interval, 4);
}

bool TrendGraphRecord::Decode(std::string_view record)
{
    FieldReader in(record);
    const bool parts = graph.Decode(record);
    samples = in.Hex(43, 4);
    interval = in.Hex(47, 4);
    return parts && in.Whole();
}

std::optional<AnyElementRecord> DecodeElement(std::string_view record)
{
    // The argument only carries the type to decode into. The result of Decode is dropped on
    // purpose of leniency: a damaged record still yields a struct, and an empty one, whose kind
    // reads as 0, yields a static text.
    auto decoded = [record](auto kind) -> std::optional<AnyElementRecord> {
        decltype(kind) out;
        out.Decode(record);
        return AnyElementRecord(std::move(out));
    };
    switch (ElementKindOf(record)) {
    case ElementKind::kStaticText:
        return decoded(StaticTextRecord{});
    case ElementKind::kDynamicText:
        return decoded(DynamicTextRecord{});
    case ElementKind::kDataDisplay:
        return decoded(DataDisplayRecord{});
    case ElementKind::kFunctionKey:
        return decoded(FunctionKeyRecord{});
    case ElementKind::kLamp:
        return decoded(LampRecord{});
    case ElementKind::kBarGraph:
        return decoded(BarGraphRecord{});
    case ElementKind::kTrendGraph:
        return decoded(TrendGraphRecord{});
    }
    return std::nullopt;
}

std::string EncodeElement(const AnyElementRecord& record)
{
    // The struct held by the variant decides which fields are written, not the kind number in its
    // head; code that changes one must keep the other in step.
    return std::visit([](const auto& r) { return r.Encode(); }, record);
}

ElementHead& HeadOf(AnyElementRecord& record)
{
    return std::visit(
        [](auto& r) -> ElementHead& {
            // The branch must be chosen at compile time, because a trend graph has no head member
            // of its own. The reference returned points into the variant and ends when another
            // value is assigned to it.
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TrendGraphRecord>)
                return r.graph.head;
            else
                return r.head;
        },
        record);
}

const ElementHead& HeadOf(const AnyElementRecord& record)
{
    return std::visit(
        [](const auto& r) -> const ElementHead& {
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, TrendGraphRecord>)
                return r.graph.head;
            else
                return r.head;
        },
        record);
}

TextFont* FontOf(AnyElementRecord& record)
{
    return std::visit(
        [](auto& r) -> TextFont* {
            using R = std::decay_t<decltype(r)>;
            // The lambda names its return type because visit needs the same type from each
            // alternative, and nullptr alone would have another.
            if constexpr (std::is_same_v<R, StaticTextRecord> || std::is_same_v<R, DynamicTextRecord> ||
                          std::is_same_v<R, DataDisplayRecord>)
                return &r.font;
            else
                return nullptr;
        },
        record);
}

VariableRef* VariableOf(AnyElementRecord& record, int which)
{
    return std::visit(
        [which](auto& r) -> VariableRef* {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, StaticTextRecord>)
                return nullptr;
            else if constexpr (std::is_same_v<R, FunctionKeyRecord>)
                return which == 0 ? &r.coil : &r.reg;
            else if constexpr (std::is_same_v<R, TrendGraphRecord>)
                return &r.graph.variable;
            else
                return &r.variable;
        },
        record);
}

std::vector<std::string> InformationTexts(std::string_view record)
{
    switch (ElementKindOf(record)) {
    case ElementKind::kStaticText: {
        StaticTextRecord text;
        text.Decode(record);
        return {text.text};
    }
    case ElementKind::kDynamicText: {
        DynamicTextRecord states;
        states.Decode(record);
        // All eight states are returned, empty ones included, so the index in the vector is the
        // state's value.
        return {states.states.begin(), states.states.end()};
    }
    default:
        return {};
    }
}

} // namespace vyra
