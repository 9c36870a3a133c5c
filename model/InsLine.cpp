/*
 * Implements copying, comment storage and comparison of parsed lines. Both comments go through
 * SetComment, which creates the shared side record on the first text and lets DropEmptyComments
 * remove it again.
 */
#include "model/InsLine.h"

namespace model {

namespace {

// Lets the getters return a reference when there is no record.
const std::string kNoComment;

} // namespace

InsLine::InsLine(const InsLine& other)
    : operands(other.operands), insIndex(other.insIndex), opKinds(other.opKinds), classCode(other.classCode),
      comments_(other.comments_ != nullptr ? std::make_unique<Comments>(*other.comments_) : nullptr)
{}

InsLine& InsLine::operator=(const InsLine& other)
{
    if (this != &other) {
        // Copying first and then moving leaves the target unchanged if an allocation throws.
        InsLine copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const std::string& InsLine::BlockComment() const
{
    return comments_ != nullptr ? comments_->block : kNoComment;
}

const std::string& InsLine::OutputComment() const
{
    return comments_ != nullptr ? comments_->output : kNoComment;
}

void InsLine::SetBlockComment(std::string_view text)
{
    SetComment(&Comments::block, text);
}

void InsLine::SetOutputComment(std::string_view text)
{
    SetComment(&Comments::output, text);
}

void InsLine::SetComment(std::string Comments::*which, std::string_view text)
{
    if (comments_ == nullptr) {
        // Clearing a comment that was never set allocates nothing.
        if (text.empty()) {
            return;
        }
        comments_ = std::make_unique<Comments>();
    }
    ((*comments_).*which).assign(text);
    DropEmptyComments();
}

void InsLine::DropEmptyComments()
{
    if (comments_->block.empty() && comments_->output.empty()) {
        comments_.reset();
    }
}

bool InsOperand::operator==(const InsOperand& other) const
{
    if (elemCount != other.elemCount || elems != other.elems || numbers != other.numbers) {
        return false;
    }
    // Differing forms count as equal when they give the same digits: 5 matches in kDecimal and
    // kDecimal16, while 40000 does not, as its signed low 16 bits read -25536.
    for (std::size_t j = 0; j < elemCount && j < kMaxElements; ++j) {
        if (forms[j] != other.forms[j] &&
            NumberDigits(numbers[j], forms[j]) != NumberDigits(numbers[j], other.forms[j])) {
            return false;
        }
    }
    return true;
}

bool InsLine::operator==(const InsLine& other) const
{
    // Comments are compared as text, so a missing record equals empty comments.
    return operands == other.operands && insIndex == other.insIndex && opKinds == other.opKinds &&
           classCode == other.classCode && BlockComment() == other.BlockComment() &&
           OutputComment() == other.OutputComment();
}

} // namespace model
