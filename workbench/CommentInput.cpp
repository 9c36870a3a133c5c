/*
 * Edits one comment, chosen at construction: a device's entry in the document's comment table, or
 * the output or block comment held by an instruction line. Both constructors copy the present text
 * into initial_ once, and Accept measures the typed text against the mode's limit before writing
 * it back. Device mode works through device_ and leaves line_ null, while the other two modes use
 * line_ and step_. The document and the line are referred to, not owned, so both must outlive this
 * object.
 */
#include "workbench/CommentInput.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "workbench/EditTexts.h"
#include "workbench/WorkbenchHost.h"

#include <stdexcept>

namespace workbench {

CommentInput::CommentInput(model::CLadixDoc& doc, const model::CCommentTable::Device& device)
    : doc_(doc), mode_(Mode::kDevice), device_(device),
      initial_(doc.GetCommentTable().GetComment(device.elemName, device.number))
{}

CommentInput::CommentInput(model::CLadixDoc& doc, Mode mode, std::uint16_t step, model::InsLine& line)
    : doc_(doc), mode_(mode), step_(step), line_(&line)
{
    // No device reaches this constructor, so kDevice would leave Title and Accept working on a
    // device_ that was never filled.
    if (mode == Mode::kDevice)
        throw std::logic_error("a device comment needs its device");
    initial_ = mode == Mode::kOutput ? line.OutputComment() : line.BlockComment();
}

std::string CommentInput::Title() const
{
    switch (mode_) {
    case Mode::kDevice: {
        // The number as a word in the element's own notation (octal inputs).
        const model::InsSys& sys = doc_.GetInsSys();
        // An element name that is not found is kept away from GetElemWidth, and the title is then
        // formatted with width 0.
        const std::uint16_t elem = sys.FindElemByName(device_.elemName);
        const std::uint8_t width = elem == model::kNone ? 0 : sys.GetElemWidth(elem);
        return std::string(edittexts::kDeviceCommentTitle) + device_.elemName +
               model::InsSys::FormatDeviceNumber(static_cast<std::uint16_t>(device_.number), width,
                                                 device_.radix);
    }
    case Mode::kOutput:
        return edittexts::kOutputCommentTitle + std::to_string(step_);
    case Mode::kBlock:
        return edittexts::kBlockCommentTitle + std::to_string(step_);
    }
    return {};
}

bool CommentInput::Accept(const std::string& text, WorkbenchHost& host)
{
    switch (mode_) {
    case Mode::kDevice: {
        // The limit is inclusive and counts bytes: 30 pass and 31 are refused, so fifteen two-byte
        // characters just fit.
        if (text.size() > kDeviceLimit) {
            host.ShowInfo(
                edittexts::WithNumber(edittexts::kDeviceCommentTooLong, static_cast<int>(kDeviceLimit)));
            return false;
        }
        // Only a full table refuses the text; storing the same comment again still counts as
        // accepted.
        if (doc_.GetCommentTable().SetComment(device_, text) == model::CCommentTable::kTableFull) {
            host.ShowInfo(edittexts::kCommentTableFull);
            return false;
        }
        doc_.RemarkListRefreshComment(device_.elemName, device_.number, text);
        return true;
    }
    case Mode::kOutput:
        if (text.size() > kOutputLimit) {
            host.ShowInfo(
                edittexts::WithNumber(edittexts::kOutputCommentTooLong, static_cast<int>(kOutputLimit)));
            return false;
        }
        line_->SetOutputComment(text);
        return true;
    case Mode::kBlock:
        if (text.size() > kBlockLimit) {
            host.ShowInfo(
                edittexts::WithNumber(edittexts::kBlockCommentTooLong, static_cast<int>(kBlockLimit)));
            return false;
        }
        line_->SetBlockComment(text);
        return true;
    }
    return false;
}

} // namespace workbench
