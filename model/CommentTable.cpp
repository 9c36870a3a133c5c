#include "CommentTable.h"

#include "ByteReader.h"
#include "AtomicFileWriter.h"

#include <algorithm>

namespace {

constexpr char kSignature[] = "Ladix Standard Project Comment File";
constexpr std::size_t kSignatureBytes = 36; // the text and its 0 byte
static_assert(sizeof kSignature == kSignatureBytes);

constexpr std::uint8_t kFiller = 0xFF;
constexpr std::size_t kFlagFillerBytes = 26;
constexpr std::size_t kCountFillerBytes = 14;

// Entry layouts: {u16 key, text field, filler}.
constexpr std::size_t kDeviceEntryBytes = 48;
constexpr std::size_t kMachineNameFillerBytes = 24;
constexpr std::size_t kCommentFillerBytes = 4;
constexpr std::size_t kOutputEntryBytes = 48;
constexpr std::size_t kOutputFillerBytes = 1;
constexpr std::size_t kBlockEntryBytes = 256;
constexpr std::size_t kBlockFillerBytes = 4;

// A program has at most this many lines, so no more line comments.
constexpr std::size_t kMaxLineComments = 16000;

// The longest prefix of text that fits maxBytes without splitting a
// double-byte GBK character.
std::string_view CutText(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t pos = 0;
    while (pos < maxBytes) {
        const auto lead = static_cast<std::uint8_t>(text[pos]);
        const std::size_t width = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
        if (pos + width > maxBytes)
            break;
        pos += width;
    }
    return text.substr(0, pos);
}

class FileBuilder {
public:
    void U16(std::uint16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Fill(std::size_t count) { bytes_.insert(bytes_.end(), count, kFiller); }
    void Raw(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    // The text, a 0 byte when it is shorter than the field, then filler.
    void TextField(std::string_view text, std::size_t width)
    {
        const std::string_view cut = CutText(text, width);
        Raw(cut);
        if (cut.size() < width) {
            bytes_.push_back(0);
            Fill(width - cut.size() - 1);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads one section's count and the filler after it; the count must fit the
// table and the bytes that remain.
bool ReadCount(platform::ByteReader& in, std::size_t limit, std::size_t entryBytes, std::size_t& count)
{
    std::uint16_t n = 0;
    if (!in.U16LE(n) || !in.Skip(kCountFillerBytes))
        return false;
    if (n > limit || n > in.Remaining() / entryBytes)
        return false;
    count = n;
    return true;
}

bool ReadDeviceTexts(platform::ByteReader& in, std::size_t width, std::size_t filler,
                     std::vector<CCommentTable::FileImage::DeviceText>& out)
{
    std::size_t count = 0;
    if (!ReadCount(in, CCommentTable::kMaxEntries, 4 + width + filler, count))
        return false;
    out.resize(count);
    for (auto& e : out) {
        if (!in.U16LE(e.code) || !in.U16LE(e.number) || !in.FixedText(width, e.text) || !in.Skip(filler))
            return false;
    }
    return true;
}

bool ReadStepTexts(platform::ByteReader& in, std::size_t width, std::size_t filler,
                   std::vector<CCommentTable::FileImage::StepText>& out)
{
    std::size_t count = 0;
    if (!ReadCount(in, kMaxLineComments, 2 + width + filler, count))
        return false;
    out.resize(count);
    for (auto& e : out) {
        if (!in.U16LE(e.step) || !in.FixedText(width, e.text) || !in.Skip(filler))
            return false;
    }
    return true;
}

template <typename Entry>
auto FindEntry(std::vector<Entry>& table, std::string_view elemName, std::uint16_t number)
{
    return std::find_if(table.begin(), table.end(), [&](const Entry& e) {
        return e.number == number && e.elemName == elemName;
    });
}

// The setter rule shared by both tables; makeEntry builds a new entry.
template <typename Entry, typename MakeEntry>
int SetEntry(std::vector<Entry>& table, std::string_view elemName, std::int32_t number,
             std::string_view text, std::size_t width, MakeEntry makeEntry)
{
    if (number < 0 || number > 0xFFFF)
        return CCommentTable::kUnchanged;
    const auto key = static_cast<std::uint16_t>(number);
    const std::string_view cut = CutText(text, width);
    auto it = FindEntry(table, elemName, key);
    if (it == table.end()) {
        if (cut.empty())
            return CCommentTable::kUnchanged;
        if (table.size() >= CCommentTable::kMaxEntries)
            return CCommentTable::kTableFull;
        Entry e = makeEntry();
        e.number = key;
        e.elemName = std::string(elemName);
        e.text = std::string(cut);
        table.push_back(std::move(e));
        return CCommentTable::kChanged;
    }
    if (cut.empty()) {
        table.erase(it);
        return CCommentTable::kChanged;
    }
    if (it->text == cut)
        return CCommentTable::kUnchanged;
    it->text = std::string(cut);
    return CCommentTable::kChanged;
}

template <typename Entry>
std::string GetEntryText(const std::vector<Entry>& table, std::string_view elemName, std::int32_t number)
{
    if (number < 0 || number > 0xFFFF)
        return {};
    for (const Entry& e : table) {
        if (e.number == number && e.elemName == elemName)
            return e.text;
    }
    return {};
}

} // namespace

CCommentTable::CCommentTable()
{
    Clear();
}

CCommentTable::~CCommentTable() = default;

void CCommentTable::Reset(const InsSys* insSys, CUserPro* userPro)
{
    insSys_ = insSys;
    userPro_ = userPro;
}

void CCommentTable::Clear()
{
    flags_ = {0, 1, 0, 0, 0};
    machineNames_.clear();
    comments_.clear();
    keptMachineNames_.clear();
    keptComments_.clear();
}

int CCommentTable::GetDisplayFlag(int flag) const
{
    if (flag < 0 || flag >= kDisplayFlagCount)
        return 0;
    return flags_[static_cast<std::size_t>(flag)];
}

void CCommentTable::SetDisplayFlag(int flag, int value)
{
    if (flag < 0 || flag >= kDisplayFlagCount)
        return;
    flags_[static_cast<std::size_t>(flag)] = value != 0 ? 1 : 0;
}

std::string CCommentTable::GetComment(std::string_view elemName, std::int32_t number) const
{
    return GetEntryText(comments_, elemName, number);
}

std::string CCommentTable::GetMachineName(std::string_view elemName, std::int32_t number) const
{
    return GetEntryText(machineNames_, elemName, number);
}

int CCommentTable::SetComment(const Device& device, std::string_view text)
{
    return SetEntry(comments_, device.elemName, device.number, text, kCommentBytes, [&] {
        CommentEntry e;
        e.radix = device.radix;
        return e;
    });
}

int CCommentTable::SetMachineName(std::string_view elemName, std::int32_t number, std::string_view text)
{
    return SetEntry(machineNames_, elemName, number, text, kMachineNameBytes, [] { return MachineNameEntry{}; });
}

void CCommentTable::RemoveCommentAt(std::size_t index)
{
    if (index < comments_.size())
        comments_.erase(comments_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CCommentTable::RemoveMachineNameAt(std::size_t index)
{
    if (index < machineNames_.size())
        machineNames_.erase(machineNames_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<std::uint8_t> CCommentTable::EncodeFile(const FileImage& image)
{
    FileBuilder out;
    out.Raw(std::string_view(kSignature, kSignatureBytes));
    out.U16(image.flagWord);
    out.Fill(kFlagFillerBytes);

    const auto deviceSection = [&](const std::vector<FileImage::DeviceText>& entries, std::size_t width,
                                   std::size_t filler) {
        out.U16(static_cast<std::uint16_t>(entries.size()));
        out.Fill(kCountFillerBytes);
        for (const auto& e : entries) {
            out.U16(e.code);
            out.U16(e.number);
            out.TextField(e.text, width);
            out.Fill(filler);
        }
    };
    const auto stepSection = [&](const std::vector<FileImage::StepText>& entries, std::size_t width,
                                 std::size_t filler) {
        out.U16(static_cast<std::uint16_t>(entries.size()));
        out.Fill(kCountFillerBytes);
        for (const auto& e : entries) {
            out.U16(e.step);
            out.TextField(e.text, width);
            out.Fill(filler);
        }
    };
    deviceSection(image.machineNames, kMachineNameBytes, kMachineNameFillerBytes);
    deviceSection(image.comments, kCommentBytes, kCommentFillerBytes);
    stepSection(image.outputComments, kOutputCommentBytes, kOutputFillerBytes);
    stepSection(image.blockComments, kBlockCommentBytes, kBlockFillerBytes);
    return out.Take();
}

int CCommentTable::DecodeFile(std::span<const std::uint8_t> bytes, FileImage& image)
{
    platform::ByteReader in(bytes);
    std::vector<std::uint8_t> signature;
    if (!in.Bytes(kSignatureBytes, signature))
        return kReadDamaged;
    if (!std::equal(signature.begin(), signature.end(), reinterpret_cast<const std::uint8_t*>(kSignature)))
        return kReadBadSignature;

    FileImage read;
    if (!in.U16LE(read.flagWord) || !in.Skip(kFlagFillerBytes))
        return kReadDamaged;
    if (!ReadDeviceTexts(in, kMachineNameBytes, kMachineNameFillerBytes, read.machineNames) ||
        !ReadDeviceTexts(in, kCommentBytes, kCommentFillerBytes, read.comments) ||
        !ReadStepTexts(in, kOutputCommentBytes, kOutputFillerBytes, read.outputComments) ||
        !ReadStepTexts(in, kBlockCommentBytes, kBlockFillerBytes, read.blockComments))
        return kReadDamaged;
    image = std::move(read);
    return kReadOk;
}
