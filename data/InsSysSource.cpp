#include "data/InsSysSource.h"

#include "model/InsSys.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

namespace data {

namespace {

// ---- Limits of the database (the loader's own) and of the address-range file

constexpr std::size_t kMaxElems = model::inssys::kMaxElemTypes;
constexpr std::size_t kMaxKinds = model::inssys::kMaxOpKinds;
constexpr std::size_t kMaxIns = model::inssys::kMaxInstructions;
constexpr std::size_t kMaxRemap = model::inssys::kMaxRemapPairs;
constexpr std::size_t kMaxSlots = model::inssys::kMaxOpElems;
constexpr std::size_t kMaxOperands = model::inssys::kMaxOperands;
constexpr std::size_t kMaxAlternatives = model::inssys::kMaxAlternatives;
constexpr std::size_t kOverrideArea = model::inssys::kOverrideAreaSize;
constexpr std::size_t kMaxEntries = 512;
constexpr std::size_t kMaxPairsPerEntry = 5;
constexpr int kAreaCount = 20;

// How many elements (bits for the bit areas 0-8) each controller area can
// number in the controller's step words; 0 for an area the step words do not
// address.
constexpr std::array<std::uint32_t, kAreaCount> kAreaCapacity = {
    0x220,  0x220,  0x1F40, 0x100, 0x400, 0x100, 0x100, 0x100, 0x100, // bit areas, in bits
    0x1F40, 0x100,  0xC8,   0x38,  0x100, 0x8,   0x8,                 // word areas, in elements
    0x100,  0xFFFF, 0x100,                                            // pointer, interrupt, nesting
    0xFA0};                                                           // extended registers

bool IsBitArea(int area)
{
    return area >= 0 && area <= 8;
}

// Instruction-table entries whose conversion into step words is special, and
// the controller area their first operand must lie in.
struct SpecialEntry {
    std::uint16_t entry;
    int area; // area of the first operand's device
    std::uint8_t form;
    std::uint8_t operands;
    std::uint8_t flags; // operand-field flags a read-back gives the first operand; 0 kept as written
};
constexpr SpecialEntry kSpecialEntries[] = {
    {15, 13, 4, 2, 0x50}, {16, 11, 4, 2, 0x50}, {17, 12, 6, 2, 0x70}, {25, 18, 4, 2, 0x50},
    {26, 18, 4, 1, 0x50}, {36, 16, 4, 1, 0},    {37, 16, 4, 1, 0},    {38, 16, 4, 1, 0},
    {39, 16, 4, 1, 0},    {40, 16, 4, 1, 0},    {42, 17, 4, 1, 0},
};

// Operand-field flags a program record gives a one-element device operand:
// its width, and bit 4 for the device types stored by byte address.
std::uint8_t DeviceFlags(std::uint16_t type, std::uint8_t width)
{
    static constexpr std::uint16_t kByteAddressed[] = {0, 1, 7, 8, 11, 14, 15, 16, 17, 18, 19, 24};
    const bool byteAddressed =
        std::find(std::begin(kByteAddressed), std::end(kByteAddressed), type) != std::end(kByteAddressed);
    return static_cast<std::uint8_t>((width << 5) | (byteAddressed ? 0x10 : 0));
}
constexpr std::uint16_t kResetEntries[] = {196, 197};

const SpecialEntry* FindSpecial(std::uint16_t entry)
{
    for (const auto& s : kSpecialEntries)
        if (s.entry == entry)
            return &s;
    return nullptr;
}

bool IsKnownClass(std::uint16_t c)
{
    return c <= 45 || c == 0xFFFF;
}

unsigned ElemSize(std::uint8_t width)
{
    switch (width) {
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 1;
    }
}

// First and last byte of an element in the series' address space; wide
// enough that a range of any size is seen to leave the 16-bit space.
std::pair<std::uint64_t, std::uint64_t> ElemSpan(const InsSysSource::Elem& e)
{
    const std::uint64_t count = static_cast<std::uint64_t>(static_cast<std::int64_t>(e.high) - e.low + 1);
    const std::uint64_t bytes = e.width == 0 ? (count + 7) / 8 : count * ElemSize(e.width);
    return {e.base, e.base + bytes - 1};
}

// ---- Text helpers ----------------------------------------------------------

bool ToGbk(const std::string& utf8, std::string& out)
{
    platform::TextConversion gbk = platform::Utf8ToGbk(utf8);
    out = std::move(gbk.text);
    return gbk.Clean();
}

bool ParseNumber(std::string_view text, std::int64_t& out)
{
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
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
    if (ec != std::errc() || ptr != text.data() + text.size() || v > (1ull << 33))
        return false;
    out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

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
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken)
                tokens.push_back(cur);
            cur.clear();
            inToken = false;
            continue;
        }
        inToken = true;
        if (c == '"')
            inQuote = true;
        else
            cur += c;
    }
    if (inQuote)
        return false;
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
    std::vector<std::string> All(const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& s : settings_)
            if (s.first == key)
                out.push_back(s.second);
        return out;
    }
    bool Text(const std::string& key, std::string& out, std::string& error, bool required = true) const
    {
        const auto all = All(key);
        if (all.size() > 1)
            return Fail(error, key + " given twice");
        if (all.empty()) {
            out.clear();
            return !required || Fail(error, key + "= missing");
        }
        out = all[0];
        return true;
    }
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
        std::string text;
        if (!Text(key, text, error))
            return false;
        return ToNumber(key, text, out, error, lo, hi);
    }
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
    bool Fail(std::string& error, const std::string& what) const
    {
        error = std::to_string(line_) + ": " + what;
        return false;
    }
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

