/*
 * Turns generated instruction texts into parsed lines and works out where in a program they
 * belong, without inserting them: the program is only read here, and the one thing changed is the
 * comment table in StoreComments. All methods are static and keep no state, so results travel
 * through the caller. FindMainEndLine comes first, since both index methods take its result.
 * SumSteps counts what MakeLines produced, and its total can feed the confirmation text.
 */
#include "tools/GeneratedLadder.h"

#include "tools/ToolTexts.h"

#include "model/None.h"

namespace tools {

namespace {

// Between the confirmation's intermediate device lines.
struct DeviceLine {
    const char* head;
    // Borrowed from the settings record being described, which outlives the loop that uses it.
    const LadderSettingsRecord::Devices* devices;
};

} // namespace

std::string GeneratedLadder::InsNameOfClass(const model::InsSys& sys, std::uint16_t classCode)
{
    const std::uint16_t n = sys.FindInsByClass(classCode);
    return n == model::kNone ? std::string() : sys.GetInsName(n);
}

MainEndLine GeneratedLadder::FindMainEndLine(const model::InsSys& sys, const model::CUserPro& program)
{
    MainEndLine end;
    const std::string name = InsNameOfClass(sys, model::inssys::InsClass::kMainEnd);
    if (name.empty() || program.GetLineCount() == 0)
        return end;
    model::InsLine pattern;
    sys.ParseInsLine(name, pattern, false);
    const int found = program.FindLine(pattern, program.GetLineCount() - 1, 0);
    if (found != model::CUserPro::kNotFound) {
        end.line = found;
        end.step = program.GetLineStep(static_cast<std::uint16_t>(found));
    }
    return end;
}

// All or nothing: lines collect in a local list that replaces out only when every text has parsed,
// so a caller never sees half a ladder. A comment of any other kind is dropped without failing the
// line.
bool GeneratedLadder::MakeLines(const model::InsSys& sys, const std::vector<GeneratedLine>& generated,
                                bool comments, Lines& out)
{
    Lines made;
    made.reserve(generated.size());
    for (const GeneratedLine& text : generated) {
        auto line = std::make_unique<model::InsLine>();
        if (sys.ParseInsLine(text.instruction, *line, true) != model::inssys::LineResult::kParsed) {
            out.clear();
            return false;
        }
        if (comments && !text.comment.empty()) {
            if (text.commentKind == GeneratedCommentKind::kBlock)
                line->SetBlockComment(text.comment);
            else if (text.commentKind == GeneratedCommentKind::kOutput)
                line->SetOutputComment(text.comment);
        }
        made.push_back(std::move(line));
    }
    out = std::move(made);
    return true;
}

std::unique_ptr<model::InsLine> GeneratedLadder::MakeMainEndLine(const model::InsSys& sys)
{
    auto line = std::make_unique<model::InsLine>();
    // A bare mnemonic: parsed without the operand check, as the program
    // takes it whatever the parser says.
    sys.ParseInsLine(InsNameOfClass(sys, model::inssys::InsClass::kMainEnd), *line, false);
    return line;
}

int GeneratedLadder::SumSteps(const model::InsSys& sys, const Lines& lines)
{
    int steps = 0;
    // A line whose instruction index lies outside the database adds no steps; the test also keeps
    // GetInsSteps from being asked about it.
    for (const auto& line : lines)
        if (line->insIndex < sys.GetInsCount())
            steps += sys.GetInsSteps(line->insIndex);
    return steps;
}

std::uint16_t GeneratedLadder::BlockStart(const model::CUserPro& program, std::uint16_t step)
{
    int line = 0;
    for (int i = 0; i < program.GetLineCount(); ++i) {
        if (program.GetLineStep(static_cast<std::uint16_t>(i)) > step)
            break;
        line = i;
    }
    while (line > 0 && program.GetBlockMark(static_cast<std::uint16_t>(line)) == 0)
        --line;
    return static_cast<std::uint16_t>(line);
}

// Moves the insertion to a block boundary so that no ladder block is split. A step at or behind
// the main end is held at that line, keeping the new lines in the main program: with the end at
// step 120, step 200 gives the end line's index.
std::uint16_t GeneratedLadder::MainInsertIndex(const model::CUserPro& program, const MainEndLine& end,
                                               std::uint16_t step)
{
    if (!end.Exists()) {
        if (step >= program.GetUsedSteps())
            return static_cast<std::uint16_t>(program.GetLineCount() - 1);
        return BlockStart(program, step);
    }
    if (step >= end.step)
        return static_cast<std::uint16_t>(end.line);
    return BlockStart(program, step);
}

// The result refers to the program as passed in. Lines inserted earlier in the program push this
// position down by their number. The 0 for no lines is a filler, so callers must test for lines
// before using it.
std::uint16_t GeneratedLadder::TailInsertIndex(const model::CUserPro& program, const MainEndLine& end,
                                               bool hasLines)
{
    if (!hasLines)
        return 0;
    if (!end.Exists())
        return static_cast<std::uint16_t>(program.GetLineCount() - 1);
    return static_cast<std::uint16_t>(end.line + 1);
}

std::string GeneratedLadder::ContactWord(std::uint8_t kind)
{
    switch (kind) {
    case ContactKind::kOpen:
        return texts::kNormallyOpen;
    case ContactKind::kClosed:
        return texts::kNormallyClosed;
    case ContactKind::kRising:
        return texts::kRisingEdge;
    case ContactKind::kFalling:
        return texts::kFallingEdge;
    default:
        return {};
    }
}

// Needs facts.record set, as it is dereferenced without a test. With kBoth the configuration line
// comes first and the execution line follows; device lines appear only for kinds whose needed
// field is non-zero.
std::string GeneratedLadder::ConfirmationText(const Confirmation& facts)
{
    const LadderSettingsRecord& r = *facts.record;
    std::string text = std::string(texts::kConfirmHead) + facts.blockName + texts::kConfirmHeadEnd;
    text += texts::kConfirmStep + std::to_string(facts.insertStep) + "\n";
    if (r.selection == LadderSelection::kConfiguration || r.selection == LadderSelection::kBoth) {
        text +=
            texts::kConfirmConfig + r.configTrigger + texts::kConfirmCondition + ContactWord(r.configContact);
        if (r.subroutineCall != 0)
            text += texts::kConfirmCallHead + facts.pointerName + std::to_string(r.subroutineNumber) +
                    texts::kConfirmCallEnd;
        text += "\n";
    }
    if (r.selection == LadderSelection::kExecution || r.selection == LadderSelection::kBoth)
        text += texts::kConfirmExec + r.execTrigger + texts::kConfirmCondition + ContactWord(r.execContact) +
                "\n";
    for (const DeviceLine& device :
         {DeviceLine{texts::kConfirmWord, &r.word}, DeviceLine{texts::kConfirmBit, &r.bit},
          DeviceLine{texts::kConfirmIndex, &r.index}}) {
        if (device.devices->needed != 0)
            text += device.head + device.devices->start + texts::kConfirmCount +
                    std::to_string(device.devices->count) + texts::kConfirmPoints + "\n";
    }
    text += texts::kConfirmSteps + std::to_string(facts.totalSteps) + "\n";
    text += std::string(texts::kConfirmComments) + (facts.comments ? texts::kYes : texts::kNo) + "\n";
    text += std::string(77, '-') + "\n";
    text += texts::kConfirmQuestion;
    return text;
}

int GeneratedLadder::StoreComments(const model::InsSys& sys, model::CCommentTable& table,
                                   const std::vector<GeneratedComment>& comments)
{
    int taken = 0;
    for (const GeneratedComment& comment : comments) {
        std::int32_t number = 0;
        const std::uint16_t elem = sys.ParseDeviceText(comment.device, number, false);
        if (elem == model::kNone)
            continue;
        // The key is built from the database's element name and radix, not from the plug-in's own
        // spelling of the device. A device listed twice is counted twice.
        table.SetComment({sys.GetElemName(elem), number, sys.GetElemRadix(elem)}, comment.comment);
        ++taken;
    }
    return taken;
}

} // namespace tools
