#pragma once
// The element records of a screen, one struct per element kind. A record is
// a text of fixed columns: a selected flag, the two-digit kind, x and y in
// panel dots, then the kind's own fields. Numbers are lower-case
// hexadecimal digits unless said otherwise; texts are GBK, each behind a
// two-digit byte length.
//
// Decode reads the way the editor and the compiler have always read these
// texts: a field that lies outside the text, or does not start with a
// digit, reads as 0 (texts as empty), so a damaged record still shows and
// compiles as it did. It returns false when some field was missing or not
// a number. Encode writes every field at its full width; for a record the
// editor wrote, Decode then Encode gives the same bytes back. A field value
// that does not fit its width is a programming error (std::out_of_range).
//
// Records the editor did not write - upper-case hexadecimal digits, a flag
// digit 2..f (which reads as off), bytes past the last field - keep their
// bytes as long as the user does not change that element: an edit decodes
// the record, changes the fields and stores the new encoding only when it
// differs from the encoding of the record as read. An edit that changes
// something so writes the whole record anew in the editor's own form; the
// other records of the screen stay as they were.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vyra {

enum class ElementKind : int {
    kStaticText = 0,
    kDynamicText = 1,
    kDataDisplay = 2,
    kFunctionKey = 3,
    kLamp = 4,
    kBarGraph = 5,
    kTrendGraph = 6,
};
inline constexpr int kElementKinds = 7;

// The kind columns of a record. A damaged record may name a value outside
// the seven; such a value compares unequal to every kind above.
ElementKind ElementKindOf(std::string_view record);
// The kind as the number the property panel and the tools use.
constexpr int KindNumber(ElementKind kind)
{
    return static_cast<int>(kind);
}

// Columns 0-10, common to every kind.
struct ElementHead {
    static constexpr std::size_t kXColumn = 3;
    static constexpr std::size_t kYColumn = 7;

    bool selected = false;
    ElementKind kind = ElementKind::kStaticText;
    int x = 0; // panel dots
    int y = 0;

    std::string Encode() const;
    bool Decode(std::string_view record);
};

// Columns 11-17 of the three text kinds.
struct TextFont {
    int attribute = 0; // bit 0 reverse display, bit 3 vector font
    int face = 0;      // font face index
    int charWidth = 8; // dots
    int charHeight = 16;

    bool Reverse() const { return (attribute & 1) != 0; }
    bool Vector() const { return ((attribute >> 3) & 1) != 0; }
    std::string Encode() const;
    bool Decode(std::string_view record);
};

// A device variable an element reads or writes: its position in the list
// the property panel offers (one digit) and the address (four digits) just
// after it.
struct VariableRef {
    int position = 0;
    int address = 0;

    std::string Encode() const;
    bool Decode(std::string_view record, std::size_t column);
};

struct StaticTextRecord {
    static constexpr ElementKind kKind = ElementKind::kStaticText;
    static constexpr std::size_t kTextLengthColumn = 18;

    ElementHead head;
    TextFont font;
    std::string text; // may hold bitmap tags

    std::string Encode() const;
    bool Decode(std::string_view record);
};

struct DynamicTextRecord {
    static constexpr ElementKind kKind = ElementKind::kDynamicText;
    static constexpr std::size_t kVariableColumn = 18;
    static constexpr std::size_t kFirstStateColumn = 23;
    static constexpr std::size_t kStates = 8;

    ElementHead head;
    TextFont font;
    VariableRef variable;
    std::array<std::string, kStates> states; // shown for the values 0 to 7

    std::string Encode() const;
    bool Decode(std::string_view record);
    // The column of the length of state text `state` in a stored record.
    static std::size_t StateColumn(std::string_view record, std::size_t state);
};

struct DataDisplayRecord {
    static constexpr ElementKind kKind = ElementKind::kDataDisplay;
    static constexpr std::size_t kVariableColumn = 18;
    static constexpr std::size_t kInputLimitsColumn = 32;
    static constexpr std::size_t kScaleLimitsColumn = 48;
    static constexpr std::size_t kSize = 64;

