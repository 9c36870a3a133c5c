#pragma once
// The instruction-list input dialog without its window: "确定" parses the
// typed text into a new line; a text that names no instruction opens the
// instruction help, whose answer becomes the text; a wrong device or END is
// refused with a message and the dialog stays open.

#include <memory>
#include <string>

namespace model {
class InsSys;
struct InsLine;
} // namespace model

namespace workbench {

class InsHelpLink;
class WorkbenchHost;

class InsListInput {
public:
    static constexpr int kEdit = 1016;
    static constexpr int kOkButton = 1;

    enum class Outcome {
        kAccepted, // the dialog ends with OK; TakeLine gives the line
        kRefused,  // a message was shown; the focus goes back to the edit
        kHelped,   // the help's answer is the new text; the focus goes to OK
    };

    // help may be null: the help library is not available.
    InsListInput(const model::InsSys& sys, WorkbenchHost& host, InsHelpLink* help);
    ~InsListInput();

    Outcome Ok(const std::string& text);
    // The help button.
    Outcome Help(const std::string& text);
    // The text the help gave, after kHelped.
    const std::string& HelpedText() const { return helped_; }
    // The parsed line after kAccepted; null otherwise or once taken.
    std::unique_ptr<model::InsLine> TakeLine();

private:
    const model::InsSys& sys_;
    WorkbenchHost& host_;
    InsHelpLink* help_;
    std::unique_ptr<model::InsLine> line_;
    std::string helped_;
};

} // namespace workbench
