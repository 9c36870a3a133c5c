/*
 * Lets tests drive the functional-ladder code without a real plug-in or window.
 * FakeLadderBlockLink answers from public fields that the test fills beforehand, and
 * RecordingSetupUi logs what it is asked to do and replies with preset values. ProjectRig supplies
 * a real document on the program folder's data, with helpers to put program lines in and read them
 * back as text. A test usually sets the fields, runs the code under test, then inspects the
 * recorded values and the document.
 */
#pragma once
// Stand-ins for a bound plug-in (answers set by the test) and for the
// sheet's window (calls kept), and a document with the shipped database.

#include "tools/FuncLadderSetupUi.h"
#include "tools/LadderBlockLink.h"

#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace tools {

class FakeLadderBlockLink : public LadderBlockLink {
public:
    LadderSettingsRecord record;        // what GetFuncLadder answers
    // Kept apart from record, so handing over settings does not change what GetFuncLadder answers
    // next. Parameters behave differently: SetFuncPara overwrites the very block that GetFuncPara
    // returns.
    LadderSettingsRecord given;         // what SetFuncLadder was handed
    std::vector<std::string> checkInfo; // answers of GetFuncParaCheckInfo, the last one repeats
    int checkCalls = 0;
    std::vector<std::uint8_t> parameters{1, 2, 3};
    std::vector<GeneratedLine> mainLines;
    std::vector<GeneratedLine> tailLines;
    // Results and line lists are independent: the getters copy the lines out whatever the result
    // says, so a test can pair a failure with a filled list.
    LineListResult mainResult = LineListResult::kRead;
    LineListResult tailResult = LineListResult::kNone;
    std::vector<GeneratedComment> comments;

    void SetParaUIRect(int, int, int, int) override {}
    void ShowParaUI(wxWindow*) override {}
    LadderSettingsRecord GetFuncLadder() override { return record; }
    void SetFuncLadder(const LadderSettingsRecord& r) override { given = r; }
    std::string GetFuncParaCheckInfo() override
    {
        // The call number is capped at the last index. With answers {"bad", ""} the first call
        // gives "bad" and every later one "". The counter also advances when no answers are set.
        const std::size_t i =
            std::min<std::size_t>(checkCalls++, checkInfo.empty() ? 0 : checkInfo.size() - 1);
        return checkInfo.empty() ? std::string() : checkInfo[i];
    }
    std::vector<std::uint8_t> GetFuncPara() override { return parameters; }
    void SetFuncPara(std::span<const std::uint8_t> block) override
    {
        parameters.assign(block.begin(), block.end());
    }
    LineListResult GetMainLines(std::vector<GeneratedLine>& out) override
    {
        out = mainLines;
        return mainResult;
    }
    LineListResult GetTailLines(std::vector<GeneratedLine>& out) override
    {
        out = tailLines;
        return tailResult;
    }
    std::vector<GeneratedComment> GetResComment() override { return comments; }
    bool PreTranslateKey(int, int) override { return false; }
};

class RecordingSetupUi : public FuncLadderSetupUi {
public:
    // The view is only borrowed and must outlive this object; ShowLadderView hands back the same
    // pointer each time.
    explicit RecordingSetupUi(model::LadderViewOps* view) : view_(view) {}

    std::vector<std::string> messages; // "caption: text"
    std::vector<std::string> questions;
    // Messages and questions go to their own lists, so this one shows the order of page, focus,
    // gate and close calls only among themselves.
    std::vector<std::string> calls;
    bool answer = true;
    Page active = Page::kLadder;
    // What the revert gate leaves: the document's converted flag.
    model::CLadixDoc* doc = nullptr;
    bool convertedAfterGate = true;

    void ShowInfo(const std::string& text, const std::string& caption) override
    {
        messages.push_back(caption + ": " + text);
    }
    bool AskYesNo(const std::string& text) override
    {
        questions.push_back(text);
        return answer;
    }
    bool IsPageActive(Page page) const override { return page == active; }
    void ActivatePage(Page page) override
    {
        active = page;
        calls.push_back(page == Page::kLadder ? "activate ladder" : "activate function");
    }
    void FocusLadderField(int field) override { calls.push_back("focus " + std::to_string(field)); }
    void RunRevertGate() override
    {
        calls.push_back("revert gate");
        // The flag is written only when the test has set doc; otherwise the gate is merely logged.
        if (doc != nullptr)
            doc->SetConverted(convertedAfterGate);
    }
    model::LadderViewOps* ShowLadderView() override { return view_; }
    void CloseSheet() override { calls.push_back("close"); }

private:
    model::LadderViewOps* view_;
};

// A project of series 1, controller type 10 (8000 steps) over the shipped
// database, with lines typed in front of END.
struct ProjectRig {
    model::DocumentRig rig;

    ProjectRig()
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        // The rig member is constructed before this body runs, so it is rebuilt now that the
        // program folder is set.
        rig.Rebuild();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_EQ(rig.doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
    }
    ~ProjectRig() { platform::SetProgramFolder({}); }
    // A copy's destructor would clear the program folder while the other object still relies on
    // it.
    ProjectRig(const ProjectRig&) = delete;
    ProjectRig& operator=(const ProjectRig&) = delete;

    model::CLadixDoc& Doc() { return *rig.doc; }
    void Type(const std::vector<std::string>& texts)
    {
        model::CUserPro& program = Doc().GetProgram();
        // Inserts before the last line: with 5 lines the index is 4. The program must not be
        // empty, since 0 - 1 would wrap to 65535. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(program.InsertLines(static_cast<std::uint16_t>(program.GetLineCount() - 1),
                                        model::ParseLines(Doc().GetInsSys(), texts), true));
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        const model::CUserPro& program = rig.doc->GetProgram();
        // Includes the closing END line, so expected lists must contain it too.
        for (std::uint16_t i = 0; i < program.GetLineCount(); ++i)
            out.push_back(rig.doc->GetInsSys().BuildLineText(*program.GetLine(i)));
        return out;
    }
};

inline GeneratedLine Line(const std::string& text, const std::string& comment = {}, std::uint8_t kind = 0)
{
    return {text, comment, kind};
}

} // namespace tools
