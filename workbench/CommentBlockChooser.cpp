/*
 * Offers ready-made tables of device comments for the project's controller type and writes a
 * chosen one into the project's comment table, or clears it again. A load fills the list and
 * selects its first table; the selection then decides what the controls, the start check and the
 * confirmation text return. Adding and removing share one path: validate the start, ask the user,
 * check for room when adding, write, then mark the document changed. The usability test of the
 * selected table is repeated on each call, against the document's current instruction system.
 */
#include "workbench/CommentBlockChooser.h"

#include "model/LadixDoc.h"
#include "platform/PathText.h"
#include "platform/ProgramFolder.h"
#include "workbench/DocumentToolTexts.h"
#include "workbench/WorkbenchHost.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace workbench {

using model::CCommentTable;
using model::CommentBlockFile;
using model::CommentBlockTable;
namespace commentblock = model::commentblock;

namespace {

// The file is small; anything larger is not ours.
constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

// Reads the whole file; on failure the system's reason.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason)
{
    // The deleter closes the file on every return path below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[8192];
    while (true) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.insert(bytes.end(), buffer, buffer + got);
        // Checked after each block, so an oversized file stops the read at most one buffer past
        // the limit instead of being loaded whole.
        if (bytes.size() > kMaxFileBytes) {
            reason = std::strerror(EFBIG);
            return false;
        }
        // A short read means either the end or an error, and only ferror tells them apart. A file
        // whose size is an exact multiple of the buffer ends on a further read of 0 bytes.
        if (got < sizeof buffer) {
            if (std::ferror(file.get()) != 0) {
                reason = std::strerror(EIO);
                return false;
            }
            return true;
        }
    }
}

// Only decimal and octal elements are numbered the way the tables give
// their first devices.
int RadixBase(std::uint8_t radixKind)
{
    switch (radixKind) {
    case model::inssys::Radix::kDecimal:
        return 10;
    case model::inssys::Radix::kOctal:
        return 8;
    // 0 marks a radix that cannot be used here; SelectedTable rejects such elements, so CheckStart
    // never computes with base 0.
    default:
        return 0;
    }
}

// Octal numbers are padded to at least three digits, decimal ones are not: 8 gives "010" in octal
// and "8" in decimal.
std::string FormatStart(std::int32_t number, std::uint8_t radixKind)
{
    char text[16];
    std::snprintf(text, sizeof text, radixKind == model::inssys::Radix::kOctal ? "%.3o" : "%d",
                  radixKind == model::inssys::Radix::kOctal ? static_cast<unsigned>(number) : number);
    return text;
}

} // namespace

// Both references are kept, so the document and the host must outlive the chooser.
CommentBlockChooser::CommentBlockChooser(model::CLadixDoc& doc, WorkbenchHost& host) : doc_(doc), host_(host)
{}

CommentBlockChooser::LoadResult CommentBlockChooser::Load()
{
    return LoadFrom(platform::ProgramPath("relate\\PLCCmt.prc"));
}

CommentBlockChooser::LoadResult CommentBlockChooser::LoadFrom(const std::string& path)
{
    // Cleared before reading, so a file that cannot be opened leaves an empty list and no
    // selection rather than the previous tables.
    tables_.clear();
    selected_ = -1;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadFile(path, bytes, reason)) {
        host_.ShowInfo(std::string(texts::kBlocksCannotOpen) + "\n" + platform::PathToGbk(path) + "\n" +
                       reason);
        return LoadResult::kCannotOpen;
    }
    const auto result = CommentBlockFile::ReadTables(bytes, doc_.GetInsSys().GetPlcType(), tables_);
    // Must follow ReadTables, because SelectRow checks the row against the tables now present;
    // with none, the selection stays -1.
    SelectRow(1);
    switch (result) {
    case CommentBlockFile::ReadResult::kRead:
        return LoadResult::kLoaded;
    case CommentBlockFile::ReadResult::kBadSignature:
        return LoadResult::kBadSignature;
    default:
        return LoadResult::kNoSection;
    }
}

