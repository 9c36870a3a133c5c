#pragma once
// The user program of an open project as an instruction list: one entry per
// instruction line in program order, each owning its parsed line and carrying
// the step at which the instruction starts. Also the encoder and decoder
// between the list and the project image (32-byte head, then one 32-byte
// program record per instruction).

#include "model/InsLine.h"
#include "model/ProgramImageLayout.h"
#include "platform/HugePageMemory.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace model {

class InsSys;
class CUserPro;

// The print engine as the program sees it. The engine itself lives with the
// project tools, which build on the model; it implements this so that a
// program reset can reach it without the model depending on the tools.
class PrintEngineLink {
public:
    virtual ~PrintEngineLink() = default;
    virtual void Reset() = 0;
};

// Result of CUserPro::DecodeProgram and NewProgram.
enum class DecodeResult : int {
    kDecoded = 0,
    kNopSubstituted = 1, // undecodable records became NOP lines
    kFailed = 2,         // no END within the capacity, or no ladder block
};

// Result of building the ladder blocks of a program (CUserPro::BuildBlocks,
// UserProHost::BuildLadderBlocks, LadderRebuild::BuildBlocks).
enum class BlocksResult : int {
    kNoBlock = 0, // not one block was made
    kBuilt = 1,   // at least one block was made
};

// What the program needs of the project document that owns it. Every hook
// has a harmless default, so a program can also live without a document
// (tests, tools that only encode or decode).
class UserProHost {
public:
    virtual ~UserProHost() = default;

    virtual void InitLadderModel() {}
    virtual void InitCommentTable() {}
    virtual void ClearCommentTable() {} // empties the comment contents (new program)
    virtual void InitUndoBuffer() {}
    virtual PrintEngineLink* GetPrintEngine() { return nullptr; }
    virtual void SetModelReady(bool /*ready*/) {}
    // Refreshes the ladder view and the instruction-list view without moving
    // their cursors.
    virtual void RefreshProgramViews() {}
    // Constant display setting: 0 decimal, any other value hexadecimal.
    virtual std::uint8_t GetConstMode() const { return 0; }
    // Rebuilds the ladder blocks from the program (the ladder rebuild).
    // Without a ladder model a program with lines counts as built.
    virtual BlocksResult BuildLadderBlocks(CUserPro& program);
    // The document's converted flag: true when no pending ladder edit waits
    // for conversion.
    virtual bool IsConverted() const { return true; }
    // Drops the pending ladder edits and goes back to the converted ladder.
    virtual void RevertUnconvertedLadder() {}
    // Writes one entry of the document's command-state table.
    virtual void SetCommandState(int /*entry*/, int /*state*/) {}
    // Empties the undo buffer (nothing left to undo).
    virtual void ClearUndoBuffer() {}
};

// Result of CUserPro::CheckOperandReplace: may the new device stand in for
// the old one.
namespace OperandReplace {
inline constexpr std::uint8_t kAllowed = 100;
inline constexpr std::uint8_t kComposed = 101;       // a device of more than one element
inline constexpr std::uint8_t kLabelAndDevice = 102; // only one of them a label or non-device
inline constexpr std::uint8_t kBitAndWord = 103;     // only one of them a bit device
inline constexpr std::uint8_t kSameText = 104;       // the two operand texts are equal
} // namespace OperandReplace

// Result of CUserPro::CheckLineReplace: may the new instruction stand in for
// the old one.
namespace LineReplace {
inline constexpr std::uint8_t kAllowed = 200;
inline constexpr std::uint8_t kFormMismatch = 201; // the connection forms do not fit
inline constexpr std::uint8_t kOverCapacity = 202; // the program would exceed its capacity
inline constexpr std::uint8_t kSameText = 203;     // the two line texts are equal
} // namespace LineReplace

// Form of a contact for CUserPro::SwitchContactForm.
namespace ContactForm {
inline constexpr std::uint8_t kLoad = 0;
inline constexpr std::uint8_t kParallel = 1;
inline constexpr std::uint8_t kSeries = 2;
} // namespace ContactForm

// One entry of the instruction list. The entry holds its line itself, so
// that the list is one table filled in place when a program is decoded
// rather than 16000 separate allocations; the table of a large program lies
// in huge-page memory (platform/HugePageMemory.h), so that filling it maps a
// few pages rather than hundreds. Pointers to a line stay valid
// until lines are inserted or deleted before it (the ladder is rebuilt
// after every such change).
struct ProEntry {
    std::uint16_t startStep = 0;
    std::uint32_t blockMark = 0; // 1 on the first non-NOP line of a ladder block
    bool hasLine = false;        // false once the line was freed
    InsLine line;

    InsLine* Line() { return hasLine ? &line : nullptr; }
    const InsLine* Line() const { return hasLine ? &line : nullptr; }
};

