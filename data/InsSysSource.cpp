/*
 * Turns a text description of controller series and controller types into two binary tables. Parse
 * reads the text line by line into series_ and plcs_; a statement belongs to the series or
 * controller type read last, so names must be defined above their use. Check then tests the rules
 * the binary records and the step-word conversion rest on, and its later tests lean on the earlier
 * ones. BuildTql writes all series and types as one image, and BuildTp writes the address areas
 * and instruction table of one series. Both cast and index without testing again, so Check has to
 * succeed before either is called.
 */
#include "data/InsSysSource.h"

#include "data/StepWordCheck.h"
#include "model/InsSys.h"
#include "model/InsSysFile.h"
#include "model/ProgramImageLayout.h"
#include "platform/ByteWriter.h"
#include "platform/GbkText.h"
#include "seriallink/AddressRangeFile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace data {

namespace {

namespace inssys = model::inssys;

// ---- Controller areas

constexpr int kAreaCount = 20;

// How many elements (bits for the bit areas 0-8) each controller area can
// number in the controller's step words; 0 for an area the step words do not
// address.
constexpr std::array<std::uint32_t, kAreaCount> kAreaCapacity = {
    0x220,  0x220,  0x1F40, 0x100, 0x400, 0x100, 0x100, 0x100, 0x100, // bit areas, in bits
    0x1F40, 0x100,  0xC8,   0x38,  0x100, 0x8,   0x8,                 // word areas, in elements
    0x100,  0xFFFF, 0x100,                                            // pointer, interrupt, nesting
    0xFA0};                                                           // extended registers

// These are the areas whose capacity is counted in bits. A negative area, which marks an element
// outside the controller's areas, gives false.
bool IsBitArea(int area)
{
    return area >= 0 && area <= 8;
}

// Instruction-table entries whose conversion into step words is special, and
// the controller area their first operand must lie in.
struct SpecialEntry {
    // Index into the controller instruction table, the same number an instruction gives as entry=.
    std::uint16_t entry;
    int area; // area of the first operand's device
    // Operand form as StepWords takes it, which fixes the step words per operand.
    std::uint8_t form;
    // Exact operand count an instruction of this entry must have.
    std::uint8_t operands;
    std::uint8_t flags; // operand-field flags a read-back gives the first operand; 0 kept as written
};
// Read the first row as: entry 15 takes its first operand from area 13, has form 4 and two
// operands, thus 1 + 2 * 2 = 5 step words. The flags 0x50 are width 2 shifted by 5 (0x40) plus bit
// 4 (0x10). Entry 17 has 0x70, which is width 3, and so needs form 6, since form 4 cannot carry a
// 32-bit kind.
constexpr SpecialEntry kSpecialEntries[] = {
    {15, 13, 4, 2, 0x50}, {16, 11, 4, 2, 0x50}, {17, 12, 6, 2, 0x70}, {25, 18, 4, 2, 0x50},
    {26, 18, 4, 1, 0x50}, {36, 16, 4, 1, 0},    {37, 16, 4, 1, 0},    {38, 16, 4, 1, 0},
    {39, 16, 4, 1, 0},    {40, 16, 4, 1, 0},    {42, 17, 4, 1, 0},
};

// Operand-field flags a program record gives a one-element device operand:
// its width, and bit 4 for the device types stored by byte address.
std::uint8_t DeviceFlags(std::uint16_t type, std::uint8_t width)
{
    // Device types that get bit 4. CheckConversions compares the result with the flags in
    // kSpecialEntries, so a change here changes which operand kinds those entries accept.
    static constexpr std::uint16_t kByteAddressed[] = {0, 1, 7, 8, 11, 14, 15, 16, 17, 18, 19, 24};
    const bool byteAddressed =
        std::find(std::begin(kByteAddressed), std::end(kByteAddressed), type) != std::end(kByteAddressed);
    // Type 11 with width 3 gives 0x60 | 0x10 = 0x70; type 2 with the same width gives 0x60.
    return static_cast<std::uint8_t>((width << 5) | (byteAddressed ? model::image::flag::kByteAddress : 0));
}
// Entries bound to operand form 4 by CheckConversions. Unlike the special entries they have no
// fixed area or operand count.
constexpr std::uint16_t kResetEntries[] = {196, 197};

// Gives null for an ordinary entry; CheckConversions uses that to decide whether labels are
// allowed as first operand.
const SpecialEntry* FindSpecial(std::uint16_t entry)
{
    for (const auto& s : kSpecialEntries)
        if (s.entry == entry)
            return &s;
    return nullptr;
}

// The class goes into the instruction record as it is, so a number outside this set is refused
// before it can be written.
bool IsKnownClass(std::uint16_t c)
{
    return c <= 45 || c == 0xFFFF;
}

// First and last byte of an element in the series' address space. 64 bits
// wide, not int: a range of 32-bit numbers times 4 bytes must be seen to
// leave the 16-bit space, not wrap into it.
std::pair<std::int64_t, std::int64_t> ElemSpan(const InsSysSource::Elem& e)
{
    // The cast comes before the subtraction: high and low may be the two ends of the 32-bit range,
    // whose difference does not fit an int.
    const std::int64_t count = static_cast<std::int64_t>(e.high) - e.low + 1;
    // Bits are rounded up to whole bytes: 0 to 9 is 10 bits and takes 2 bytes. 8000 words take
    // 16000 bytes, so with base 0x1000 the span is 0x1000 to 0x4E7F. With low above high the span
    // would be empty or reversed, which is why CheckElems tests that first.
    const std::int64_t bytes = e.width == 0 ? (count + 7) / 8 : count * inssys::Width::Bytes(e.width);
    return {e.base, e.base + bytes - 1};
}

// ---- Text helpers ----------------------------------------------------------

bool ToGbk(const std::string& utf8, std::string& out)
{
    // The text is handed out even when the conversion was not clean, so a caller has to look at
    // the result before using it.
    platform::TextConversion gbk = platform::Utf8ToGbk(utf8);
    out = std::move(gbk.text);
    return gbk.Clean();
}

// Reads decimal, 0x, 0o and 0b numbers with an optional minus in front, as in "-0x10" for -16. The
// result is wider than the fields it ends in; the caller tests the range.
bool ParseNumber(std::string_view text, std::int64_t& out)
{
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    // The size must exceed 2 so that a digit follows the prefix. A bare "0x" stays decimal and
    // fails below, because reading stops at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'o' || text[1] == 'O')) {
        base = 8;
        text.remove_prefix(2);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'b' || text[1] == 'B')) {
        base = 2;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    std::uint64_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // The whole text must have been used, so "12a" is refused. The limit of 2^33 lies above every
    // bound the statements ask for, 0xFFFFFFFF included, and leaves the negation below without
    // overflow. A second minus fails too, since the target is unsigned.
    if (ec != std::errc() || ptr != text.data() + text.size() || v > (1ull << 33))
        return false;
    out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

// Gives at least one part and keeps empty ones: "a||b" becomes "a", "" and "b". The callers then
// look up the empty part as a handle like the others.
std::vector<std::string> SplitOn(std::string_view text, char sep)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// Splits a line into tokens at blanks; double quotes group blanks into a
// token and are removed; '#' outside quotes ends the line.
bool Tokenize(std::string_view line, std::vector<std::string>& tokens)
{
    tokens.clear();
    std::string cur;
    bool inToken = false;
    bool inQuote = false;
    for (char c : line) {
        if (inQuote) {
            if (c == '"')
                inQuote = false;
            else
                cur += c;
            continue;
        }
        if (c == '#')
            break;
        // The carriage return counts as a blank, so lines ending in CR LF need no trimming
        // beforehand.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken)
                tokens.push_back(cur);
            cur.clear();
            inToken = false;
            continue;
        }
        // Set before the quote is looked at, so that "" makes an empty token and is not lost. A
        // quote may also open inside a token: name="A B" becomes the one token name=A B.
        inToken = true;
        if (c == '"')
            inQuote = true;
        else
            cur += c;
    }
    // A quote cannot run on into the next line; Parse reports this as an error.
    if (inQuote)
        return false;
    // The last token has no blank after it, so it is stored here, also when a '#' cut the line.
    if (inToken)
        tokens.push_back(cur);
    return true;
}

