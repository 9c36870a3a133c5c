#pragma once
// What the functional-ladder sheet uses of a bound ladder-block plug-in, in
// the model's terms: the plug-in's blocks are read at once into records,
// lines and comments, so no pointer into the plug-in's memory is kept.

#include "tools/LadderSettingsRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class wxWindow;

namespace tools {

// One generated instruction line.
struct GeneratedLine {
    static constexpr std::size_t kInstructionSize = 40;
    static constexpr std::size_t kCommentSize = 140;
    static constexpr std::size_t kSize = 181;
    std::string instruction;
    std::string comment;
    std::uint8_t commentKind = 0;
};

// Comment kind of a generated line.
namespace GeneratedCommentKind {
inline constexpr std::uint8_t kBlock = 1;
inline constexpr std::uint8_t kOutput = 2;
} // namespace GeneratedCommentKind

// One generated device comment.
struct GeneratedComment {
    static constexpr std::size_t kDeviceSize = 16;
    static constexpr std::size_t kCommentSize = 32;
    static constexpr std::size_t kSize = 48;
    std::string device;
    std::string comment;
};

// What a request for a line list gave.
enum class LineListResult : int {
    kNone = 0,    // the plug-in has no list of that kind (a null pointer)
    kRead = 1,    // the lines are in the list
    kTooLong = 2, // more lines than a program holds: refused unread
};

class LadderBlockLink {
public:
    // Lines one list may hold: a program holds no more.
    static constexpr std::size_t kMaxLines = 16000;

    virtual ~LadderBlockLink() = default;

    virtual void SetParaUIRect(int left, int top, int right, int bottom) = 0;
    virtual void ShowParaUI(wxWindow* page) = 0;
    virtual LadderSettingsRecord GetFuncLadder() = 0;
    virtual void SetFuncLadder(const LadderSettingsRecord& record) = 0;
    // Empty when the plug-in's parameters are valid, else its message.
    virtual std::string GetFuncParaCheckInfo() = 0;
    virtual std::vector<std::uint8_t> GetFuncPara() = 0;
    virtual void SetFuncPara(std::span<const std::uint8_t> block) = 0;
    // The lines for the insertion point (main) or for behind the
    // main-program end (tail).
    virtual LineListResult GetMainLines(std::vector<GeneratedLine>& out) = 0;
    virtual LineListResult GetTailLines(std::vector<GeneratedLine>& out) = 0;
    virtual std::vector<GeneratedComment> GetResComment() = 0;
    // Offers a key-down of page B to the plug-in; true when it handled it.
    // Always false for a plug-in without key handling.
    virtual bool PreTranslateKey(int keyCode, int modifiers) = 0;
};

} // namespace tools
