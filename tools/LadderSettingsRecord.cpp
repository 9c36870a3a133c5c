#include "tools/LadderSettingsRecord.h"

#include <algorithm>

namespace tools {

namespace {

bool ReadDevices(platform::ByteReader& in, LadderSettingsRecord::Devices& devices)
{
    return in.U16LE(devices.count) && in.FixedText(LadderSettingsRecord::kDeviceTextSize, devices.start);
}

// A text field filled to its width with NULs; a text as long as the field
// keeps every byte (as it was read), so a record read and written again is
// the same record.
void WriteField(platform::ByteWriter& out, std::size_t width, const std::string& text)
{
    const std::size_t n = std::min(text.size(), width);
    out.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), n));
    out.Fill(width - n, 0);
}

} // namespace

bool LadderSettingsRecord::Read(platform::ByteReader& in)
{
    if (in.Remaining() < kSize)
        return false;
    LadderSettingsRecord r;
    // The size was checked first, so no read below can fail.
    in.U8(r.selection);
    in.U8(r.reserved1);
    in.U16LE(r.insertStep);
    in.U8(r.configContact);
    in.FixedText(kDeviceTextSize, r.configTrigger);
    in.Bytes(r.reserved21);
    in.I32LE(r.subroutineCall);
    in.U16LE(r.subroutineNumber);
    in.U8(r.execContact);
    in.FixedText(kDeviceTextSize, r.execTrigger);
    in.U8(r.reserved47);
    in.I32LE(r.word.needed);
    in.I32LE(r.bit.needed);
    in.I32LE(r.index.needed);
    ReadDevices(in, r.word);
    ReadDevices(in, r.bit);
    ReadDevices(in, r.index);
    in.Bytes(r.reserved114);
    *this = std::move(r);
    return true;
}

void LadderSettingsRecord::Write(platform::ByteWriter& out) const
{
    out.U8(selection);
    out.U8(reserved1);
    out.U16LE(insertStep);
    out.U8(configContact);
    WriteField(out, kDeviceTextSize, configTrigger);
    out.Bytes(reserved21);
    out.I32LE(subroutineCall);
    out.U16LE(subroutineNumber);
    out.U8(execContact);
    WriteField(out, kDeviceTextSize, execTrigger);
    out.U8(reserved47);
    out.I32LE(word.needed);
    out.I32LE(bit.needed);
    out.I32LE(index.needed);
    for (const Devices* devices : {&word, &bit, &index}) {
        out.U16LE(devices->count);
        WriteField(out, kDeviceTextSize, devices->start);
    }
    out.Bytes(reserved114);
}

LadderSettingsRecord LadderSettingsRecord::FromBytes(std::span<const std::uint8_t, kSize> data)
{
    platform::ByteReader in(data);
    LadderSettingsRecord record;
    record.Read(in);
    return record;
}

std::array<std::uint8_t, LadderSettingsRecord::kSize> LadderSettingsRecord::ToBytes() const
{
    std::array<std::uint8_t, kSize> bytes{};
    platform::ByteWriter out{std::span<std::uint8_t>(bytes)};
    Write(out);
    return bytes;
}

} // namespace tools
