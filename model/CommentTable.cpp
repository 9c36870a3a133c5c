#include "model/CommentTable.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <cstring>

namespace model {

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
static_assert(4 + CCommentTable::kMachineNameBytes + kMachineNameFillerBytes == kDeviceEntryBytes);
static_assert(4 + CCommentTable::kCommentBytes + kCommentFillerBytes == kDeviceEntryBytes);
static_assert(2 + CCommentTable::kOutputCommentBytes + kOutputFillerBytes == kOutputEntryBytes);
static_assert(2 + CCommentTable::kBlockCommentBytes + kBlockFillerBytes == kBlockEntryBytes);

// A program has at most this many lines, so no more line comments.
constexpr std::size_t kMaxLineComments = 16000;

// The longest prefix of text that fits maxBytes without splitting a
// double-byte character.
std::string_view CutText(std::string_view text, std::size_t maxBytes)
{
    return text.substr(0, platform::GbkCutLength(text, maxBytes));
}

class FileBuilder {
public:
    FileBuilder() = default;
    FileBuilder(const FileBuilder&) = delete;
    FileBuilder& operator=(const FileBuilder&) = delete;

    void U16(std::uint16_t v) { out_.U16LE(v); }
    void Fill(std::size_t count) { out_.Fill(count, kFiller); }
    void Raw(std::string_view s) { out_.Bytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}); }
    // The text, a 0 byte when it is shorter than the field, then filler.
    void TextField(std::string_view text, std::size_t width)
    {
        const std::string_view cut = CutText(text, width);
        Raw(cut);
        if (cut.size() < width) {
            out_.U8(0);
            Fill(width - cut.size() - 1);
        }
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
    platform::ByteWriter out_{bytes_};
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
    return std::find_if(table.begin(), table.end(),
                        [&](const Entry& e) { return e.number == number && e.elemName == elemName; });
}

// The setter rule shared by both tables; makeEntry builds a new entry.
// kept: entries of the same file section held aside, which count against
// the table's size because they are written back with it.
template <typename Entry, typename MakeEntry>
int SetEntry(std::vector<Entry>& table, std::size_t kept, std::string_view elemName, std::int32_t number,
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
        if (table.size() + kept >= CCommentTable::kMaxEntries)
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
    const auto makeEntry = [&] {
        CommentEntry e;
        e.radix = device.radix;
        return e;
    };
    return SetEntry(comments_, keptComments_.size(), device.elemName, device.number, text, kCommentBytes,
                    makeEntry);
}

int CCommentTable::SetMachineName(std::string_view elemName, std::int32_t number, std::string_view text)
{
    return SetEntry(machineNames_, keptMachineNames_.size(), elemName, number, text, kMachineNameBytes,
                    [] { return MachineNameEntry{}; });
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

namespace {

// The standard operand kinds whose devices carry comments, in the order they
// are tried.
std::array<std::uint16_t, 12> CommentableKinds(const InsSys& sys)
{
    return {sys.GetOpKindType2(),     sys.GetOpKindType3(),       sys.GetOpKindType6(),
            sys.GetOpKindType4(),     sys.GetStatusRelayOpKind(), sys.GetOpKindType7(),
            sys.GetStatusRegOpKind(), sys.GetOpKindType17(),      sys.GetOpKindType18(),
            sys.GetOpKindType12(),    sys.GetOpKindType9(),       sys.GetOpKindType24()};
}

bool InRange(const InsSys& sys, std::uint16_t elem, std::int32_t number)
{
    return number >= sys.GetElemMin(elem) && number <= sys.GetElemMax(elem);
}

// First element type named elemName among candidates whose range holds the
// number, else the first one named elemName; 0xFFFF when none is.
template <typename Candidates>
std::uint16_t PickElement(const InsSys& sys, const Candidates& elems, std::string_view elemName,
                          std::int32_t number)
{
    std::uint16_t byName = kNone;
    for (const std::uint16_t elem : elems) {
        if (elem == kNone || sys.GetElemName(elem) != elemName)
            continue;
        if (InRange(sys, elem, number))
            return elem;
        if (byName == kNone)
            byName = elem;
    }
    return byName;
}

} // namespace

std::uint16_t CCommentTable::ElementCodeFor(std::string_view elemName, std::uint16_t number) const
{
    if (insSys_ == nullptr)
        return kNone;
    const InsSys& sys = *insSys_;
    std::array<std::uint16_t, 12> commentable{};
    const auto kinds = CommentableKinds(sys);
    std::transform(kinds.begin(), kinds.end(), commentable.begin(),
                   [&](std::uint16_t kind) { return sys.GetOpKindElem(kind, 0); });
    std::uint16_t elem = PickElement(sys, commentable, elemName, number);
    if (elem == kNone) {
        // Not a commentable family: any element type of that name keeps the
        // entry readable on the next open.
        std::vector<std::uint16_t> all(sys.GetElemCount());
        for (std::uint16_t i = 0; i < all.size(); ++i)
            all[i] = i;
        elem = PickElement(sys, all, elemName, number);
    }
    return sys.GetElemCode(elem);
}

std::size_t CCommentTable::GetLineDevices(const InsLine& line, std::vector<Device>& devices,
                                          std::vector<std::uint8_t>& cellOffsets) const
{
    if (insSys_ == nullptr || line.insIndex >= insSys_->GetInsCount())
        return 0;
    const InsSys& sys = *insSys_;
    const auto kinds = CommentableKinds(sys);
    const std::size_t before = devices.size();
    const std::size_t operandCount =
        std::min<std::size_t>(sys.GetInsOperandCount(line.insIndex), InsLine::kMaxOperands);
    unsigned cellOffset = 0;
    for (std::size_t p = 0; p < operandCount; ++p) {
        const InsOperand& op = line.operands[p];
        const std::size_t elemCount = std::min<std::size_t>(op.elemCount, InsOperand::kMaxElements);
        for (std::size_t e = 0; e < elemCount; ++e) {
            for (const std::uint16_t kind : kinds) {
                if (kind == kNone ||
                    sys.GetOpKindElemText(kind) != sys.GetOperandElemName(op, static_cast<int>(e)))
                    continue;
                const std::uint16_t elem = sys.GetOpKindElem(kind, 0);
                if (!InRange(sys, elem, op.numbers[e]))
                    continue;
                devices.push_back(Device{sys.GetOperandElemName(op, static_cast<int>(e)), op.numbers[e],
                                         sys.GetElemRadix(elem)});
                cellOffsets.push_back(static_cast<std::uint8_t>(cellOffset));
                // One device per element, even if two families shared an
                // element type.
                break;
            }
        }
        cellOffset += CUserPro::GetOperandCells(sys, line, static_cast<int>(p));
    }
    return devices.size() - before;
}

CCommentTable::FileImage CCommentTable::BuildFileImage() const
{
    FileImage image;
    for (int f = 0; f < kDisplayFlagCount; ++f)
        if (flags_[static_cast<std::size_t>(f)] != 0)
            image.flagWord = static_cast<std::uint16_t>(image.flagWord | (1u << f));

    for (const MachineNameEntry& e : machineNames_)
        image.machineNames.push_back({ElementCodeFor(e.elemName, e.number), e.number, e.text});
    image.machineNames.insert(image.machineNames.end(), keptMachineNames_.begin(), keptMachineNames_.end());
    for (const CommentEntry& e : comments_)
        image.comments.push_back({ElementCodeFor(e.elemName, e.number), e.number, e.text});
    image.comments.insert(image.comments.end(), keptComments_.begin(), keptComments_.end());

    if (userPro_ != nullptr && insSys_ != nullptr) {
        const CUserPro& pro = *userPro_;
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            const InsLine* line = pro.GetLine(i);
            if (line == nullptr)
                continue;
            if (line->insIndex < insSys_->GetInsCount() &&
                insSys_->GetInsElemWidth(line->insIndex) == inssys::LadderWidth::kOutput &&
                !line->OutputComment().empty())
                image.outputComments.push_back({pro.GetLineStep(i), line->OutputComment()});
        }
        for (std::uint16_t i = 0; i < pro.GetLineCount(); ++i) {
            const InsLine* line = pro.GetLine(i);
            if (line != nullptr && pro.GetBlockMark(i) != 0 && !line->BlockComment().empty())
                image.blockComments.push_back({pro.GetLineStep(i), line->BlockComment()});
        }
    }
    return image;
}

