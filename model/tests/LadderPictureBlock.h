#pragma once
// Test support: a ladder block made from a text picture, in the tokens
// LadderTestProgram.h prints, so that a test states the ladder it starts
// from the way it states the ladder it expects. Element texts are parsed
// with the test database; the block owns the lines.

#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/RungBlock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace model {

// The tokens of one picture row; an element's text may hold blanks.
inline std::vector<std::string> LadderPictureTokens(const std::string& row)
{
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < row.size()) {
        if (row[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = at;
        const std::size_t open = row.find('[', at);
        const std::size_t blank = row.find(' ', at);
        if (open != std::string::npos && (blank == std::string::npos || open < blank)) {
            end = row.find(']', open);
            end = end == std::string::npos ? row.size() : end + 1;
        } else {
            end = blank == std::string::npos ? row.size() : blank;
        }
        tokens.push_back(row.substr(at, end - at));
        at = end;
    }
    return tokens;
}

// One cell from its token; element lines are parsed and adopted by the
// block. `left` is the cell to the left (continuation cells share its line).
inline LadderCell LadderPictureCell(const InsSys& sys, RungBlock& block, std::string token,
                                    const LadderCell* left)
{
    bool vertical = false;
    if (token.size() > 1 && token[0] == '|') {
        vertical = true;
        token.erase(0, 1);
    }
    LadderCell cell;
    if (token == ".") {
        cell.kind = ladder::CellKind::kEmpty;
    } else if (token == "-") {
        cell.kind = ladder::CellKind::kLine;
    } else if (token == "|") {
        cell.kind = ladder::CellKind::kVertical;
    } else if (token == "~") {
        cell.kind = ladder::CellKind::kContinuation;
        cell.line = left != nullptr ? left->line : nullptr;
    } else if (token.front() == '[' && token.back() == ']') {
        auto line = std::make_unique<InsLine>();
        const std::string text = token.substr(1, token.size() - 2);
        const std::uint8_t result = sys.ParseInsLine(text, *line, true);
        EXPECT_TRUE(result == 0 || result == 4) << "\"" << text << "\" gives " << int(result);
        cell.kind = ladder::CellKind::kElement;
        cell.line = block.AdoptLine(std::move(line));
    } else if (token.front() == '>') {
        cell.kind = ladder::CellKind::kConnectorOut;
        cell.connector = static_cast<std::uint8_t>(std::stoi(token.substr(1)));
    } else if (token.back() == '>') {
        cell.kind = ladder::CellKind::kConnectorIn;
        cell.connector = static_cast<std::uint8_t>(std::stoi(token.substr(0, token.size() - 1)));
    } else {
        ADD_FAILURE() << "no picture token \"" << token << "\"";
    }
    if (vertical) {
        switch (cell.kind) {
        case ladder::CellKind::kLine:
            cell.kind = ladder::CellKind::kLineVertical;
            break;
        case ladder::CellKind::kElement:
            cell.kind = ladder::CellKind::kElementVertical;
            break;
        case ladder::CellKind::kConnectorOut:
            cell.kind = ladder::CellKind::kConnectorOutVertical;
            break;
        case ladder::CellKind::kConnectorIn:
            cell.kind = ladder::CellKind::kConnectorInVertical;
            break;
        default:
            ADD_FAILURE() << "no vertical form of \"|" << token << "\"";
        }
    }
    return cell;
}

// Fills the block's rows from the picture (label cell, then columns 1..12
// per row); the row count becomes the picture's.
inline void FillLadderBlock(const InsSys& sys, RungBlock& block, const std::vector<std::string>& rows)
{
    block.ClearCells();
    block.ReleaseLines();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> tokens = LadderPictureTokens(rows[r]);
        EXPECT_EQ(tokens.size(), 13u) << "picture row " << r << ": " << rows[r];
        const auto row = static_cast<std::uint8_t>(r);
        for (std::size_t t = 0; t < tokens.size() && t < 13; ++t) {
            if (t == 0) {
                block.LabelCell(row) = LadderPictureCell(sys, block, tokens[t], nullptr);
                continue;
            }
            const auto i = static_cast<std::uint8_t>(t - 1);
            const LadderCell* left = i > 0 ? &block.Cell(row, static_cast<std::uint8_t>(i - 1)) : nullptr;
            block.Cell(row, i) = LadderPictureCell(sys, block, tokens[t], left);
        }
    }
    block.rowCount = static_cast<std::uint8_t>(rows.size());
}

// A picture of `count` empty rows.
inline std::vector<std::string> EmptyLadderRows(std::size_t count)
{
    return std::vector<std::string>(count, ". . . . . . . . . . . . .");
}

} // namespace model