void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A NUL-terminated text in a fixed field; the checks keep texts shorter than
// their fields, and the field bounds the copy in any case.
void PutText(std::vector<std::uint8_t>& out, std::size_t at, const std::string& text, std::size_t field)
{
    const std::size_t n = std::min(text.size(), field - 1);
    std::copy_n(text.begin(), n, out.begin() + static_cast<std::ptrdiff_t>(at));
}

void Append16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// Step words one instruction occupies in the controller: the instruction
// word and, per operand, the words of its form.
unsigned StepWords(std::uint8_t form, std::size_t operands)
{
    switch (form) {
    case 2:
        return 1 + static_cast<unsigned>(operands);
    case 4:
        return 1 + 2 * static_cast<unsigned>(operands);
    case 6:
        return 1 + 3 * static_cast<unsigned>(operands);
    default:
        return 1;
    }
}

bool IsUpperName(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// ---- Parsing ---------------------------------------------------------------

bool InsSysSource::Parse(std::string_view text, std::string& error)
{
    series_.clear();
    plcs_.clear();
    std::map<std::string, std::vector<std::size_t>> groups; // of the current series
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        std::vector<std::string> tokens;
        if (!Tokenize(raw, tokens)) {
            error = std::to_string(lineNo) + ": unterminated quote";
            return false;
        }
        if (tokens.empty())
            continue;
        const Statement st(lineNo, tokens);
        const std::string& kw = st.Keyword();

        if (kw == "series") {
            Series s;
            s.line = lineNo;
            if (st.Words().size() != 1)
                return st.Fail(error, "series takes one code");
            if (!st.CheckKeys({"name", "desc"}, error) ||
                !st.ToNumber("series code", st.Words()[0], s.code, error, 0, 0xFFFE) ||
                !st.Gbk("name", s.name, error) || !st.Gbk("desc", s.desc, error, false))
                return false;
            series_.push_back(std::move(s));
            groups.clear();
            continue;
        }
        if (kw == "plc") {
            Plc p;
            p.line = lineNo;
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
            continue;
        }
        if (kw == "override" || kw == "exclude" || kw == "remap") {
            if (plcs_.empty())
                return st.Fail(error, kw + " before any plc");
            Plc& p = plcs_.back();
            if (kw == "override") {
                if (st.Words().size() != 2 && !(st.Words().size() == 1 && st.Has("high")))
                    return st.Fail(error, "override takes an element and high=<n> or drop");
                if (!st.CheckKeys({"high"}, error))
                    return false;
                const Series* s = nullptr;
                for (const auto& cand : series_)
                    if (cand.code == p.series)
                        s = &cand;
                if (!s)
                    return st.Fail(error,
                                   "override of a controller type whose series is not defined above it");
                const auto it = std::find_if(s->elems.begin(), s->elems.end(),
                                             [&](const Elem& e) { return e.handle == st.Words()[0]; });
                if (it == s->elems.end())
                    return st.Fail(error, "unknown element " + st.Words()[0]);
                Override o;
                o.elemCode = it->code;
                if (st.Words().size() == 2) {
                    if (st.Words()[1] != "drop")
                        return st.Fail(error, "override takes high=<n> or drop");
                    o.high = -1;
                } else if (!st.Number("high", o.high, error, 0, 32767)) {
                    return false;
                }
                p.overrides.push_back(o);
            } else if (kw == "exclude") {
                std::uint16_t code = 0;
                if (st.Words().size() != 1)
                    return st.Fail(error, "exclude takes one instruction code");
                if (!st.ToNumber("excluded code", st.Words()[0], code, error, 0, 0xFFFF))
                    return false;
                p.excluded.push_back(code);
            } else {
                std::uint16_t stored = 0, database = 0;
                if (st.Words().size() != 2)
                    return st.Fail(error, "remap takes a stored code and a database code");
                if (!st.ToNumber("stored code", st.Words()[0], stored, error, 0, 0xFFFF) ||
                    !st.ToNumber("database code", st.Words()[1], database, error, 0, 0xFFFF))
                    return false;
                p.remap.emplace_back(stored, database);
            }
            continue;
        }

        if (series_.empty())
            return st.Fail(error, kw + " before any series");
        Series& s = series_.back();

        if (kw == "elem") {
            Elem e;
            e.line = lineNo;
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
            if (st.Has("area") && !st.Number("area", e.area, error, 0, kAreaCount - 1))
                return false;
            s.elems.push_back(std::move(e));
            continue;
        }
        if (kw == "kind") {
            Kind k;
            k.line = lineNo;
            std::string elems;
            if (st.Words().size() != 1)
                return st.Fail(error, "kind takes one handle");
            k.handle = st.Words()[0];
            if (!st.CheckKeys({"code", "name", "type", "width", "elems"}, error) ||
                !st.Number("code", k.code, error, 0, 0xFFFE) || !st.Gbk("name", k.name, error) ||
                !st.Number("type", k.type, error, 0, 0xFFFF) || !ParseWidth(st, k.width, error) ||
                !st.Text("elems", elems, error))
                return false;
            for (const auto& part : SplitOn(elems, '+')) {
                const auto open = part.find('[');
                const std::string handle = part.substr(0, open);
                const auto it = std::find_if(s.elems.begin(), s.elems.end(),
                                             [&](const Elem& e) { return e.handle == handle; });
                if (it == s.elems.end())
                    return st.Fail(error, "unknown element " + handle);
                KindSlot slot{static_cast<std::size_t>(it - s.elems.begin()), it->low, it->high};
                if (open != std::string::npos) {
                    const auto dots = part.find("..", open);
                    if (dots == std::string::npos || part.back() != ']')
                        return st.Fail(error, "range must read [low..high]");
                    if (!st.ToNumber("range", part.substr(open + 1, dots - open - 1), slot.low, error,
                                     INT32_MIN, INT32_MAX) ||
                        !st.ToNumber("range", part.substr(dots + 2, part.size() - dots - 3), slot.high, error,
                                     INT32_MIN, INT32_MAX))
                        return false;
                }
                k.slots.push_back(slot);
            }
            s.kinds.push_back(std::move(k));
            continue;
        }
        if (kw == "set") {
            if (st.Words().size() != 3 || st.Words()[1] != "=")
                return st.Fail(error, "set reads: set <group> = <kind>|<kind>...");
            std::vector<std::size_t> members;
            for (const auto& name : SplitOn(st.Words()[2], '|')) {
                if (!name.empty() && name[0] == '@') {
                    const auto g = groups.find(name.substr(1));
                    if (g == groups.end())
                        return st.Fail(error, "unknown group " + name);
                    members.insert(members.end(), g->second.begin(), g->second.end());
                    continue;
                }
                const auto it = std::find_if(s.kinds.begin(), s.kinds.end(),
                                             [&](const Kind& k) { return k.handle == name; });
                if (it == s.kinds.end())
                    return st.Fail(error, "unknown operand kind " + name);
                members.push_back(static_cast<std::size_t>(it - s.kinds.begin()));
            }
            groups[st.Words()[0]] = std::move(members);
            continue;
        }
        if (kw == "ins") {
            Ins in;
            in.line = lineNo;
            if (st.Words().size() != 1)
                return st.Fail(error, "ins takes one mnemonic");
            in.name = st.Words()[0];
            if (!st.CheckKeys(
                    {"code", "class", "steps", "entry", "word", "form", "op", "flags", "lib", "desc"},
                    error) ||
                !st.Number("code", in.code, error, 0, 0xFFFF) ||
                !st.Number("class", in.cls, error, 0, 0xFFFF) ||
                !st.Number("steps", in.steps, error, 1, 255) ||
                !st.Number("entry", in.entry, error, 0, kMaxEntries - 1) ||
                !st.Number("word", in.word, error, 0, 0xFFFFFFFF) ||
                !st.Number("form", in.form, error, 0, 6) || !st.Gbk("desc", in.desc, error))
                return false;
            if (st.Has("lib") && !st.Number("lib", in.lib, error, 0, 0xFFFE))
                return false;
            for (const auto& op : st.All("op")) {
                std::vector<std::size_t> alts;
                for (const auto& name : SplitOn(op, '|')) {
                    if (!name.empty() && name[0] == '@') {
                        const auto g = groups.find(name.substr(1));
                        if (g == groups.end())
                            return st.Fail(error, "unknown group " + name);
                        alts.insert(alts.end(), g->second.begin(), g->second.end());
                        continue;
                    }
                    const auto it = std::find_if(s.kinds.begin(), s.kinds.end(),
                                                 [&](const Kind& k) { return k.handle == name; });
                    if (it == s.kinds.end())
                        return st.Fail(error, "unknown operand kind " + name);
                    alts.push_back(static_cast<std::size_t>(it - s.kinds.begin()));
                }
                in.ops.push_back(std::move(alts));
            }
            std::string flags;
            if (!st.Text("flags", flags, error, false))
                return false;
            if (flags.size() > kMaxOperands)
                return st.Fail(error, "more flags than operand positions");
            for (std::size_t i = 0; i < flags.size(); ++i) {
                if (flags[i] != '0' && flags[i] != '1')
                    return st.Fail(error, "flags are 0 or 1 per operand");
                in.flags[i] = static_cast<std::uint8_t>(flags[i] - '0');
            }
            s.ins.push_back(std::move(in));
            continue;
        }
        return st.Fail(error, "unknown statement " + kw);
    }
    return true;
}

