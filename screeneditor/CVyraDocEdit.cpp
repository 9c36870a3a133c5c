// Element commands of the current screen: the undo ring, the element
// clipboard, selection, stacking order, alignment and arrow-key moves.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vyra {

namespace {

// 无法粘贴元件,当前画面元件个数已达上限!
const char* const kPasteRefused =
    "\xce\xde\xb7\xa8\xd5\xb3\xcc\xf9\xd4\xaa\xbc\xfe\x2c\xb5\xb1\xc7\xb0\xbb\xad\xc3"
    "\xe6\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd\xd2\xd1\xb4\xef\xc9\xcf\xcf\xde\x21";
// 部分粘贴元件,当前画面元件个数已达上限!
const char* const kPastePartly =
    "\xb2\xbf\xb7\xd6\xd5\xb3\xcc\xf9\xd4\xaa\xbc\xfe\x2c\xb5\xb1\xc7\xb0\xbb\xad\xc3"
    "\xe6\xd4\xaa\xbc\xfe\xb8\xf6\xca\xfd\xd2\xd1\xb4\xef\xc9\xcf\xcf\xde\x21";

// The selection flag is the first character of the record text itself, so it travels with the
// record through copying, restacking and undo. An empty record counts as not selected.
bool Selected(const std::string& r)
{
    return !r.empty() && r[0] == '1';
}

// The property panel of an element.
int PanelOf(std::string_view r)
{
    return KindNumber(ElementKindOf(r));
}

// An element's x or y in dots.
int Position(std::string_view r, bool horizontal)
{
    // Decodes the head alone, which is enough for x and y and spares decoding the whole record.
    ElementHead head;
    head.Decode(r);
    return horizontal ? head.x : head.y;
}

} // namespace

// --- Undo ring --------------------------------------------------------------

void CVyraDoc::TakeUndoSnapshot()
{
    store_.TakeUndoSnapshot();
}

// Common tail of Undo and Redo, called only after the store has stepped to another slot. Bitmaps,
// element list and panel are all rebuilt from the records now in place.
void CVyraDoc::ApplyUndoSlot()
{
    RemoveUnusedBitmaps();
    LoadScreenBitmaps();
    RefillElementList();
    // Elements are numbered from 1, so the test for a current element of at least 1 must come
    // before Element() is called. With none or several selected, the screen panel is shown.
    const int kind = store_.SelectedCount() == 1 && store_.CurrentElement() >= 1
                         ? PanelOf(store_.Element(store_.CurrentElement()))
                         : panel::kScreen;
    View().ShowPropertyPanel(View().PanelKind(), kind);
    View().MarkCanvas();
    MarkModified();
}

void CVyraDoc::Undo()
{
    if (store_.StepUndo())
        ApplyUndoSlot();
}

void CVyraDoc::Redo()
{
    if (store_.StepRedo())
        ApplyUndoSlot();
}

// --- Clipboard and selection --------------------------------------------------

void CVyraDoc::CopySelected()
{
    // With nothing selected the previous clipboard contents stay.
    if (store_.SelectedCount() == 0)
        return;
    std::vector<std::string> clips;
    // Clips are gathered in stacking order, bottom first, and Paste appends them in that same
    // order.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        if (Selected(store_.Element(i)))
            clips.push_back(store_.Element(i));
    }
    store_.SetClipboard(std::move(clips));
}

void CVyraDoc::DeleteSelected()
{
    if (store_.SelectedCount() == 0)
        return;
    // Compacts the records in place. kept never exceeds i, so a move only overwrites a slot
    // already dealt with. With 2 selected out of 1 to 4, element 3 moves to place 2, element 4 to
    // place 3, and the count becomes 3.
    int kept = 0;
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        if (!Selected(store_.Element(i))) {
            ++kept;
            // Skips moving a string onto itself, which could lose its contents.
            if (kept != i)
                store_.Element(kept) = std::move(store_.Element(i));
        }
    }
    // The count is lowered only after the loop, because the loop reads it as its bound.
    store_.SetElementCount(kept);
    store_.SetSelectedCount(0);
    store_.SetCurrentElement(0);
    RefillElementList();
    if (View().PanelKind() != panel::kScreen)
        View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    RemoveUnusedBitmaps();
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::CutSelected()
{
    // The copy has to come first, since DeleteSelected drops the very records it reads. With
    // nothing selected both calls return early.
    CopySelected();
    DeleteSelected();
}

