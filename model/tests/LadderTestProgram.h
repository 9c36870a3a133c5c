#pragma once
// Test support for the ladder tests: a program made from instruction texts
// (parsed with the line parser over the small test database), a document
// stand-in for the block store, and a text picture of ladder rows so that a
// test reads like the ladder it expects.
//
// Cell tokens of a picture row (label cell first, then columns 1..12):
//   .  empty          -  horizontal line    |  vertical mark
//   |- line with mark [TEXT] element (its line text)   |[TEXT] with mark
//   ~  continuation   >n / |>n connector-out n   n> / |n> connector-in n

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/LadderModel.h"
#include "model/LadderModelHost.h"
#include "model/RungBlock.h"
#include "model/UserPro.h"
#include "model/tests/TestInsSys.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace model {

class LadderTestProgram {
public:
    LadderTestProgram() : program_(sys_) { loaded_ = testdb::Load(sys_) == inssys::LoadResult::kLoaded; }
    explicit LadderTestProgram(const std::vector<std::string>& texts) : LadderTestProgram() { Append(texts); }

    bool Loaded() const { return loaded_; }
    const InsSys& Sys() const { return sys_; }
    CUserPro& Program() { return program_; }
    const CUserPro& Program() const { return program_; }

    // Parses each text as one instruction line and appends it. A text the
    // parser refuses fails the test.
    void Append(const std::vector<std::string>& texts)
    {
        std::vector<std::unique_ptr<InsLine>> lines;
        for (const std::string& text : texts) {
            auto line = std::make_unique<InsLine>();
            const std::uint8_t result = sys_.ParseInsLine(text, *line, true);
            EXPECT_TRUE(result == 0 || result == 4) << "\"" << text << "\" gives " << int(result);
            lines.push_back(std::move(line));
        }
        EXPECT_TRUE(program_.InsertLines(program_.GetLineCount(), std::move(lines), false));
    }

    // Appends count copies of a text.
    void Repeat(const std::string& text, int count)
    {
        Append(std::vector<std::string>(static_cast<std::size_t>(count), text));
    }

private:
    InsSys sys_;
    CUserPro program_;
    bool loaded_ = false;
};

// The document as the block store sees it, with settable answers.
class FakeLadderHost : public LadderModelHost {
public:
    const CUserPro* program = nullptr;
    bool converted = true;
    std::array<bool, 5> flags{};
    std::uint8_t deviceRows = 3;
    std::uint8_t outputRows = 4;

    const CUserPro* GetUserPro() const override { return program; }
    bool IsConverted() const override { return converted; }
    bool GetCommentDisplayFlag(int flag) const override
    {
        return flag >= 0 && flag < 5 && flags[static_cast<std::size_t>(flag)];
    }
    std::uint8_t GetDeviceCommentRows() const override { return deviceRows; }
    std::uint8_t GetOutputCommentRows() const override { return outputRows; }

    // Editing hooks: the program given, the converted flag and the command
    // states as the store writes them.
    CUserPro* editable = nullptr;
    std::map<int, int> commandStates;
    CUserPro* GetEditableUserPro() override { return editable; }
    void SetConverted(bool value) override { converted = value; }
    void SetCommandState(int entry, int state) override { commandStates[entry] = state; }
};

inline std::string LadderCellText(const InsSys& sys, const LadderCell& cell)
{
    auto lineText = [&]() {
        std::string text = cell.line != nullptr ? sys.BuildLineText(*cell.line) : std::string("?");
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        return "[" + text + "]";
    };
    const std::string number = std::to_string(cell.connector);
    switch (cell.kind) {
    case ladder::CellKind::kEmpty:
        return ".";
    case ladder::CellKind::kLine:
        return "-";
    case ladder::CellKind::kVertical:
        return "|";
    case ladder::CellKind::kLineVertical:
        return "|-";
    case ladder::CellKind::kElement:
        return lineText();
    case ladder::CellKind::kElementVertical:
        return "|" + lineText();
    case ladder::CellKind::kContinuation:
        return "~";
    case ladder::CellKind::kConnectorOut:
        return ">" + number;
    case ladder::CellKind::kConnectorIn:
        return number + ">";
    case ladder::CellKind::kConnectorOutVertical:
        return "|>" + number;
    case ladder::CellKind::kConnectorInVertical:
        return "|" + number + ">";
    default:
        return "?";
    }
}

// One row: the label cell, then the cells of columns 1..12, space separated.
inline std::string LadderRowText(const InsSys& sys, const RungBlock& block, std::uint8_t row)
{
    std::string text = LadderCellText(sys, block.LabelCell(row));
    for (std::uint8_t i = 0; i < ladder::kColumns; ++i) {
        text += " " + LadderCellText(sys, block.Cell(row, i));
    }
    return text;
}

// Every used row of a block.
inline std::vector<std::string> LadderPicture(const InsSys& sys, const RungBlock& block)
{
    std::vector<std::string> rows;
    for (std::uint8_t r = 0; r < block.rowCount; ++r) {
        rows.push_back(LadderRowText(sys, block, r));
    }
    return rows;
}

} // namespace model