// ---- Checks ----------------------------------------------------------------

std::vector<InsSysSource::Area> InsSysSource::DeriveAreas(const Series& s)
{
    std::vector<Area> areas;
    for (int a = 0; a < kAreaCount; ++a) {
        bool any = false;
        std::uint64_t low = 0, high = 0;
        std::uint16_t unit = 1;
        for (const auto& e : s.elems) {
            if (e.area != a)
                continue;
            const auto [first, last] = ElemSpan(e);
            low = any ? std::min(low, first) : first;
            high = any ? std::max(high, last) : last;
            unit = e.width == 0 ? 1 : static_cast<std::uint16_t>(ElemSize(e.width));
            any = true;
        }
        if (any)
            areas.push_back({static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(low),
                             static_cast<std::uint16_t>(high), unit});
    }
    return areas;
}

bool InsSysSource::Check(std::string& error) const
{
    auto fail = [&](int line, const std::string& what) {
        error = std::to_string(line) + ": " + what;
        return false;
    };
    if (series_.empty())
        return fail(1, "no series defined");
    std::set<std::uint16_t> seriesCodes;
    for (const auto& s : series_) {
        if (!seriesCodes.insert(s.code).second)
            return fail(s.line, "series code " + std::to_string(s.code) + " defined twice");
        if (s.name.empty() || s.name.size() > 31)
            return fail(s.line, "series name must be 1 to 31 bytes");
        if (s.desc.size() > 255)
            return fail(s.line, "series description longer than 255 bytes");
        if (s.elems.size() > kMaxElems || s.kinds.size() > kMaxKinds || s.ins.size() > kMaxIns)
            return fail(s.line,
                        "series has more element types, operand kinds or instructions than the tables hold");

        // Element types.
        std::set<std::string> handles;
        std::set<std::uint16_t> codes;
        for (const auto& e : s.elems) {
            if (!handles.insert(e.handle).second)
                return fail(e.line, "element handle " + e.handle + " used twice");
            if (!codes.insert(e.code).second)
                return fail(e.line, "element code " + std::to_string(e.code) + " used twice");
            if (!IsUpperName(e.name) || e.name.size() > 4)
                return fail(e.line, "element name must be 1 to 4 upper-case letters");
            if (e.name2.size() > 20)
                return fail(e.line, "second name longer than 20 bytes");
            if (e.low > e.high)
                return fail(e.line, "lowest number above highest number");
            if (e.width == 0 && e.low % 8 != 0)
                return fail(e.line, "a bit element must start at a multiple of 8");
            if (e.area >= 0) {
                const auto [first, last] = ElemSpan(e);
                if (e.low < 0 || last > 0xFFFF)
                    return fail(e.line, "element does not fit the 16-bit address space");
                // Program records carry a bit device as a 16-bit bit address.
                if (e.width == 0 && 8u * first + static_cast<std::uint32_t>(e.high - e.low) > 0xFFFF)
                    return fail(e.line, "bit addresses of the element do not fit 16 bits");
            }
        }
        // Ranges in the address space do not overlap.
        for (std::size_t i = 0; i < s.elems.size(); ++i)
            for (std::size_t j = i + 1; j < s.elems.size(); ++j) {
                const auto& a = s.elems[i];
                const auto& b = s.elems[j];
                if (a.area < 0 || b.area < 0)
                    continue;
                const auto sa = ElemSpan(a);
                const auto sb = ElemSpan(b);
                if (sa.first <= sb.second && sb.first <= sa.second)
                    return fail(b.line, "addresses of " + b.handle + " overlap those of " + a.handle);
            }
        // Areas agree with their element types.
        const auto areas = DeriveAreas(s);
        for (const auto& area : areas) {
            std::uint8_t width = 0xFF;
            for (const auto& e : s.elems) {
                if (e.area != area.index)
                    continue;
                if (width != 0xFF && e.width != width)
                    return fail(e.line, "area " + std::to_string(area.index) + " mixes widths");
                width = e.width;
                if ((IsBitArea(area.index)) != (e.width == 0))
                    return fail(e.line, "area " + std::to_string(area.index) +
                                            (IsBitArea(area.index) ? " holds bit elements only"
                                                                   : " holds no bit elements"));
            }
            const std::uint32_t size = static_cast<std::uint32_t>(area.high - area.low + 1);
            const std::uint32_t count = IsBitArea(area.index) ? size * 8 : size / area.unit;
            if (count > kAreaCapacity[area.index])
                return fail(s.line,
                            "area " + std::to_string(area.index) + " holds more than the controller numbers");
            for (const auto& e : s.elems) {
                if (e.area < 0 || e.area == area.index)
                    continue;
                const auto span = ElemSpan(e);
                if (span.first <= area.high && area.low <= span.second)
                    return fail(e.line,
                                "element " + e.handle + " lies inside area " + std::to_string(area.index));
            }
        }

        // Operand kinds.
        handles.clear();
        codes.clear();
        for (const auto& k : s.kinds) {
            if (!handles.insert(k.handle).second)
                return fail(k.line, "operand kind handle " + k.handle + " used twice");
            if (!codes.insert(k.code).second)
                return fail(k.line, "operand kind code " + std::to_string(k.code) + " used twice");
            if (k.name.size() > 19)
                return fail(k.line, "operand kind name longer than 19 bytes");
            if (k.type > 24)
                return fail(k.line, "device type beyond 24");
            if (k.slots.empty() || k.slots.size() > kMaxSlots)
                return fail(k.line, "an operand kind has 1 to 5 elements");
            for (const auto& slot : k.slots) {
                const Elem& e = s.elems[slot.elem];
                if (slot.low > slot.high || slot.low < e.low || slot.high > e.high)
                    return fail(k.line, "range of " + e.handle + " outside the element's numbers");
                // The monitor addresses a device by its number less the
                // kind's lowest, the program records by its number less the
                // element's lowest: for a device both must be the same.
                if (e.area >= 0 && slot.low != e.low)
                    return fail(k.line,
                                "range of " + e.handle + " must start at the element's lowest number");
            }
            const Elem& first = s.elems[k.slots[0].elem];
            if (k.type <= 1) {
                if (k.slots.size() != 1 || first.area >= 0 || first.radix != (k.type == 0 ? 2 : 3) ||
                    (k.width != 2 && k.width != 3))
                    return fail(k.line, "a constant kind is one decimal (type 0) or hexadecimal (type 1) "
                                        "constant element of 16 or 32 bits");
                continue;
            }
            bool seenDevice = false;
            for (std::size_t i = 0; i < k.slots.size(); ++i) {
                const Elem& e = s.elems[k.slots[i].elem];
                if (e.area >= 0) {
                    seenDevice = true;
                    continue;
                }
                const bool digitCount = i == 0 && k.type >= 20 && k.type <= 23;
                if (!digitCount)
                    return fail(k.line, "element " + e.handle + " has no controller area");
            }
            if (!seenDevice)
                return fail(k.line, "operand kind without a device");
        }

        // Instructions.
        std::set<std::uint16_t> insCodes;
        std::map<std::uint16_t, std::vector<const Ins*>> entries;
        std::set<std::uint16_t> classes;
        for (const auto& in : s.ins) {
            if (!insCodes.insert(in.code).second)
                return fail(in.line, "instruction code " + std::to_string(in.code) + " used twice");
            if (in.name.empty() || in.name.size() > 9)
                return fail(in.line, "mnemonic must be 1 to 9 characters");
            for (char c : in.name)
                if (c >= 'a' && c <= 'z')
                    return fail(in.line, "mnemonic must be upper case");
            if (in.desc.size() > 29)
                return fail(in.line, "description longer than 29 bytes");
            if (!IsKnownClass(in.cls))
                return fail(in.line, "unknown class code " + std::to_string(in.cls));
            classes.insert(in.cls);
            if (in.ops.size() > kMaxOperands)
                return fail(in.line, "more than five operands");
            for (std::size_t p = in.ops.size(); p < kMaxOperands; ++p)
                if (in.flags[p] != 0)
                    return fail(in.line, "operand flag set for a position beyond the operands");
            if (in.form != 0 && in.form != 2 && in.form != 4 && in.form != 6)
                return fail(in.line, "operand form must be 0, 2, 4 or 6");
            if ((in.form == 0) != in.ops.empty())
                return fail(in.line, "operand form 0 is for instructions without operands and only for them");
            if (StepWords(in.form, in.ops.size()) != in.steps)
                return fail(in.line, "step count " + std::to_string(in.steps) + " disagrees with the " +
                                         std::to_string(StepWords(in.form, in.ops.size())) +
                                         " step words of its form");
            for (std::size_t p = 0; p < in.ops.size(); ++p) {
                const auto& alts = in.ops[p];
                if (alts.empty() || alts.size() > kMaxAlternatives)
                    return fail(in.line, "an operand position takes 1 to 64 operand kinds");
                for (std::size_t a : alts) {
                    const Kind& k = s.kinds[a];
                    if (std::count(alts.begin(), alts.end(), a) > 1)
                        return fail(in.line, "operand kind " + k.handle + " listed twice in one position");
                    if (k.type <= 1) {
                        const std::uint16_t other = k.type == 0 ? 1 : 0;
                        const bool paired = std::any_of(alts.begin(), alts.end(), [&](std::size_t b) {
                            return s.kinds[b].type == other && s.kinds[b].width == k.width;
                        });
                        if (!paired)
                            return fail(in.line,
                                        "operand " + std::to_string(p + 1) + " takes " + k.handle +
                                            " but not the constant of the other radix and same width");
                    }
                    if (in.form == 2 && (k.width != 0 || k.slots.size() != 1))
                        return fail(in.line, "operand form 2 takes single bit devices only");
                    if (in.form == 4 && k.width == 3)
                        return fail(in.line, "operand form 4 cannot carry the 32-bit kind " + k.handle);
                }
            }
            entries[in.entry].push_back(&in);
        }
        for (const auto& [entry, list] : entries) {
            const Ins& head = *list.front();
            if (list.size() > kMaxPairsPerEntry)
                return fail(head.line, "more than five instructions share entry " + std::to_string(entry));
            std::set<std::uint8_t> lengths;
            for (const Ins* in : list) {
                if (in->word != head.word || in->form != head.form || in->ops.size() != head.ops.size())
                    return fail(in->line, "instructions of entry " + std::to_string(entry) +
                                              " differ in controller word, form or operand count");
                if (!lengths.insert(in->steps).second)
                    return fail(in->line, "two instructions of entry " + std::to_string(entry) +
                                              " have the same length and cannot be told apart");
            }
            for (const auto& [other, otherList] : entries)
                if (other != entry && (otherList.front()->word & 0xFFFF) == (head.word & 0xFFFF))
                    return fail(otherList.front()->line, "controller word shared by entries " +
                                                             std::to_string(entry) + " and " +
                                                             std::to_string(other));
        }
        // Entries the step-word conversion treats specially, and operands that
        // only those entries can convert.
        for (const auto& in : s.ins) {
            const SpecialEntry* sp = FindSpecial(in.entry);
            const bool reset = std::find(std::begin(kResetEntries), std::end(kResetEntries), in.entry) !=
                               std::end(kResetEntries);
            if (sp) {
                if (in.form != sp->form || in.ops.size() != sp->operands)
                    return fail(in.line, "entry " + std::to_string(in.entry) + " needs operand form " +
                                             std::to_string(sp->form) + " and " +
                                             std::to_string(sp->operands) + " operands");
                for (std::size_t a : in.ops[0]) {
                    const Kind& k = s.kinds[a];
                    if (k.slots.size() != 1 || s.elems[k.slots[0].elem].area != sp->area)
                        return fail(in.line, "entry " + std::to_string(in.entry) + " takes devices of area " +
                                                 std::to_string(sp->area) + " only as its first operand");
                    if (sp->flags != 0 && DeviceFlags(k.type, k.width) != sp->flags)
                        return fail(in.line, "operand kind " + k.handle +
                                                 " would not read back as written from entry " +
                                                 std::to_string(in.entry));
                }
            } else if (reset && in.form != 4) {
                return fail(in.line, "entry " + std::to_string(in.entry) + " needs operand form 4");
            }
            for (std::size_t p = 0; p < in.ops.size(); ++p)
                for (std::size_t a : in.ops[p]) {
                    const Kind& k = s.kinds[a];
                    int area = -1;
                    for (const auto& slot : k.slots)
                        if (s.elems[slot.elem].area >= 0) {
                            area = s.elems[slot.elem].area;
                            break;
                        }
                    const bool labelArea = area >= 16 && area <= 18;
                    if (labelArea && !(sp && p == 0))
                        return fail(in.line, "operand kind " + k.handle +
                                                 " can only be converted by the label, "
                                                 "jump and nesting entries");
                    const bool coil = in.cls == 14 && p == 0 && (k.type == 11 || k.type == 14);
                    if (coil && !(in.entry == 15 || in.entry == 16 || in.entry == 17))
                        return fail(in.line, "a timer or counter coil belongs to entry 15, 16 or 17");
                }
        }
        for (std::uint16_t needed : {25, 26})
            if (!classes.count(needed))
                return fail(s.line, "series lacks an instruction of class " + std::to_string(needed));
        const auto hasType = [&](std::uint16_t t) {
            return std::any_of(s.kinds.begin(), s.kinds.end(), [&](const Kind& k) { return k.type == t; });
        };
        if (hasType(17) && !classes.count(30))
            return fail(s.line, "pointer labels without a label line instruction (class 30)");
        if (hasType(18) && !classes.count(34))
            return fail(s.line, "interrupt labels without a label line instruction (class 34)");
    }

    // Controller types.
    std::set<std::uint16_t> plcCodes;
    for (const auto& p : plcs_) {
        if (!plcCodes.insert(p.code).second)
            return fail(p.line, "controller type code " + std::to_string(p.code) + " used twice");
        if (!seriesCodes.count(p.series))
            return fail(p.line, "controller type of an unknown series");
        if (p.name.empty() || p.name.size() > 59)
            return fail(p.line, "controller type name must be 1 to 59 bytes");
        const Series& s = *std::find_if(series_.begin(), series_.end(),
                                        [&](const Series& x) { return x.code == p.series; });
        std::set<std::uint16_t> overridden;
        for (const auto& o : p.overrides) {
            if (o.elemCode > 255)
                return fail(p.line, "an override names an element code above 255");
            const auto e = std::find_if(s.elems.begin(), s.elems.end(),
                                        [&](const Elem& x) { return x.code == o.elemCode; });
            // The loader takes the first override of an element only.
            if (!overridden.insert(o.elemCode).second)
                return fail(p.line, "element " + e->handle + " overridden twice");
            if (o.high != -1 && o.high < e->low)
                return fail(p.line, "override lowers " + e->handle + " below its lowest number");
            // The address space and the areas of the series are laid out for
            // the element's own range; a controller type may only shorten it.
            if (o.high != -1 && o.high > e->high)
                return fail(p.line, "override raises " + e->handle + " above its highest number");
        }
        for (std::uint16_t code : p.excluded)
            if (std::none_of(s.ins.begin(), s.ins.end(), [&](const Ins& in) { return in.code == code; }))
                return fail(p.line,
                            "excluded instruction code " + std::to_string(code) + " is not in the series");
        if (p.remap.size() > kMaxRemap)
            return fail(p.line, "more than 32 remap pairs");
        std::set<std::uint16_t> stored;
        for (const auto& pair : p.remap) {
            // Plain copies: Clang 14 does not let the lambdas below capture
            // structured bindings.
            const std::uint16_t from = pair.first;
            const std::uint16_t to = pair.second;
            if (!stored.insert(from).second)
                return fail(p.line, "stored code " + std::to_string(from) + " remapped twice");
            if (std::none_of(s.ins.begin(), s.ins.end(), [&](const Ins& in) { return in.code == to; }))
                return fail(p.line, "remap to code " + std::to_string(to) + " that the series does not have");
            if (std::find(p.excluded.begin(), p.excluded.end(), to) != p.excluded.end())
                return fail(p.line,
                            "remap to code " + std::to_string(to) + " that the controller type excludes");
            // A stored code that is itself an instruction code would turn
            // that instruction into another one whenever a program is read.
            if (std::any_of(s.ins.begin(), s.ins.end(), [&](const Ins& in) { return in.code == from; }))
                return fail(p.line, "remap of code " + std::to_string(from) +
                                        " that is an instruction of the series");
        }
        if (p.overrides.size() > 255 || p.excluded.size() > 255 ||
            3 + 3 * p.overrides.size() + 2 * p.excluded.size() + 4 * p.remap.size() > kOverrideArea)
            return fail(p.line, "override lists longer than the 256-byte area");
    }
    if (plcs_.empty())
        return fail(1, "no controller type defined");
    return true;
}