void CVyraDoc::Paste()
{
    if (store_.ClipboardCount() == 0)
        return;
    // Limits the paste to the room left on the screen: with five clips and room for three, n is 3
    // and only the first three clips go in.
    int n = std::min(store_.ClipboardCount(), CScreenStore::kMaxElements - store_.ElementCount());
    if (n <= 0) {
        View().ShowMessage(kPasteRefused);
        return;
    }
    if (n < store_.ClipboardCount())
        View().ShowMessage(kPastePartly);
    // The old selection is cleared before anything is added, so that the pasted elements alone end
    // up selected.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& r = store_.Element(i);
        if (Selected(r))
            r[0] = '0';
    }
    // The counter is kept apart from the flags in the records and must be reset with them; the
    // loop below counts it up again.
    store_.SetSelectedCount(0);
    for (int i = 0; i < n; ++i) {
        std::string record = store_.Clip(i);
        if (!record.empty())
            record[0] = '1';
        // The count grows first, so that Element(ElementCount()) addresses the new last slot.
        store_.SetElementCount(store_.ElementCount() + 1);
        store_.Element(store_.ElementCount()) = std::move(record);
        store_.SetSelectedCount(store_.SelectedCount() + 1);
    }
    RefillElementList();
    const int kind =
        store_.SelectedCount() > 1 ? panel::kScreen : PanelOf(store_.Element(store_.CurrentElement()));
    View().ShowPropertyPanel(View().PanelKind(), kind);
    LoadScreenBitmaps();
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::SelectAll()
{
    if (store_.ElementCount() == 0)
        return;
    // Only elements not yet selected raise the counter, so it stays equal to the number of flags.
    // With 2 and 4 of four selected, 1 and 3 are flagged, the count goes from 2 to 4 and element 3
    // becomes current.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& r = store_.Element(i);
        if (!Selected(r)) {
            r[0] = '1';
            store_.SetSelectedCount(store_.SelectedCount() + 1);
            store_.SetCurrentElement(i);
        }
    }
    View().FillElementList();
    // A count of one here means the screen holds a single element, whose own panel is then shown.
    if (store_.SelectedCount() > 1) {
        if (View().PanelKind() != panel::kScreen)
            View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    } else {
        View().ShowPropertyPanel(View().PanelKind(), PanelOf(store_.Element(store_.CurrentElement())));
    }
    View().MarkCanvas();
}

void CVyraDoc::SelectNone()
{
    if (store_.SelectedCount() == 0)
        return;
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& r = store_.Element(i);
        if (Selected(r))
            r[0] = '0';
    }
    // Only the flags and the counter are cleared; unlike DeleteSelected, this leaves the current
    // element number as it was. Like SelectAll, it does not call MarkChanged.
    store_.SetSelectedCount(0);
    View().FillElementList();
    if (View().PanelKind() != panel::kScreen)
        View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    View().MarkCanvas();
}

void CVyraDoc::UpdateCommandStates()
{
    const auto& s = store_;
    const bool any = s.SelectedCount() > 0;
    // Restacking needs both selected and unselected elements, since with all of them selected no
    // order could change. One of three selected enables it, three of three does not.
    const bool restack = any && s.ElementCount() >= 2 && s.SelectedCount() != s.ElementCount();
    // Matches the test at the top of AlignTo, which does nothing for fewer than two elements.
    const bool align = s.SelectedCount() > 1;
    const std::pair<int, bool> states[] = {
        {CmdState::kSave, modified_},
        {CmdState::kUndo, s.CanUndo()},
        {CmdState::kRedo, s.CanRedo()},
        {CmdState::kCopy, any},
        {CmdState::kCut, any},
        {CmdState::kDelete, any},
        {CmdState::kPaste, s.ClipboardCount() > 0},
        {CmdState::kSelectAll, s.ElementCount() != 0 && s.SelectedCount() < s.ElementCount()},
        {CmdState::kSelectNone, s.SelectedCount() != 0},
        {CmdState::kBringToFront, restack},
        {CmdState::kBringForward, restack},
        {CmdState::kSendBackward, restack},
        {CmdState::kSendToBack, restack},
        {CmdState::kAlignLeft, align},
        {CmdState::kAlignTop, align},
        {CmdState::kAlignRight, align},
        {CmdState::kAlignBottom, align},
    };
    for (const auto& [slot, on] : states)
        commands_.Set(slot, on);
}