    ElementHead head;
    TextFont font; // attribute always 0
    VariableRef variable;
    int count = 1;  // resources read: 1 or 2
    int digits = 5; // 1-8
    int decimals = 0;
    int radix = 0; // 0 decimal, 1 HEX/BCD
    bool signedValue = false;
    bool settable = false;
    bool password = false;
    bool limits = false; // input limits on
    int mode = 0;        // 0 raw data, 1 engineering conversion
    std::int32_t inputUpper = 0;
    std::int32_t inputLower = 0;
    std::int32_t scaleUpper = 0;
    std::int32_t scaleLower = 0;

    std::string Encode() const;
    bool Decode(std::string_view record);
};

struct FunctionKeyRecord {
    static constexpr ElementKind kKind = ElementKind::kFunctionKey;
    static constexpr std::size_t kKeyColumn = 11;
    static constexpr std::size_t kCoilColumn = 18;
    static constexpr std::size_t kRegisterColumn = 24;
    static constexpr std::size_t kValueColumn = 29;
    static constexpr std::size_t kSize = 37;

    ElementHead head;
    int key = 0; // display key number
    bool invisible = false;
    bool password = false;
    // The four choices below are decimal digits.
    int function = 0; // 0 set coil, 1 set register, 2 screen jump, 3 recipe
    VariableRef coil;
    int coilAction = 0; // 0 ON, 1 OFF, 2 invert, 3 momentary ON
    VariableRef reg;
    int value = 0;
    int jumpTarget = 0; // 0 a screen, 1 the alarm screen
    int jumpScreen = 1; // 1-255
    int recipeDirection = 0;

    std::string Encode() const;
    bool Decode(std::string_view record);
};

struct LampRecord {
    static constexpr ElementKind kKind = ElementKind::kLamp;
    static constexpr std::size_t kVariableColumn = 11;
    static constexpr std::size_t kSize = 24;

    ElementHead head;
    VariableRef variable;
    // The "lamp.lib" style numbers for states 0 and 1 as stored: four
    // decimal digits, the style's name without its "L".
    std::string offStyle = "0000";
    std::string onStyle = "0001";

    int OffStyleNumber() const;
    int OnStyleNumber() const;
    std::string Encode() const;
    bool Decode(std::string_view record);
};

// A bar graph; a trend graph begins with the same fields.
struct BarGraphRecord {
    static constexpr ElementKind kKind = ElementKind::kBarGraph;
    static constexpr std::size_t kVariableColumn = 20;
    static constexpr std::size_t kScaleColumn = 27;
    static constexpr std::size_t kSize = 43;

    ElementHead head;
    int width = 16; // dots
    int height = 48;
    int direction = 0; // 0 up, 1 down, 2 left, 3 right
    VariableRef variable;
    int count = 1;
    bool signedValue = false;
    std::int32_t fullScale = 0;
    std::int32_t zeroScale = 0;

    std::string Encode() const;
    bool Decode(std::string_view record);
};

struct TrendGraphRecord {
    static constexpr ElementKind kKind = ElementKind::kTrendGraph;
    static constexpr std::size_t kSize = 51;

    BarGraphRecord graph; // direction always 0
    int samples = 20;
    int interval = 5; // seconds

    std::string Encode() const;
    bool Decode(std::string_view record);
};

// A record of any of the seven kinds.
using AnyElementRecord = std::variant<StaticTextRecord, DynamicTextRecord, DataDisplayRecord,
                                      FunctionKeyRecord, LampRecord, BarGraphRecord, TrendGraphRecord>;
// The record decoded by its kind columns (the lenient way, see Decode);
// nothing for a kind outside the seven.
std::optional<AnyElementRecord> DecodeElement(std::string_view record);
std::string EncodeElement(const AnyElementRecord& record);
// The common fields of a record of any kind.
ElementHead& HeadOf(AnyElementRecord& record);
const ElementHead& HeadOf(const AnyElementRecord& record);
// The font of the three text kinds; null for the others.
TextFont* FontOf(AnyElementRecord& record);
// The device variable the element reads; a function key's coil (which 0)
// or register (which 1). Null for a static text.
VariableRef* VariableOf(AnyElementRecord& record, int which = 0);

// The texts of an information element: a static element's text or a
// dynamic element's eight state texts; none for the other kinds.
std::vector<std::string> InformationTexts(std::string_view record);

} // namespace vyra