// One statement: its keyword, positional words and key=value settings.
class Statement {
public:
    Statement(int line, std::vector<std::string> tokens) : line_(line)
    {
        keyword_ = tokens.empty() ? std::string() : tokens[0];
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            // Settings have lower-case keys; a mnemonic such as "LD=" or
            // "AND<=" is a word.
            const auto eq = tokens[i].find('=');
            // The test for position 0 keeps a lone "=" as a word, which the set statement needs
            // between its group and its list. A split is made at the first "=" alone, so a value
            // may contain more of them.
            const bool setting =
                eq != std::string::npos && eq != 0 &&
                std::all_of(tokens[i].begin(), tokens[i].begin() + static_cast<std::ptrdiff_t>(eq),
                            [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
            if (!setting)
                words_.push_back(tokens[i]);
            else
                settings_.emplace_back(tokens[i].substr(0, eq), tokens[i].substr(eq + 1));
        }
    }

    const std::string& Keyword() const { return keyword_; }
    const std::vector<std::string>& Words() const { return words_; }

    bool Has(const std::string& key) const
    {
        return std::any_of(settings_.begin(), settings_.end(), [&](const auto& s) { return s.first == key; });
    }
    // Keeps the order in which the settings were written. ReadIns relies on this: the first op= is
    // the first operand.
    std::vector<std::string> All(const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& s : settings_)
            if (s.first == key)
                out.push_back(s.second);
        return out;
    }
    // Gives the one value of a key. A repeated key is an error instead of the last one winning. A
    // missing optional key clears out and succeeds, so no value from before stays in it.
    bool Text(const std::string& key, std::string& out, std::string& error, bool required = true) const
    {
        const auto all = All(key);
        if (all.size() > 1)
            return Fail(error, key + " given twice");
        if (all.empty()) {
            out.clear();
            // Fail returns false, so a missing required key gives false with the message set, and
            // an optional one gives true without reaching Fail.
            return !required || Fail(error, key + "= missing");
        }
        out = all[0];
        return true;
    }
    // Because the conversion happens while reading, the length limits tested later count GBK
    // bytes, not characters or UTF-8 bytes.
    bool Gbk(const std::string& key, std::string& out, std::string& error, bool required = true) const
    {
        std::string utf8;
        if (!Text(key, utf8, error, required))
            return false;
        if (!ToGbk(utf8, out))
            return Fail(error, key + " is not text that GBK can hold");
        return true;
    }
    template <typename T>
    bool Number(const std::string& key, T& out, std::string& error, std::int64_t lo, std::int64_t hi) const
    {
        // Text is called with its default, so the key is required. For an optional number the
        // caller asks Has first, as is done for area= and lib=.
        std::string text;
        if (!Text(key, text, error))
            return false;
        return ToNumber(key, text, out, error, lo, hi);
    }
    // The range is tested in 64 bits before the value is cut to T, so the bounds passed in must
    // themselves fit T. On failure out keeps its value.
    template <typename T>
    bool ToNumber(const std::string& what, const std::string& text, T& out, std::string& error,
                  std::int64_t lo, std::int64_t hi) const
    {
        std::int64_t v = 0;
        if (!ParseNumber(text, v))
            return Fail(error, what + ": '" + text + "' is not a number");
        if (v < lo || v > hi)
            return Fail(error, what + ": " + text + " is out of range");
        out = static_cast<T>(v);
        return true;
    }
    // Returns false in every case so that callers can report and leave in one return statement.
    // The message reads "<line>: <what>".
    bool Fail(std::string& error, const std::string& what) const
    {
        error = std::to_string(line_) + ": " + what;
        return false;
    }
    // Finds misspelt settings, which would otherwise be passed over in silence. Positional words
    // are not looked at; each statement counts those itself.
    bool CheckKeys(std::initializer_list<const char*> allowed, std::string& error) const
    {
        for (const auto& s : settings_)
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return s.first == a; }))
                return Fail(error, "unknown setting " + s.first + "=");
        return true;
    }
    int Line() const { return line_; }

private:
    int line_;
    std::string keyword_;
    std::vector<std::string> words_;
    std::vector<std::pair<std::string, std::string>> settings_;
};

// The codes 0 to 3 are used far beyond the record: ElemSpan treats 0 as bits, DeviceFlags shifts
// the code into the operand flags, and 3 is the 32-bit width that operand form 4 refuses.
bool ParseWidth(const Statement& st, std::uint8_t& out, std::string& error)
{
    std::string w;
    if (!st.Text("width", w, error))
        return false;
    static const std::map<std::string, std::uint8_t> kWidths = {
        {"bit", 0}, {"byte", 1}, {"word", 2}, {"dword", 3}};
    const auto it = kWidths.find(w);
    if (it == kWidths.end())
        return st.Fail(error, "width must be bit, byte, word or dword");
    out = it->second;
    return true;
}

// CheckKindRole depends on two of these codes: a decimal constant must have radix 2 and a
// hexadecimal one radix 3.
bool ParseRadix(const Statement& st, std::uint8_t& out, std::string& error)
{
    std::string r;
    if (!st.Text("radix", r, error))
        return false;
    static const std::map<std::string, std::uint8_t> kRadixes = {
        {"bin", 0}, {"oct", 1}, {"dec", 2}, {"hex", 3}};
    const auto it = kRadixes.find(r);
    if (it == kRadixes.end())
        return st.Fail(error, "radix must be bin, oct, dec or hex");
    out = it->second;
    return true;
}

// Step words one instruction occupies in the controller: the instruction
// word and, per operand, the words of its form.
int StepWords(int form, std::size_t operands)
{
    const int n = static_cast<int>(operands);
    switch (form) {
    case 2:
        return 1 + n;
    case 4:
        return 1 + 2 * n;
    case 6:
        return 1 + 3 * n;
    default:
        return 1;
    }
}

// Plain letters A to Z only: digits, blanks and the bytes of a GBK character make the name fail,
// and so does an empty name.
bool IsUpperName(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// ---- Parsing ---------------------------------------------------------------

namespace {

using Series = InsSysSource::Series;
using Plc = InsSysSource::Plc;
using Elem = InsSysSource::Elem;
using Kind = InsSysSource::Kind;
using Ins = InsSysSource::Ins;

// Searches from the back, so of several matches the last one is found. The pointer leads into the
// list and holds until the list changes; null means no match.
template <typename T, typename Pred>
const T* FindLast(const std::vector<T>& list, Pred pred)
{
    const auto it = std::find_if(list.rbegin(), list.rend(), pred);
    return it != list.rend() ? &*it : nullptr;
}

// Gives an index, not a pointer, because operand kinds and instructions keep the result while the
// lists still grow. The first match counts; doubled handles of elements and kinds are refused
// later by CheckElems and CheckKinds.
template <typename T>
std::ptrdiff_t FindHandle(const std::vector<T>& list, const std::string& handle)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const T& x) { return x.handle == handle; });
    return it != list.end() ? it - list.begin() : -1;
}

// Reads the statements one by one into the series and controller types. The
// operand-kind groups ("set") belong to the series being read.
class StatementReader {
public:
    // Holds references to the lists, which belong to the caller and must outlive the reader.
    StatementReader(std::vector<Series>& series, std::vector<Plc>& plcs) : series_(series), plcs_(plcs) {}

