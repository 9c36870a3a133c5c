#pragma once
// The program check: looks through the instruction list for the structural
// faults the editors let through (blocks without a ladder form, devices and
// labels used twice, instructions that must come in pairs or in a certain
// region of the program, nesting too deep) and lists up to 32 of them, each
// with the line it concerns and that line's step. It only reads the program;
// the dialog that shows the list calls it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace model {

class CLadderModel;
class CUserPro;

namespace check {

// Error codes of the program check. The codes 32 to 152 are the ladder build
// results (ladder::BuildResult) of the blocks that have no ladder form.
namespace CheckError {
inline constexpr std::uint16_t kDoubleUse = 192;            // a device or label used again
inline constexpr std::uint16_t kMainEndTwice = 193;         // a second main program end
inline constexpr std::uint16_t kInterruptLabelPlace = 194;  // interrupt label in the wrong region
inline constexpr std::uint16_t kInterruptReturnPlace = 195; // interrupt return in the wrong region
inline constexpr std::uint16_t kSubReturnPlace = 196;       // subroutine return in the wrong region
inline constexpr std::uint16_t kStepStartPlace = 197;       // step action start in the wrong region
inline constexpr std::uint16_t kStepEndPlace = 198;         // step action end in the wrong region
inline constexpr std::uint16_t kCommonSeriesPlace = 199;    // common series connection misplaced
inline constexpr std::uint16_t kCommonReleasePlace = 200;   // common series release misplaced
inline constexpr std::uint16_t kLoopNesting = 201;          // loops nested more than five deep
inline constexpr std::uint16_t kCallNesting = 202;          // calls chained more than five deep
inline constexpr std::uint16_t kCommonSeriesPairs = 203;    // common series levels out of order
inline constexpr std::uint16_t kLoopPairs = 204;            // loop start and end unpaired
inline constexpr std::uint16_t kNoLabel = 205;              // call or jump to a missing label
inline constexpr std::uint16_t kSubroutinePairs = 206;      // subroutine without a return
inline constexpr std::uint16_t kInterruptPairs = 207;       // interrupt without a return
inline constexpr std::uint16_t kStepPairs = 208;            // step action start and end unpaired
} // namespace CheckError

// Which checks a run makes (the dialog's five check boxes, all on at first).
struct CheckSwitches {
    bool doubleUse = true;
    bool ladder = true;
    bool exclusion = true;
    bool nesting = true;
    bool pairs = true;
};

// One error: its code, the instruction-list index of the line concerned and
// a step (that line's start step, except for a call chain too deep, which
// gives the step of the call that is one too many).
struct CheckFinding {
    std::uint16_t code = 0;
    std::uint16_t line = 0;
    std::uint16_t step = 0;

    bool operator==(const CheckFinding&) const = default;
};

} // namespace check

class ProgramCheck {
public:
    static constexpr std::size_t kMaxErrors = 32;
    static constexpr int kMaxLoopDepth = 5;
    static constexpr int kMaxCallChain = 5;       // calls chained one below the other
    static constexpr int kCommonSeriesLevels = 8; // levels 0..7 open at once
    // Command-state entry of the revert-to-converted-ladder command.
    static constexpr int kRevertCommandState = 2;

    ProgramCheck(CUserPro& program, const CLadderModel& ladder);

    // Unconverted ladder edits are dropped before a run, but only when the
    // user agrees: askDrop is asked then (and only then). False when the user
    // declined; nothing is checked and nothing changes.
    bool DropUnconvertedEdits(const std::function<bool()>& askDrop);

    // Runs the selected checks in the order ladder, double use, pairs,
    // exclusion, nesting, each pass in program order, until 32 errors are
    // found. The previous results are replaced.
    void Run(const check::CheckSwitches& switches);

    const std::vector<check::CheckFinding>& GetErrors() const { return errors_; }

    // The text shown for an error code (GBK); "未知原因" for a code without
    // a text of its own.
    static std::string_view GetErrorText(std::uint16_t code);

    // The single checks; each adds to the errors found so far.
    void CheckLadder();
    void CheckDoubleUse();
    void CheckPairs();
    void CheckExclusion();
    void CheckNesting();

private:
    // What the checks read of each line, gathered once per run.
    struct LineFacts {
        std::uint16_t classCode = 0xFFFF;
        std::int32_t level = 0; // number of operand 1: label, level or loop count
    };

    void GatherLines();
    bool Full() const { return errors_.size() >= kMaxErrors; }
    void Add(std::uint16_t code, int line);
    void Add(std::uint16_t code, int line, int stepLine);

    // Pairs check passes.
    void CheckCommonSeriesPairs();
    void CheckLoopPairs();
    void CheckLabelPairs();
    void CheckInterruptPairs();
    void CheckStepPairs();
    void CheckReturnAfter(std::uint16_t labelClass, std::uint16_t returnClass, std::uint16_t code);
    // Exclusion check passes: before and after the main program end, then
    // inside loops, step actions and common series contacts.
    void CheckMainEndRegions();
    // An instruction that may not stand in a region of the program, with
    // the error it gives there.
    struct Misplaced {
        std::uint16_t classCode;
        std::uint16_t code;
    };
    void CheckInsideRegion(std::uint16_t openClass, std::uint16_t closeClass, bool nests,
                           std::span<const Misplaced> misplaced);
    void AddIfMisplaced(int line, std::span<const Misplaced> misplaced);
    // Nesting check passes.
    void CheckLoopNesting();
    void CheckCallNesting();

    int FirstOfClass(std::uint16_t classCode) const;
    int LastOfClass(std::uint16_t classCode) const;

    CUserPro& program_;
    const CLadderModel& ladder_;
    std::vector<LineFacts> lines_;
    std::vector<check::CheckFinding> errors_;
};

} // namespace model
