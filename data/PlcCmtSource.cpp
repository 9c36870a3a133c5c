/*
 * Turns a readable source of device comment tables into the bytes of a comment block file through
 * three calls that build on each other: Parse, then Check, then BuildFile. Parse cuts the text
 * into lines and words, converts the texts to GBK and collects sections with their tables, keeping
 * line numbers for later messages. Check looks up each table's element name in the
 * instruction-system database, stores the element code in the table and tests text lengths and
 * device ranges. BuildFile copies the tables out and leaves the byte layout to the model's
 * encoder. The section list is the state that all three share.
 */
#include "data/PlcCmtSource.h"

#include "model/InsSys.h"
#include "platform/GbkText.h"

#include <charconv>
#include <map>

namespace data {

using model::CommentBlockTable;
namespace limits = model::commentblock;

namespace {

std::string At(int line, const std::string& what)
{
    return std::to_string(line) + ": " + what;
}

// Splits a line into words; a quoted value (after '=' or alone) keeps its
// blanks. False on an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words)
{
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        // A carriage return counts as a blank, so a source with CR LF line ends gives the same
        // words as one with LF alone.
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size())
            break;
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            // The quote marks stay in the word so that callers can tell a text from a bare word:
            // end closes a table, while "end" in quotes is a comment text. Blanks between the
            // marks do not end the word, so name="Main motor" is one word.
            if (line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos)
                    return false;
                word += '"';
                word.append(line.substr(i + 1, close - i - 1));
                word += '"';
                i = close + 1;
            } else {
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// Needs both marks, so a bare word is refused while "" gives an empty text, the form used for a
// device without a comment. When it returns false, out keeps its former value.
bool Unquote(const std::string& value, std::string& out)
{
    if (value.size() < 2 || value.front() != '"' || value.back() != '"')
        return false;
    out = value.substr(1, value.size() - 2);
    return true;
}

// key=value words after the first; false on a word without '='.
bool Fields(const std::vector<std::string>& words, std::map<std::string, std::string>& fields)
{
    fields.clear();
    for (std::size_t w = 1; w < words.size(); ++w) {
        const std::size_t eq = words[w].find('=');
        if (eq == std::string::npos)
            return false;
        // The split is at the first '=', so a value may contain further ones. A key given twice
        // keeps its last value and counts once in the size that Parse tests.
        fields[words[w].substr(0, eq)] = words[w].substr(eq + 1);
    }
    return true;
}

// The whole text must be one decimal number: 12x stops before its end and is refused, as are an
// empty text and a value too large for int. A minus sign is accepted, so callers test the lower
// bound themselves.
bool Number(const std::string& text, int& out)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// UTF-8 source text to the GBK the file keeps; false when a character has
// no GBK form.
bool ToGbk(const std::string& utf8, std::string& gbk)
{
    platform::TextConversion converted = platform::Utf8ToGbk(utf8);
    gbk = std::move(converted.text);
    return converted.Clean();
}

} // namespace

bool PlcCmtSource::Parse(std::string_view text, std::string& error)
{
    // Each call starts afresh. After a failure the statements read before the bad line are still
    // held, so the result may be used only when Parse returned true.
    header_.clear();
    sections_.clear();
    // Points at the table whose comment lines are being read, inside the vector of the last
    // section. It stays valid because no section or table is added until "end" has reset it.
    Table* open = nullptr;
    int lineNumber = 0;
    std::size_t start = 0;
    // The test includes start == size, so a text ending in a line feed gives one last empty line,
    // which is skipped. The final line sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        std::vector<std::string> words;
        if (!SplitWords(line, words)) {
            error = At(lineNumber, "unterminated quote");
            return false;
        }
        // The first character can be read without a test, since a word begins at a non-blank
        // character and an empty quoted text still has its two marks.
        if (words.empty() || words[0][0] == '#')
            continue;
        std::map<std::string, std::string> fields;
        // While a table is open, lines are taken here and never reach the statement tests below.
        // If "end" is forgotten, the next section line is therefore reported as a malformed
        // comment.
        if (open != nullptr) {
            if (words.size() == 1 && words[0] == "end") {
                open = nullptr;
                continue;
            }
            std::string comment;
            std::string gbk;
            if (words.size() != 1 || !Unquote(words[0], comment)) {
                error = At(lineNumber, "a comment is one quoted text");
                return false;
            }
            if (!ToGbk(comment, gbk)) {
                error = At(lineNumber, "a character without a GBK form");
                return false;
            }
            open->table.comments.push_back(gbk);
            continue;
        }
        if (!Fields(words, fields)) {
            if (words[0] == "header" && words.size() == 2 && Unquote(words[1], header_) &&
                ToGbk(header_, header_))
                continue;
            error = At(lineNumber, "expected key=value fields");
            return false;
        }
        if (words[0] == "section") {
            int type = 0;
            int series = 0;
            // The count is tested first because reading a missing key adds it with an empty value.
            // Two fields that both give numbers under these names leave no room for an unknown
            // key. The range test keeps the casts to 16 bits below from losing digits.
            if (fields.size() != 2 || !Number(fields["type"], type) || !Number(fields["series"], series) ||
                type < 0 || type > 0xFFFF || series < 0 || series > 0xFFFF) {
                error = At(lineNumber, "section needs type=<n> series=<n>");
                return false;
            }
            sections_.push_back(
                {static_cast<std::uint16_t>(type), static_cast<std::uint16_t>(series), {}, lineNumber});
        } else if (words[0] == "table") {
            if (sections_.empty()) {
                error = At(lineNumber, "a table outside any section");
                return false;
            }
            Table table;
            table.line = lineNumber;
            std::string name;
            std::string desc;
            // Stays 0 for start=user, so the fixed start of such a table is 0 and the start choice
            // tells the two cases apart.
            int first = 0;
            if (fields.size() != 4 || !Unquote(fields["name"], name) || !Unquote(fields["desc"], desc) ||
                fields["elem"].empty() ||
                (fields["start"] != "user" &&
                 (!Number(fields["start"], first) || first < 0 || first > 0xFFFF))) {
                error = At(lineNumber, "table needs name=\"...\" desc=\"...\" elem=<name> start=user|<n>");
                return false;
            }
            if (!ToGbk(name, table.table.name) || !ToGbk(desc, table.table.description)) {
                error = At(lineNumber, "a character without a GBK form");
                return false;
            }
            table.elemName = fields["elem"];
            table.table.startChoice =
                fields["start"] == "user" ? limits::StartChoice::kUser : limits::StartChoice::kFixed;
            table.table.fixedStart = static_cast<std::uint16_t>(first);
            sections_.back().tables.push_back(std::move(table));
            open = &sections_.back().tables.back();
        } else {
            error = At(lineNumber, "unknown statement \"" + words[0] + "\"");
            return false;
        }
    }
    // Reports the line where the table began, as the end of the text would not show which table
    // lacks its "end".
    if (open != nullptr) {
        error = At(open->line, "table without \"end\"");
        return false;
    }
    return true;
}

