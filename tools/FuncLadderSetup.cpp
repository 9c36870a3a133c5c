/*
 * Drives the functional-ladder sheet: checks the settings, saves and loads them, and inserts the
 * generated ladder into the program. The settings live in record_, which the page is built on and
 * which goes to the plug-in through link_. Add runs in stages: gates and checks, then a plan
 * computed without touching the program, then the user's confirmation, and only then the
 * insertion. The document, link and window are held by reference and must outlive this object.
 */
#include "tools/FuncLadderSetup.h"

#include "tools/ToolTexts.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

namespace tools {

namespace {

constexpr char kLadix[] = "Ladix";

} // namespace

// The page is constructed with record_, so record_ has to stay declared before page_ in the class;
// members are initialised in declaration order.
FuncLadderSetup::FuncLadderSetup(model::CLadixDoc& doc, LadderBlockLink& link, FuncLadderSetupUi& ui,
                                 std::string blockName, std::string libraryFile)
    : doc_(doc), link_(link), ui_(ui), blockName_(std::move(blockName)), libraryFile_(std::move(libraryFile)),
      record_(link.GetFuncLadder()), page_(doc.GetInsSys(), doc.GetProgram(), record_, link)
{
    page_.FillFromRecord();
}

bool FuncLadderSetup::CheckSettings()
{
    // The ladder page is checked first, and the plug-in is asked only once that page has no fault.
    LadderSettingsPage::Fault fault = page_.Validate();
    if (!fault.Ok()) {
        if (!ui_.IsPageActive(FuncLadderSetupUi::Page::kLadder)) {
            ui_.ActivatePage(FuncLadderSetupUi::Page::kLadder);
            // Validated again now that the page is active; the message and the field to focus come
            // from this second run.
            fault = page_.Validate();
        }
        // The focus goes to the faulty entry once the message is closed:
        // closing the box hands the keyboard back, and the entry's text is
        // then selected for the user to type over.
        ui_.ShowInfo(fault.message, kLadix);
        ui_.FocusLadderField(static_cast<int>(fault.field));
        return false;
    }
    const std::string info = link_.GetFuncParaCheckInfo();
    if (!info.empty()) {
        if (!ui_.IsPageActive(FuncLadderSetupUi::Page::kFunction)) {
            ui_.ActivatePage(FuncLadderSetupUi::Page::kFunction);
            // Asked again with the plug-in's window present; the first text
            // is the one shown.
            link_.GetFuncParaCheckInfo();
        }
        ui_.ShowInfo(info, kLadix);
        return false;
    }
    return true;
}

bool FuncLadderSetup::SaveConfig(const std::string& chosenPath)
{
    if (!CheckSettings())
        return false;
    // The whole file is built in memory first, so the disk is touched only when the contents are
    // complete.
    LadderBlockFile file;
    file.libraryFile = libraryFile_;
    file.record = record_;
    file.parameters = link_.GetFuncPara();
    std::vector<std::uint8_t> bytes;
    platform::ByteWriter out(bytes);
    file.Write(out);
    if (!platform::WriteFileAtomically(LadderBlockFile::SavePath(chosenPath), bytes)) {
        ui_.ShowInfo(texts::kSaveFailed, texts::kPromptCaption);
        return false;
    }
    return true;
}

bool FuncLadderSetup::LoadConfig(const std::string& chosenPath)
{
    std::vector<std::uint8_t> bytes;
    LadderBlockFile file;
    if (!LadderBlockFile::HasExtension(chosenPath) || !platform::ReadWholeFile(chosenPath, bytes)) {
        ui_.ShowInfo(texts::kInvalidFile, kLadix);
        return false;
    }
    platform::ByteReader in(bytes);
    // Read into a local file object and matched against this block's plug-in file name; record and
    // parameters are replaced only after full success.
    if (file.Read(in, libraryFile_) != LadderBlockFile::ReadResult::kRead) {
        ui_.ShowInfo(texts::kInvalidFile, kLadix);
        return false;
    }
    record_ = file.record;
    link_.SetFuncPara(file.parameters);
    // Has to follow the assignment to record_, or the page would go on showing the earlier
    // settings.
    page_.FillFromRecord();
    return true;
}

// Fills the plan without changing the program. On false the plan may be partly filled and must be
// discarded.
bool FuncLadderSetup::MakePlan(Plan& plan)
{
    const model::InsSys& sys = doc_.GetInsSys();
    const model::CUserPro& program = doc_.GetProgram();
    // The program may have changed while the sheet was open: the end line is
    // looked up now, not taken from when the page started.
    const MainEndLine end = GeneratedLadder::FindMainEndLine(sys, program);
    std::vector<GeneratedLine> mainTexts;
    std::vector<GeneratedLine> tailTexts;
    const LineListResult main = link_.GetMainLines(mainTexts);
    const LineListResult tail = link_.GetTailLines(tailTexts);
    if (main == LineListResult::kTooLong || tail == LineListResult::kTooLong ||
        !GeneratedLadder::MakeLines(sys, mainTexts, makeComments_, plan.main) ||
        !GeneratedLadder::MakeLines(sys, tailTexts, makeComments_, plan.tail))
        return false;
    // A database without a main-program end instruction has no line to put
    // in front; the subroutine lines then go in front of END as they are.
    if (tail != LineListResult::kNone && !end.Exists() &&
        !GeneratedLadder::InsNameOfClass(sys, model::inssys::InsClass::kMainEnd).empty())
        plan.tail.insert(plan.tail.begin(), GeneratedLadder::MakeMainEndLine(sys));
    // The program's table holds 16000 lines: what does not fit is refused
    // whole rather than half inserted.
    if (program.GetLineCount() + plan.main.size() + plan.tail.size() > model::CUserPro::kMaxLines)
        return false;
    // Summed after the main end line may have been added to the tail, so its steps count towards
    // the capacity check in Add.
    plan.totalSteps = GeneratedLadder::SumSteps(sys, plan.main) + GeneratedLadder::SumSteps(sys, plan.tail);
    plan.mainIndex = GeneratedLadder::MainInsertIndex(program, end, record_.insertStep);
    plan.tailIndex = GeneratedLadder::TailInsertIndex(program, end, !plan.tail.empty());
    return true;
}

void FuncLadderSetup::Insert(Plan& plan)
{
    // Both indices were computed for the unchanged program. Inserting the tail first keeps the
    // main index valid as long as the tail lies at or behind it: with main at 10 and tail at 20,
    // three main lines inserted first would push the tail's place to 23.
    model::CUserPro& program = doc_.GetProgram();
    if (!plan.tail.empty())
        program.InsertLines(plan.tailIndex, std::move(plan.tail), false);
    program.InsertLines(plan.mainIndex, std::move(plan.main), true);
}

FuncLadderSetup::AddResult FuncLadderSetup::Add()
{
    if (doc_.IsSimulationRunning()) {
        ui_.ShowInfo(texts::kSimulationRunning, kLadix);
        return AddResult::kSimulationRunning;
    }
    // The gate may change the conversion state, so IsConverted is asked only after it has run.
    ui_.RunRevertGate();
    if (!doc_.IsConverted())
        return AddResult::kNotConverted;
    if (!CheckSettings())
        return AddResult::kInvalid;
    // The link gets the current record before MakePlan asks it for lines; otherwise it could
    // generate them from the settings it held before.
    link_.SetFuncLadder(record_);
    Plan plan;
    if (!MakePlan(plan)) {
        ui_.ShowInfo(texts::kGenerateFailed, kLadix);
        return AddResult::kGenerateFailed;
    }
    const model::CUserPro& program = doc_.GetProgram();
    // Filling the program exactly is allowed: with a capacity of 8000 and 7900 steps used, 100
    // more pass and 101 are refused.
    if (program.GetUsedSteps() + plan.totalSteps > program.GetCapacity()) {
        ui_.ShowInfo(texts::kTooManySteps, kLadix);
        return AddResult::kTooManySteps;
    }
    GeneratedLadder::Confirmation facts;
    facts.blockName = blockName_;
    // The step shown is that of the line at the planned index, taken before insertion; it need not
    // equal the insertStep in the record.
    facts.insertStep = program.GetLineStep(plan.mainIndex);
    facts.record = &record_;
    facts.pointerName = page_.PointerName();
    facts.totalSteps = plan.totalSteps;
    facts.comments = makeComments_;
    // Last exit before the program changes: declining leaves its lines and comments as they were.
    if (!ui_.AskYesNo(GeneratedLadder::ConfirmationText(facts)))
        return AddResult::kDeclined;
    const std::uint16_t firstLine = plan.mainIndex;
    Insert(plan);
    doc_.GetCommandStates().SetModified(true);
    doc_.RefreshInsListView(true);
    doc_.ClearUndoBuffer();
    if (makeComments_)
        GeneratedLadder::StoreComments(doc_.GetInsSys(), doc_.GetCommentTable(), link_.GetResComment());
    // Without a view the cursor steps are skipped, but the ladder has been added, so the sheet
    // still closes and the result is kAdded. With one, the refresh comes before the cursor is set,
    // so that the view already shows the new lines.
    if (model::LadderViewOps* view = ui_.ShowLadderView()) {
        view->ResetCursor();
        doc_.RefreshLadderView(true);
        view->SetCursorToIns(firstLine);
        view->ShowCursor();
    }
    // Reached only on success; every earlier return leaves the sheet open for the user to correct
    // the settings and try again.
    ui_.CloseSheet();
    return AddResult::kAdded;
}

} // namespace tools
