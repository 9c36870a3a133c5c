#include "model/CommentTable.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/FileRangeReader.h"
#include "platform/GbkText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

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

// The four sections of the file, in file order, each a count with filler
// and then fixed-size entries: {u16 element code, u16 number, text, filler}
// for the device tables, {u16 start step, text, filler} for line comments.
enum Section : std::size_t {
    kMachineNameSection = 0,
    kCommentSection = 1,
    kOutputSection = 2,
    kBlockSection = 3,
    kSectionCount = 4,
};

struct SectionLayout {
    std::size_t limit;    // most entries the section may hold
    std::size_t keyBytes; // 4: element code and number; 2: start step
    std::size_t width;    // text field
    std::size_t filler;
    std::size_t EntryBytes() const { return keyBytes + width + filler; }
};

constexpr std::array<SectionLayout, kSectionCount> kSections = {{
    {CCommentTable::kMaxEntries, 4, CCommentTable::kMachineNameBytes, kMachineNameFillerBytes},
    {CCommentTable::kMaxEntries, 4, CCommentTable::kCommentBytes, kCommentFillerBytes},
    {kMaxLineComments, 2, CCommentTable::kOutputCommentBytes, kOutputFillerBytes},
    {kMaxLineComments, 2, CCommentTable::kBlockCommentBytes, kBlockFillerBytes},
}};
constexpr std::size_t kHeadBytes = kSignatureBytes + 2 + kFlagFillerBytes;
constexpr std::size_t kSectionHeadBytes = 2 + kCountFillerBytes;

// A comment file larger than this is not one of ours (the largest full one
// takes about 6 MB) and is not read.
constexpr std::size_t kMaxFileBytes = 64u * 1024u * 1024u;

// The file's bytes as a reader sees them: views of ranges inside Size(),
// each valid until the next view is taken, and no longer than MaxView().
class MemorySource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Size() const { return bytes_.size(); }
    std::size_t MaxView() const { return bytes_.size(); }
    bool View(std::size_t offset, std::size_t count, std::span<const std::uint8_t>& out) const
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        out = bytes_.subspan(offset, count);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// The file read range by range through one small buffer: the entries are
// passed over once, so the whole file is never held (nor its pages first
// touched) at once.
class FileSource {
public:
    explicit FileSource(const platform::FileRangeReader& file) : file_(file) {}
    std::size_t Size() const { return file_.Size(); }
    std::size_t MaxView() const { return buffer_.size(); }
    bool View(std::size_t offset, std::size_t count, std::span<const std::uint8_t>& out)
    {
        if (count > buffer_.size())
            return false;
        const std::span<std::uint8_t> into(buffer_.data(), count);
        if (!file_.ReadAt(offset, into))
            return false;
        out = into;
        return true;
    }

private:
    const platform::FileRangeReader& file_;
    // Room for 64 block comments or 341 device entries per read.
    std::array<std::uint8_t, 16384> buffer_;
};

// What the head and the section counts say: where each section's entries
// lie. Every count is checked against its table and the bytes that follow.
struct FileLayout {
    std::uint16_t flagWord = 0;
    std::array<std::size_t, kSectionCount> counts{};
    std::array<std::size_t, kSectionCount> offsets{};
};

template <typename Source>
int ReadLayout(Source& source, FileLayout& layout)
{
    std::span<const std::uint8_t> view;
    if (!source.View(0, kSignatureBytes, view))
        return CCommentTable::kReadDamaged;
    if (!std::equal(view.begin(), view.end(), reinterpret_cast<const std::uint8_t*>(kSignature)))
        return CCommentTable::kReadBadSignature;
    if (!source.View(kSignatureBytes, kHeadBytes - kSignatureBytes, view))
        return CCommentTable::kReadDamaged;
    platform::ByteReader flags(view);
    if (!flags.U16LE(layout.flagWord))
        return CCommentTable::kReadDamaged;
    std::size_t at = kHeadBytes;
    for (std::size_t s = 0; s < kSectionCount; ++s) {
        std::uint16_t n = 0;
        if (!source.View(at, kSectionHeadBytes, view))
            return CCommentTable::kReadDamaged;
        platform::ByteReader count(view);
        if (!count.U16LE(n))
            return CCommentTable::kReadDamaged;
        at += kSectionHeadBytes;
        const std::size_t entryBytes = kSections[s].EntryBytes();
        if (n > kSections[s].limit || n > (source.Size() - at) / entryBytes)
            return CCommentTable::kReadDamaged;
        layout.counts[s] = n;
        layout.offsets[s] = at;
        at += n * entryBytes;
    }
    return CCommentTable::kReadOk;
}

// One entry as stored. The text is a view into the bytes read: it lasts
// only until the next range is read.
struct RawEntry {
    std::uint16_t key = 0; // element code, or start step
    std::uint16_t number = 0;
    std::string_view text; // up to the field's first 0 byte
};

