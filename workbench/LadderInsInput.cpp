/*
 * Turns a chosen ladder symbol and the typed text into a parsed instruction line, or into a
 * message that keeps the dialog open. Ok puts the symbol's instruction name before the text, lets
 * InsSys parse it and holds the result in line_ until TakeLine moves it out. The window owns the
 * text and the caret; caret_ remembers the last position seen, so that Tick can tell the assistant
 * about moves that came without a text change. The assistant calls back through the private host
 * methods.
 */
#include "workbench/LadderInsInput.h"

#include "model/InsSys.h"
#include "workbench/InsInputTexts.h"

#include <utility>

namespace workbench {

namespace {
// The symbol each list entry stands for, as the element codes of the symbol
// commands name them, and the class whose first name it puts before the
// text (none for the empty entry and the box).
struct Symbol {
    std::uint8_t kind;
    std::uint16_t prefixClass;
};
constexpr std::uint16_t kNoClass = 0xFFFF;
// The position in this table is the list index, so its order must match kSymbolTexts and the box
// must stay at kBoxSymbol. Codes and indexes part after the box: code 11 is entry 7, and codes 7
// to 10 have no entry.
constexpr std::array<Symbol, LadderInsInput::kSymbolCount> kSymbols = {{
    {0, kNoClass},
    {1, 0},
    {2, 1},
    {3, 8},
    {4, 9},
    {5, 14},
    {6, kNoClass},
    {11, 2},
    {12, 3},
    {13, 10},
    {14, 11},
}};
// The class whose name the box symbol tries first, so that a comparison
// can be typed without its load name.
constexpr std::uint16_t kLoadClass = 0;
constexpr std::uint8_t kNoLadderKind = 0xFF;
} // namespace

const std::array<const char*, LadderInsInput::kSymbolCount> LadderInsInput::kSymbolTexts = {
    "",
    "\xa9\xc8 \xa9\xc0",                        // ┤ ├
    "\xa9\xc8/\xa9\xc0",                        // ┤/├
    "\xa9\xb8\xa9\xa6 \xa9\xa6\xa9\xbc",        // └│ │┘
    "\xa9\xb8\xa9\xa6/\xa9\xa6\xa9\xbc",        // └│/│┘
    "-(  )-",                                   // coil
    "-[  ]-",                                   // box
    "\xa9\xc8\xa1\xfc\xa9\xc0",                 // ┤↑├
    "\xa9\xc8\xa1\xfd\xa9\xc0",                 // ┤↓├
    "\xa9\xb8\xa9\xa6\xa1\xfc\xa9\xa6\xa9\xbc", // └│↑│┘
    "\xa9\xb8\xa9\xa6\xa1\xfd\xa9\xa6\xa9\xbc", // └│↓│┘
};

ScreenPoint PlaceBelowCursor(const ScreenRect& view, int x, int y, int rowHeight, ScreenSize dialog,
                             ScreenSize screen)
{
    ScreenPoint place;
    const int a = view.x + x;
    if (a < 0) {
        place.x = 0;
    } else if (a + dialog.width > screen.width) {
        place.x = screen.width - dialog.width;
    } else {
        place.x = a;
    }
    const int b = view.y + y;
    if (b + dialog.height > screen.height) {
        place.y = screen.height - dialog.height - 1;
    } else if (b + dialog.height > view.Bottom()) {
        // The bottom edge ends just above the element's row. With b = 600, a dialog 150 high, a
        // view bottom of 700 and rows of 66, the dialog goes to 383 and ends at 533.
        place.y = b - dialog.height - rowHeight - 1;
    } else {
        place.y = b;
    }
    return place;
}

// The references to sys and ui are kept, so both must outlive this object. The window must already
// be able to take a notice while this constructor runs.
LadderInsInput::LadderInsInput(const model::InsSys& sys, HalvoNotices& notices, LadderInsInputUi& ui,
                               TypingAssistantUi& popups, std::uint8_t symbolKind, std::string initialText)
    : sys_(sys), ui_(ui), assistant_(sys, *this, popups), symbolKind_(symbolKind),
      initialText_(std::move(initialText))
{
    const HalvoLibrary::BindResult bound = halvo_.Bind(sys.GetSysCode(), sys.GetPlcType());
    notices.Report(bound, sys.GetSysCode(), sys.GetPlcType(),
                   [this](const std::string& text) { ui_.ShowNotice(text); });
}

LadderInsInput::~LadderInsInput() = default;

int LadderInsInput::SymbolIndexOf(std::uint8_t symbolKind)
{
    // Starts at 1 because entry 0 is also the answer for an unknown code.
    for (int i = 1; i < kSymbolCount; ++i) {
        if (kSymbols[static_cast<std::size_t>(i)].kind == symbolKind) {
            return i;
        }
    }
    return 0;
}

int LadderInsInput::InitialCaret() const
{
    // The size is in bytes, so a single two-byte GBK character opens with the whole text selected.
    return initialText_.size() == 1 ? 1 : LadderInsInputUi::kSelectAll;
}

std::string LadderInsInput::ClassName(std::uint16_t classCode) const
{
    const std::uint16_t n = sys_.FindInsByClass(classCode);
    // A class without an instruction gives an index outside the table and so an empty name.
    return n < sys_.GetInsCount() ? sys_.GetInsName(n) : std::string();
}

std::string LadderInsInput::PrefixOf(int symbol) const
{
    if (symbol < 0 || symbol >= kSymbolCount) {
        return {};
    }
    const std::uint16_t prefixClass = kSymbols[static_cast<std::size_t>(symbol)].prefixClass;
    if (prefixClass == kNoClass) {
        return {};
    }
    const std::string name = ClassName(prefixClass);
    // The space parts the name from the operands; without a name no lone space is added.
    return name.empty() ? name : name + " ";
}

LadderInsInput::OkResult LadderInsInput::Ok(int symbol, const std::string& text)
{
    // Dropped first, so that a refused OK cannot leave an earlier line for TakeLine.
    line_.reset();
    // Text of spaces only finds no position; the minimum turns that into the end of the text,
    // where substr gives an empty string instead of throwing.
    const std::string typed = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    if (symbol == kBoxSymbol) {
        auto tried = std::make_unique<model::InsLine>();
        // Joined without a space: if the load name is LD, typing "= D0 K5" is tried as "LD= D0
        // K5". A failure here shows nothing, and the text is parsed again below as it was typed.
        if (sys_.ParseInsLine(ClassName(kLoadClass) + typed, *tried, true) ==
            model::inssys::LineResult::kParsed) {
            line_ = std::move(tried);
            return OkResult::kAccepted;
        }
    }
    auto line = std::make_unique<model::InsLine>();
    const std::uint8_t result = sys_.ParseInsLine(PrefixOf(symbol) + typed, *line, true);
    namespace LineResult = model::inssys::LineResult;
    const char* refusal = nullptr;
    switch (result) {
    case LineResult::kNotLine:
        // The help library gets the text as the user typed it, without the prefix and with its
        // leading spaces.
        if (RunHelp(text)) {
            return OkResult::kHelpShown;
        }
        ui_.ShowInfo(texts::kHalvoMissing);
        return OkResult::kRefused;
    case LineResult::kBadOperand:
        refusal = texts::kBadDevice;
        break;
    case LineResult::kBadNumber:
        refusal = texts::kBadDeviceNumber;
        break;
    case LineResult::kEnd:
        refusal = texts::kNotEditable;
        break;
    default:
        // A line that parses can still be an instruction the ladder has no symbol for.
        if (line->insIndex >= sys_.GetInsCount() || sys_.GetInsElemKind(line->insIndex) == kNoLadderKind) {
            refusal = texts::kNoLadderForm;
        }
        break;
    }
    if (refusal != nullptr) {
        ui_.ShowInfo(refusal);
        // The text stays for mending: the caret goes back where the user
        // left it, so the next key changes one character, not the line.
        ui_.FocusEdit(LadderInsInputUi::kWhereItWas);
        return OkResult::kRefused;
    }
    line_ = std::move(line);
    return OkResult::kAccepted;
}

void LadderInsInput::Help()
{
    if (!RunHelp(ui_.EditText())) {
        ui_.ShowInfo(texts::kHalvoMissing);
    }
}

bool LadderInsInput::RunHelp(const std::string& text)
{
    if (!halvo_.IsAvailable()) {
        return false;
    }
    // Closing the help without a choice leaves the text as it is and still counts as shown; false
    // only means that the library is not available.
    if (const auto chosen = halvo_.Help(text)) {
        ui_.SetEditText(*chosen);
    }
    ui_.FocusOkButton();
    return true;
}

// --- the assistant ---------------------------------------------------------------------

void LadderInsInput::TextChanged()
{
    // Stored before the assistant is told, so that the next Tick does not report the same position
    // as a caret move.
    caret_ = ui_.CaretIndex();
    assistant_.OnTextChanged(ui_.EditText(), caret_);
}

void LadderInsInput::Tick(bool visible, bool editFocused)
{
    if (visible && !shown_) {
        shown_ = true;
        // Only a single character counts as a key typed in the view; longer text is an existing
        // instruction or a longer start, and the assistant waits for a change.
        if (ui_.EditText().size() == 1) {
            TextChanged();
        }
    }
    if (editFocused) {
        const int caret = ui_.CaretIndex();
        if (caret != caret_) {
            caret_ = caret;
            assistant_.OnCaretMoved(ui_.EditText(), caret_);
        }
    }
}

void LadderInsInput::NameChosen()
{
    const std::string text = assistant_.GetChosenText();
    ui_.SetEditText(text);
    // One past the end, which FocusEdit takes as the end of the text.
    caret_ = static_cast<int>(text.size()) + 1;
    ui_.FocusEdit(caret_);
}

void LadderInsInput::ReturnFocus()
{
    ui_.FocusEdit(caret_);
}

void LadderInsInput::AlternativeChanged()
{
    // The text is the same, but the assistant has to look it up again under the new alternative.
    TextChanged();
}

} // namespace workbench