// One header row plus one per table, padded to kMinRows: 3 tables give 12 rows, 15 tables give 16.
int CommentBlockChooser::RowCount() const
{
    return std::max(static_cast<int>(tables_.size()) + 1, kMinRows);
}

// Padding rows below the last table give an empty text; only a row outside the grid throws.
std::string CommentBlockChooser::CellText(int row) const
{
    if (row < 0 || row >= RowCount())
        throw std::out_of_range("CommentBlockChooser::CellText: no such row");
    if (row == 0)
        return texts::kBlocksHead;
    return row <= static_cast<int>(tables_.size()) ? tables_[static_cast<std::size_t>(row - 1)].name
                                                   : std::string();
}

void CommentBlockChooser::SelectRow(int row)
{
    // Row 0 is the header, so grid row 1 is tables_[0]; -1 stands for no selection.
    selected_ = row >= 1 && row <= static_cast<int>(tables_.size()) ? row - 1 : -1;
}

// The returned pointer refers into tables_ and is valid only until the next load. elem may be
// overwritten even when the result is null, so use it only with a table.
const CommentBlockTable* CommentBlockChooser::SelectedTable(std::uint16_t& elem) const
{
    if (selected_ < 0)
        return nullptr;
    const CommentBlockTable& table = tables_[static_cast<std::size_t>(selected_)];
    const model::InsSys& sys = doc_.GetInsSys();
    elem = sys.FindElemByCode(table.elemCode);
    // Rejecting an empty table here guarantees a count of at least 1, which the last-device
    // arithmetic in CheckStart and ConfirmationText relies on.
    if (elem == model::kNone || RadixBase(sys.GetElemRadix(elem)) == 0 || table.comments.empty())
        return nullptr;
    return &table;
}

CommentBlockChooser::Controls CommentBlockChooser::GetControls() const
{
    Controls controls;
    std::uint16_t elem = model::kNone;
    const CommentBlockTable* table = SelectedTable(elem);
    if (table == nullptr)
        return controls;
    controls.buttonsEnabled = true;
    controls.startShown = true;
    controls.startLabel = std::string(texts::kBlocksStartLabel) + doc_.GetInsSys().GetElemName(elem);
    controls.startEditable = table->startChoice == commentblock::StartChoice::kUser;
    if (!controls.startEditable)
        controls.startText = std::to_string(table->fixedStart);
    return controls;
}

std::optional<std::uint16_t> CommentBlockChooser::CheckStart(const std::string& text) const
{
    std::uint16_t elem = model::kNone;
    const CommentBlockTable* table = SelectedTable(elem);
    if (table == nullptr || text.empty())
        return std::nullopt;
    const model::InsSys& sys = doc_.GetInsSys();
    const int base = RadixBase(sys.GetElemRadix(elem));
    std::int64_t number = 0;
    for (char c : text) {
        // Only digits of the element's base pass, so signs and spaces are refused. In octal "17"
        // gives 1 * 8 + 7 = 15, while "18" is rejected.
        if (c < '0' || c >= '0' + base)
            return std::nullopt;
        number = number * base + (c - '0');
        // Tested after every digit, so a long input is refused before the number can overflow.
        if (number > std::numeric_limits<std::uint16_t>::max())
            return std::nullopt;
    }
    // The comment file keeps device numbers in 16 bits.
    const std::int64_t highest =
        std::min<std::int64_t>(sys.GetElemMax(elem), std::numeric_limits<std::uint16_t>::max());
    const auto count = static_cast<std::int64_t>(table->comments.size());
    // The whole table must fit, not just its first device: with a highest number of 255 and 10
    // comments, 246 is the last start accepted. A table longer than the element's range fails for
    // every start.
    if (number < sys.GetElemMin(elem) || number > highest - count + 1)
        return std::nullopt;
    return static_cast<std::uint16_t>(number);
}

