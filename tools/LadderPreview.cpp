/*
 * Works out a sketch of the program around the generated ladder, as coordinates rather than
 * drawing calls. PreviewFacts::Of copies what is needed from the settings page, and Draw then
 * walks down the picture with a running y. Row and UserProgramBox advance that y by one row
 * height, while Contact appends its shapes at the position it is given. Because y carries the
 * layout, adding or moving a step in Draw shifts what follows it.
 */
#include "tools/LadderPreview.h"

#include "tools/LadderSettingsPage.h"
#include "tools/ToolTexts.h"

namespace tools {

namespace {

// With the header's metrics these come to R 45, L 32, K 42, G 10, B 15, S 5 and h 12.
constexpr int R = LadderPreview::kRowHeight;
constexpr int L = LadderPreview::kRailInset;
constexpr int K = LadderPreview::kContactWidth;
constexpr int G = LadderPreview::kBarGap;
constexpr int B = LadderPreview::kBarHeight;
constexpr int S = LadderPreview::kEdgeMark;
constexpr int h = LadderPreview::kFontHeight;

} // namespace

PreviewFacts PreviewFacts::Of(const LadderSettingsPage& page)
{
    PreviewFacts facts;
    facts.usedSteps = page.UsedSteps();
    facts.endSteps = page.EndSteps();
    facts.mainEndSteps = page.MainEndSteps();
    facts.hasMainEnd = page.StartMainEnd().Exists();
    facts.mainEndStep = page.StartMainEnd().step;
    facts.callName = page.CallName();
    facts.endName = page.EndName();
    facts.mainEndName = page.MainEndName();
    facts.pointerName = page.PointerName();
    return facts;
}

// For x 32 and y 0 the bars stand at a 48 and b 58, from t 15 to u 30, with the wires at y 22. An
// open contact, or a kind outside the four constants, gets nothing more than that.
void LadderPreview::Contact(int x, int y, const std::string& device, std::uint8_t kind)
{
    const int a = x + (K - G) / 2;
    const int b = a + G;
    const int m = a + G / 2;
    const int t = y + (R - B) / 2;
    const int u = t + B;
    texts.push_back({x + (K - TextWidth(device)) / 2, y + (K / 3 - h) / 2, device});
    lines.push_back({x, y + R / 2, a, y + R / 2});
    lines.push_back({b, y + R / 2, x + K, y + R / 2});
    lines.push_back({a, t, a, u});
    lines.push_back({b, t, b, u});
    switch (kind) {
    case ContactKind::kClosed:
        lines.push_back({a, y + (R + B) / 2 - 1, b, y + (R + B) / 2 - B});
        break;
    case ContactKind::kRising:
        lines.push_back({m, t, m, u});
        lines.push_back({a, t + S, m, t});
        lines.push_back({x + (K + G) / 2, t + S, m, t});
        break;
    case ContactKind::kFalling:
        lines.push_back({m, t, m, u});
        lines.push_back({a + 1, y + (R + B) / 2 - S, m + 1, y + (R + B) / 2});
        lines.push_back({x + (K + G) / 2 - 1, y + (R + B) / 2 - S, m - 1, y + (R + B) / 2});
        break;
    default:
        break;
    }
}

// The wire stops where the box starts: at width 400 that is x 252, and the box ends at 366, two
// pixels short of the right rail.
void LadderPreview::Row(int& y, const std::string& device, std::uint8_t kind, const std::string& box)
{
    const int w = width;
    Contact(L, y, device, kind);
    lines.push_back({L + K, y + R / 2, w - 2 * L - 2 * K, y + R / 2});
    boxes.push_back({w - 2 * L - 2 * K, y + R / 5, w - L - 2, y + 4 * R / 5, box});
    y += R;
}

void LadderPreview::UserProgramBox(int& y)
{
    boxes.push_back({L + 2, y + 1, width - L - 2, y + R, texts::kUserProgram});
    y += R;
}

LadderPreview LadderPreview::Draw(const PreviewFacts& facts, const LadderSettingsRecord& record, int width,
                                  int height)
{
    LadderPreview p;
    p.width = width;
    p.height = height;
    const int w = width;
    p.lines.push_back({L, 0, L, height, 2});
    p.lines.push_back({w - L, 0, w - L, height, 2});
    int y = 0;
    const int used = facts.usedSteps;
    const int step = record.insertStep;
    // The box above needs an insertion step past 0 and a program that holds more than its END.
    if (step > 0 && used > facts.endSteps) {
        p.boxes.push_back({L + 2, 1, w - L - 2, R, texts::kUserProgram});
        y += R;
    }
    const std::uint8_t selection = record.selection;
    if (selection == LadderSelection::kConfiguration || selection == LadderSelection::kBoth) {
        const std::string box = record.subroutineCall != 0 ? facts.callName + "  " + facts.pointerName +
                                                                 std::to_string(record.subroutineNumber)
                                                           : std::string(texts::kConfigLadder);
        p.Row(y, record.configTrigger, record.configContact, box);
    }
    if (selection == LadderSelection::kExecution || selection == LadderSelection::kBoth)
        p.Row(y, record.execTrigger, record.execContact, texts::kExecLadder);
    // With 100 used steps and an END of one step, programEnd is 99, so inserting at step 99 leaves
    // no user program below. When a main-program end exists, its step is the limit instead.
    const int programEnd = used - facts.endSteps;
    if ((!facts.hasMainEnd && step < programEnd) || (facts.hasMainEnd && step < facts.mainEndStep))
        p.UserProgramBox(y);
    if (record.subroutineCall != 0) {
        p.lines.push_back({L, y + R / 2, w - 2 * L - K, y + R / 2});
        p.boxes.push_back({w - 2 * L - K, y + R / 5, w - L - 2, y + 4 * R / 5, facts.mainEndName});
        y += R;
        const std::string label = facts.pointerName + std::to_string(record.subroutineNumber);
        // The label stands left of the rail: five bytes are 30 pixels wide and start at x 0.
        p.texts.push_back({L - TextWidth(label) - 2, y + 4, label});
        p.boxes.push_back({L + 2, y + 1, w - L - 2, y + R, texts::kConfigLadder});
        y += R;
        // Steps left between the main-program end and END follow the subroutine as one more user
        // program box.
        if (facts.hasMainEnd && facts.mainEndStep + facts.mainEndSteps < programEnd)
            p.UserProgramBox(y);
    }
    p.lines.push_back({L, y + R / 2, w - 2 * L - K, y + R / 2});
    p.boxes.push_back({w - 2 * L - K, y + R / 5, w - L - 2, y + 4 * R / 5, facts.endName});
    return p;
}

} // namespace tools