    bool Read(const Statement& st, std::string& error)
    {
        const std::string& kw = st.Keyword();
        if (kw == "series")
            return ReadSeries(st, error);
        if (kw == "plc")
            return ReadPlc(st, error);
        // Handled ahead of the test for a series, since these statements belong to the controller
        // type read last.
        if (kw == "override" || kw == "exclude" || kw == "remap") {
            if (plcs_.empty())
                return st.Fail(error, kw + " before any plc");
            Plc& p = plcs_.back();
            if (kw == "override")
                return ReadOverride(st, p, error);
            return kw == "exclude" ? ReadExclude(st, p, error) : ReadRemap(st, p, error);
        }
        if (series_.empty())
            return st.Fail(error, kw + " before any series");
        // The series read last stays current across plc statements, so an elem after a plc still
        // goes to the series above.
        Series& s = series_.back();
        if (kw == "elem")
            return ReadElem(st, s, error);
        if (kw == "kind")
            return ReadKind(st, s, error);
        if (kw == "set")
            return ReadSet(st, s, error);
        if (kw == "ins")
            return ReadIns(st, s, error);
        return st.Fail(error, "unknown statement " + kw);
    }

private:
    // The series is built in a local and added only when its whole statement was read. Doubled
    // codes are left to Check.
    bool ReadSeries(const Statement& st, std::string& error)
    {
        Series s;
        s.line = st.Line();
        if (st.Words().size() != 1)
            return st.Fail(error, "series takes one code");
        if (!st.CheckKeys({"name", "desc"}, error) ||
            !st.ToNumber("series code", st.Words()[0], s.code, error, 0, 0xFFFE) ||
            !st.Gbk("name", s.name, error) || !st.Gbk("desc", s.desc, error, false))
            return false;
        series_.push_back(std::move(s));
        // The groups hold indexes into the kinds of the series before. Kept on, they would name
        // other kinds of the new series, or indexes it does not have.
        groups_.clear();
        return true;
    }

    // The series code is only read here. Whether that series exists is tested by Check, so a plc
    // may stand above its series as long as it has no override.
    bool ReadPlc(const Statement& st, std::string& error)
    {
        Plc p;
        p.line = st.Line();
        // Read as numbers with the bounds 0 and 1, so that a value such as 2 is refused instead of
        // counting as true.
        int runStop = 0, encrypt = 0;
        if (st.Words().size() != 1)
            return st.Fail(error, "plc takes one code");
        if (!st.CheckKeys({"series", "name", "runstop", "encrypt"}, error) ||
            !st.ToNumber("controller type code", st.Words()[0], p.code, error, 0, 0xFFFF) ||
            !st.Number("series", p.series, error, 0, 0xFFFF) || !st.Gbk("name", p.name, error) ||
            !st.Number("runstop", runStop, error, 0, 1) || !st.Number("encrypt", encrypt, error, 0, 1))
            return false;
        p.runStop = runStop != 0;
        p.encrypt = encrypt != 0;
        plcs_.push_back(std::move(p));
        return true;
    }

    bool ReadOverride(const Statement& st, Plc& p, std::string& error) const
    {
        // Two shapes pass: an element with high=, or an element followed by the word drop. One
        // word without high= is refused here.
        if (st.Words().size() != 2 && !(st.Words().size() == 1 && st.Has("high")))
            return st.Fail(error, "override takes an element and high=<n> or drop");
        if (!st.CheckKeys({"high"}, error))
            return false;
        // The series defined last under that code, as the loader finds it.
        const Series* s = FindLast(series_, [&](const Series& x) { return x.code == p.series; });
        if (!s)
            return st.Fail(error, "override of a controller type whose series is not defined above it");
        const std::ptrdiff_t e = FindHandle(s->elems, st.Words()[0]);
        if (e < 0)
            return st.Fail(error, "unknown element " + st.Words()[0]);
        InsSysSource::Override o;
        // The code is stored in place of the handle because the controller type's record names
        // elements by code.
        o.elemCode = s->elems[static_cast<std::size_t>(e)].code;
        if (st.Words().size() == 2) {
            if (st.Words()[1] != "drop")
                return st.Fail(error, "override takes high=<n> or drop");
            // The value -1 stands for a dropped element; it cannot clash with high=, whose lowest
            // value is 0.
            o.high = -1;
        } else if (!st.Number("high", o.high, error, 0, 32767)) {
            // The upper bound of 32767 in the condition above matters because OverrideListsOf
            // later cuts the number to a signed 16-bit field.
            return false;
        }
        p.overrides.push_back(o);
        return true;
    }

    // The code need not belong to a known instruction yet; CheckExcludedAndRemap looks it up once
    // the whole text is read.
    static bool ReadExclude(const Statement& st, Plc& p, std::string& error)
    {
        std::uint16_t code = 0;
        if (st.Words().size() != 1)
            return st.Fail(error, "exclude takes one instruction code");
        if (!st.ToNumber("excluded code", st.Words()[0], code, error, 0, 0xFFFF))
            return false;
        p.excluded.push_back(code);
        return true;
    }

    // The order of the two words matters: first the code found in a stored program, then the
    // database code it stands for.
    static bool ReadRemap(const Statement& st, Plc& p, std::string& error)
    {
        std::uint16_t stored = 0, database = 0;
        if (st.Words().size() != 2)
            return st.Fail(error, "remap takes a stored code and a database code");
        if (!st.ToNumber("stored code", st.Words()[0], stored, error, 0, 0xFFFF) ||
            !st.ToNumber("database code", st.Words()[1], database, error, 0, 0xFFFF))
            return false;
        p.remap.emplace_back(stored, database);
        return true;
    }

    // Signed 32-bit bounds for low and high let a constant element have a negative range. Elements
    // with an area are held to tighter limits in CheckElems.
    static bool ReadElem(const Statement& st, Series& s, std::string& error)
    {
        Elem e;
        e.line = st.Line();
        if (st.Words().size() != 1)
            return st.Fail(error, "elem takes one handle");
        e.handle = st.Words()[0];
        if (!st.CheckKeys({"name", "name2", "code", "width", "radix", "base", "low", "high", "area"},
                          error) ||
            !st.Gbk("name", e.name, error) || !st.Gbk("name2", e.name2, error, false) ||
            !st.Number("code", e.code, error, 0, 0xFFFF) || !ParseWidth(st, e.width, error) ||
            !ParseRadix(st, e.radix, error) || !st.Number("base", e.base, error, 0, 0xFFFF) ||
            !st.Number("low", e.low, error, INT32_MIN, INT32_MAX) ||
            !st.Number("high", e.high, error, INT32_MIN, INT32_MAX))
            return false;
        // Without area= the element keeps its initial area. The checks treat a negative area as no
        // controller area: such an element has no addresses and may serve as a constant or a digit
        // count.
        if (st.Has("area") && !st.Number("area", e.area, error, 0, kAreaCount - 1))
            return false;
        s.elems.push_back(std::move(e));
        return true;
    }

    // elems=<elem>[<low>..<high>]+<elem>...: the elements of an operand kind,
    // each with the element's own range unless one is given.
    static bool ReadKindSlots(const Statement& st, const Series& s, const std::string& elems, Kind& k,
                              std::string& error)
    {
        for (const std::string& part : SplitOn(elems, '+')) {
            const auto open = part.find('[');
            // Without a bracket, open is npos and the whole part is the handle.
            const std::string handle = part.substr(0, open);
            const std::ptrdiff_t e = FindHandle(s.elems, handle);
            if (e < 0)
                return st.Fail(error, "unknown element " + handle);
            const Elem& elem = s.elems[static_cast<std::size_t>(e)];
            // Starts with the element's own range, which a bracket then replaces.
            InsSysSource::KindSlot slot{static_cast<std::size_t>(e), elem.low, elem.high};
            if (open != std::string::npos) {
                const auto dots = part.find("..", open);
                if (dots == std::string::npos || part.back() != ']')
                    return st.Fail(error, "range must read [low..high]");
                // For "D[0..199]" the bracket is at 1, the dots at 3 and the size is 9: low is one
                // character from position 2, "0", and high is 9 - 3 - 3 = 3 characters from
                // position 5, "199". An empty side fails as no number.
                if (!st.ToNumber("range", part.substr(open + 1, dots - open - 1), slot.low, error, INT32_MIN,
                                 INT32_MAX) ||
                    !st.ToNumber("range", part.substr(dots + 2, part.size() - dots - 3), slot.high, error,
                                 INT32_MIN, INT32_MAX))
                    return false;
            }
            k.slots.push_back(slot);
        }
        return true;
    }

