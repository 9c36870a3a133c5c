#include "workbench/InsListInput.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "workbench/EditTexts.h"
#include "workbench/InsHelpLink.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

namespace LineResult = model::inssys::LineResult;

InsListInput::InsListInput(const model::InsSys& sys, WorkbenchHost& host, InsHelpLink* help)
    : sys_(sys), host_(host), help_(help)
{}

InsListInput::~InsListInput() = default;

InsListInput::Outcome InsListInput::Help(const std::string& text)
{
    if (help_ == nullptr) {
        host_.ShowInfo(edittexts::kNoHalvo);
        return Outcome::kRefused;
    }
    help_->Open(text);
    helped_ = help_->ChosenText();
    return Outcome::kHelped;
}

InsListInput::Outcome InsListInput::Ok(const std::string& text)
{
    line_.reset();
    auto line = std::make_unique<model::InsLine>();
    switch (sys_.ParseInsLine(text, *line, true)) {
    case LineResult::kNotLine:
        return Help(text);
    case LineResult::kBadOperand:
        host_.ShowInfo(edittexts::kBadDevice);
        return Outcome::kRefused;
    case LineResult::kBadNumber:
        host_.ShowInfo(edittexts::kBadDeviceNumber);
        return Outcome::kRefused;
    case LineResult::kEnd:
        host_.ShowInfo(edittexts::kNoEditThisIns);
        return Outcome::kRefused;
    default:
        line_ = std::move(line);
        return Outcome::kAccepted;
    }
}

std::unique_ptr<model::InsLine> InsListInput::TakeLine()
{
    return std::move(line_);
}

} // namespace workbench
