#pragma once
// The comment input dialog without its window: which comment it edits (a
// device's comment, a line's output comment or a ladder block's comment),
// its title and first text, and what "确定" does with the typed text. The
// limits are GBK byte lengths, as the comment file stores them.

#include "model/CommentTable.h"

#include <cstdint>
#include <string>

namespace model {
class CLadixDoc;
struct InsLine;
} // namespace model

namespace workbench {

class WorkbenchHost;

class CommentInput {
public:
    enum class Mode : std::uint8_t {
        kDevice = 0,
        kOutput = 1,
        kBlock = 2,
    };
    static constexpr std::size_t kDeviceLimit = 30;
    static constexpr std::size_t kOutputLimit = 40;
    static constexpr std::size_t kBlockLimit = 130;

    // A device's comment; the device's current comment is the first text.
    CommentInput(model::CLadixDoc& doc, const model::CCommentTable::Device& device);
    // A line's output (kOutput) or block (kBlock) comment; the step is the
    // line's start step, shown in the title.
    CommentInput(model::CLadixDoc& doc, Mode mode, std::uint16_t step, model::InsLine& line);

    Mode GetMode() const { return mode_; }
    std::string Title() const;
    const std::string& InitialText() const { return initial_; }
    // "确定" with the edit's text: true when it was stored (the dialog
    // closes); false when it was refused with a message (the dialog stays
    // open with the text selected again).
    bool Accept(const std::string& text, WorkbenchHost& host);

private:
    model::CLadixDoc& doc_;
    Mode mode_;
    std::uint16_t step_ = 0;
    model::InsLine* line_ = nullptr;
    model::CCommentTable::Device device_;
    std::string initial_;
};

} // namespace workbench
