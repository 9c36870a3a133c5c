#pragma once
// A ladder-block plug-in bound from "dll/LadderBlock/<name>.so": the library
// is loaded by the absolute path the document resolved, its ABI version is
// checked and every required export looked up before any is used. A library
// that fails any of that is freed at once.

#include "tools/LadderBlockApi.h"
#include "tools/LadderBlockLink.h"

#include "platform/DynamicLibrary.h"

#include <string>

namespace tools {

class LadderBlockLibrary : public LadderBlockLink {
public:
    enum class BindResult : int {
        kBound = 0,
        kOpenFailed = 1,    // not loadable (or not an absolute path)
        kMissingExport = 2, // a required export is missing
        kWrongAbi = 3,      // another ABI version
    };

    LadderBlockLibrary() = default;
    ~LadderBlockLibrary() override = default;
    LadderBlockLibrary(const LadderBlockLibrary&) = delete;
    LadderBlockLibrary& operator=(const LadderBlockLibrary&) = delete;

    BindResult Bind(const std::string& absolutePath);
    void Unbind();
    bool IsBound() const { return library_.IsLoaded(); }
    bool HasKeyHandling() const { return preTranslateKey_ != nullptr; }

    // --- LadderBlockLink; calling one while unbound is a programming error
    void SetParaUIRect(int left, int top, int right, int bottom) override;
    void ShowParaUI(wxWindow* page) override;
    LadderSettingsRecord GetFuncLadder() override;
    void SetFuncLadder(const LadderSettingsRecord& record) override;
    std::string GetFuncParaCheckInfo() override;
    std::vector<std::uint8_t> GetFuncPara() override;
    void SetFuncPara(std::span<const std::uint8_t> block) override;
    LineListResult GetMainLines(std::vector<GeneratedLine>& out) override;
    LineListResult GetTailLines(std::vector<GeneratedLine>& out) override;
    std::vector<GeneratedComment> GetResComment() override;
    bool PreTranslateKey(int keyCode, int modifiers) override;

    // Reads a line list as the plug-in lays it out (u16 count, 181-byte
    // entries); null gives kNone.
    static LineListResult ReadLineList(const std::uint8_t* list, std::vector<GeneratedLine>& out);
    static std::vector<GeneratedComment> ReadCommentList(const std::uint8_t* list);

private:
    void RequireBound() const;

    platform::DynamicLibrary library_;
    SetParaUIRectFn setParaUIRect_ = nullptr;
    ShowParaUIFn showParaUI_ = nullptr;
    GetFuncLadderFn getFuncLadder_ = nullptr;
    SetFuncLadderFn setFuncLadder_ = nullptr;
    GetFuncParaCheckInfoFn getFuncParaCheckInfo_ = nullptr;
    GetFuncParaBytesFn getFuncParaBytes_ = nullptr;
    GetFuncParaFn getFuncPara_ = nullptr;
    SetFuncParaFn setFuncPara_ = nullptr;
    GetFuncLadderListFn getFuncLadder0_ = nullptr;
    GetFuncLadderListFn getFuncLadder1_ = nullptr;
    GetResCommentFn getResComment_ = nullptr;
    DllPreTranslateKeyFn preTranslateKey_ = nullptr;
};

} // namespace tools