class CUserPro {
public:
    static constexpr std::size_t kHeaderSize = image::kHeaderSize;
    static constexpr std::size_t kRecordSize = image::kRecordSize;
    static constexpr std::size_t kFieldSize = image::kFieldSize;
    static constexpr std::uint16_t kMaxLines = 16000;
    static constexpr std::size_t kImageSize = kHeaderSize + kRecordSize * kMaxLines; // 512,032
    static constexpr std::array<std::uint8_t, 5> kSignature = image::kSignature;

    explicit CUserPro(const InsSys& sys);
    virtual ~CUserPro();
    CUserPro(const CUserPro&) = delete;
    CUserPro& operator=(const CUserPro&) = delete;

    // --- state ---------------------------------------------------------
    const InsSys& Sys() const { return sys_; }
    UserProHost* GetDocument() const { return document_; }
    std::uint16_t GetCapacity() const { return capacity_; }
    // Only 2000, 4000, 8000 or 16000 steps are taken; false otherwise.
    bool SetCapacity(std::uint16_t steps);
    static bool IsValidCapacity(std::uint16_t steps);
    std::uint16_t GetUsedSteps() const { return usedSteps_; }
    std::uint16_t GetLineCount() const { return static_cast<std::uint16_t>(entries_.size()); }
    int GetEncryptFlag() const { return encryptFlag_; }
    void SetEncryptFlag(int flag) { encryptFlag_ = flag ? 1 : 0; }

    // Entry i of the list; a line index at or beyond the line count is a
    // programming error (std::out_of_range).
    const ProEntry& GetEntry(std::uint16_t i) const { return entries_.at(i); }
    InsLine* GetLine(std::uint16_t i) { return entries_.at(i).Line(); }
    const InsLine* GetLine(std::uint16_t i) const { return entries_.at(i).Line(); }
    std::uint16_t GetLineStep(std::uint16_t i) const { return entries_.at(i).startStep; }
    std::uint32_t GetBlockMark(std::uint16_t i) const { return entries_.at(i).blockMark; }
    void SetBlockMark(std::uint16_t i, std::uint32_t mark) { entries_.at(i).blockMark = mark; }
    // Steps of one line's instruction (0 for an empty entry or unknown index).
    std::uint8_t GetLineSteps(std::uint16_t i) const;

    // --- program operations ---------------------------------------------
    // Binds the program to the active document and resets the document's
    // ladder model, comment table, undo buffer and print engine; without an
    // active document the program is left without one and nothing else
    // happens. Lines are not touched.
    void Reset(UserProHost* activeDocument);
    // A program of one line, END, decoded from a fresh first record. Returns
    // the decoder's DecodeResult.
    DecodeResult NewProgram(std::span<std::uint8_t> image);

    static void CopyLine(InsLine& to, const InsLine& from);

    // The line that contains the step; 0xFFFF past the start of the last line.
    std::uint16_t LineFromStep(std::uint16_t step) const;
    // The line range of a step range: the start snaps back to the start of
    // its instruction, the end forward to its instruction's last step; an end
    // beyond the last line is clamped to the last line's last step.
    void StepRangeToLines(std::uint16_t& firstLine, std::uint16_t& lastLine, std::uint16_t& startStep,
                          std::uint16_t& endStep) const;

    // Frees the lines of entries first..last; the entries stay (empty). A
    // range beyond the list is a programming error (std::out_of_range).
    void FreeLines(std::uint16_t first, std::uint16_t last);
    void FreeAllLines();
    // Inserts the lines before the line at index (index == line count
    // appends); the program takes ownership and `lines` is emptied. False,
    // with `lines` untouched, when the index is beyond the list or the list
    // would exceed 16000 lines.
    bool InsertLines(std::uint16_t index, std::vector<std::unique_ptr<InsLine>>&& lines, bool rebuild);
    // Deletes and frees count lines from index; false when the range is not
    // inside the list.
    bool DeleteLines(std::uint16_t index, std::uint16_t count, bool rebuild);
    void RebuildLadder();
    BlocksResult BuildBlocks();
    // Drops every NOP line; refreshes the views only when something changed.
    void DeleteNops();
    // Puts a copy of `line` in place of line i, keeping line i's block and
    // output comments; the entry stays where it is, so pointers to it stay
    // valid (the caller rebuilds the ladder once it is done). The used steps
    // follow at once; the start steps of the lines after it only with
    // renumber set, or by a later RenumberSteps: a run of replacements
    // renumbers once, not once per line. An index beyond the list is a
    // programming error (std::out_of_range).
    void ReplaceLine(std::uint16_t i, const InsLine& line, bool renumber);
    // Start steps from line `from` on, after replacements without renumber.
    void RenumberSteps(std::uint16_t from);

