/*
 * Holds one device while it is edited: the constructor decodes a stored record into fields and
 * variable records, and BuildRecord encodes them again. The variables stay in their encoded text
 * throughout; RowTexts decodes one for display, while Check reads only the digits it needs. Rows
 * are edited through Choose, Add, Modify and Remove, which work on one list with a current row and
 * a flag that says whether that row was chosen. BuildRecord does not call Check, so a caller that
 * needs the rules kept has to run Check first.
 */
#include "screeneditor/DeviceParameters.h"

#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DeviceTexts.h"
#include "screeneditor/DeviceVariable.h"

#include "platform/GbkText.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace vyra {

namespace {

namespace t = texts::devices;

const std::string kNotShown = " --";

std::string Number(long value)
{
    return " " + std::to_string(value);
}

std::string HexNumber(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, " %x", static_cast<unsigned>(value));
    return buffer;
}

// A read/write variable of the kind: the access digit follows the name
// (bits) or the multi-select digit behind it (bytes).
bool IsWritable(std::string_view record, char kindDigit)
{
    if (record.size() < 2 || record[0] != kindDigit)
        return false;
    if (record[1] < '0' || record[1] > '9')
        return false;
    const std::size_t nameLength = static_cast<std::size_t>(record[1] - '0');
    // With a one-byte name, a byte record has its access digit at 1 + 3 = 4, behind the
    // multi-select digit at 3; a bit record has it at 1 + 2 = 3.
    const std::size_t at = nameLength + (kindDigit == '1' ? 3 : 2);
    return at < record.size() && record[at] == '0';
}

} // namespace

DeviceParameters::DeviceParameters(std::string_view record)
{
    DeviceRecord device;
    // An empty or undecodable record leaves the defaults: integrated kind, no name, no variables.
    if (record.empty() || !device.Decode(record))
        return;
    name = device.name;
    kind = device.kind;
    convention = device.convention;
    variables_ = std::move(device.variables);
    if (variables_.size() > static_cast<std::size_t>(kMaxVariables))
        variables_.resize(kMaxVariables);
}

std::string DeviceParameters::FilterName(std::string_view typed)
{
    return platform::GbkCut(typed, kNameBytes);
}

std::string DeviceParameters::ConventionForEdit(std::string_view convention)
{
    std::string out;
    out.reserve(convention.size());
    for (std::size_t i = 0; i < convention.size(); ++i) {
        // Only the CR of a CR LF pair is dropped; a lone CR is kept.
        if (convention[i] == '\r' && i + 1 < convention.size() && convention[i + 1] == '\n')
            continue;
        out += convention[i];
    }
    return out;
}

std::string DeviceParameters::ConventionFromEdit(std::string_view edited)
{
    std::string out;
    out.reserve(edited.size() + edited.size() / 16);
    for (std::size_t i = 0; i < edited.size(); ++i) {
        // A bare LF gains a CR, so "a\nb" grows from 3 to 4 bytes; an existing CR LF passes
        // unchanged.
        if (edited[i] == '\n' && (i == 0 || edited[i - 1] != '\r'))
            out += '\r';
        out += edited[i];
    }
    // Never end between the CR and the LF of a line break.
    std::size_t keep = platform::GbkCutLength(out, kConventionBytes);
    // If a cut at 65535 leaves a CR last with its LF beyond, the CR goes too and 65534 bytes
    // remain.
    if (keep < out.size() && keep > 0 && out[keep - 1] == '\r' && out[keep] == '\n')
        --keep;
    out.resize(keep);
    return out;
}

void DeviceParameters::CheckRow(int row) const
{
    if (row < 0 || row >= Count())
        throw std::out_of_range("DeviceParameters: no such variable");
}

const std::string& DeviceParameters::Variable(int row) const
{
    CheckRow(row);
    return variables_[static_cast<std::size_t>(row)];
}

int DeviceParameters::KindOf(std::string_view record)
{
    if (record.empty())
        return -1;
    return record[0] == '1' ? 1 : record[0] == '0' ? 0 : -1;
}

std::vector<std::string> DeviceParameters::RowTexts(std::string_view record, int row)
{
    std::vector<std::string> cells(12);
    cells[0] = Number(row + 1);
    DeviceVariable v;
    // A record that fails to decode still gets its row number; the other eleven cells stay empty.
    if (!v.DecodeRecord(record))
        return cells;
    const bool writable = v.readOnly == 0;
    cells[1] = v.IsByte() ? t::kRowByte : t::kRowBit;
    cells[2] = " " + v.name;
    cells[3] = v.IsByte() ? (v.multiSelect != 0 ? t::kRowYes : t::kRowNo) : kNotShown;
    cells[4] = writable ? t::kRowReadWrite : t::kRowReadOnly;
    cells[5] = Number(v.IsByte() ? v.bytesPerItem : 1);
    cells[6] = Number(v.radix);
    cells[7] = Number(v.start);
    cells[8] = Number(v.end);
    cells[9] = HexNumber(v.code);
    // Bit variables and read-only byte variables show " --" in both limit cells.
    const bool limits = v.IsByte() && writable;
    cells[10] = limits ? Number(v.minimum) : kNotShown;
    cells[11] = limits ? Number(v.maximum) : kNotShown;
    return cells;
}

void DeviceParameters::Choose(int row)
{
    CheckRow(row);
    current_ = row;
    chosen_ = true;
}

int DeviceParameters::Add(std::string record)
{
    if (!CanAdd())
        throw std::logic_error("DeviceParameters: sixteen variables already");
    variables_.push_back(std::move(record));
    current_ = Count() - 1;
    chosen_ = true;
    return current_;
}

bool DeviceParameters::Modify(int row, std::string record)
{
    CheckRow(row);
    std::string& stored = variables_[static_cast<std::size_t>(row)];
    if (stored == record)
        return false;
    stored = std::move(record);
    return true;
}

void DeviceParameters::Remove(int row)
{
    CheckRow(row);
    variables_.erase(variables_.begin() + row);
    // CanEdit now stays false until Choose or Add picks a row again; current_ is not adjusted and
    // may equal Count().
    chosen_ = false;
}

DeviceParameters::Refusal DeviceParameters::Check() const
{
    if (name.empty())
        return {t::kDeviceNameEmpty, true};
    bool bit = false;
    bool byte = false;
    // One pass collects both findings; a missing writable bit variable is then reported ahead of a
    // missing byte one.
    for (const std::string& v : variables_) {
        bit = bit || IsWritable(v, '0');
        byte = byte || IsWritable(v, '1');
    }
    if (!bit)
        return {t::kNeedWritableBit, false};
    if (!byte)
        return {t::kNeedWritableByte, false};
    return {};
}

std::string DeviceParameters::BuildRecord() const
{
    DeviceRecord device;
    device.kind = kind;
    device.name = FilterName(name);
    device.variables = variables_;
    device.convention = convention;
    return device.Encode();
}

} // namespace vyra
