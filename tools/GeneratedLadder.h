#pragma once
// Putting a plug-in's generated ladder into the program: the generated line
// texts parsed into instruction lines, where the main and the subroutine
// lines go, the text the user confirms and the generated device comments.

#include "tools/LadderBlockLink.h"
#include "tools/LadderSettingsRecord.h"

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tools {

// The program's last main-program end line (the first instruction of class
// 29), if it has one.
struct MainEndLine {
    static constexpr int kNoLine = -1;
    int line = kNoLine;
    std::uint16_t step = 0;
    bool Exists() const { return line != kNoLine; }
};

class GeneratedLadder {
public:
    using Lines = std::vector<std::unique_ptr<model::InsLine>>;

    // The name of the first instruction of the class; empty when the
    // database has none.
    static std::string InsNameOfClass(const model::InsSys& sys, std::uint16_t classCode);
    static MainEndLine FindMainEndLine(const model::InsSys& sys, const model::CUserPro& program);

    // Parses every generated text strictly; false, with out empty, at the
    // first that does not parse. With comments set a line takes its
    // generated comment as block (kind 1) or output comment (kind 2).
    static bool MakeLines(const model::InsSys& sys, const std::vector<GeneratedLine>& generated,
                          bool comments, Lines& out);
    // The main-program end line that goes in front of the subroutine lines
    // of a program without one.
    static std::unique_ptr<model::InsLine> MakeMainEndLine(const model::InsSys& sys);
    static int SumSteps(const model::InsSys& sys, const Lines& lines);

    // The first line of the ladder block holding the last line that starts
    // at step or before.
    static std::uint16_t BlockStart(const model::CUserPro& program, std::uint16_t step);
    // Where the main lines go for the insertion step.
    static std::uint16_t MainInsertIndex(const model::CUserPro& program, const MainEndLine& end,
                                         std::uint16_t step);
    // Where the subroutine lines go: behind the main-program end line, or in
    // front of END when there is none; 0 without subroutine lines.
    static std::uint16_t TailInsertIndex(const model::CUserPro& program, const MainEndLine& end,
                                         bool hasLines);

    struct Confirmation {
        std::string blockName;
        std::uint16_t insertStep = 0; // start step of the line at the main insertion index
        const LadderSettingsRecord* record = nullptr;
        std::string pointerName; // element text of the pointer devices
        int totalSteps = 0;
        bool comments = false;
    };
    static std::string ConfirmationText(const Confirmation& facts);
    // The word for a contact kind; empty for an unknown kind.
    static std::string ContactWord(std::uint8_t kind);

    // Stores each comment whose device text the database takes as a device
    // (constants and index registers refused); an empty comment removes the
    // device's comment. Returns how many were taken.
    static int StoreComments(const model::InsSys& sys, model::CCommentTable& table,
                             const std::vector<GeneratedComment>& comments);
};

} // namespace tools
