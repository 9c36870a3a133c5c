// CMonitor: the device monitor rows and the 8 device templates, kept per
// controller type in "relate/PLC<type>.md".

#include "online/Monitor.h"

#include "model/CommentTable.h"
#include "model/InsSys.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace online {

namespace {

// 已将当前监控软元件保存到模板%d#。
constexpr char kTextTemplateSaved[] =
    "\xd2\xd1\xbd\xab\xb5\xb1\xc7\xb0\xbc\xe0\xbf\xd8\xc8\xed\xd4\xaa\xbc\xfe\xb1\xa3"
    "\xb4\xe6\xb5\xbd\xc4\xa3\xb0\xe5%d#\xa1\xa3";
// 保存监控软元件模板失败。
constexpr char kTextTemplateFailed[] =
    "\xb1\xa3\xb4\xe6\xbc\xe0\xbf\xd8\xc8\xed\xd4\xaa\xbc\xfe\xc4\xa3\xb0\xe5\xca\xa7\xb0\xdc\xa1\xa3";

// The largest file the format allows: 8 records of 255 entries.
constexpr std::size_t kMaxTemplateFile =
    CMonitor::kTemplateSignatureSize +
    CMonitor::kTemplateCount * (CMonitor::kTemplateReservedSize + 1 + 255 * CMonitor::kTemplateEntrySize);

} // namespace

// A count that is too large throws and leaves the old one in force. Rows are neither cleared nor
// filled here: raising the count exposes whatever rows_ already holds.
void CMonitor::SetRowCount(std::uint8_t count)
{
    if (count > kMaxRows) {
        throw std::out_of_range("device monitor rows " + std::to_string(count));
    }
    rowCount_ = count;
}

// Bounded by the size of rows_, not by rowCount_, so a row can be filled before the count takes it
// in. An index past the array throws.
DeviceRow& CMonitor::Row(std::size_t index)
{
    return rows_.at(index);
}

const DeviceRow& CMonitor::Row(std::size_t index) const
{
    return rows_.at(index);
}

const DeviceTemplate& CMonitor::Template(std::size_t n) const
{
    return templates_.at(n);
}

// Derives the linked fields of a row from its elemIndex and number, which the caller must have
// set. The device may come in as value, contact or coil; for the two groups below it ends up as
// the value element, with the other two beside it.
void CMonitor::CompleteDeviceRow(DeviceRow& row) const
{
    const model::InsSys& sys = doc_.GetInsSys();
    const std::string& name = sys.GetElemName(row.elemIndex);
    // Compares names, not indexes, because several elements can share a name. An empty name
    // matches no group, even if an operand kind has an empty text.
    auto isGroup = [&](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        return !name.empty() && (name == sys.GetOpKindElemText(a) || name == sys.GetOpKindElemText(b) ||
                                 name == sys.GetOpKindElemText(c));
    };
    // Reset first, so that a reused row does not keep links of its former device. The contact and
    // coil numbers are not reset; they mean something only when the element beside them is not
    // kNone.
    row.contactElem = kNone;
    row.coilElem = kNone;
    row.hasSetValue = false;
    row.setValue = 0;
    if (isGroup(sys.GetOpKindType14(), sys.GetOpKindType12(), sys.GetOpKindType13())) {
        // Counters: the value element whose number range holds the number
        // (16-bit and 32-bit counters share the name).
        std::uint16_t element = kNone;
        // Stops at the first match. Bit elements are passed over since they can carry the same
        // name. If one element covered 0 to 199 and another 200 to 255, number 210 would select
        // the second.
        for (std::uint16_t i = 0; i < sys.GetElemCount() && element == kNone; ++i) {
            if (sys.GetElemWidth(i) != model::inssys::Width::kBit && sys.GetElemName(i) == name &&
                sys.GetElemMin(i) <= row.number && row.number <= sys.GetElemMax(i)) {
                element = i;
            }
        }
        // A number outside all the ranges still gets a value element, the first of its kind.
        row.elemIndex = element != kNone ? element : sys.GetOpKindElem(sys.GetOpKindType14(), 0);
        row.contactElem = sys.GetOpKindElem(sys.GetOpKindType12(), 0);
        row.coilElem = sys.GetOpKindElem(sys.GetOpKindType13(), 0);
    } else if (isGroup(sys.GetOpKindType11(), sys.GetOpKindType9(), sys.GetOpKindType10())) {
        row.elemIndex = sys.GetOpKindElem(sys.GetOpKindType11(), 0);
        row.contactElem = sys.GetOpKindElem(sys.GetOpKindType9(), 0);
        row.coilElem = sys.GetOpKindElem(sys.GetOpKindType10(), 0);
    } else {
        // Other devices keep the elemIndex they came with and have no set value.
        return;
    }
    row.contactNumber = row.number;
    row.coilNumber = row.number;
    // Has to follow the choice of elemIndex: the search is given the value element, not the
    // element the row came in with.
    row.hasSetValue = FindSetValue(row.elemIndex, row.number, row.setValue) != 0;
}

// The folder already ends with '/', so none is added. Controller type 3 gives "relate/PLC3.md"
// below it.
std::string CMonitor::TemplatePath() const
{
    return ProgramFolder() + "relate/PLC" + std::to_string(doc_.GetInsSys().GetPlcType()) + ".md";
}

