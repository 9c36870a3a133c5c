/*
 * Lets a test run the print engine without a printer and then ask what was drawn. PrintRig builds
 * the project and hands out a PrintSource over it, and RecordingCanvas takes the drawing calls and
 * answers questions about them. The rig sets the program folder, which the whole process shares,
 * and clears it when destroyed, so two rigs must not be alive at once.
 */
#pragma once
// A project document with a program typed in, the print source over it and
// a canvas that keeps what a page draws, for the print engine's tests.

#include "model/LadixDoc.h"
#include "model/tests/LadixDocFakes.h"
#include "model/tests/ParsedLines.h"
#include "platform/ProgramFolder.h"
#include "tools/PrintCanvas.h"
#include "tools/PrintEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tools::testing {

// Each kind of call has its own list, so the order is kept within a kind but not between lines,
// texts and ellipses.
class RecordingCanvas : public PrintCanvas {
public:
    struct LineCall {
        int x0, y0, x1, y1, pen;
        bool operator==(const LineCall&) const = default;
    };
    struct TextCall {
        std::string text;
        int left, top, right, bottom;
        Align align;
        int font;
    };
    struct EllipseCall {
        int left, top, right, bottom;
        bool leftHalf;
    };
    std::vector<LineCall> lines;
    std::vector<TextCall> texts;
    std::vector<EllipseCall> ellipses;

    void Line(int x0, int y0, int x1, int y1, int penWidth) override
    {
        lines.push_back({x0, y0, x1, y1, penWidth});
    }
    // The last argument is not recorded, so a test cannot check it.
    void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, int) override
    {
        ellipses.push_back({left, top, right, bottom, leftHalf});
    }
    void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
              int fontHeight) override
    {
        texts.push_back({gbk, left, top, right, bottom, align, fontHeight});
    }

    // Matches a line drawn in either direction and ignores the pen width; compare LineCall values
    // where the pen matters.
    bool HasLine(int x0, int y0, int x1, int y1) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const LineCall& l) {
            return (l.x0 == x0 && l.y0 == y0 && l.x1 == x1 && l.y1 == y1) ||
                   (l.x0 == x1 && l.y0 == y1 && l.x1 == x0 && l.y1 == y0);
        });
    }
    // Returns the first text that matches exactly, or null. The pointer leads into texts, so a
    // later Text() or Clear() can invalidate it.
    const TextCall* FindText(const std::string& text) const
    {
        auto it = std::find_if(texts.begin(), texts.end(), [&](const TextCall& t) { return t.text == text; });
        return it == texts.end() ? nullptr : &*it;
    }
    void Clear()
    {
        lines.clear();
        texts.clear();
        ellipses.clear();
    }
};

// A new 16000-step project of the shipped database holding the typed lines.
class PrintRig {
public:
    explicit PrintRig(const std::vector<std::string>& texts)
    {
        // The folder and the capacity have to be set before the document is rebuilt and the
        // project created.
        platform::SetProgramFolder(LADIX_PROGRAM_DIR);
        rig.app.defaultCapacity = 16000;
        rig.Rebuild();
        // A constructor cannot use the ASSERT macros, so a failure here is reported but the test
        // runs on.
        EXPECT_EQ(rig.doc->NewProject(1, 10), model::CLadixDoc::NewResult::kCreated);
        EXPECT_TRUE(
            rig.doc->GetProgram().InsertLines(0, model::ParseLines(rig.doc->GetInsSys(), texts), true));
    }
    ~PrintRig() { platform::SetProgramFolder({}); }
    // A copy's destructor would clear the program folder while the first rig still needs it.
    PrintRig(const PrintRig&) = delete;
    PrintRig& operator=(const PrintRig&) = delete;

    PrintSource Source(int deviceRows = 3, int outputRows = 4) const
    {
        return PrintSource{rig.doc->GetLadderModel(),
                           rig.doc->GetProgram(),
                           rig.doc->GetInsSys(),
                           rig.doc->GetCommentTable(),
                           deviceRows,
                           outputRows};
    }
    model::CUserPro& Program() { return rig.doc->GetProgram(); }
    model::CLadderModel& Ladder() { return rig.doc->GetLadderModel(); }
    model::CCommentTable& Comments() { return rig.doc->GetCommentTable(); }
    void Comment(const std::string& elem, int number, const std::string& text)
    {
        model::CCommentTable::Device device;
        // Element name and number are kept apart: M12 is passed as "M" and 12.
        device.elemName = elem;
        device.number = number;
        Comments().SetComment(device, text);
    }
    // Every block and every line of the program.
    void WholeProgram(CPrintEngine& engine) const
    {
        engine.firstBlock = 0;
        // The ranges include their last index, so 5 blocks give 0 to 4. The program must not be
        // empty: a count of 0 would wrap to 65535.
        engine.lastBlock = static_cast<std::uint16_t>(rig.doc->GetLadderModel().GetBlockCount() - 1);
        engine.firstLine = 0;
        engine.lastLine = static_cast<std::uint16_t>(rig.doc->GetProgram().GetLineCount() - 1);
    }

    model::DocumentRig rig;
};

} // namespace tools::testing