// ---- Output ----------------------------------------------------------------

std::vector<std::uint8_t> InsSysSource::BuildTql() const
{
    std::vector<std::uint8_t> out(model::inssys::kHeaderSize, 0);
    PutText(out, 0, model::inssys::kSignature, 16);
    PutU16(out, 16, static_cast<std::uint16_t>(series_.size()));
    PutU16(out, 18, static_cast<std::uint16_t>(plcs_.size()));
    for (const auto& s : series_) {
        const std::size_t start = out.size();
        const std::size_t size =
            model::inssys::kSeriesHeadSize + model::inssys::kElemRecordSize * s.elems.size() +
            model::inssys::kOpKindRecordSize * s.kinds.size() + model::inssys::kInsRecordSize * s.ins.size();
        out.resize(start + size, 0);
        PutU32(out, start, static_cast<std::uint32_t>(size));
        PutText(out, start + 16, s.desc, 256);
        PutText(out, start + 272, s.name, 32);
        PutU16(out, start + 304, s.code);
        PutU16(out, start + 306, static_cast<std::uint16_t>(s.elems.size()));
        PutU16(out, start + 308, static_cast<std::uint16_t>(s.kinds.size()));
        PutU16(out, start + 310, static_cast<std::uint16_t>(s.ins.size()));
        std::size_t at = start + model::inssys::kSeriesHeadSize;
        for (const auto& e : s.elems) {
            PutText(out, at, e.name, 5);
            PutText(out, at + 5, e.name2, 21);
            PutU16(out, at + 26, e.code);
            out[at + 28] = e.width;
            out[at + 29] = e.radix;
            PutU16(out, at + 30, e.base);
            PutU32(out, at + 32, static_cast<std::uint32_t>(e.low));
            PutU32(out, at + 36, static_cast<std::uint32_t>(e.high));
            at += model::inssys::kElemRecordSize;
        }
        for (const auto& k : s.kinds) {
            PutText(out, at, k.name, 20);
            PutU16(out, at + 20, k.code);
            out[at + 22] = k.width;
            PutU16(out, at + 24, k.type);
            out[at + 26] = static_cast<std::uint8_t>(k.slots.size());
            for (std::size_t i = 0; i < kMaxSlots; ++i) {
                const bool used = i < k.slots.size();
                PutU16(out, at + 28 + 2 * i, used ? s.elems[k.slots[i].elem].code : 0xFFFF);
                PutU32(out, at + 40 + 8 * i, used ? static_cast<std::uint32_t>(k.slots[i].low) : 0);
                PutU32(out, at + 44 + 8 * i, used ? static_cast<std::uint32_t>(k.slots[i].high) : 0);
            }
            at += model::inssys::kOpKindRecordSize;
        }
        for (const auto& in : s.ins) {
            PutText(out, at, in.name, 10);
            PutText(out, at + 10, in.desc, 30);
            PutU16(out, at + 40, in.code);
            PutU16(out, at + 42, in.cls);
            out[at + 44] = in.steps;
            out[at + 45] = static_cast<std::uint8_t>(in.ops.size());
            for (std::size_t p = 0; p < kMaxOperands; ++p)
                for (std::size_t a = 0; a < kMaxAlternatives; ++a) {
                    const bool used = p < in.ops.size() && a < in.ops[p].size();
                    PutU16(out, at + 46 + 128 * p + 2 * a, used ? s.kinds[in.ops[p][a]].code : 0xFFFF);
                }
            for (std::size_t p = 0; p < kMaxOperands; ++p)
                out[at + 686 + p] = in.flags[p];
            PutU16(out, at + 692, in.lib);
            at += model::inssys::kInsRecordSize;
        }
    }
    for (const auto& p : plcs_) {
        const std::size_t at = out.size();
        out.resize(at + model::inssys::kPlcTypeRecordSize, 0);
        PutText(out, at, p.name, 60);
        PutU16(out, at + 60, p.code);
        PutU16(out, at + 62, p.series);
        PutU16(out, at + 64, p.runStop ? 1 : 0);
        out[at + 66] = p.encrypt ? 1 : 0;
        std::size_t o = at + 76;
        out[o++] = static_cast<std::uint8_t>(p.overrides.size());
        for (const auto& ov : p.overrides) {
            out[o++] = static_cast<std::uint8_t>(ov.elemCode);
            PutU16(out, o, static_cast<std::uint16_t>(static_cast<std::int16_t>(ov.high)));
            o += 2;
        }
        out[o++] = static_cast<std::uint8_t>(p.excluded.size());
        for (std::uint16_t code : p.excluded) {
            PutU16(out, o, code);
            o += 2;
        }
        out[o++] = static_cast<std::uint8_t>(p.remap.size());
        for (const auto& [from, to] : p.remap) {
            PutU16(out, o, from);
            PutU16(out, o + 2, to);
            o += 4;
        }
    }
    return out;
}