bool PlcCmtSource::Check(std::span<const std::uint8_t> database, std::string& error)
{
    // Texts end at a 0 byte inside their fields.
    const auto fits = [](const std::string& text, std::size_t field) { return text.size() < field; };
    if (sections_.size() > 0xFF) {
        error = "more than 255 sections";
        return false;
    }
    if (!fits(header_, limits::kHeaderTextBytes)) {
        error = "the header text is too long";
        return false;
    }
    std::vector<std::uint16_t> types;
    for (Section& section : sections_) {
        // Only the controller type is compared, so the same type under two different series is
        // refused too.
        for (std::uint16_t type : types) {
            if (type == section.plcType) {
                error = At(section.line, "a second section for controller type " + std::to_string(type));
                return false;
            }
        }
        types.push_back(section.plcType);
        // Loaded anew for each section, because the elements and their limits are looked up for
        // that section's series and controller type.
        model::InsSys sys;
        if (sys.LoadImage(database, section.series, section.plcType) != model::inssys::LoadResult::kLoaded) {
            error = At(section.line, "controller type " + std::to_string(section.plcType) +
                                         " is not in series " + std::to_string(section.series));
            return false;
        }
        if (section.tables.size() > limits::kMaxTables) {
            error = At(section.line, "more than " + std::to_string(limits::kMaxTables) + " tables");
            return false;
        }
        for (Table& table : section.tables) {
            // The stored name is GBK by now, so it is turned back to UTF-8 for the message.
            const std::string where = "table \"" + platform::GbkToUtf8(table.table.name).text + "\": ";
            const std::uint16_t elem = sys.FindElemByName(table.elemName);
            if (elem == model::kNone) {
                error = At(table.line, where + "no element " + table.elemName + " in this controller type");
                return false;
            }
            const std::uint8_t radix = sys.GetElemRadix(elem);
            if (radix != model::inssys::Radix::kDecimal && radix != model::inssys::Radix::kOctal) {
                error = At(table.line, where + "element " + table.elemName + " is neither decimal nor octal");
                return false;
            }
            // This is why Check is not const and has to run before BuildFile, which copies the
            // table with this code and drops the element name.
            table.table.elemCode = sys.GetElemCode(elem);
            const auto count = static_cast<std::int64_t>(table.table.comments.size());
            if (count == 0 || count > static_cast<std::int64_t>(limits::kMaxComments)) {
                error = At(table.line, where + "1 to " + std::to_string(limits::kMaxComments) + " comments");
                return false;
            }
            if (!fits(table.table.name, limits::kNameBytes) ||
                !fits(table.table.description, limits::kDescriptionBytes)) {
                error = At(table.line, where + "name or description too long");
                return false;
            }
            for (std::size_t k = 0; k < table.table.comments.size(); ++k) {
                // A comment must be shorter than its field to leave room for the 0 byte, hence the
                // limit of one byte less in the message.
                if (!fits(table.table.comments[k], limits::kCommentBytes)) {
                    error = At(table.line, where + "comment " + std::to_string(k + 1) + " is longer than " +
                                               std::to_string(limits::kCommentBytes - 1) + " bytes");
                    return false;
                }
            }
            const std::int64_t lowest = sys.GetElemMin(elem);
            // Device numbers are also held to 16 bits, the width of the fixed start, even where
            // the element reaches higher.
            const std::int64_t highest = std::min<std::int64_t>(sys.GetElemMax(elem), 0xFFFF);
            // A table whose start the user picks is tested from the element's lowest number, the
            // place with the most room. With a range of 0..99 it may hold 100 comments, whereas a
            // fixed start of 60 leaves room for 40, since 60 + 40 - 1 = 99.
            const std::int64_t first =
                table.table.startChoice == limits::StartChoice::kFixed ? table.table.fixedStart : lowest;
            if (first < lowest || first + count - 1 > highest) {
                error =
                    At(table.line, where + "devices " + std::to_string(first) + " to " +
                                       std::to_string(first + count - 1) + " do not fit " + table.elemName +
                                       std::to_string(lowest) + ".." + std::to_string(highest));
                return false;
            }
        }
    }
    return true;
}

// Makes no checks of its own and keeps the order of sections and tables. The series, element names
// and line numbers serve only Parse and Check and are left out.
std::vector<std::uint8_t> PlcCmtSource::BuildFile() const
{
    std::vector<model::CommentBlockSection> sections;
    for (const Section& section : sections_) {
        model::CommentBlockSection out;
        out.plcType = section.plcType;
        for (const Table& table : section.tables)
            out.tables.push_back(table.table);
        sections.push_back(std::move(out));
    }
    return model::CommentBlockFile::Encode(sections, header_);
}

} // namespace data
