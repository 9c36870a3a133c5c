#pragma once
// A program over the shipped database for the instruction-list tests and
// benchmarks: parsed instruction texts, a comment table bound to them, and
// a long program of any number of steps.

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace workbench::testing {

struct InsListProgram {
    model::InsSys sys;
    std::unique_ptr<model::CUserPro> program;
    model::CCommentTable comments;

    explicit InsListProgram(const std::vector<std::string>& lines)
    {
        if (sys.LoadFile(std::string(LADIX_PROGRAM_DIR) + "/InsSys.tql", 1, 10) !=
            model::inssys::LoadResult::kLoaded)
            throw std::runtime_error("database not loaded");
        program = std::make_unique<model::CUserPro>(sys);
        program->SetCapacity(16000);
        Append(lines);
        comments.Reset(&sys, program.get());
    }
    ~InsListProgram() { program->FreeAllLines(); }

    void Append(const std::vector<std::string>& lines)
    {
        std::vector<std::unique_ptr<model::InsLine>> parsed;
        for (const std::string& text : lines) {
            auto line = std::make_unique<model::InsLine>();
            const std::uint8_t r = sys.ParseInsLine(text, *line, false);
            if (r != model::inssys::LineResult::kParsed && r != model::inssys::LineResult::kEnd)
                throw std::runtime_error("not a line: " + text);
            parsed.push_back(std::move(line));
        }
        if (!program->InsertLines(program->GetLineCount(), std::move(parsed), false))
            throw std::runtime_error("lines not inserted");
    }

    // "LD X0", "OUT Y0", ... up to the given number of one-step lines, then END.
    static std::vector<std::string> Long(int lines)
    {
        std::vector<std::string> texts;
        for (int i = 0; i + 1 < lines; ++i)
            texts.push_back(i % 2 == 0 ? "LD X" + std::to_string(i % 8) : "OUT Y" + std::to_string(i % 8));
        texts.push_back("END");
        return texts;
    }

    void Comment(const std::string& elemName, int number, const std::string& text)
    {
        comments.SetComment({elemName, number, 0}, text);
    }
};

} // namespace workbench::testing