std::vector<std::uint8_t> InsSysSource::BuildTp(std::uint16_t seriesCode) const
{
    const auto it =
        std::find_if(series_.begin(), series_.end(), [&](const Series& s) { return s.code == seriesCode; });
    if (it == series_.end())
        return {};
    const Series& s = *it;
    std::vector<std::uint8_t> out;

    const auto areas = DeriveAreas(s);
    Append16(out, static_cast<std::uint16_t>(areas.size()));
    for (const auto& a : areas) {
        Append16(out, a.index);
        Append16(out, a.low);
        Append16(out, a.high);
        Append16(out, a.unit);
    }

    Append16(out, static_cast<std::uint16_t>(s.ins.size()));
    for (const auto& in : s.ins) {
        Append16(out, in.entry);
        Append16(out, in.code);
        Append16(out, in.steps);
    }

    // Entries 0 .. highest used; an entry no instruction uses is all 0xFF,
    // as the link library's table is before the file is read.
    std::size_t count = 0;
    for (const auto& in : s.ins)
        count = std::max<std::size_t>(count, in.entry + 1u);
    Append16(out, static_cast<std::uint16_t>(count));
    for (std::size_t e = 0; e < count; ++e) {
        const auto in = std::find_if(s.ins.begin(), s.ins.end(), [&](const Ins& x) { return x.entry == e; });
        if (in == s.ins.end()) {
            out.insert(out.end(), 7, 0xFF);
            continue;
        }
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(in->word >> (8 * i)));
        out.push_back(0); // attribute
        out.push_back(in->form);
        out.push_back(static_cast<std::uint8_t>(in->ops.size()));
    }
    return out;
}

} // namespace data