// Overwrites templates_ record by record. A file that cannot be read or has a wrong signature
// leaves them as they are, and the caller is not told.
void CMonitor::ReadTemplateFile(const std::string& path)
{
    std::vector<std::uint8_t> file;
    if (!platform::ReadWholeFile(path, file, kMaxTemplateFile)) {
        return;
    }
    platform::ByteReader in(file);
    std::vector<std::uint8_t> signature;
    if (!in.Bytes(kTemplateSignatureSize, signature)) {
        return;
    }
    // The text before the first NUL names the file; a field without a NUL
    // is no signature.
    const auto nul = std::find(signature.begin(), signature.end(), std::uint8_t{0});
    if (nul == signature.end() || std::string(signature.begin(), nul) != std::string(kTemplateSignature)) {
        return;
    }
    for (DeviceTemplate& t : templates_) {
        // A record is taken only whole; a cut one and those after it stay.
        std::uint8_t count = 0;
        // The count must be read before the size test can use it. That test covers the whole
        // record, which is why the reads below go unchecked; kTemplateEntrySize must equal the 2 +
        // 2 + 1 + 1 bytes they take.
        if (!in.Skip(kTemplateReservedSize) || !in.U8(count) || in.Remaining() < count * kTemplateEntrySize) {
            return;
        }
        DeviceTemplate read;
        read.count = static_cast<std::uint8_t>(std::min<std::size_t>(count, read.entries.size()));
        // Runs to the count in the file, not the clamped one, to bring the reader to the next
        // record. With a count of 50, entries 48 and 49 are read and dropped.
        for (std::size_t k = 0; k < count; ++k) {
            TemplateEntry e;
            in.U16LE(e.elemCode);
            in.U16LE(e.number);
            in.U8(e.width);
            in.U8(e.displayMode);
            if (k < read.entries.size()) {
                read.entries[k] = e; // entries beyond 48 are skipped
            }
        }
        t = read;
    }
}

int CMonitor::WriteTemplateFile(const std::string& path) const
{
    // The zeros behind the signature text supply the NUL that ReadTemplateFile looks for.
    std::vector<std::uint8_t> bytes(kTemplateSignatureSize, 0);
    std::memcpy(bytes.data(), kTemplateSignature, sizeof kTemplateSignature - 1);
    platform::ByteWriter out(bytes);
    for (const DeviceTemplate& t : templates_) {
        // Reserved bytes are skipped on reading and written as zeros, so their former content does
        // not survive a save.
        out.Fill(kTemplateReservedSize, 0);
        out.U8(t.count);
        for (std::size_t k = 0; k < t.count; ++k) {
            const TemplateEntry& e = t.entries[k];
            out.U16LE(e.elemCode);
            out.U16LE(e.number);
            out.U8(e.width);
            out.U8(e.displayMode);
        }
    }
    return platform::WriteFileAtomically(path, bytes) ? 1 : 0;
}

// n counts from 0, while the message shows n + 1. The rows' texts, comments and set values are not
// stored; LoadTemplate rebuilds them.
void CMonitor::SaveTemplate(std::size_t n)
{
    if (n >= kTemplateCount) {
        throw std::out_of_range("device template " + std::to_string(n));
    }
    const std::string path = TemplatePath();
    // The other seven templates keep what the file holds.
    ReadTemplateFile(path);
    const model::InsSys& sys = doc_.GetInsSys();
    DeviceTemplate& t = templates_[n];
    // Must come after the read above, which would put the old record back. Starting from an empty
    // template also clears entries beyond rowCount_.
    t = DeviceTemplate{};
    t.count = rowCount_;
    for (std::size_t k = 0; k < rowCount_; ++k) {
        const DeviceRow& row = rows_[k];
        // Stores the element code, not its index; LoadTemplate looks the index up again by that
        // code.
        t.entries[k] = {sys.GetElemCode(row.elemIndex), row.number, row.width, row.displayMode};
    }
    const bool written = WriteTemplateFile(path) != 0;
    if (!ui_.HasMainWindow()) {
        return;
    }
    if (written) {
        char text[128];
        // For n = 0 the text says 1# and takes 33 bytes with its NUL, well inside the buffer.
        std::snprintf(text, sizeof text, kTextTemplateSaved, static_cast<int>(n + 1));
        ui_.ShowInfo(text);
    } else {
        ui_.ShowInfo(kTextTemplateFailed);
    }
}

// Replaces the monitored rows with template n. When the file gives nothing, the template already
// in memory is used; an empty one leaves no rows.
void CMonitor::LoadTemplate(std::size_t n)
{
    if (n >= kTemplateCount) {
        throw std::out_of_range("device template " + std::to_string(n));
    }
    ReadTemplateFile(TemplatePath());
    const model::InsSys& sys = doc_.GetInsSys();
    const model::CCommentTable& comments = doc_.GetCommentTable();
    const DeviceTemplate& t = templates_[n];
    // Counts accepted rows apart from k, so that skipped devices leave no gap: if the second of
    // five entries is unknown, rows 0 to 3 are filled.
    std::uint8_t count = 0;
    for (std::size_t k = 0; k < t.count; ++k) {
        const TemplateEntry& e = t.entries[k];
        const std::uint16_t elem = sys.FindElemByCode(e.elemCode);
        if (elem == kNone) {
            continue; // a device this controller type does not have
        }
        DeviceRow row;
        row.deviceText = sys.FormatDeviceByCode(e.elemCode, e.number);
        row.elemIndex = elem;
        row.number = e.number;
        row.width = e.width;
        row.displayMode = e.displayMode;
        row.comment = comments.GetComment(sys.GetElemName(elem), e.number);
        // Needs elemIndex and number set, and may change elemIndex; the comment above is therefore
        // looked up with elem.
        CompleteDeviceRow(row);
        rows_[count++] = row;
    }
    // Set last; older rows from count on stay in the array but no longer belong to the list.
    rowCount_ = count;
}

} // namespace online