void CCommentTable::ApplyFileImage(const FileImage& image)
{
    Clear();
    for (int f = 0; f < kDisplayFlagCount; ++f)
        flags_[static_cast<std::size_t>(f)] = (image.flagWord >> f) & 1u;

    const auto elementOf = [&](std::uint16_t code) {
        return insSys_ != nullptr ? insSys_->FindElemByCode(code) : kNone;
    };
    // Each table grows once to its final size: growing step by step would
    // copy the entries and map fresh memory several times over.
    machineNames_.reserve(image.machineNames.size());
    comments_.reserve(image.comments.size());
    for (const FileImage::DeviceText& e : image.machineNames) {
        const std::uint16_t elem = elementOf(e.code);
        if (elem == kNone) {
            keptMachineNames_.push_back(e);
            continue;
        }
        MachineNameEntry entry;
        entry.number = e.number;
        entry.elemName = insSys_->GetElemName(elem);
        entry.text = e.text;
        machineNames_.push_back(std::move(entry));
    }
    for (const FileImage::DeviceText& e : image.comments) {
        const std::uint16_t elem = elementOf(e.code);
        if (elem == kNone) {
            keptComments_.push_back(e);
            continue;
        }
        CommentEntry entry;
        entry.number = e.number;
        entry.radix = insSys_->GetElemRadix(elem);
        entry.elemName = insSys_->GetElemName(elem);
        entry.text = e.text;
        comments_.push_back(std::move(entry));
    }

    if (userPro_ == nullptr)
        return;
    CUserPro& pro = *userPro_;
    const auto lineAt = [&](std::uint16_t step) -> InsLine* {
        const std::uint16_t i = pro.LineFromStep(step);
        return i < pro.GetLineCount() ? pro.GetLine(i) : nullptr;
    };
    for (const FileImage::StepText& e : image.outputComments)
        if (InsLine* line = lineAt(e.step))
            line->SetOutputComment(e.text);
    for (const FileImage::StepText& e : image.blockComments)
        if (InsLine* line = lineAt(e.step))
            line->SetBlockComment(e.text);
}

bool CCommentTable::WriteFile(const std::string& path) const
{
    return platform::WriteFileAtomically(path, EncodeFile(BuildFileImage()));
}

int CCommentTable::ReadFile(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        Clear();
        return kReadNoFile;
    }
    FileImage image;
    const int result = DecodeFile(bytes, image);
    if (result == kReadBadSignature)
        Clear();
    if (result != kReadOk)
        return result;
    ApplyFileImage(image);
    return kReadOk;
}

} // namespace model
