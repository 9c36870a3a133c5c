/*
 * Appends one Call per drawing operation to a public list, in drawing order, and draws nothing.
 * Find filters that list by kind and condition; HasLine and Texts are built on it, while TextList
 * and GlyphText walk the list themselves. Nothing here empties the list, so a second drawing on
 * the same canvas adds to the first.
 */
#pragma once
// A ladder canvas that keeps every call, for tests that check what was
// drawn where.

#include "workbench/LadderCanvas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace workbench {

class RecordingLadderCanvas final : public LadderCanvas {
public:
    enum class Op {
        kLine,
        kFill,
        kFrame,
        kArc,
        kText,
        kGlyph
    };
    // One shape serves all operations, so which fields mean something depends on `op`; the others
    // hold fixed fillers.
    struct Call {
        Op op;
        // End points for a line, left, top, right and bottom for the box operations, and the same
        // point twice for a glyph.
        int x0, y0, x1, y1;
        std::int32_t colour;
        int width = 0;    // pen width; for an arc 1 on the left half
        std::string text; // texts and glyphs
        Align align = Align::kLeftCentred;
        int fontHeight = 0;
    };

    void Line(int x0, int y0, int x1, int y1, std::int32_t colour, int width) override
    {
        calls.push_back({Op::kLine, x0, y0, x1, y1, colour, width, {}, Align::kLeftCentred, 0});
    }
    void FillRect(int left, int top, int right, int bottom, std::int32_t colour) override
    {
        calls.push_back({Op::kFill, left, top, right, bottom, colour, 0, {}, Align::kLeftCentred, 0});
    }
    void FrameRect(int left, int top, int right, int bottom, std::int32_t colour) override
    {
        // The call has no pen width of its own; 1 is recorded for it.
        calls.push_back({Op::kFrame, left, top, right, bottom, colour, 1, {}, Align::kLeftCentred, 0});
    }
    void HalfEllipse(int left, int top, int right, int bottom, bool leftHalf, std::int32_t colour) override
    {
        // The width field carries the side: 1 for the left half, 0 for the right.
        calls.push_back(
            {Op::kArc, left, top, right, bottom, colour, leftHalf ? 1 : 0, {}, Align::kLeftCentred, 0});
    }
    void Text(const std::string& gbk, int left, int top, int right, int bottom, Align align,
              std::int32_t colour, int fontHeight) override
    {
        calls.push_back({Op::kText, left, top, right, bottom, colour, 0, gbk, align, fontHeight});
    }
    void Glyph(const std::string& gbk, int x, int y, std::int32_t colour, int fontHeight) override
    {
        // A glyph has a position but no box, so x1 and y1 repeat x and y.
        calls.push_back({Op::kGlyph, x, y, x, y, colour, 0, gbk, Align::kTopLeft, fontHeight});
    }

    // Calls of a kind that satisfy the test's condition.
    template <class Pred>
    std::vector<Call> Find(Op op, Pred pred) const
    {
        std::vector<Call> found;
        // The kind is tested first, so `pred` sees only calls of that kind. The results are copies
        // and stay valid when more is drawn.
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const Call& c) { return c.op == op && pred(c); });
        return found;
    }
    bool HasLine(int x0, int y0, int x1, int y1) const
    {
        // Direction counts: a line drawn from (0,0) to (10,0) is not found as (10,0) to (0,0).
        // Colour and width are not compared.
        return !Find(Op::kLine, [&](const Call& c) {
                    return c.x0 == x0 && c.y0 == y0 && c.x1 == x1 && c.y1 == y1;
                }).empty();
    }
    std::vector<Call> Texts(const std::string& text) const
    {
        // The whole text must match byte for byte, and glyphs are not searched.
        return Find(Op::kText, [&](const Call& c) { return c.text == text; });
    }
    // Every text drawn, for failure messages.
    std::string TextList() const
    {
        std::string list;
        for (const Call& c : calls) {
            if (c.op == Op::kText) {
                // The brackets keep neighbouring texts apart and make empty ones visible.
                list += "[" + c.text + "]";
            }
        }
        return list;
    }
    // The glyphs drawn, joined, in drawing order.
    std::string GlyphText() const
    {
        std::string text;
        for (const Call& c : calls) {
            if (c.op == Op::kGlyph) {
                text += c.text;
            }
        }
        return text;
    }

    std::vector<Call> calls;
};

} // namespace workbench