// --- Selection edges, stacking and alignment --------------------------------

float CVyraDoc::SelectionEdge(bool horizontal, bool farEdge) const
{
    // Near edges start high and far edges low, so an empty selection gives
    // 30000 and 0.
    float edge = farEdge ? 0.0f : 30000.0f;
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        const std::string& r = store_.Element(i);
        if (!Selected(r))
            continue;
        // Positions are stored in dots and scaled here, while the element sizes are added as they
        // come. At scale 2, x 10 and width 30 give a left edge of 20 and a right edge of 50.
        const float at = static_cast<float>(Position(r, horizontal)) * store_.Display().scale;
        if (farEdge)
            edge = std::max(edge, at + (horizontal ? GetElementWidth(r) : GetElementHeight(r)));
        else
            edge = std::min(edge, at);
    }
    return edge;
}

float CVyraDoc::GetSelectionLeft() const
{
    return SelectionEdge(true, false);
}

float CVyraDoc::GetSelectionTop() const
{
    return SelectionEdge(false, false);
}

float CVyraDoc::GetSelectionRight() const
{
    return SelectionEdge(true, true);
}

float CVyraDoc::GetSelectionBottom() const
{
    return SelectionEdge(false, true);
}

// Works out the new order on a list of numbers first and moves the records only if that order
// differs. A higher number lies nearer the front. Returns whether anything moved.
bool CVyraDoc::Restack(int mode)
{
    const int n = store_.ElementCount();
    // Each place holds an element's old number, so that the panel can follow
    // the element it shows.
    std::vector<int> numbers;
    for (int i = 1; i <= n; ++i)
        numbers.push_back(i);
    // selectedNumber takes an old element number, sel a place in the new order; the two differ as
    // soon as a swap has been made.
    const auto selectedNumber = [this](int i) { return Selected(store_.Element(i)); };
    auto sel = [&](int j) { return selectedNumber(numbers[static_cast<std::size_t>(j - 1)]); };
    auto swap = [&](int a, int b) {
        std::swap(numbers[static_cast<std::size_t>(a - 1)], numbers[static_cast<std::size_t>(b - 1)]);
    };
    switch (mode) {
    case 0: // to the front: unselected first, then the selected, each in order
        // The partition must be stable to keep the order inside each group. With 2 and 4 of five
        // selected, this gives 1 3 5 2 4, and mode 3 gives 2 4 1 3 5.
        std::stable_partition(numbers.begin(), numbers.end(), [&](int i) { return !selectedNumber(i); });
        break;
    case 3: // to the back
        std::stable_partition(numbers.begin(), numbers.end(), selectedNumber);
        break;
    case 1: // forward: a run of selected elements passes the element in front of it
        // Walking from the top down keeps the order inside a run. With 2 and 3 of four selected,
        // the list goes 1 2 4 3, then 1 4 2 3; walking upwards would end in 1 4 3 2. A run already
        // at the top finds nothing to pass and stays.
        for (int j = n; j >= 1; --j) {
            if (!sel(j) || j == n)
                continue;
            int i = j;
            while (i <= n && sel(i))
                ++i;
            if (i <= n && !sel(i))
                swap(i, j);
        }
        break;
    default: // backward
        // The mirror image, walking upwards: with 2 and 3 of four selected, the list goes 2 1 3 4,
        // then 2 3 1 4. A run at the bottom stays.
        for (int i = 1; i <= n; ++i) {
            if (!sel(i) || i == 1)
                continue;
            int k = i;
            while (k >= 1 && sel(k))
                --k;
            if (k >= 1 && !sel(k))
                swap(k, i);
        }
        break;
    }
    // An ascending list means that every element kept its place, so no record is touched and no
    // change is marked.
    if (std::is_sorted(numbers.begin(), numbers.end()))
        return false;
    // The records go through a separate list, because writing them straight into their new places
    // would overwrite some not yet moved.
    std::vector<std::string> records;
    for (int i : numbers)
        records.push_back(std::move(store_.Element(i)));
    for (int i = 1; i <= n; ++i)
        store_.Element(i) = std::move(records[static_cast<std::size_t>(i - 1)]);
    const int current = store_.CurrentElement();
    // Looks up where the current element went: in the order 1 4 2 3, old number 3 is found at
    // index 3, so its new number is 4. A current element of 0 is not found and nothing is
    // followed.
    const auto moved = std::find(numbers.begin(), numbers.end(), current);
    if (moved != numbers.end())
        View().FollowElement(current, static_cast<int>(moved - numbers.begin()) + 1);
    RefillElementList();
    View().MarkCanvas();
    MarkChanged();
    return true;
}