bool ReadEntry(platform::ByteReader& in, const SectionLayout& layout, RawEntry& e)
{
    if (!in.U16LE(e.key) || (layout.keyBytes == 4 && !in.U16LE(e.number)))
        return false;
    if (in.Remaining() < layout.width)
        return false;
    const auto* field = reinterpret_cast<const char*>(in.Rest().data());
    e.text = std::string_view(field,
                              static_cast<std::size_t>(std::find(field, field + layout.width, '\0') - field));
    return in.Skip(layout.width + layout.filler);
}

// Hands every entry to visit(section, entry) in file order, reading as many
// entries at a time as the source's view holds. False when a range cannot be
// read (a file cut after its layout was read).
template <typename Source, typename Visit>
bool ReadEntries(Source& source, const FileLayout& layout, Visit&& visit)
{
    for (std::size_t s = 0; s < kSectionCount; ++s) {
        const SectionLayout& section = kSections[s];
        const std::size_t entryBytes = section.EntryBytes();
        const std::size_t perView = std::max<std::size_t>(1, source.MaxView() / entryBytes);
        std::size_t at = layout.offsets[s];
        for (std::size_t left = layout.counts[s]; left > 0;) {
            const std::size_t n = std::min(left, perView);
            std::span<const std::uint8_t> view;
            if (!source.View(at, n * entryBytes, view))
                return false;
            platform::ByteReader in(view);
            for (std::size_t i = 0; i < n; ++i) {
                RawEntry e;
                if (!ReadEntry(in, section, e))
                    return false;
                visit(static_cast<Section>(s), e);
            }
            at += n * entryBytes;
            left -= n;
        }
    }
    return true;
}

// The table's new contents, made beside the table so that a file found
// damaged half way changes nothing. Line comments wait in one text store
// (one allocation rather than one per text) until the whole file is read.
struct TableLoad {
    using DeviceText = CCommentTable::FileImage::DeviceText;
    // 16 bytes a line; the store holds at most 16000 output texts of 45
    // bytes and 16000 block texts of 250, well within 32 bits.
    struct LineText {
        InsLine* line = nullptr;
        std::uint32_t at = 0;
        std::uint16_t length = 0;
        bool block = false;
    };

    const InsSys* insSys = nullptr;
    CUserPro* userPro = nullptr;
    std::uint16_t flagWord = 0;
    std::vector<CCommentTable::MachineNameEntry> machineNames;
    std::vector<CCommentTable::CommentEntry> comments;
    std::vector<DeviceText> keptMachineNames;
    std::vector<DeviceText> keptComments;
    std::vector<LineText> lineTexts;
    std::string lineTextStore;

    TableLoad(const InsSys* sys, CUserPro* pro, std::uint16_t flags,
              const std::array<std::size_t, kSectionCount>& counts)
        : insSys(sys), userPro(pro), flagWord(flags)
    {
        // Each table grows once to its final size: growing step by step
        // would copy the entries and map fresh memory several times over.
        // The text store is sized for the longest texts; only the part
        // written is ever touched.
        machineNames.reserve(counts[kMachineNameSection]);
        comments.reserve(counts[kCommentSection]);
        if (userPro != nullptr) {
            lineTexts.reserve(counts[kOutputSection] + counts[kBlockSection]);
            lineTextStore.reserve(counts[kOutputSection] * CCommentTable::kOutputCommentBytes +
                                  counts[kBlockSection] * CCommentTable::kBlockCommentBytes);
        }
    }

    void Add(Section section, const RawEntry& e)
    {
        switch (section) {
        case kMachineNameSection:
        case kCommentSection:
            AddDeviceText(section, e);
            break;
        case kOutputSection:
        case kBlockSection:
            AddLineText(section == kBlockSection, e);
            break;
        case kSectionCount:
            break;
        }
    }

    void AddDeviceText(Section section, const RawEntry& e)
    {
        const std::uint16_t elem = insSys != nullptr ? insSys->FindElemByCode(e.key) : kNone;
        if (elem == kNone) {
            (section == kMachineNameSection ? keptMachineNames : keptComments)
                .push_back(DeviceText{e.key, e.number, std::string(e.text)});
            return;
        }
        if (section == kMachineNameSection) {
            CCommentTable::MachineNameEntry entry;
            entry.number = e.number;
            entry.elemName = insSys->GetElemName(elem);
            entry.text = e.text;
            machineNames.push_back(std::move(entry));
            return;
        }
        CCommentTable::CommentEntry entry;
        entry.number = e.number;
        entry.radix = insSys->GetElemRadix(elem);
        entry.elemName = insSys->GetElemName(elem);
        entry.text = e.text;
        comments.push_back(std::move(entry));
    }

    void AddLineText(bool block, const RawEntry& e)
    {
        if (userPro == nullptr)
            return;
        const std::uint16_t i = userPro->LineFromStep(e.key);
        InsLine* line = i < userPro->GetLineCount() ? userPro->GetLine(i) : nullptr;
        if (line == nullptr)
            return;
        lineTexts.push_back(LineText{line, static_cast<std::uint32_t>(lineTextStore.size()),
                                     static_cast<std::uint16_t>(e.text.size()), block});
        lineTextStore.append(e.text);
    }