    // The elements must already stand above in the same series, since their handles are turned
    // into indexes at once.
    static bool ReadKind(const Statement& st, Series& s, std::string& error)
    {
        Kind k;
        k.line = st.Line();
        std::string elems;
        if (st.Words().size() != 1)
            return st.Fail(error, "kind takes one handle");
        k.handle = st.Words()[0];
        if (!st.CheckKeys({"code", "name", "type", "width", "elems"}, error) ||
            !st.Number("code", k.code, error, 0, 0xFFFE) || !st.Gbk("name", k.name, error) ||
            !st.Number("type", k.type, error, 0, 0xFFFF) || !ParseWidth(st, k.width, error) ||
            !st.Text("elems", elems, error) || !ReadKindSlots(st, s, elems, k, error))
            return false;
        s.kinds.push_back(std::move(k));
        return true;
    }

    // <kind>|<kind>|@<group>...: operand-kind indexes of the series, groups
    // spelled out.
    bool ReadKindList(const Statement& st, const Series& s, const std::string& list,
                      std::vector<std::size_t>& out, std::string& error) const
    {
        // Group members are put in where the group is named, so "X|@g|Y" keeps its order. A kind
        // that comes in twice this way is not dropped here; CheckInsOperands refuses it.
        for (const std::string& name : SplitOn(list, '|')) {
            if (!name.empty() && name[0] == '@') {
                const auto g = groups_.find(name.substr(1));
                if (g == groups_.end())
                    return st.Fail(error, "unknown group " + name);
                out.insert(out.end(), g->second.begin(), g->second.end());
                continue;
            }
            const std::ptrdiff_t k = FindHandle(s.kinds, name);
            if (k < 0)
                return st.Fail(error, "unknown operand kind " + name);
            out.push_back(static_cast<std::size_t>(k));
        }
        return true;
    }

    // The blanks around "=" are needed: the tokens must be the group, "=" and the list, while
    // "g=X" would be read as a setting. A list may name groups set earlier.
    bool ReadSet(const Statement& st, const Series& s, std::string& error)
    {
        if (st.Words().size() != 3 || st.Words()[1] != "=")
            return st.Fail(error, "set reads: set <group> = <kind>|<kind>...");
        std::vector<std::size_t> members;
        if (!ReadKindList(st, s, st.Words()[2], members, error))
            return false;
        // Setting a name again replaces the group for later statements. Instructions read before
        // keep their members, because they hold their own copy.
        groups_[st.Words()[0]] = std::move(members);
        return true;
    }

    // One digit per operand from the left: "01" leaves the first flag 0 and sets the second.
    // Whether a flag lies beyond the operands is tested in CheckInsFields, where the operand count
    // is compared.
    static bool ReadFlags(const Statement& st, Ins& in, std::string& error)
    {
        std::string flags;
        if (!st.Text("flags", flags, error, false))
            return false;
        if (flags.size() > inssys::kMaxOperands)
            return st.Fail(error, "more flags than operand positions");
        for (std::size_t i = 0; i < flags.size(); ++i) {
            if (flags[i] != '0' && flags[i] != '1')
                return st.Fail(error, "flags are 0 or 1 per operand");
            in.flags[i] = static_cast<std::uint8_t>(flags[i] - '0');
        }
        return true;
    }

    // Reads an instruction with its operand kinds resolved to indexes, so kinds and groups must
    // stand above it. The entry number is held to the size of the link library's instruction
    // table, which BuildTp fills by that number.
    bool ReadIns(const Statement& st, Series& s, std::string& error) const
    {
        Ins in;
        in.line = st.Line();
        if (st.Words().size() != 1)
            return st.Fail(error, "ins takes one mnemonic");
        in.name = st.Words()[0];
        if (!st.CheckKeys({"code", "class", "steps", "entry", "word", "form", "op", "flags", "lib", "desc"},
                          error) ||
            !st.Number("code", in.code, error, 0, 0xFFFF) || !st.Number("class", in.cls, error, 0, 0xFFFF) ||
            !st.Number("steps", in.steps, error, 1, 255) ||
            !st.Number("entry", in.entry, error, 0, seriallink::AddressRangeFile::kInstructionCount - 1) ||
            !st.Number("word", in.word, error, 0, 0xFFFFFFFF) || !st.Number("form", in.form, error, 0, 6) ||
            !st.Gbk("desc", in.desc, error))
            return false;
        if (st.Has("lib") && !st.Number("lib", in.lib, error, 0, 0xFFFE))
            return false;
        // Each op= is one operand position, and its list holds the kinds allowed there as
        // alternatives.
        for (const std::string& op : st.All("op")) {
            std::vector<std::size_t> alts;
            if (!ReadKindList(st, s, op, alts, error))
                return false;
            in.ops.push_back(std::move(alts));
        }
        if (!ReadFlags(st, in, error))
            return false;
        s.ins.push_back(std::move(in));
        return true;
    }

    std::vector<Series>& series_;
    std::vector<Plc>& plcs_;
    std::map<std::string, std::vector<std::size_t>> groups_;
};

} // namespace

bool InsSysSource::Parse(std::string_view text, std::string& error)
{
    // What was read before is dropped even if this text turns out wrong. After a failure the lists
    // hold the statements up to the error, so they must not be built from.
    series_.clear();
    plcs_.clear();
    StatementReader reader(series_, plcs_);
    int lineNo = 0;
    std::size_t pos = 0;
    // The "<=" takes in a last line without its line end. Text that does end in one gives an extra
    // empty line, which has no tokens and is passed over.
    while (pos <= text.size()) {
        // On the last line find gives npos, which min cuts to the text size; pos then passes the
        // size and the loop ends.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<std::string> tokens;
        if (!Tokenize(raw, tokens)) {
            error = std::to_string(lineNo) + ": unterminated quote";
            return false;
        }
        if (!tokens.empty() && !reader.Read(Statement(lineNo, tokens), error))
            return false;
    }
    return true;
}

// ---- Checks ----------------------------------------------------------------

