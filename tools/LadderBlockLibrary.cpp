/*
 * Binds a plug-in's exports to function pointers and wraps each in a call that copies the
 * plug-in's raw blocks into the program's own types. Bind has to succeed before any wrapper is
 * used; each wrapper checks this first and throws otherwise. The loaded library and the pointers
 * form one state, set together by Bind and cleared together by Unbind. The two list readers are
 * static and need no bound library, only a pointer to the bytes.
 */
#include "tools/LadderBlockLibrary.h"

#include "platform/ByteReader.h"

#include <stdexcept>

namespace tools {

namespace {

// The plug-in gives no sizes with its blocks: each is read by the size its
// layout fixes, straight from the pointer.
std::span<const std::uint8_t> Block(const std::uint8_t* data, std::size_t size)
{
    return std::span<const std::uint8_t>(data, size);
}

} // namespace

LadderBlockLibrary::BindResult LadderBlockLibrary::Bind(const std::string& absolutePath)
{
    // The previous plug-in goes first, so a failed bind leaves nothing bound rather than the old
    // library.
    Unbind();
    using Result = platform::DynamicLibrary::Result;
    // DllPreTranslateKey is left out of this list because it is optional; naming it here would
    // refuse plug-ins without key handling.
    const Result loaded = library_.Load(
        absolutePath, {"LadderBlockAbiVersion", "SetParaUIRect", "ShowParaUI", "GetFuncLadder",
                       "SetFuncLadder", "GetFuncParaCheckInfo", "GetFuncParaBytes", "GetFuncPara",
                       "SetFuncPara", "GetFuncLadder0", "GetFuncLadder1", "GetResComment"});
    if (loaded != Result::Ok) {
        library_.Unload();
        return loaded == Result::MissingExport ? BindResult::kMissingExport : BindResult::kOpenFailed;
    }
    const auto version = library_.Function<LadderBlockAbiVersionFn>("LadderBlockAbiVersion");
    // Checked before any other export is called, as another ABI may use different layouts or
    // signatures. The match is exact: 0x00010302 passes, 0x00010300 does not, even though the high
    // half agrees.
    if (version() != kLadderBlockAbiVersion) {
        library_.Unload();
        return BindResult::kWrongAbi;
    }
    setParaUIRect_ = library_.Function<SetParaUIRectFn>("SetParaUIRect");
    showParaUI_ = library_.Function<ShowParaUIFn>("ShowParaUI");
    getFuncLadder_ = library_.Function<GetFuncLadderFn>("GetFuncLadder");
    setFuncLadder_ = library_.Function<SetFuncLadderFn>("SetFuncLadder");
    getFuncParaCheckInfo_ = library_.Function<GetFuncParaCheckInfoFn>("GetFuncParaCheckInfo");
    getFuncParaBytes_ = library_.Function<GetFuncParaBytesFn>("GetFuncParaBytes");
    getFuncPara_ = library_.Function<GetFuncParaFn>("GetFuncPara");
    setFuncPara_ = library_.Function<SetFuncParaFn>("SetFuncPara");
    getFuncLadder0_ = library_.Function<GetFuncLadderListFn>("GetFuncLadder0");
    getFuncLadder1_ = library_.Function<GetFuncLadderListFn>("GetFuncLadder1");
    getResComment_ = library_.Function<GetResCommentFn>("GetResComment");
    // May be null, which HasKeyHandling and PreTranslateKey both test.
    preTranslateKey_ = library_.Function<DllPreTranslateKeyFn>("DllPreTranslateKey");
    return BindResult::kBound;
}

// The pointers lead into the library's code and would dangle after the unload, so all are reset.
// HasKeyHandling also depends on this, since it looks at its pointer and not at the library.
// Windows whose code lives in the plug-in must be gone before this runs.
void LadderBlockLibrary::Unbind()
{
    library_.Unload();
    setParaUIRect_ = nullptr;
    showParaUI_ = nullptr;
    getFuncLadder_ = nullptr;
    setFuncLadder_ = nullptr;
    getFuncParaCheckInfo_ = nullptr;
    getFuncParaBytes_ = nullptr;
    getFuncPara_ = nullptr;
    setFuncPara_ = nullptr;
    getFuncLadder0_ = nullptr;
    getFuncLadder1_ = nullptr;
    getResComment_ = nullptr;
    preTranslateKey_ = nullptr;
}

// Turns a call without a library into an exception instead of a jump through a null pointer.
void LadderBlockLibrary::RequireBound() const
{
    if (!IsBound())
        throw std::logic_error("ladder-block plug-in not bound");
}

void LadderBlockLibrary::SetParaUIRect(int left, int top, int right, int bottom)
{
    RequireBound();
    setParaUIRect_(left, top, right, bottom);
}

void LadderBlockLibrary::ShowParaUI(wxWindow* page)
{
    RequireBound();
    showParaUI_(page);
}

LadderSettingsRecord LadderBlockLibrary::GetFuncLadder()
{
    RequireBound();
    const std::uint8_t* record = getFuncLadder_();
    // A plug-in that returns no record yields a default one; otherwise exactly 116 bytes must be
    // readable there.
    if (record == nullptr)
        return {};
    return LadderSettingsRecord::FromBytes(
        std::span<const std::uint8_t, LadderSettingsRecord::kSize>(record, LadderSettingsRecord::kSize));
}

void LadderBlockLibrary::SetFuncLadder(const LadderSettingsRecord& record)
{
    RequireBound();
    // This array lives only until the method returns, so the plug-in has to copy what it wants to
    // keep.
    const auto bytes = record.ToBytes();
    setFuncLadder_(bytes.data());
}

std::string LadderBlockLibrary::GetFuncParaCheckInfo()
{
    RequireBound();
    const char* text = getFuncParaCheckInfo_();
    // Null counts as no message, which callers read as valid parameters.
    return text != nullptr ? std::string(text) : std::string();
}

// A null block or a size of 0 gives an empty vector. The bytes are copied, so the result stays
// usable after the plug-in changes its block or is unbound.
std::vector<std::uint8_t> LadderBlockLibrary::GetFuncPara()
{
    RequireBound();
    const std::uint32_t size = getFuncParaBytes_();
    const std::uint8_t* block = getFuncPara_();
    if (block == nullptr || size == 0)
        return {};
    return std::vector<std::uint8_t>(block, block + size);
}

void LadderBlockLibrary::SetFuncPara(std::span<const std::uint8_t> block)
{
    RequireBound();
    setFuncPara_(block.data(), static_cast<std::uint32_t>(block.size()));
}

// A count of 0 gives kRead with an empty list, which differs from kNone for a null pointer. In
// every case the former content of out is gone.
LineListResult LadderBlockLibrary::ReadLineList(const std::uint8_t* list, std::vector<GeneratedLine>& out)
{
    out.clear();
    if (list == nullptr)
        return LineListResult::kNone;
    std::uint16_t count = 0;
    platform::ByteReader(Block(list, 2)).U16LE(count);
    // Tested before any entry is touched or memory reserved. At the limit of 16000 lines the
    // entries take 2,896,000 bytes.
    if (count > kMaxLines)
        return LineListResult::kTooLong;
    // The view is sized to the announced entries, so the field reads below cannot run short: 3
    // lines give 543 bytes, starting behind the two count bytes.
    platform::ByteReader in(Block(list + 2, std::size_t{count} * GeneratedLine::kSize));
    out.resize(count);
    for (GeneratedLine& line : out) {
        in.FixedText(GeneratedLine::kInstructionSize, line.instruction);
        in.FixedText(GeneratedLine::kCommentSize, line.comment);
        in.U8(line.commentKind);
    }
    return LineListResult::kRead;
}

// Null and a count of 0 both give an empty vector, so a caller cannot tell them apart.
std::vector<GeneratedComment> LadderBlockLibrary::ReadCommentList(const std::uint8_t* list)
{
    std::vector<GeneratedComment> out;
    if (list == nullptr)
        return out;
    std::uint16_t count = 0;
    platform::ByteReader(Block(list, 2)).U16LE(count);
    platform::ByteReader in(Block(list + 2, std::size_t{count} * GeneratedComment::kSize));
    out.resize(count);
    for (GeneratedComment& comment : out) {
        in.FixedText(GeneratedComment::kDeviceSize, comment.device);
        in.FixedText(GeneratedComment::kCommentSize, comment.comment);
    }
    return out;
}

LineListResult LadderBlockLibrary::GetMainLines(std::vector<GeneratedLine>& out)
{
    RequireBound();
    return ReadLineList(getFuncLadder0_(), out);
}

LineListResult LadderBlockLibrary::GetTailLines(std::vector<GeneratedLine>& out)
{
    RequireBound();
    return ReadLineList(getFuncLadder1_(), out);
}

std::vector<GeneratedComment> LadderBlockLibrary::GetResComment()
{
    RequireBound();
    return ReadCommentList(getResComment_());
}

bool LadderBlockLibrary::PreTranslateKey(int keyCode, int modifiers)
{
    RequireBound();
    // The null test must come first; without the export the key is reported as not handled.
    return preTranslateKey_ != nullptr && preTranslateKey_(keyCode, modifiers) != 0;
}

} // namespace tools
