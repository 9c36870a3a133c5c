/*
 * Runs the logic of the line input dialog: it parses the text on OK, falls back to the Halvo help
 * when the text is no instruction line, and feeds the typing assistant. The dialog reports text
 * changes and timer ticks, and caret_ is what both share to tell typing from a mere caret move. An
 * accepted line waits in line_ until TakeLine fetches it.
 */
#include "workbench/InsListInput.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "workbench/EditTexts.h"

#include <utility>

namespace workbench {

namespace LineResult = model::inssys::LineResult;

InsListInput::InsListInput(const model::InsSys& sys, HalvoNotices& notices, LadderInsInputUi& ui,
                           TypingAssistantUi& popups, std::string initialText)
    : sys_(sys), ui_(ui), assistant_(sys, *this, popups), initialText_(std::move(initialText))
{
    const HalvoLibrary::BindResult bound = halvo_.Bind(sys.GetSysCode(), sys.GetPlcType());
    notices.Report(bound, sys.GetSysCode(), sys.GetPlcType(),
                   [this](const std::string& text) { ui_.ShowNotice(text); });
}

InsListInput::~InsListInput() = default;

int InsListInput::InitialCaret() const
{
    // A single character is a key just typed, so the caret goes behind it and typing continues.
    // Longer text is selected whole, ready to be overwritten.
    return initialText_.size() == 1 ? 1 : LadderInsInputUi::kSelectAll;
}

bool InsListInput::RunHelp(const std::string& text)
{
    if (!halvo_.IsAvailable())
        return false;
    // Without a choice the text stays as it is, but the help still counts as run.
    if (const auto chosen = halvo_.Help(text))
        ui_.SetEditText(*chosen);
    ui_.FocusOkButton();
    return true;
}

InsListInput::Outcome InsListInput::Help()
{
    if (RunHelp(ui_.EditText()))
        return Outcome::kHelped;
    ui_.ShowInfo(edittexts::kNoHalvo);
    return Outcome::kRefused;
}

InsListInput::Outcome InsListInput::Ok(const std::string& text)
{
    // Drops the line of an earlier OK, so that TakeLine cannot hand it out after a refusal.
    line_.reset();
    auto line = std::make_unique<model::InsLine>();
    const char* refusal = nullptr;
    switch (sys_.ParseInsLine(text, *line, true)) {
    case LineResult::kNotLine:
        if (RunHelp(text))
            return Outcome::kHelped;
        ui_.ShowInfo(edittexts::kNoHalvo);
        return Outcome::kRefused;
    case LineResult::kBadOperand:
        refusal = edittexts::kBadDevice;
        break;
    case LineResult::kBadNumber:
        refusal = edittexts::kBadDeviceNumber;
        break;
    case LineResult::kEnd:
        refusal = edittexts::kNoEditThisIns;
        break;
    default:
        line_ = std::move(line);
        return Outcome::kAccepted;
    }
    ui_.ShowInfo(refusal);
    // The text stays for mending: the caret goes back where the user left it.
    ui_.FocusEdit(LadderInsInputUi::kWhereItWas);
    return Outcome::kRefused;
}

std::unique_ptr<model::InsLine> InsListInput::TakeLine()
{
    // Ownership passes to the caller; a second call gives null until another OK succeeds.
    return std::move(line_);
}

// --- the assistant ---------------------------------------------------------------------

void InsListInput::TextChanged()
{
    // Storing the caret here keeps the next Tick from reporting the same keystroke again as a
    // caret move.
    caret_ = ui_.CaretIndex();
    assistant_.OnTextChanged(ui_.EditText(), caret_);
}

void InsListInput::Tick(bool visible, bool editFocused)
{
    // Done once, on the first tick that finds the dialog visible.
    if (visible && !shown_) {
        shown_ = true;
        // A key typed in the view opens the dialog with it: the pick list
        // comes at once.
        if (ui_.EditText().size() == 1)
            TextChanged();
    }
    if (editFocused) {
        const int caret = ui_.CaretIndex();
        if (caret != caret_) {
            caret_ = caret;
            assistant_.OnCaretMoved(ui_.EditText(), caret_);
        }
    }
}

void InsListInput::NameChosen()
{
    const std::string text = assistant_.GetChosenText();
    ui_.SetEditText(text);
    caret_ = static_cast<int>(text.size()) + 1;
    ui_.FocusEdit(caret_);
}

void InsListInput::ReturnFocus()
{
    ui_.FocusEdit(caret_);
}

void InsListInput::AlternativeChanged()
{
    TextChanged();
}

} // namespace workbench