namespace {

// Same message form as Statement::Fail, for checks that have a record and its line but no
// statement any more.
bool Fail(std::string& error, int line, const std::string& what)
{
    error = std::to_string(line) + ": " + what;
    return false;
}

// One controller area of a series: the stretch of the address space its
// elements take, and the address units of one element.
struct AreaSpan {
    int index = 0;
    // First and last byte address of the stretch, both included.
    std::int64_t low = 0;
    std::int64_t high = 0;
    // 1 for a bit area, otherwise the bytes of one element, so 2 for words.
    int unit = 1;
};

// The areas of a series in index order, as its elements give them.
std::vector<AreaSpan> DeriveAreas(const Series& s)
{
    std::vector<AreaSpan> areas;
    for (int a = 0; a < kAreaCount; ++a) {
        bool any = false;
        AreaSpan area{a, 0, 0, 1};
        for (const Elem& e : s.elems) {
            if (e.area != a)
                continue;
            const auto [first, last] = ElemSpan(e);
            // The stretch goes from the lowest first byte to the highest last byte, gaps included:
            // elements at 0x1000 to 0x10FF and 0x1200 to 0x12FF give 0x1000 to 0x12FF. CheckAreas
            // makes sure nothing foreign lies in such a gap.
            area.low = any ? std::min(area.low, first) : first;
            area.high = any ? std::max(area.high, last) : last;
            // Taken from the element seen last, which is right only while an area has a single
            // width. CheckAreas tests that before it uses the unit.
            area.unit = e.width == 0 ? 1 : inssys::Width::Bytes(e.width);
            any = true;
        }
        if (any)
            areas.push_back(area);
    }
    return areas;
}

// Lengths are in GBK bytes, so a Chinese character counts as two. The limits on the three lists
// also keep the 16-bit counts of the series head from being cut.
bool CheckSeriesHead(const Series& s, std::string& error)
{
    if (s.name.empty() || s.name.size() > 31)
        return Fail(error, s.line, "series name must be 1 to 31 bytes");
    if (s.desc.size() > 255)
        return Fail(error, s.line, "series description longer than 255 bytes");
    if (s.elems.size() > inssys::kMaxElemTypes || s.kinds.size() > inssys::kMaxOpKinds ||
        s.ins.size() > inssys::kMaxInstructions)
        return Fail(error, s.line,
                    "series has more element types, operand kinds or instructions than the tables hold");
    return true;
}

bool CheckElems(const Series& s, std::string& error)
{
    std::set<std::string> handles;
    std::set<int> codes;
    for (const Elem& e : s.elems) {
        if (!handles.insert(e.handle).second)
            return Fail(error, e.line, "element handle " + e.handle + " used twice");
        // Operand-kind records and overrides name an element by code alone, so a doubled code
        // could not be told apart.
        if (!codes.insert(e.code).second)
            return Fail(error, e.line, "element code " + std::to_string(e.code) + " used twice");
        if (!IsUpperName(e.name) || e.name.size() > 4)
            return Fail(error, e.line, "element name must be 1 to 4 upper-case letters");
        if (e.name2.size() > 20)
            return Fail(error, e.line, "second name longer than 20 bytes");
        if (e.low > e.high)
            return Fail(error, e.line, "lowest number above highest number");
        // The base address is in bytes, so the first bit of the element must be the first bit of a
        // byte.
        if (e.width == 0 && e.low % 8 != 0)
            return Fail(error, e.line, "a bit element must start at a multiple of 8");
        if (e.area >= 0) {
            const auto [first, last] = ElemSpan(e);
            // Elements without an area skip this, as their numbers are values and not addresses.
            // Bit devices have the tighter limit that follows: at base 0x2000 the first bit
            // address is 8 * 0x2000 = 0x10000, already one past 16 bits.
            if (e.low < 0 || last > 0xFFFF)
                return Fail(error, e.line, "element does not fit the 16-bit address space");
            // Program records carry a bit device as a 16-bit bit address.
            if (e.width == 0 && 8 * first + (e.high - e.low) > 0xFFFF)
                return Fail(error, e.line, "bit addresses of the element do not fit 16 bits");
        }
    }
    return true;
}

// Elements with an area take stretches of the address space that do not
// overlap.
bool CheckAddressSpace(const Series& s, std::string& error)
{
    // Compares each pair once, so the work grows with the square of the element count.
    for (std::size_t i = 0; i < s.elems.size(); ++i)
        for (std::size_t j = i + 1; j < s.elems.size(); ++j) {
            const Elem& a = s.elems[i];
            const Elem& b = s.elems[j];
            if (a.area < 0 || b.area < 0)
                continue;
            const auto sa = ElemSpan(a);
            const auto sb = ElemSpan(b);
            // Two spans meet when each starts no later than the other ends. Both ends are
            // included, so 0x100 to 0x1FF and 0x1FF to 0x2FF already clash in one byte.
            if (sa.first <= sb.second && sb.first <= sa.second)
                return Fail(error, b.line, "addresses of " + b.handle + " overlap those of " + a.handle);
        }
    return true;
}

// Each area holds elements of one width, bit elements exactly in the bit
// areas, no more than the controller can number, and no element of another
// area inside its stretch.
bool CheckAreas(const Series& s, std::string& error)
{
    for (const AreaSpan& area : DeriveAreas(s)) {
        const std::string name = "area " + std::to_string(area.index);
        // -1 means no element of this area seen yet, so the first one sets the width for the
        // others.
        int width = -1;
        for (const Elem& e : s.elems) {
            if (e.area != area.index)
                continue;
            if (width != -1 && e.width != width)
                return Fail(error, e.line, name + " mixes widths");
            width = e.width;
            // The two sides are compared for equality, so this catches a bit element in a word
            // area as well as the reverse.
            if (IsBitArea(area.index) != (e.width == 0))
                return Fail(
                    error, e.line,
                    name + (IsBitArea(area.index) ? " holds bit elements only" : " holds no bit elements"));
        }
        const std::int64_t size = area.high - area.low + 1;
        // Counted over the whole stretch, so gaps use up capacity too. Area 2 holds 0x1F40 = 8000
        // bits, which is 1000 bytes; area 9 holds 8000 elements, which for words is 16000 bytes.
        const std::int64_t count = IsBitArea(area.index) ? size * 8 : size / area.unit;
        if (count > kAreaCapacity[static_cast<std::size_t>(area.index)])
            return Fail(error, s.line, name + " holds more than the controller numbers");
        // CheckAddressSpace sees overlaps of elements only. An element in a gap between two
        // elements of this area passes there but would be taken for part of the area here.
        for (const Elem& e : s.elems) {
            if (e.area < 0 || e.area == area.index)
                continue;
            const auto span = ElemSpan(e);
            if (span.first <= area.high && area.low <= span.second)
                return Fail(error, e.line, "element " + e.handle + " lies inside " + name);
        }
    }
    return true;
}

// A kind may stop short of the element's highest number but not go beyond its range on either
// side.
bool CheckKindSlots(const Series& s, const Kind& k, std::string& error)
{
    for (const InsSysSource::KindSlot& slot : k.slots) {
        const Elem& e = s.elems[slot.elem];
        if (slot.low > slot.high || slot.low < e.low || slot.high > e.high)
            return Fail(error, k.line, "range of " + e.handle + " outside the element's numbers");
        // The monitor addresses a device by its number less the kind's
        // lowest, the program records by its number less the element's
        // lowest: for a device both must be the same.
        if (e.area >= 0 && slot.low != e.low)
            return Fail(error, k.line, "range of " + e.handle + " must start at the element's lowest number");
    }
    return true;
}

// A constant kind is one constant element; any other kind names devices,
// and only a digit count (the first element of types 20 to 23) may be
// something else.
bool CheckKindRole(const Series& s, const Kind& k, std::string& error)
{
    // Needs at least one slot, which CheckKinds has made sure of before it calls this.
    const Elem& first = s.elems[k.slots[0].elem];
    if (k.type <= 1) {
        if (k.slots.size() != 1 || first.area >= 0 || first.radix != (k.type == 0 ? 2 : 3) ||
            (k.width != 2 && k.width != 3))
            return Fail(error, k.line,
                        "a constant kind is one decimal (type 0) or hexadecimal (type 1) "
                        "constant element of 16 or 32 bits");
        return true;
    }
    bool seenDevice = false;
    for (std::size_t i = 0; i < k.slots.size(); ++i) {
        const Elem& e = s.elems[k.slots[i].elem];
        if (e.area >= 0) {
            seenDevice = true;
            continue;
        }
        // A digit count is accepted in the first place alone; an element without an area anywhere
        // later is an error even in types 20 to 23.
        const bool digitCount = i == 0 && k.type >= 20 && k.type <= 23;
        if (!digitCount)
            return Fail(error, k.line, "element " + e.handle + " has no controller area");
    }
    // Reached when a digit count stands alone with no device after it.
    if (!seenDevice)
        return Fail(error, k.line, "operand kind without a device");
    return true;
}

bool CheckKinds(const Series& s, std::string& error)
{
    std::set<std::string> handles;
    std::set<int> codes;
    for (const Kind& k : s.kinds) {
        if (!handles.insert(k.handle).second)
            return Fail(error, k.line, "operand kind handle " + k.handle + " used twice");
        if (!codes.insert(k.code).second)
            return Fail(error, k.line, "operand kind code " + std::to_string(k.code) + " used twice");
        if (k.name.size() > 19)
            return Fail(error, k.line, "operand kind name longer than 19 bytes");
        if (k.type > 24)
            return Fail(error, k.line, "device type beyond 24");
        // Tested ahead of the two calls below, since CheckKindRole looks at the first slot and
        // KindRecordOf fills arrays of kMaxOpElems.
        if (k.slots.empty() || k.slots.size() > inssys::kMaxOpElems)
            return Fail(error, k.line, "an operand kind has 1 to 5 elements");
        if (!CheckKindSlots(s, k, error) || !CheckKindRole(s, k, error))
            return false;
    }
    return true;
}

// The fields of one instruction that its record and its step words carry.
bool CheckInsFields(const Ins& in, std::string& error)
{
    if (in.name.empty() || in.name.size() > 9)
        return Fail(error, in.line, "mnemonic must be 1 to 9 characters");
    // Refuses lower-case letters only, so digits and signs pass, as in "AND<=".
    if (std::any_of(in.name.begin(), in.name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return Fail(error, in.line, "mnemonic must be upper case");
    if (in.desc.size() > 29)
        return Fail(error, in.line, "description longer than 29 bytes");
    if (!IsKnownClass(in.cls))
        return Fail(error, in.line, "unknown class code " + std::to_string(in.cls));
    if (in.ops.size() > inssys::kMaxOperands)
        return Fail(error, in.line, "more than five operands");
    // Looks at the positions after the last operand. With two operands, the flags "001" are
    // refused because the third has no operand.
    for (std::size_t p = in.ops.size(); p < inssys::kMaxOperands; ++p)
        if (in.flags[p] != 0)
            return Fail(error, in.line, "operand flag set for a position beyond the operands");
    if (in.form != 0 && in.form != 2 && in.form != 4 && in.form != 6)
        return Fail(error, in.line, "operand form must be 0, 2, 4 or 6");
    // Both directions are tested at once: form 0 with operands fails, and so does another form
    // without them.
    if ((in.form == 0) != in.ops.empty())
        return Fail(error, in.line, "operand form 0 is for instructions without operands and only for them");
    // The written step count is a cross-check on form and operands: form 4 with two operands must
    // say steps=5. The form was tested above, so StepWords meets a form it knows.
    const int words = StepWords(in.form, in.ops.size());
    if (words != in.steps)
        return Fail(error, in.line,
                    "step count " + std::to_string(in.steps) + " disagrees with the " +
                        std::to_string(words) + " step words of its form");
    return true;
}

// The operand kinds each position allows: no kind twice, a constant always
// with its twin of the other radix, and only kinds the operand form carries.
bool CheckInsOperands(const Series& s, const Ins& in, std::string& error)
{
    for (std::size_t p = 0; p < in.ops.size(); ++p) {
        const std::vector<std::size_t>& alts = in.ops[p];
        if (alts.empty() || alts.size() > inssys::kMaxAlternatives)
            return Fail(error, in.line, "an operand position takes 1 to 64 operand kinds");
        for (std::size_t a : alts) {
            const Kind& k = s.kinds[a];
            // Catches a kind named directly and again through a group, since both end up in the
            // same list.
            if (std::count(alts.begin(), alts.end(), a) > 1)
                return Fail(error, in.line, "operand kind " + k.handle + " listed twice in one position");
            if (k.type <= 1) {
                const int other = k.type == 0 ? 1 : 0;
                // A decimal 16-bit constant needs a hexadecimal 16-bit one in the same position;
                // one of 32 bits does not count.
                const bool paired = std::any_of(alts.begin(), alts.end(), [&](std::size_t b) {
                    return s.kinds[b].type == other && s.kinds[b].width == k.width;
                });
                if (!paired)
                    return Fail(error, in.line,
                                "operand " + std::to_string(p + 1) + " takes " + k.handle +
                                    " but not the constant of the other radix and same width");
            }
            // Form 2 leaves one step word per operand, so a wider kind or one made of several
            // elements is refused.
            if (in.form == 2 && (k.width != 0 || k.slots.size() != 1))
                return Fail(error, in.line, "operand form 2 takes single bit devices only");
            if (in.form == 4 && k.width == 3)
                return Fail(error, in.line, "operand form 4 cannot carry the 32-bit kind " + k.handle);
        }
    }
    return true;
}

bool CheckInstructions(const Series& s, std::string& error)
{
    std::set<int> codes;
    for (const Ins& in : s.ins) {
        // The code is the key by which exclusions, remaps and the code pairs of BuildTp refer to
        // an instruction, so it must be unique within the series.
        if (!codes.insert(in.code).second)
            return Fail(error, in.line, "instruction code " + std::to_string(in.code) + " used twice");
        if (!CheckInsFields(in, error) || !CheckInsOperands(s, in, error))
            return false;
    }
    return true;
}

// Instructions that share an entry of the controller instruction table share
// its word, form and operand count, and differ in length, by which the
// controller's words are told apart; no two entries share a word.
bool CheckEntries(const Series& s, std::string& error)
{
    // Groups the instructions by entry, each list in source order, so front is the one BuildTp
    // will find first.
    std::map<int, std::vector<const Ins*>> entries;
    for (const Ins& in : s.ins)
        entries[in.entry].push_back(&in);
    for (const auto& [entry, list] : entries) {
        const Ins& head = *list.front();
        const std::string name = "entry " + std::to_string(entry);
        if (list.size() > seriallink::AddressRangeFile::kMaxCodePairs)
            return Fail(error, head.line, "more than five instructions share " + name);
        std::set<int> lengths;
        for (const Ins* in : list) {
            // BuildTp fills an entry from its first instruction, so word, form and operand count
            // must not depend on which one that is.
            if (in->word != head.word || in->form != head.form || in->ops.size() != head.ops.size())
                return Fail(error, in->line,
                            "instructions of " + name + " differ in controller word, form or operand count");
            if (!lengths.insert(in->steps).second)
                return Fail(error, in->line,
                            "two instructions of " + name + " have the same length and cannot be told apart");
        }
        // Only the low 16 bits are compared: the words 0x00010028 and 0x00000028 clash although
        // their upper halves differ.
        for (const auto& [other, otherList] : entries)
            if (other != entry && (otherList.front()->word & 0xFFFF) == (head.word & 0xFFFF))
                return Fail(error, otherList.front()->line,
                            "controller word shared by entries " + std::to_string(entry) + " and " +
                                std::to_string(other));
    }
    return true;
}

// The first device area of an operand kind, -1 when it names none.
int KindArea(const Series& s, const Kind& k)
{
    for (const InsSysSource::KindSlot& slot : k.slots)
        if (s.elems[slot.elem].area >= 0)
            return s.elems[slot.elem].area;
    return -1;
}

// Entries the step-word conversion treats specially, and operands that only
// those entries can convert.
bool CheckConversions(const Series& s, std::string& error)
{
    // Runs after CheckKinds and CheckInstructions, so the kinds have their slots and the operands
    // are within their limits.
    for (const Ins& in : s.ins) {
        const std::string name = "entry " + std::to_string(in.entry);
        const SpecialEntry* sp = FindSpecial(in.entry);
        const bool reset = std::find(std::begin(kResetEntries), std::end(kResetEntries), in.entry) !=
                           std::end(kResetEntries);
        if (sp) {
            // This must come before the loop below, which takes the first operand's list without
            // asking whether there is one.
            if (in.form != sp->form || in.ops.size() != sp->operands)
                return Fail(error, in.line,
                            name + " needs operand form " + std::to_string(sp->form) + " and " +
                                std::to_string(sp->operands) + " operands");
            // Every kind allowed as first operand has to fit, not just one, since a program may
            // use whichever it likes.
            for (std::size_t a : in.ops[0]) {
                const Kind& k = s.kinds[a];
                if (k.slots.size() != 1 || s.elems[k.slots[0].elem].area != sp->area)
                    return Fail(error, in.line,
                                name + " takes devices of area " + std::to_string(sp->area) +
                                    " only as its first operand");
                // Entries with flags 0 skip the comparison. For entry 16 the wanted value is 0x50,
                // a byte-addressed device of width 2; a 32-bit kind would give 0x70 and is
                // refused.
                if (sp->flags != 0 && DeviceFlags(k.type, k.width) != sp->flags)
                    return Fail(error, in.line,
                                "operand kind " + k.handle + " would not read back as written from " + name);
            }
        } else if (reset && in.form != 4) {
            return Fail(error, in.line, name + " needs operand form 4");
        }
        for (std::size_t p = 0; p < in.ops.size(); ++p)
            for (std::size_t a : in.ops[p]) {
                const Kind& k = s.kinds[a];
                const int area = KindArea(s, k);
                // Areas 16 to 18 hold pointers, interrupts and nesting levels. They pass only as
                // first operand of a special entry, whose area was matched just above.
                const bool labelArea = area >= 16 && area <= 18;
                if (labelArea && !(sp && p == 0))
                    return Fail(error, in.line,
                                "operand kind " + k.handle +
                                    " can only be converted by the label, jump and nesting entries");
                // A coil is told by three things together: class 14, the first operand, and device
                // type 11 or 14. The same device in another position or class is not held to the
                // three entries.
                const bool coil = in.cls == 14 && p == 0 && (k.type == 11 || k.type == 14);
                if (coil && !(in.entry == 15 || in.entry == 16 || in.entry == 17))
                    return Fail(error, in.line, "a timer or counter coil belongs to entry 15, 16 or 17");
            }
    }
    return true;
}

// Classes the program needs in every series (NOP, END) and the label lines
// the label operand kinds need.
bool CheckRequiredClasses(const Series& s, std::string& error)
{
    // Gathers the classes once, as they are looked up for the two required ones and again for the
    // label kinds.
    std::set<int> classes;
    for (const Ins& in : s.ins)
        classes.insert(in.cls);
    for (int needed : {25, 26})
        if (!classes.count(needed))
            return Fail(error, s.line, "series lacks an instruction of class " + std::to_string(needed));
    // The label classes are needed only if the series has such an operand kind, so a series
    // without labels passes without them.
    const auto hasType = [&](int t) {
        return std::any_of(s.kinds.begin(), s.kinds.end(), [&](const Kind& k) { return k.type == t; });
    };
    if (hasType(17) && !classes.count(30))
        return Fail(error, s.line, "pointer labels without a label line instruction (class 30)");
    if (hasType(18) && !classes.count(34))
        return Fail(error, s.line, "interrupt labels without a label line instruction (class 34)");
    return true;
}

// The override area of a controller type's record, as the source gives it.
model::InsSysFile::OverrideLists OverrideListsOf(const Plc& p)
{
    // The two casts lose nothing once CheckOverrides has passed: element codes are then at most
    // 255, and the highest numbers lie between -1 and 32767.
    model::InsSysFile::OverrideLists lists;
    for (const InsSysSource::Override& o : p.overrides)
        lists.elems.push_back({static_cast<std::uint8_t>(o.elemCode), static_cast<std::int16_t>(o.high)});
    lists.excluded = p.excluded;
    for (const auto& pair : p.remap)
        lists.remap.push_back({pair.first, pair.second});
    return lists;
}

bool CheckOverrides(const Series& s, const Plc& p, std::string& error)
{
    std::set<int> overridden;
    for (const InsSysSource::Override& o : p.overrides) {
        if (o.elemCode > 255)
            return Fail(error, p.line, "an override names an element code above 255");
        // The result is used without a test for the end. It is found because ReadOverride took the
        // code from an element of this series, and Check refuses a second series with the same
        // code.
        const auto e =
            std::find_if(s.elems.begin(), s.elems.end(), [&](const Elem& x) { return x.code == o.elemCode; });
        // The loader takes the first override of an element only.
        if (!overridden.insert(o.elemCode).second)
            return Fail(error, p.line, "element " + e->handle + " overridden twice");
        // A dropped element, -1, skips this test and the one for the upper end. For an element of
        // 0 to 7999, high=3999 passes and high=8000 does not.
        if (o.high != -1 && o.high < e->low)
            return Fail(error, p.line, "override lowers " + e->handle + " below its lowest number");
        // The address space and the areas of the series are laid out for the
        // element's own range; a controller type may only shorten it.
        if (o.high != -1 && o.high > e->high)
            return Fail(error, p.line, "override raises " + e->handle + " above its highest number");
    }
    return true;
}

bool CheckExcludedAndRemap(const Series& s, const Plc& p, std::string& error)
{
    // Looks the code up among the instructions of the controller type's series, not in other
    // series.
    const auto inSeries = [&](int code) {
        return std::any_of(s.ins.begin(), s.ins.end(), [&](const Ins& in) { return in.code == code; });
    };
    for (std::uint16_t code : p.excluded)
        if (!inSeries(code))
            return Fail(error, p.line,
                        "excluded instruction code " + std::to_string(code) + " is not in the series");
    if (p.remap.size() > inssys::kMaxRemapPairs)
        return Fail(error, p.line, "more than 32 remap pairs");
    std::set<int> stored;
    // Take stored code 300 and database code 12: 12 must be in the series and not excluded, and
    // 300 must not be in it. A target can therefore not be a stored code as well, so one lookup
    // settles a code and no chains arise.
    for (const auto& pair : p.remap) {
        const int from = pair.first;
        const int to = pair.second;
        if (!stored.insert(from).second)
            return Fail(error, p.line, "stored code " + std::to_string(from) + " remapped twice");
        if (!inSeries(to))
            return Fail(error, p.line,
                        "remap to code " + std::to_string(to) + " that the series does not have");
        if (std::find(p.excluded.begin(), p.excluded.end(), to) != p.excluded.end())
            return Fail(error, p.line,
                        "remap to code " + std::to_string(to) + " that the controller type excludes");
        // A stored code that is itself an instruction code would turn that
        // instruction into another one whenever a program is read.
        if (inSeries(from))
            return Fail(error, p.line,
                        "remap of code " + std::to_string(from) + " that is an instruction of the series");
    }
    return true;
}

bool CheckPlc(const std::vector<Series>& series, const Plc& p, std::string& error)
{
    if (p.name.empty() || p.name.size() > 59)
        return Fail(error, p.line, "controller type name must be 1 to 59 bytes");
    // Used without a test for the end: Check has already refused a controller type whose series is
    // unknown.
    const Series& s =
        *std::find_if(series.begin(), series.end(), [&](const Series& x) { return x.code == p.series; });
    // Comes before the size test below, because OverrideListsOf relies on the codes and numbers
    // tested here.
    if (!CheckOverrides(s, p, error) || !CheckExcludedAndRemap(s, p, error))
        return false;
    // This keeps PlcRecordOf from throwing, since it writes the same lists into the same fixed
    // area.
    if (p.overrides.size() > 255 || p.excluded.size() > 255 ||
        OverrideListsOf(p).Size() > inssys::kOverrideAreaSize)
        return Fail(error, p.line, "override lists longer than the 256-byte area");
    return true;
}

} // namespace

// Stops at the first broken rule and leaves its line and text in error. The data itself is not
// changed.
bool InsSysSource::Check(std::string& error) const
{
    if (series_.empty())
        return Fail(error, 1, "no series defined");
    std::set<int> seriesCodes;
    for (const Series& s : series_) {
        if (!seriesCodes.insert(s.code).second)
            return Fail(error, s.line, "series code " + std::to_string(s.code) + " defined twice");
        // The order counts: elements come before the address and area checks that use their spans,
        // and kinds before the instructions that look into them.
        if (!CheckSeriesHead(s, error) || !CheckElems(s, error) || !CheckAddressSpace(s, error) ||
            !CheckAreas(s, error) || !CheckKinds(s, error) || !CheckInstructions(s, error) ||
            !CheckEntries(s, error) || !CheckConversions(s, error) || !CheckRequiredClasses(s, error))
            return false;
    }
    std::set<int> plcCodes;
    for (const Plc& p : plcs_) {
        if (!plcCodes.insert(p.code).second)
            return Fail(error, p.line, "controller type code " + std::to_string(p.code) + " used twice");
        // Must stand before CheckPlc, which looks the series up and uses it at once.
        if (!seriesCodes.count(p.series))
            return Fail(error, p.line, "controller type of an unknown series");
        if (!CheckPlc(series_, p, error))
            return false;
    }
    if (plcs_.empty())
        return Fail(error, 1, "no controller type defined");
    // Comes last because it works on the whole source, after the single records have passed.
    return CheckStepWords(*this, error);
}

// ---- Output ----------------------------------------------------------------

namespace {

using model::InsSysFile;

// Cuts the size to 16 bits. For the lists of a series CheckSeriesHead has set the limit.
template <typename T>
std::uint16_t Count16(const std::vector<T>& list)
{
    return static_cast<std::uint16_t>(list.size());
}

InsSysFile::SeriesHead SeriesHeadOf(const Series& s)
{
    InsSysFile::SeriesHead head;
    // The size follows from the three counts alone, so the head can be written before its records
    // are built.
    head.size =
        static_cast<std::uint32_t>(InsSysFile::BlockSize(s.elems.size(), s.kinds.size(), s.ins.size()));
    head.description = s.desc;
    head.name = s.name;
    head.code = s.code;
    head.elemCount = Count16(s.elems);
    head.kindCount = Count16(s.kinds);
    head.insCount = Count16(s.ins);
    return head;
}

InsSysFile::ElemRecord ElemRecordOf(const Elem& e)
{
    // The values go in by position, so their order must match the fields of ElemRecord. Handle,
    // line and area are not written here; the area reaches the output through BuildTp.
    return {e.name, e.name2, e.code, e.width, e.radix, e.base, e.low, e.high};
}

// Element positions past the kind's elements carry no element (0xFFFF) and
// an empty range.
InsSysFile::OpKindRecord KindRecordOf(const Series& s, const Kind& k)
{
    InsSysFile::OpKindRecord rec;
    rec.name = k.name;
    rec.code = k.code;
    rec.width = k.width;
    rec.devType = k.type;
    rec.elemCount = static_cast<std::uint8_t>(k.slots.size());
    // Filled first and then overwritten for the positions in use, so that the rest are left marked
    // as holding no element.
    rec.elemCodes.fill(model::kNone);
    for (std::size_t i = 0; i < k.slots.size(); ++i) {
        // The source keeps an index into its element list; the record needs the element's own
        // code.
        rec.elemCodes[i] = s.elems[k.slots[i].elem].code;
        rec.lowest[i] = k.slots[i].low;
        rec.highest[i] = k.slots[i].high;
    }
    return rec;
}

// Entry, controller word and operand form are not part of this record; BuildTp writes them.
// Positions without an operand kind keep what the record starts with.
InsSysFile::InsRecord InsRecordOf(const Series& s, const Ins& in)
{
    InsSysFile::InsRecord rec;
    rec.name = in.name;
    rec.description = in.desc;
    rec.code = in.code;
    rec.classCode = in.cls;
    rec.steps = in.steps;
    rec.operandCount = static_cast<std::uint8_t>(in.ops.size());
    for (std::size_t p = 0; p < in.ops.size(); ++p)
        for (std::size_t a = 0; a < in.ops[p].size(); ++a)
            rec.opKindCodes[p][a] = s.kinds[in.ops[p][a]].code;
    rec.operandFlags = in.flags;
    rec.paramLib = in.lib;
    return rec;
}

InsSysFile::PlcTypeRecord PlcRecordOf(const Plc& p)
{
    InsSysFile::PlcTypeRecord rec;
    rec.name = p.name;
    rec.code = p.code;
    rec.series = p.series;
    rec.runStop = p.runStop ? 1 : 0;
    rec.secondFlag = p.encrypt ? 1 : 0;
    // Cannot happen after a successful Check, which measures the same lists. It throws so that an
    // unchecked source does not give a record with cut lists.
    if (!OverrideListsOf(p).Write(rec.overrideArea))
        throw std::logic_error("override lists of controller type " + std::to_string(p.code) +
                               " do not fit their area: the data was not checked");
    return rec;
}

// A controller-table entry no instruction uses is all 0xFF, as the link
// library's table is before the file is read.
constexpr seriallink::AddressRangeFile::ControllerInstruction kUnusedEntry{0xFFFFFFFFu, 0xFF, 0xFF, 0xFF};

} // namespace

// The order is the layout: the header with both counts, then per series its head, elements,
// operand kinds and instructions, and after the last series the controller types. A record moved
// or left out would no longer match the counts and sizes written ahead of it.
std::vector<std::uint8_t> InsSysSource::BuildTql() const
{
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    InsSysFile::Header header;
    header.seriesCount = Count16(series_);
    header.typeCount = Count16(plcs_);
    header.Write(out);
    for (const Series& s : series_) {
        SeriesHeadOf(s).Write(out);
        for (const Elem& e : s.elems)
            ElemRecordOf(e).Write(out);
        for (const Kind& k : s.kinds)
            KindRecordOf(s, k).Write(out);
        for (const Ins& in : s.ins)
            InsRecordOf(s, in).Write(out);
    }
    for (const Plc& p : plcs_)
        PlcRecordOf(p).Write(out);
    return bytes;
}

std::vector<std::uint8_t> InsSysSource::BuildTp(std::uint16_t seriesCode) const
{
    const auto it =
        std::find_if(series_.begin(), series_.end(), [&](const Series& s) { return s.code == seriesCode; });
    // An unknown series gives an empty result and no exception, so the caller has to test for it.
    if (it == series_.end())
        return {};
    const Series& s = *it;
    seriallink::AddressRangeFile file;
    // The addresses are cut to 16 bits without loss, since CheckElems keeps elements with an area
    // below 0x10000.
    for (const AreaSpan& a : DeriveAreas(s))
        file.areas.push_back({static_cast<std::uint16_t>(a.index), static_cast<std::uint16_t>(a.low),
                              static_cast<std::uint16_t>(a.high), static_cast<std::uint16_t>(a.unit)});
    // Ties each instruction's entry to its code and step count, in source order.
    for (const Ins& in : s.ins)
        file.codePairs.push_back({in.entry, in.code, in.steps});

    // Entries 0 .. highest used.
    std::size_t count = 0;
    // Entry numbers start at 0, hence the + 1: with entries 0 and 3 in use the table has 4 rows,
    // and rows 1 and 2 stay unused. Without instructions it is empty.
    for (const Ins& in : s.ins)
        count = std::max<std::size_t>(count, in.entry + 1u);
    file.instructions.assign(count, kUnusedEntry);
    for (std::size_t e = 0; e < count; ++e) {
        // Takes the first instruction of the entry. Another one would give the same row, since
        // CheckEntries demands equal word, form and operand count.
        const auto in = std::find_if(s.ins.begin(), s.ins.end(), [&](const Ins& x) { return x.entry == e; });
        if (in != s.ins.end())
            file.instructions[e] = {in->word, 0, in->form, static_cast<std::uint8_t>(in->ops.size())};
    }
    return file.Bytes();
}

} // namespace data
