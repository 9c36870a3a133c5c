#include "workbench/InsListEditor.h"

#include "model/LadixDoc.h"
#include "workbench/LadixSettings.h"
#include "workbench/ScaleChoice.h"

#include <algorithm>

namespace workbench {

namespace {

// The release of a dragged thumb moves nothing: the track events before it
// already did.
InsListLayout::VScroll VerticalCode(ScrollCode code)
{
    switch (code) {
    case ScrollCode::kLineUp:
        return InsListLayout::VScroll::kLineUp;
    case ScrollCode::kLineDown:
        return InsListLayout::VScroll::kLineDown;
    case ScrollCode::kPageUp:
        return InsListLayout::VScroll::kPageUp;
    case ScrollCode::kPageDown:
        return InsListLayout::VScroll::kPageDown;
    case ScrollCode::kThumbTrack:
        return InsListLayout::VScroll::kThumbTrack;
    case ScrollCode::kTop:
        return InsListLayout::VScroll::kTop;
    case ScrollCode::kBottom:
        return InsListLayout::VScroll::kBottom;
    case ScrollCode::kThumbRelease:
        break;
    }
    return InsListLayout::VScroll::kOther;
}

InsListLayout::HScroll HorizontalCode(ScrollCode code)
{
    switch (code) {
    case ScrollCode::kLineUp:
        return InsListLayout::HScroll::kLineLeft;
    case ScrollCode::kLineDown:
        return InsListLayout::HScroll::kLineRight;
    case ScrollCode::kPageUp:
        return InsListLayout::HScroll::kPageLeft;
    case ScrollCode::kPageDown:
        return InsListLayout::HScroll::kPageRight;
    case ScrollCode::kThumbTrack:
        return InsListLayout::HScroll::kThumbTrack;
    case ScrollCode::kTop:
        return InsListLayout::HScroll::kLeft;
    case ScrollCode::kBottom:
        return InsListLayout::HScroll::kRight;
    case ScrollCode::kThumbRelease:
        break;
    }
    return InsListLayout::HScroll::kOther;
}

} // namespace

InsListEditor::InsListEditor(model::CLadixDoc& doc, const LadixSettings& settings, WorkbenchHost& host,
                             EditorWindow& window)
    : doc_(doc), settings_(settings), host_(host), window_(window)
{}

// --- layout ---------------------------------------------------------------------------

int InsListEditor::UpdateLayout()
{
    const ClientSize client = window_.ClientArea();
    if (client.width > 0 && client.height > 0) {
        clientWidth_ = client.width;
        clientHeight_ = client.height;
    }
    layout_.Relayout(doc_.GetProgram(), doc_.GetCommentTable(), ScaleChoice::ZoomOf(settings_), clientWidth_,
                     clientHeight_);
    window_.SizeBackBuffer(std::max(layout_.ScrollWidth(), 1),
                           std::max(clientHeight_ + layout_.RowHeight(), 1));
    Changed();
    return 0;
}

void InsListEditor::Resize(int width, int height)
{
    if (width <= 0 || height <= 0 || (width == clientWidth_ && height == clientHeight_))
        return;
    UpdateLayout();
}

void InsListEditor::Changed()
{
    vertical_ = {layout_.VScrollPosition(), clientHeight_, layout_.ScrollHeight()};
    horizontal_ = {layout_.HScrollPosition(), clientWidth_, layout_.ScrollWidth()};
    window_.ShowScrollBar(ScrollBarKind::kVertical, vertical_);
    window_.ShowScrollBar(ScrollBarKind::kHorizontal, horizontal_);
    doc_.SetInsListRepaintPending();
}

bool InsListEditor::TakeRepaint()
{
    return doc_.TakeInsListRepaintPending();
}

InsListLayout::PaintPlan InsListEditor::PlanRepaint()
{
    // The program may have changed since the last event (another view
    // edits it, the monitor asks for repaints): take it as it is now.
    layout_.Refresh(doc_.GetProgram(), doc_.GetCommentTable());
    InsListLayout::Colours colours;
    colours.text = settings_.GetColor(LadixSettings::TextNormal);
    colours.cursor = settings_.GetColor(LadixSettings::CursorNormal);
    colours.background = settings_.GetColor(LadixSettings::BgNormal);
    colours.remark = settings_.GetColor(LadixSettings::RemarkNormal);
    return layout_.Plan(doc_.GetProgram(), doc_.GetCommentTable(), colours);
}

// --- commands -------------------------------------------------------------------------

void InsListEditor::GoTop()
{
    layout_.GoTop();
    Changed();
}

void InsListEditor::GoBottom()
{
    layout_.GoBottom();
    Changed();
}

model::ListViewPosition InsListEditor::GetViewPosition() const
{
    return {static_cast<std::uint16_t>(layout_.TopLine()), static_cast<std::uint16_t>(layout_.CursorLine())};
}

void InsListEditor::SetViewPosition(const model::ListViewPosition& position)
{
    layout_.RestorePosition(position.topLine, position.cursorLine);
    Changed();
}

void InsListEditor::ResetCursor()
{
    layout_.ResetCursor();
    Changed();
}

void InsListEditor::ShowCursor()
{
    layout_.ShowCursor();
    UpdateLayout();
}

// --- scrolling, keys and mouse ----------------------------------------------------------

void InsListEditor::Scroll(ScrollBarKind kind, ScrollCode code, int position)
{
    if (!layout_.IsLaidOut())
        return;
    if (kind == ScrollBarKind::kVertical)
        layout_.ScrollVertical(VerticalCode(code), position);
    else
        layout_.ScrollHorizontal(HorizontalCode(code), position);
    Changed();
}

bool InsListEditor::Wheel(int rotation)
{
    if (!layout_.Wheel(rotation))
        return false;
    Changed();
    return true;
}

bool InsListEditor::KeyDown(InsListLayout::Key key)
{
    if (!layout_.KeyDown(key))
        return false;
    Changed();
    return true;
}

bool InsListEditor::LeftDown(int y)
{
    if (!layout_.LeftDown(y))
        return false;
    Changed();
    return true;
}

InsListLayout::Drag InsListEditor::MouseMove(int y, bool timerRunning)
{
    if (!layout_.IsDragging())
        return InsListLayout::Drag::kNone;
    const InsListLayout::Drag drag = layout_.MouseMove(y, timerRunning);
    if (drag != InsListLayout::Drag::kNone)
        Changed();
    return drag;
}

void InsListEditor::LeftUp()
{
    layout_.LeftUp();
}

} // namespace workbench
