/*
 * Lets an outside library edit one instruction and puts the result back into the program. Run
 * turns the line into text, Ask passes it through the library's dialog, and the returned text is
 * parsed and checked before the program is touched. Each refusal returns early, so the document
 * changes only in the last five calls of Run.
 */
#include "workbench/InsParamEdit.h"

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadixDoc.h"
#include "model/UserPro.h"
#include "platform/DynamicLibrary.h"
#include "platform/ProgramFolder.h"
#include "workbench/EditTexts.h"
#include "workbench/WorkbenchHost.h"

namespace workbench {

namespace {

using SetTextFn = void (*)(const char*);
using OpenFn = int (*)();
using GetTextFn = const char* (*)();

} // namespace

std::string InsParamEdit::LibraryName(std::uint16_t number)
{
    return "dll\\Brimel\\Brimel" + std::to_string(number) + ".dll";
}

InsParamEdit::Exchange InsParamEdit::Ask(std::uint16_t number, const std::string& lineText,
                                         std::string& answer)
{
    platform::DynamicLibrary library;
    // The four exports are requested together at load, so a library lacking one is refused before
    // any call into it.
    if (library.Load(platform::LibraryPath(LibraryName(number)),
                     {kSetPath, kSetInsStr, kOpenInsSetDlg, kGetInsStr}) !=
        platform::DynamicLibrary::Result::Ok)
        return Exchange::kNoLibrary;
    const std::string relate = platform::ProgramPath("relate\\");
    library.Function<SetTextFn>(kSetPath)(relate.c_str());
    library.Function<SetTextFn>(kSetInsStr)(lineText.c_str());
    // The dialog's return value is not used; Run tells a changed line from an unchanged one by
    // comparing texts.
    library.Function<OpenFn>(kOpenInsSetDlg)();
    const char* text = library.Function<GetTextFn>(kGetInsStr)();
    // Tested first because assigning a null pointer to a std::string is undefined; answer then
    // keeps its old value.
    if (text == nullptr)
        return Exchange::kNullAnswer;
    // The text lives in the library: copied before it is freed.
    answer = text;
    return Exchange::kAnswered;
}

void InsParamEdit::Run(model::CLadixDoc& doc, WorkbenchHost& host, std::uint16_t line)
{
    const model::InsSys& sys = doc.GetInsSys();
    model::CUserPro& program = doc.GetProgram();
    const model::InsLine* current = program.GetLine(line);
    if (current == nullptr)
        return;
    // The index is checked before the lookup, so an unknown instruction ends in the same message
    // as one without a library.
    const std::uint16_t library =
        current->insIndex < sys.GetInsCount() ? sys.GetInsParamLib(current->insIndex) : model::kNone;
    if (library == model::kNone) {
        host.ShowInfo(edittexts::kNoParamLib);
        return;
    }
    const std::string text = sys.BuildLineText(*current);
    std::string answer;
    const Exchange exchange = Ask(library, text, answer);
    if (exchange == Exchange::kNoLibrary) {
        host.ShowInfo(edittexts::kNoParamProgram);
        return;
    }
    if (exchange == Exchange::kNullAnswer || answer == text)
        return;
    // Parsing fills a separate line, so a failed parse leaves the program's line as it was.
    model::InsLine edited;
    if (sys.ParseInsLine(answer, edited, true) != model::inssys::LineResult::kParsed) {
        host.ShowInfo(edittexts::kCannotReplace);
        return;
    }
    switch (program.CheckLineReplace(*current, edited)) {
    case model::LineReplace::kAllowed:
        break;
    case model::LineReplace::kOverCapacity:
        host.ShowInfo(edittexts::kNoCapacity);
        return;
    // A different spelling can still parse to the same instruction, which ends quietly like an
    // unchanged answer.
    case model::LineReplace::kSameText:
        return;
    default:
        host.ShowInfo(edittexts::kCannotReplace);
        return;
    }
    program.ReplaceLine(line, edited, true);
    // The ladder is rebuilt after the line is in place and before the views refresh, so they draw
    // the new program.
    program.RebuildLadder();
    doc.RefreshProgramViews();
    doc.ClearUndoBuffer();
    doc.GetCommandStates().SetModified(true);
}

} // namespace workbench