    // Gives the lines their comments, in file order: a later entry for the
    // same line wins.
    void ApplyLineTexts() const
    {
        const std::string_view store(lineTextStore);
        for (const LineText& t : lineTexts) {
            const std::string_view text = store.substr(t.at, t.length);
            if (t.block)
                t.line->SetBlockComment(text);
            else
                t.line->SetOutputComment(text);
        }
    }
};

// Puts a load in place of the table's contents: flags, both tables, the
// entries held aside, then the lines' comments.
void TakeLoad(TableLoad& load, std::array<int, CCommentTable::kDisplayFlagCount>& flags,
              std::vector<CCommentTable::MachineNameEntry>& machineNames,
              std::vector<CCommentTable::CommentEntry>& comments,
              std::vector<TableLoad::DeviceText>& keptMachineNames,
              std::vector<TableLoad::DeviceText>& keptComments)
{
    for (std::size_t f = 0; f < flags.size(); ++f)
        flags[f] = (load.flagWord >> f) & 1u;
    machineNames = std::move(load.machineNames);
    comments = std::move(load.comments);
    keptMachineNames = std::move(load.keptMachineNames);
    keptComments = std::move(load.keptComments);
    load.ApplyLineTexts();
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
    MemorySource source(bytes);
    FileLayout layout;
    const int result = ReadLayout(source, layout);
    if (result != kReadOk)
        return result;
    FileImage read;
    read.flagWord = layout.flagWord;
    read.machineNames.reserve(layout.counts[kMachineNameSection]);
    read.comments.reserve(layout.counts[kCommentSection]);
    read.outputComments.reserve(layout.counts[kOutputSection]);
    read.blockComments.reserve(layout.counts[kBlockSection]);
    const auto keep = [&](Section section, const RawEntry& e) {
        switch (section) {
        case kMachineNameSection:
            read.machineNames.push_back({e.key, e.number, std::string(e.text)});
            break;
        case kCommentSection:
            read.comments.push_back({e.key, e.number, std::string(e.text)});
            break;
        case kOutputSection:
            read.outputComments.push_back({e.key, std::string(e.text)});
            break;
        case kBlockSection:
            read.blockComments.push_back({e.key, std::string(e.text)});
            break;
        case kSectionCount:
            break;
        }
    };
    if (!ReadEntries(source, layout, keep))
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
    const std::array<std::size_t, kSectionCount> counts = {image.machineNames.size(), image.comments.size(),
                                                           image.outputComments.size(),
                                                           image.blockComments.size()};
    TableLoad load(insSys_, userPro_, image.flagWord, counts);
    for (const FileImage::DeviceText& e : image.machineNames)
        load.Add(kMachineNameSection, RawEntry{e.code, e.number, e.text});
    for (const FileImage::DeviceText& e : image.comments)
        load.Add(kCommentSection, RawEntry{e.code, e.number, e.text});
    for (const FileImage::StepText& e : image.outputComments)
        load.Add(kOutputSection, RawEntry{e.step, 0, e.text});
    for (const FileImage::StepText& e : image.blockComments)
        load.Add(kBlockSection, RawEntry{e.step, 0, e.text});
    TakeLoad(load, flags_, machineNames_, comments_, keptMachineNames_, keptComments_);
}

bool CCommentTable::WriteFile(const std::string& path) const
{
    return platform::WriteFileAtomically(path, EncodeFile(BuildFileImage()));
}

int CCommentTable::ReadFile(const std::string& path)
{
    platform::FileRangeReader file;
    switch (file.Open(path, kMaxFileBytes)) {
    case platform::FileRangeReader::OpenResult::kOk:
        break;
    // Anything that is no file (a folder, a device, a pipe) is no comment
    // file: the project opens without comments, as without the file.
    case platform::FileRangeReader::OpenResult::kNotRegular:
    case platform::FileRangeReader::OpenResult::kCannotOpen:
    case platform::FileRangeReader::OpenResult::kTooLarge:
        Clear();
        return kReadNoFile;
    }
    // The entries go from the file straight into the new table, a range at a
    // time: no copy of the whole file and no decoded image of it are made
    // on the way.
    FileSource source(file);
    FileLayout layout;
    const int result = ReadLayout(source, layout);
    if (result == kReadBadSignature)
        Clear();
    if (result != kReadOk)
        return result;
    TableLoad load(insSys_, userPro_, layout.flagWord, layout.counts);
    if (!ReadEntries(source, layout, [&](Section section, const RawEntry& e) { load.Add(section, e); }))
        return kReadDamaged;
    TakeLoad(load, flags_, machineNames_, comments_, keptMachineNames_, keptComments_);
    return kReadOk;
}

} // namespace model
