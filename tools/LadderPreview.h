#pragma once
// The picture of where the generated ladder will stand in the program, as
// boxes, lines and texts in the preview's pixels; the wx page paints them.

#include "tools/LadderSettingsRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

class LadderSettingsPage;

struct PreviewFacts {
    std::uint16_t usedSteps = 0;
    int endSteps = 0;     // steps of END
    int mainEndSteps = 0; // steps of the main-program end instruction
    bool hasMainEnd = false;
    std::uint16_t mainEndStep = 0;
    std::string callName;    // the subroutine call instruction
    std::string endName;     // END
    std::string mainEndName; // the main-program end instruction
    std::string pointerName;

    static PreviewFacts Of(const LadderSettingsPage& page);
};

struct LadderPreview {
    // The metrics, with the font 12 pixels high.
    static constexpr int kFontHeight = 12;
    static constexpr int kRowHeight = 45;
    static constexpr int kRailInset = 5 * kFontHeight / 2 + 2;
    static constexpr int kContactWidth = 7 * kFontHeight / 2;
    static constexpr int kBarGap = 10;
    static constexpr int kBarHeight = kRowHeight / 3;
    static constexpr int kEdgeMark = 5;

    struct Line {
        int x1, y1, x2, y2;
        int width = 1;
        bool operator==(const Line&) const = default;
    };
    // A grey box with its text centred, drawn white one pixel off, then black.
    struct Box {
        int left, top, right, bottom;
        std::string text;
        bool operator==(const Box&) const = default;
    };
    struct Text {
        int x, y;
        std::string text;
        bool operator==(const Text&) const = default;
    };

    int width = 0;
    int height = 0;
    std::vector<Line> lines;
    std::vector<Box> boxes;
    std::vector<Text> texts;

    // A text of n bytes counts as n half-heights wide.
    static int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * kFontHeight / 2; }
    // Where a box's text goes.
    static int TextLeft(const Box& box)
    {
        return box.left + (box.right - box.left - TextWidth(box.text)) / 2;
    }
    static int TextTop(const Box& box) { return box.top + (box.bottom - box.top - kFontHeight) / 2; }

    static LadderPreview Draw(const PreviewFacts& facts, const LadderSettingsRecord& record, int width,
                              int height);

private:
    void Contact(int x, int y, const std::string& device, std::uint8_t kind);
    void Row(int& y, const std::string& device, std::uint8_t kind, const std::string& box);
    void UserProgramBox(int& y);
};

} // namespace tools
