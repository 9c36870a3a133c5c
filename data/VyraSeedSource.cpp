/*
 * Turns the text of the seed libraries into records, checks them and encodes them as library
 * files. Parse splits each line into a keyword and settings and appends to the three lists of the
 * object; keys, variables and picture rows attach to the display, device or style read last, so
 * statement order matters. Check then tests limits and references between records that Parse lets
 * through, and BuildFiles encodes the lists without testing them again, so the calls go Parse,
 * Check, BuildFiles. Text changes from UTF-8 to GBK during Parse, so the length limits in Check
 * count GBK bytes.
 */
#include "data/VyraSeedSource.h"

#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleLibrary.h"

#include "platform/GbkText.h"

#include <charconv>
#include <cstring>

namespace data {

namespace {

// Highest address CheckVariable accepts; it also bounds the loop there that walks the addresses of
// a variable.
constexpr int kMaxAddress = 9999;
// Spelled as GBK bytes because Check compares them with key names that Gbk has already converted;
// a UTF-8 literal would not match.
const std::string kUp = "\xa1\xc4";   // ∧
const std::string kDown = "\xa1\xc5"; // ∨

// One source line: its keyword and its key=value settings (double quotes
// keep blanks inside a value).
struct Line {
    // The first word as it stands, even if it holds '='. It is empty for a blank or comment line,
    // which Parse skips.
    std::string keyword;
    std::vector<std::string> words; // words without '='
    // A key given twice on a line keeps its last value.
    std::map<std::string, std::string> values;
    int number = 0;
};

// Splits on blanks outside quotes and drops the quotes themselves, so desc="a b" becomes one word
// and then the setting desc with value "a b". Returns false for an odd number of quotes or a word
// that begins with '='. It leaves line.number alone, which the caller has set.
bool SplitLine(std::string_view text, Line& line)
{
    // The last element is the word being built, so the list starts with one empty word.
    std::vector<std::string> words(1);
    bool quoted = false;
    for (char c : text) {
        // Quotes only switch the mode and may stand in the middle of a word. A '#' inside them is
        // text, while outside them it ends the line even directly after a word.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#') {
            // Carriage return counts as a blank, so lines ending in CR LF read the same as lines
            // ending in LF. A run of blanks opens only one new word.
            break;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    if (quoted)
        return false;
    // Trailing blanks or an empty line leave an unfinished empty word behind; without this it
    // would count as a bare word.
    if (words.back().empty())
        words.pop_back();
    line.keyword = words.empty() ? std::string() : words[0];
    line.values.clear();
    line.words.clear();
    for (std::size_t i = 1; i < words.size(); ++i) {
        // Only the first '=' separates, so a value may contain more of them: a=b=c gives key a and
        // value "b=c".
        const auto eq = words[i].find('=');
        if (eq == 0)
            return false;
        if (eq == std::string::npos)
            line.words.push_back(words[i]);
        else
            line.values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
}

// Reads a decimal or 0x number with an optional minus sign. An absent optional key returns true
// and leaves out as it was, so the caller's initial value is the default; size in ParseVariable
// relies on this with 1.
bool Number(const Line& line, const std::string& key, long& out, std::string& error, bool required = true)
{
    const auto it = line.values.find(key);
    if (it == line.values.end()) {
        if (required)
            error = std::to_string(line.number) + ": " + key + "= missing";
        return !required;
    }
    std::string_view text = it->second;
    // The sign comes off before the prefix is looked for, so -0x10 is read as 16 in base 16 and
    // then negated to -16.
    const bool negative = text.starts_with('-');
    if (negative)
        text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x")) {
        base = 16;
        text.remove_prefix(2);
    }
    long v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, base);
    // The end pointer must reach the end of the text, otherwise "12a" would pass as 12. The error
    // code catches values too large for long, and a bare "0x" fails because no digit is left.
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        error = std::to_string(line.number) + ": " + key + " is not a number";
        return false;
    }
    out = negative ? -v : v;
    return true;
}

// Fetches a text setting converted to GBK. Unlike Number, it clears out when the key is absent, so
// an optional text that is not given ends up empty.
bool Gbk(const Line& line, const std::string& key, std::string& out, std::string& error, bool required = true)
{
    const auto it = line.values.find(key);
    if (it == line.values.end()) {
        out.clear();
        if (required)
            error = std::to_string(line.number) + ": " + key + "= missing";
        return !required;
    }
    platform::TextConversion gbk = platform::Utf8ToGbk(it->second);
    if (!gbk.Clean()) {
        error = std::to_string(line.number) + ": " + key + " is not text GBK can hold";
        return false;
    }
    out = std::move(gbk.text);
    return true;
}

// The result is the index into styles_ and the kind number BuildFiles passes to
// StyleLibrary::FileName, so the three values must keep the order lamp, key, user. -1 means an
// unknown word.
int StyleKind(const std::string& word)
{
    if (word == "lamp")
        return 0;
    if (word == "key")
        return 1;
    if (word == "user")
        return 2;
    return -1;
}

// Fills a variable from a "bit" or "byte" line. It checks only that settings are present and
// readable; CheckVariable tests the ranges later.
bool ParseVariable(const Line& line, vyra::DeviceVariable& v, std::string& error)
{
    v.kind = line.keyword == "byte" ? 1 : 0;
    long start = 0, end = 0, code = 0, readOnly = 0, size = 1, minimum = 0, maximum = 0, multi = 0;
    if (!Gbk(line, "name", v.name, error) || !Number(line, "start", start, error) ||
        !Number(line, "end", end, error) || !Number(line, "code", code, error) ||
        !Number(line, "readonly", readOnly, error, false))
        return false;
    // Only byte variables have a size and limits. For a bit these keys are not read and the
    // initial values 1, 0, 0 and 0 are stored.
    if (v.kind == 1 && (!Number(line, "size", size, error) || !Number(line, "min", minimum, error) ||
                        !Number(line, "max", maximum, error) || !Number(line, "multi", multi, error, false)))
        return false;
    const auto radix = line.values.find("radix");
    // The radix is only stored. It does not change how Number reads the addresses: start=10 is ten
    // even with radix=oct.
    v.radix = (radix != line.values.end() && radix->second == "oct") ? 8 : 10;
    if (radix != line.values.end() && radix->second != "oct" && radix->second != "dec") {
        error = std::to_string(line.number) + ": radix is oct or dec";
        return false;
    }
    v.start = static_cast<int>(start);
    v.end = static_cast<int>(end);
    v.code = static_cast<int>(code);
    v.readOnly = static_cast<int>(readOnly);
    v.bytesPerItem = static_cast<int>(size);
    v.minimum = static_cast<std::int32_t>(minimum);
    v.maximum = static_cast<std::int32_t>(maximum);
    v.multiSelect = static_cast<int>(multi);
    return true;
}

// Builds the "<line>: <what>" message. Callers write "return error = Where(...), false", where the
// comma operator stores the message first and then returns false.
std::string Where(int line, const std::string& what)
{
    return std::to_string(line) + ": " + what;
}

// Tests one variable of a device. The line is that of the owning device, because a DeviceVariable
// is stored here without a line of its own.
bool CheckVariable(const vyra::DeviceVariable& v, int line, std::string& error)
{
    // Besides the length, the name must come through GbkCut at two bytes unchanged.
    if (v.name.empty() || v.name.size() > 2 || platform::GbkCut(v.name, 2) != v.name)
        return error = Where(line, "a variable name is one or two bytes"), false;
    if (v.start < 0 || v.end < v.start || v.end > kMaxAddress)
        return error = Where(line, "addresses run from start to end within 0..9999"), false;
    if (v.code < 0 || v.code > 0xFFFF)
        return error = Where(line, "the code address has four hex digits"), false;
    // The panel forms a register word as address OR code: no address of the
    // variable may share a bit with its code.
    int bits = 0;
    // Collects every bit that occurs in some address of the range. With addresses 0 to 1023 the
    // result is 0x3FF, so code 0x400 passes; extending the range to 1024 sets bit 0x400 and the
    // same code is refused. Testing start and end alone would miss bits that only addresses
    // between them have.
    for (int a = v.start; a <= v.end; ++a)
        bits |= a;
    if ((bits & v.code) != 0)
        return error = Where(line, "the code address shares a bit with an address of its variable"), false;
    if (v.readOnly != 0 && v.readOnly != 1)
        return error = Where(line, "readonly is 0 or 1"), false;
    // The remaining rules concern size, limits and multi-select, which a bit does not have.
    if (!v.IsByte())
        return true;
    if (v.bytesPerItem != 1 && v.bytesPerItem != 2)
        return error = Where(line, "size is 1 or 2"), false;
    // The full range of a signed number of one or two bytes. Multi-select below demands exactly
    // these limits.
    const long lo = v.bytesPerItem == 1 ? -128 : -32768;
    const long hi = v.bytesPerItem == 1 ? 127 : 32767;
    if (v.minimum < lo || v.maximum > hi || v.maximum < v.minimum)
        return error = Where(line, "the limits lie outside the range of the size"), false;
    // The count is inclusive: start=5 end=5 covers one address and is refused, start=5 end=6
    // covers two and passes.
    if (v.multiSelect != 0 && (v.end - v.start + 1 < 2 || v.minimum != lo || v.maximum != hi))
        return error = Where(line, "a multi-select variable covers two addresses and its full range"), false;
    return true;
}

// Writes the strings one after another with no count in front. For the style pictures the counts
// stand in style.lib instead.
std::vector<std::uint8_t> ArchiveOf(const std::vector<std::string>& texts)
{
    vyra::ArchiveWriter out;
    for (const auto& t : texts)
        out.WriteString(t);
    return out.Take();
}

} // namespace