void CVyraDoc::BringToFront()
{
    Restack(0);
}

void CVyraDoc::BringForward()
{
    Restack(1);
}

void CVyraDoc::SendBackward()
{
    Restack(2);
}

void CVyraDoc::SendToBack()
{
    Restack(3);
}

bool CVyraDoc::AlignTo(bool horizontal, bool farEdge)
{
    if (store_.SelectedCount() < 2)
        return false;
    const float s = store_.Display().scale;
    const int canvas = horizontal ? store_.Display().canvasWidth : store_.Display().canvasHeight;
    // The edge is fixed before the loop, as the loop itself moves elements. It is kept within the
    // canvas: a far edge beyond the canvas size becomes that size, a negative near edge becomes 0.
    const float edge = farEdge ? std::min(SelectionEdge(horizontal, true), static_cast<float>(canvas))
                               : std::max(SelectionEdge(horizontal, false), 0.0f);
    bool changed = false;
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& r = store_.Element(i);
        if (!Selected(r))
            continue;
        float pixels = edge;
        if (farEdge) {
            const float size = horizontal ? GetElementWidth(r) : GetElementHeight(r);
            // An element that reaches the far edge of the canvas stays.
            if (static_cast<float>(Position(r, horizontal)) * s + size >= static_cast<float>(canvas))
                continue;
            // Far alignment places the element's near side: with edge 200, width 50 and scale 2,
            // pixels is 150 and the stored position 75.
            pixels = edge - size;
        }
        // A position past four digits (or left of the canvas) is not written.
        const float quotient = pixels / s;
        // The cast drops the fraction, so 75.9 dots becomes 75.
        const long at = static_cast<long>(quotient);
        if (!(quotient < 65536.0f) || at < 0)
            continue;
        // The compound assignment runs the edit for each element reached, even once changed is
        // true. EditAnyElement calls MarkChanged itself for a record that changes, so only the
        // canvas is left to mark below.
        changed |= EditAnyElement(i, [&](AnyElementRecord& record) {
            (horizontal ? HeadOf(record).x : HeadOf(record).y) = static_cast<int>(at);
        });
    }
    if (changed)
        View().MarkCanvas();
    return changed;
}

void CVyraDoc::AlignLeft()
{
    AlignTo(true, false);
}

void CVyraDoc::AlignTop()
{
    AlignTo(false, false);
}

void CVyraDoc::AlignRight()
{
    AlignTo(true, true);
}

void CVyraDoc::AlignBottom()
{
    AlignTo(false, true);
}

// Moves each selected element by one spacing step in the given direction. Neither this method nor
// MoveElement calls MarkChanged; the return value tells the caller whether anything moved.
bool CVyraDoc::MoveSelection(bool horizontal, int direction)
{
    if (store_.SelectedCount() == 0)
        return false;
    const float s = store_.Display().scale;
    bool moved = false;
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& r = store_.Element(i);
        if (!Selected(r))
            continue;
        const int position = Position(r, horizontal);
        // The step is added in dots, then scaled for snapping. At position 100, spacing 10,
        // direction -1 and scale 2, p is 180; if snapping keeps it, dots is 90.
        const float p = static_cast<float>(position + direction * store_.Display().spacing) * s;
        const float q = horizontal ? SnapX(p, static_cast<int>(GetElementWidth(r)))
                                   : SnapY(p, static_cast<int>(GetElementHeight(r)));
        const int dots = static_cast<int>(q / s);
        // Snapping can lead back to the old place; such an element does not count as moved.
        if (dots == position)
            continue;
        // MoveElement also refuses a position below 0 or above 0xffff, and a record that cannot be
        // decoded, so a refused position is not shown.
        if (!MoveElement(i, horizontal ? std::optional(dots) : std::nullopt,
                         horizontal ? std::nullopt : std::optional(dots)))
            continue;
        moved = true;
        View().ShowPosition(horizontal, dots);
    }
    if (moved)
        View().MarkCanvas();
    return moved;
}

bool CVyraDoc::MoveSelectionX(int direction)
{
    return MoveSelection(true, direction);
}

bool CVyraDoc::MoveSelectionY(int direction)
{
    return MoveSelection(false, direction);
}

} // namespace vyra