    bool HasLadderElement(const InsLine& line) const;
    std::uint8_t SumCells(const InsLine& line) const;
    std::uint8_t GetCellCount(const InsLine& line) const;
    // 2 when the operand's text is 11 characters or longer, else 1.
    std::uint8_t GetOperandCells(const InsLine& line, int operand) const;
    static std::uint8_t GetOperandCells(const InsSys& sys, const InsLine& line, int operand);

    // --- search and replace checks ------------------------------------
    // Line index a search returns when nothing matches.
    static constexpr int kNotFound = -1;
    // Walks the lines from start towards line 0 (direction 0) or towards the
    // last line (direction 1), the start line included; a start outside the
    // list starts at the end the walk comes from. FindOperand: the first line
    // with an operand (below its instruction's operand count) whose text
    // contains the pattern's operand text, with that operand's position.
    // FindLine: the first line of the pattern's instruction whose text
    // contains the pattern's text without its closing blank. A text contains
    // a pattern where it first occurs, unless a digit or one of the letters
    // A-F follows there (device 1 does not find device 10).
    int FindOperand(const InsOperand& pattern, int start, std::uint8_t direction,
                    std::uint8_t& position) const;
    int FindLine(const InsLine& pattern, int start, std::uint8_t direction) const;
    // An OperandReplace result. Both are parsed devices of the database.
    std::uint8_t CheckOperandReplace(const InsOperand& oldOperand, const InsOperand& newOperand) const;
    // A LineReplace result. A contact or comparison of another connection
    // form is switched to the old line's form first (the caller inserts the
    // line as switched).
    std::uint8_t CheckLineReplace(const InsLine& oldLine, InsLine& newLine) const;
    // Turns a contact or comparison into its load (2), series (4) or
    // parallel (6) form, keeping normal, break and edge contacts apart and
    // the comparison's operator; any other line stays as it is.
    void SetConnectionForm(std::uint8_t connKind, InsLine& line) const;
    // The same by a ContactForm; another form is a programming error
    // (std::logic_error).
    void SwitchContactForm(InsLine& line, std::uint8_t form) const;

    // --- program records ------------------------------------------------
    // Writes the head (signature, series, controller type, capacity, rest
    // 0xFF), one record per line and NOP records up to the capacity. False,
    // with the image untouched, when the capacity is not a valid one, the
    // used steps exceed it, a line is missing or the records do not fit.
    bool EncodeProgram(std::span<std::uint8_t> image) const;
    void EncodeLine(std::span<std::uint8_t, kRecordSize> record, const InsLine& line) const;
    void EncodeOperand(std::span<std::uint8_t, kFieldSize> field, std::uint16_t kind,
                       InsOperand operand) const;
    // Address field of a device element: bit address, or byte address of a word.
    std::uint16_t BitAddress(std::uint16_t elem, std::int32_t number) const;
    std::uint16_t WordAddress(std::uint16_t elem, std::int32_t number) const;

    // A DecodeResult: kFailed also for an image without END within its
    // capacity or its size, or an invalid capacity. Record codes are remapped in place: decode a copy when the
    // image may be decoded again.
    DecodeResult DecodeProgram(std::span<std::uint8_t> image);
    bool DecodeRecord(InsLine& line, std::span<std::uint8_t, kRecordSize> record) const;
    bool DecodeOperands(std::uint16_t insIndex, std::array<std::uint16_t, InsLine::kMaxOperands>& opKinds,
                        std::array<InsOperand, InsLine::kMaxOperands>& operands,
                        std::span<const std::uint8_t, kRecordSize - 2> fields) const;
    bool DecodeBitDevice(std::uint16_t address, std::int32_t& number, std::string& name,
                         std::string& text) const;
    bool DecodeWordDevice(std::uint16_t address, std::int32_t& number, std::string& name,
                          std::string& text) const;

private:
    template <typename Match>
    int WalkLines(int start, std::uint8_t direction, Match match) const;
    // The operand kind a replace check judges a device by: the first kind of
    // one element of that name whose range holds the number.
    std::uint16_t FindReplaceOpKind(const InsOperand& operand) const;
    std::uint8_t StepsOf(const InsLine* line) const;
    // Name and text of the device found for an address; false for none.
    bool DescribeDevice(std::uint16_t elem, std::int32_t number, std::string& name, std::string& text) const;
    void Renumber(std::size_t from);
    std::uint8_t ConstMode() const;

    const InsSys& sys_;
    UserProHost* document_ = nullptr;
    std::uint16_t capacity_ = 8000;
    std::uint16_t usedSteps_ = 0;
    int encryptFlag_ = 0;
    std::vector<ProEntry, platform::LargeTableAllocator<ProEntry>> entries_;
};

} // namespace model