bool VyraSeedSource::Parse(std::string_view text, std::string& error)
{
    int number = 0;
    // The style whose rows are being read, or null between pictures. It points into a vector of
    // styles_, which stays valid because no style is added until "end" resets it.
    Style* picture = nullptr;
    std::size_t at = 0;
    // The condition includes text.size(), so a text ending in a newline gives one more empty line,
    // which is skipped. The loop ends because the position then passes the size.
    while (at <= text.size()) {
        const std::size_t eol = std::min(text.find('\n', at), text.size());
        std::string_view raw = text.substr(at, eol - at);
        at = eol + 1;
        ++number;
        // Picture rows must be handled before SplitLine, which would take their '#' for the start
        // of a comment.
        if (picture != nullptr) {
            std::string row;
            for (char c : raw) {
                if (c != ' ' && c != '\t' && c != '\r')
                    row += c;
            }
            if (row == "end") {
                picture = nullptr;
                continue;
            }
            // Blank lines inside a picture are passed over and do not add to its height.
            if (row.empty())
                continue;
            if (row.find_first_not_of("#.") != std::string::npos)
                return error = Where(number, "a picture row holds only '#' and '.'"), false;
            auto& style = picture->picture;
            // The first row sets the width. Later rows must match it because all rows are stored
            // with the same number of bytes.
            if (style.height > 0 && static_cast<int>(row.size()) != style.width)
                return error = Where(number, "the rows of a picture are equally wide"), false;
            style.width = static_cast<int>(row.size());
            // Rows are drawn top first and stored bottom first.
            std::vector<std::uint8_t> bytes(vyra::StyleEntry::RowBytes(style.width), 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                // The leftmost dot is the highest bit of its byte: "##..##.." gives 0xCC, and a
                // dot at x = 9 sets 0x40 in the second byte. Dark dots and unused bits stay 0.
                if (row[x] == '#')
                    bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
            style.dots.insert(style.dots.begin(), bytes.begin(), bytes.end());
            ++style.height;
            continue;
        }
        Line line;
        line.number = number;
        if (!SplitLine(raw, line))
            return error = Where(number, "unbalanced quote or an empty key"), false;
        if (line.keyword.empty())
            continue;
        if (line.keyword == "style") {
            // A style needs exactly one bare word; none or several lead to the same refusal as an
            // unknown kind.
            const int kind = line.words.size() == 1 ? StyleKind(line.words[0]) : -1;
            if (kind < 0)
                return error = Where(number, "a style is of kind lamp, key or user"), false;
            auto& list = styles_[static_cast<std::size_t>(kind)];
            list.emplace_back();
            list.back().line = number;
            if (!Gbk(line, "desc", list.back().description, error, false))
                return false;
            picture = &list.back();
            continue;
        }
        // Other statements take only key=value settings, so "readonly" without "=1" is refused
        // instead of being ignored.
        if (!line.words.empty())
            return error = Where(number, "'" + line.words[0] + "' is not a setting"), false;
        if (line.keyword == "display") {
            Display d;
            d.line = number;
            long ratio = 0, width = 0, height = 0, spacing = 0, start = 0, end = 0;
            // Evaluation stops at the first setting that fails, so the message names that one.
            if (!Gbk(line, "name", d.record.name, error) || !Number(line, "ratio", ratio, error) ||
                !Number(line, "width", width, error) || !Number(line, "height", height, error) ||
                !Number(line, "spacing", spacing, error) || !Number(line, "start", start, error) ||
                !Number(line, "end", end, error))
                return false;
            d.record.ratioIndex = static_cast<int>(ratio);
            d.record.width = static_cast<int>(width);
            d.record.height = static_cast<int>(height);
            d.record.spacing = static_cast<int>(spacing);
            d.record.downloadStart = static_cast<int>(start);
            d.record.downloadEnd = static_cast<int>(end);
            displays_.push_back(std::move(d));
        } else if (line.keyword == "key") {
            // Keys go to the display read last, so its statement must come first. Whether the key
            // style exists is left to Check, which lets styles follow the displays in the text.
            if (displays_.empty())
                return error = Where(number, "a key belongs to a display"), false;
            vyra::DisplayKeyEntry key;
            long style = 0, system = 0;
            if (!Gbk(line, "name", key.name, error) || !Number(line, "style", style, error) ||
                !Number(line, "system", system, error, false))
                return false;
            key.style = static_cast<int>(style);
            key.systemKey = system != 0;
            displays_.back().record.keys.push_back(std::move(key));
        } else if (line.keyword == "device") {
            Device d;
            d.line = number;
            long kind = 0;
            if (!Gbk(line, "name", d.name, error) || !Number(line, "kind", kind, error) ||
                !Gbk(line, "convention", d.convention, error, false))
                return false;
            d.kind = static_cast<int>(kind);
            devices_.push_back(std::move(d));
        } else if (line.keyword == "bit" || line.keyword == "byte") {
            // The same rule as for keys: the variable goes to the device read last.
            if (devices_.empty())
                return error = Where(number, "a variable belongs to a device"), false;
            vyra::DeviceVariable v;
            if (!ParseVariable(line, v, error))
                return false;
            devices_.back().variables.push_back(std::move(v));
        } else {
            return error = Where(number, "unknown statement '" + line.keyword + "'"), false;
        }
    }
    if (picture != nullptr)
        return error = Where(number, "a picture without its end line"), false;
    return true;
}

// Stops at the first fault, going through styles, then displays, then devices. Limits on whole
// lists are reported without a line number, since no single statement breaks them.
bool VyraSeedSource::Check(std::string& error) const
{
    for (int k = 0; k < 3; ++k) {
        if (styles_[static_cast<std::size_t>(k)].size() >
            static_cast<std::size_t>(vyra::StyleLibrary::kMaxStyles))
            return error = "too many styles of one kind", false;
        for (const auto& s : styles_[static_cast<std::size_t>(k)]) {
            // A picture with no rows passes Parse with both sides 0 and is refused here.
            if (s.picture.width < 1 || s.picture.height < 1 || s.picture.width > vyra::StyleEntry::kMaxSide ||
                s.picture.height > vyra::StyleEntry::kMaxSide)
                return error = Where(s.line, "a picture is 1 to 256 dots wide and high"), false;
            if (s.description.size() > vyra::StyleLibrary::kDescriptionBytes)
                return error = Where(s.line, "a description holds at most 65 bytes"), false;
        }
    }
    if (displays_.size() > static_cast<std::size_t>(vyra::RecordListFile::kMaxRecords) ||
        devices_.size() > static_cast<std::size_t>(vyra::RecordListFile::kMaxRecords))
        return error = "a list file holds at most 100 records", false;
    // Key styles are numbered from 0 in source order: with three of them, 0 to 2 are valid.
    const auto keyStyles = static_cast<int>(styles_[1].size());
    for (const auto& d : displays_) {
        const auto& r = d.record;
        if (r.name.empty() || r.name.size() > vyra::DisplayRecord::kNameBytes)
            return error = Where(d.line, "a display name holds 1 to 65 bytes"), false;
        if ((r.ratioIndex != 0 && r.ratioIndex != 1) || r.width < 1 || r.width > 256 || r.height < 1 ||
            r.height > 256 || r.spacing < 1 || r.spacing > 10)
            return error = Where(d.line, "ratio, resolution or spacing out of range"), false;
        if (r.downloadStart < 0 || r.downloadEnd < r.downloadStart || r.downloadEnd > 0xFFFF)
            return error = Where(d.line, "the download range runs from start to end within 0..65535"), false;
        if (r.keys.size() < 2 || r.keys.size() > vyra::DisplayRecord::kMaxKeys)
            return error = Where(d.line, "a display has 2 to 40 keys"), false;
        bool up = false, down = false;
        for (const auto& k : r.keys) {
            up = up || k.name == kUp;
            down = down || k.name == kDown;
            if (k.name.empty() || k.name.size() > vyra::DisplayKeyEntry::kNameBytes)
                return error = Where(d.line, "a key name holds 1 to 65 bytes"), false;
            if (k.style < 0 || k.style >= keyStyles)
                return error = Where(d.line, "key style " + std::to_string(k.style) + " does not exist"),
                       false;
        }
        // Tested after the loop because the two keys may stand anywhere in the list. A display
        // with enough keys but only one of the two is refused.
        if (!up || !down)
            return error = Where(d.line, "a display needs the keys \"\xa1\xc4\" and \"\xa1\xc5\""), false;
    }
    for (const auto& d : devices_) {
        if (d.name.empty() || d.name.size() > vyra::DeviceRecord::kNameBytes)
            return error = Where(d.line, "a device name holds 1 to 16 bytes"), false;
        if (d.kind != 0 && d.kind != 1)
            return error = Where(d.line, "kind is 0 or 1"), false;
        if (d.variables.size() > vyra::DeviceRecord::kMaxVariables)
            return error = Where(d.line, "a device has at most 16 variables"), false;
        if (d.convention.size() > vyra::DeviceRecord::kMaxConventionBytes)
            return error = Where(d.line, "the convention text is too long"), false;
        bool writableBit = false, writableByte = false;
        for (const auto& v : d.variables) {
            if (!CheckVariable(v, d.line, error))
                return false;
            writableBit = writableBit || (!v.IsByte() && v.IsWritable());
            writableByte = writableByte || (v.IsByte() && v.IsWritable());
        }
        // Both flags start false, so a device with no variables, or with read-only ones alone, is
        // refused here.
        if (!writableBit || !writableByte)
            return error = Where(d.line, "a device needs a writable bit and a writable byte variable"), false;
    }
    return true;
}

// Encodes the lists in source order, which fixes the record numbers and so the key style indexes
// that displays refer to.
std::map<std::string, std::vector<std::uint8_t>> VyraSeedSource::BuildFiles() const
{
    std::map<std::string, std::vector<std::uint8_t>> files;
    vyra::ArchiveWriter list;
    list.WriteInt(static_cast<std::int32_t>(displays_.size()));
    for (const auto& d : displays_)
        list.WriteString(d.record.Encode());
    // The writer is used again for the devices, which relies on Take leaving it empty; leftover
    // bytes would precede the device count.
    files["screen.lib"] = list.Take();
    list.WriteInt(static_cast<std::int32_t>(devices_.size()));
    for (const auto& d : devices_) {
        vyra::DeviceRecord record;
        record.kind = d.kind;
        record.name = d.name;
        record.convention = d.convention;
        // Each variable is encoded on its own first; the device record then holds the finished
        // strings.
        for (const auto& v : d.variables)
            record.variables.push_back(v.EncodeRecord());
        list.WriteString(record.Encode());
    }
    files["device.lib"] = list.Take();
    vyra::ArchiveWriter style;
    // All three counts come before the first description. The descriptions follow kind by kind, in
    // the same order as the pictures in their own files.
    for (const auto& kind : styles_)
        style.WriteInt(static_cast<std::int32_t>(kind.size()));
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> entries;
        for (const auto& s : styles_[static_cast<std::size_t>(k)]) {
            entries.push_back(s.picture.Encode());
            style.WriteString(s.description);
        }
        files[vyra::StyleLibrary::FileName(k)] = ArchiveOf(entries);
    }
    files["style.lib"] = style.Take();
    // An internal character library file of no libraries: the signature
    // field and a count of 0.
    std::vector<std::uint8_t> slm(66, 0);
    // Copies the eight letters without the terminating zero; the other 58 bytes are already 0.
    std::memcpy(slm.data(), "SLM FILE", 8);
    files["Vyra.slm"] = std::move(slm);
    return files;
}

} // namespace data