std::string CommentBlockChooser::ConfirmationText(std::uint16_t first) const
{
    std::uint16_t elem = model::kNone;
    const CommentBlockTable* table = SelectedTable(elem);
    if (table == nullptr)
        throw std::logic_error("CommentBlockChooser::ConfirmationText: no table selected");
    const model::InsSys& sys = doc_.GetInsSys();
    const std::string& name = sys.GetElemName(elem);
    const std::uint8_t radix = sys.GetElemRadix(elem);
    // The range shown is inclusive: an octal start of 8 with 9 comments ends at 16 and reads "010
    // ~ 020".
    const auto last = static_cast<std::int32_t>(first + table->comments.size() - 1);
    return "<" + table->description + ">\n" + texts::kBlocksRange + name + FormatStart(first, radix) + " ~ " +
           name + FormatStart(last, radix) + "\n";
}

CommentBlockChooser::Outcome CommentBlockChooser::Add(const std::string& startText)
{
    return Apply(startText, true);
}

CommentBlockChooser::Outcome CommentBlockChooser::Remove(const std::string& startText)
{
    return Apply(startText, false);
}

// Nothing is written before the user has agreed and, when adding, the room check has passed. A
// missing table returns without a message, since there is nothing to ask about.
CommentBlockChooser::Outcome CommentBlockChooser::Apply(const std::string& startText, bool add)
{
    std::uint16_t elem = model::kNone;
    const CommentBlockTable* table = SelectedTable(elem);
    if (table == nullptr)
        return Outcome::kNoTable;
    const std::optional<std::uint16_t> first = CheckStart(startText);
    if (!first) {
        host_.ShowInfo(texts::kBlocksBadStart);
        return Outcome::kBadStart;
    }
    if (!host_.AskYesNo(ConfirmationText(*first) +
                        (add ? texts::kBlocksAddQuestion : texts::kBlocksRemoveQuestion)))
        return Outcome::kDeclined;

    const model::InsSys& sys = doc_.GetInsSys();
    CCommentTable& comments = doc_.GetCommentTable();
    const CCommentTable::Device firstDevice{sys.GetElemName(elem), *first, sys.GetElemRadix(elem)};
    if (add) {
        std::size_t needed = 0;
        // Only a non-empty comment for a device that has none yet needs a new entry; replacing an
        // existing comment takes no extra room.
        for (std::size_t k = 0; k < table->comments.size(); ++k)
            if (!table->comments[k].empty() &&
                comments.GetComment(firstDevice.elemName, firstDevice.number + static_cast<int>(k)).empty())
                ++needed;
        const std::size_t used = comments.GetCommentCount() + comments.GetKeptCommentCount();
        // Filling the table exactly to kMaxEntries is allowed. This has to come before the first
        // SetComment, or a full table could leave the block half added.
        if (used + needed > CCommentTable::kMaxEntries) {
            host_.ShowInfo(texts::kTableFull);
            return Outcome::kTableFull;
        }
    }
    bool changed = false;
    for (std::size_t k = 0; k < table->comments.size(); ++k) {
        CCommentTable::Device device = firstDevice;
        device.number += static_cast<std::int32_t>(k);
        // Removing writes an empty text to each device of the range, whatever comment it holds. An
        // empty entry of the table does the same when adding.
        if (comments.SetComment(device, add ? table->comments[k] : std::string()) == CCommentTable::kChanged)
            changed = true;
    }
    // Writing comments that were already there leaves the document unmodified and skips the
    // repaint, yet the user still gets the completion message.
    if (changed) {
        doc_.GetCommandStates().SetModified(true);
        doc_.SetLadderRepaintPending();
        doc_.RefreshInsListView(false);
    }
    host_.ShowInfo(add ? texts::kBlocksAdded : texts::kBlocksRemoved);
    return Outcome::kDone;
}

} // namespace workbench
