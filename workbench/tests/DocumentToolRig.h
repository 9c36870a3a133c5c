#pragma once
// A new project (series 1, controller type 10) over the model's fakes with a
// program typed in, and a workbench host whose questions the test answers,
// for the comment tools, the device usage list and the program check.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/GbkText.h"
#include "platform/ProgramFolder.h"
#include "workbench/tests/EditorTestRig.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace workbench::testing {

// Questions answer from the script (yes once it is empty); the active view
// is the test's choice.
class ScriptedHost : public RecordingHost {
public:
    std::deque<bool> answers;
    std::uint8_t activeView = model::ViewKind::kLadder;

    bool AskYesNo(const std::string& text) override
    {
        RecordingHost::AskYesNo(text);
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::uint8_t GetActiveViewKind() const override { return activeView; }

    // The message boxes and questions shown, in UTF-8 for readable tests.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const std::string& call : calls)
            shown.push_back(platform::GbkToUtf8(call).text);
        return shown;
    }
};

class DocumentToolRig {
public:
    explicit DocumentToolRig(const std::vector<std::string>& program = {}, std::uint16_t plcType = 10)
    {
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        app.defaultCapacity = 16000;
        doc = std::make_unique<model::CLadixDoc>(app, ui, tools, [this](model::CLadixDoc&) {
            return std::make_unique<model::FakeMonitorEngine>(log);
        });
        EXPECT_EQ(doc->NewProject(1, plcType), model::CLadixDoc::NewResult::kCreated);
        if (!program.empty()) {
            EXPECT_TRUE(doc->GetProgram().InsertLines(0, model::ParseLines(doc->GetInsSys(), program), true));
        }
        doc->GetCommandStates().SetModified(false);
    }
    ~DocumentToolRig()
    {
        doc.reset();
        platform::SetProgramFolder({});
    }
    DocumentToolRig(const DocumentToolRig&) = delete;
    DocumentToolRig& operator=(const DocumentToolRig&) = delete;

    bool Modified() const { return doc->GetCommandStates().IsModified(); }
    model::CCommentTable& Comments() { return doc->GetCommentTable(); }
    std::uint16_t Elem(const char* name) const { return doc->GetInsSys().FindElemByName(name); }

    std::shared_ptr<model::CallLog> log = std::make_shared<model::CallLog>();
    model::FakeDocApp app;
    model::FakeDocUi ui{log};
    model::FakeTools tools{log};
    ScriptedHost host;
    std::unique_ptr<model::CLadixDoc> doc;
};

inline std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}
inline std::string Utf8(const std::string& gbk)
{
    return platform::GbkToUtf8(gbk).text;
}

} // namespace workbench::testing
