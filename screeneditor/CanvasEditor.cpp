/*
 * Turns mouse, key and timer events on the canvas into changes of the document's current screen,
 * and keeps the property panel and the window's lists in step. Selection lives in the first
 * character of each element record; the store's count and current element and the window's rows
 * have to follow it. Attach comes first, since the methods work through doc_, and the event
 * handlers for mouse and ticks do nothing before SetReady. Finished edits are marked as pending,
 * OnTick has the document take the undo snapshot, and dirty_ asks for a repaint that TakePaint
 * hands out.
 */
#include "screeneditor/CanvasEditor.h"

#include "screeneditor/ElementRecord.h"
#include "screeneditor/VyraTexts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vyra {

namespace {

// Default element sizes in dots, by kind.
constexpr std::array<std::pair<int, int>, kElementKinds> kDefaultDots = {
    {{64, 16}, {64, 16}, {48, 16}, {16, 16}, {16, 16}, {16, 48}, {96, 48}}};

// Reads a fixed-width hexadecimal number, so "0A" gives 10. A text too short for the field, or one
// with no hexadecimal digit at that place, gives 0.
int HexAt(const std::string& text, std::size_t at, std::size_t width)
{
    if (text.size() < at + width)
        return 0;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + at + width, value, 16);
    return value;
}

std::string Numbered(int n)
{
    return "  " + std::to_string(n);
}

// Right and bottom lie outside the rectangle: from 0 to 16 the points 0 to 15 are hit, so two
// elements side by side do not share a column.
bool Contains(const CVyraDoc::Rect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// The overlap must have an area. Rectangles that merely touch do not count, and a band without
// width or height catches nothing.
bool Intersects(const CVyraDoc::Rect& a, const CVyraDoc::Rect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The flag is the first character of the stored record; an empty record counts as not selected.
bool IsSelected(const std::string& record)
{
    return record.starts_with('1');
}

// Changes the record in place and nothing else. The caller has to bring the store's selected count
// and the window's rows into line.
void SetSelected(std::string& record, bool selected)
{
    if (!record.empty())
        record[0] = selected ? '1' : '0';
}

} // namespace

// The document is kept by pointer and must outlive its use here. The default sizes depend on its
// display scale, so they are worked out at once.
void CanvasEditor::Attach(CVyraDoc& doc)
{
    doc_ = &doc;
    ResetDefaultSizes();
}

// Opens the gate for the event handlers and asks for the first paint.
void CanvasEditor::SetReady()
{
    ready_ = true;
    dirty_ = true;
}

void CanvasEditor::ToggleGrid()
{
    grid_ = !grid_;
    dirty_ = true;
}

// Turns the default dots into canvas units: at scale 1.5, 48 by 16 becomes 72 by 24. The results
// are stored, so this has to run again whenever the scale changes.
void CanvasEditor::ResetDefaultSizes()
{
    const float s = doc_->Store().Display().scale;
    for (std::size_t k = 0; k < sizes_.size(); ++k) {
        sizes_[k] = {static_cast<int>(static_cast<float>(kDefaultDots[k].first) * s),
                     static_cast<int>(static_cast<float>(kDefaultDots[k].second) * s)};
    }
}

std::pair<int, int> CanvasEditor::DefaultSize(int kind) const
{
    // The tool value that stands for no tool lands here as well and gets an empty size.
    if (kind < 0 || kind >= kElementKinds)
        return {0, 0};
    return sizes_[static_cast<std::size_t>(kind)];
}

CanvasMarks CanvasEditor::Marks() const
{
    return CanvasMarks{grid_, tool_, preview_, banding_, band_};
}

// The pointer gives the top left corner, which is snapped for the tool's default size. Preview and
// placement both use this rectangle, so an element lands where its preview was drawn.
CVyraDoc::Rect CanvasEditor::GetPlacementRect(int x, int y) const
{
    const auto [w, h] = DefaultSize(tool_);
    const int left = static_cast<int>(doc_->SnapX(static_cast<float>(x), w));
    const int top = static_cast<int>(doc_->SnapY(static_cast<float>(y), h));
    return CVyraDoc::Rect{left, top, left + w, top + h};
}

void CanvasEditor::UpdateScreenButtons()
{
    // The document brings its command states up to date first; the table read below would
    // otherwise still hold the earlier ones.
    doc_->UpdateScreenCommands();
    const CommandStateTable& states = doc_->Commands();
    window_.EnableScreenButtons(states.IsOn(CmdState::kNewScreen), states.IsOn(CmdState::kDeleteScreen));
}

void CanvasEditor::Relayout()
{
    const DisplayModel& display = doc_->Store().Display();
    window_.UpdateLayout(display.canvasWidth, display.canvasHeight);
}

void CanvasEditor::FollowPanelSettings(const PanelSettings::Applied& applied)
{
    // Goes first, so that after a new project panelKind_ already names the screen panel and the
    // refill further down applies to that panel.
    if (applied.newProject)
        ShowPropertyPanel(panelKind_, panel::kScreen);
    if (applied.display) {
        // Another display may have another scale, and the stored default sizes were worked out
        // with the old one.
        ResetDefaultSizes();
        Relayout();
    }
    if (applied.device || applied.display) {
        // The same kind again: its values, the variable lists among them,
        // are read anew from the document. The element list keeps its
        // rows: a new device clears the elements' selected flags with the
        // screen's commit, and the next tick selects them again from the
        // rows.
        ShowPropertyPanel(panelKind_, panelKind_);
    }
    dirty_ = true;
}

std::string CanvasEditor::KindName(ElementKind kind)
{
    // There is no default case, so a compiler can warn when a new kind has no name here. A value
    // outside the enumeration ends in the empty string below.
    switch (kind) {
    case ElementKind::kStaticText:
        return texts::kStaticInfo;
    case ElementKind::kDynamicText:
        return texts::kDynamicInfo;
    case ElementKind::kDataDisplay:
        return texts::kDataDisplay;
    case ElementKind::kFunctionKey:
        return texts::kFunctionKey;
    case ElementKind::kLamp:
        return texts::kLamp;
    case ElementKind::kBarGraph:
        return texts::kBarGraph;
    case ElementKind::kTrendGraph:
        return texts::kTrendGraph;
    }
    return {};
}

// --- The document's window ------------------------------------------------------

void CanvasEditor::ShowPropertyPanel(int oldKind, int newKind)
{
    // This is the one place here that changes panelKind_. Callers pass its old value as oldKind,
    // which is a copy and so survives the assignment.
    panelKind_ = newKind;
    if (panel_ != nullptr)
        panel_->ShowPropertyPanel(oldKind, newKind);
    else
        doc_->ShowElementProperties(newKind);
    window_.ShowPanel(newKind);
}

void CanvasEditor::ShowScreenProperties(const ScreenProperties& properties)
{
    // This method and the similar ones below pass the document's calls on to the panel; while no
    // panel is set the calls are dropped.
    if (panel_ != nullptr)
        panel_->Fill(properties);
}

void CanvasEditor::ShowElementProperties(const ElementProperties& properties)
{
    if (panel_ != nullptr)
        panel_->Fill(properties);
}

void CanvasEditor::ShowVariable(const VariableProperties& variable)
{
    if (panel_ != nullptr)
        panel_->ShowVariable(variable);
}

void CanvasEditor::ShowPosition(bool horizontal, int dots)
{
    if (panel_ != nullptr)
        panel_->ShowPosition(horizontal, dots);
}

void CanvasEditor::ShowValueFields(const ValueFields& fields)
{
    if (panel_ != nullptr)
        panel_->ShowValueFields(fields);
}

void CanvasEditor::ShowLimits(bool engineering, long upper, long lower)
{
    if (panel_ != nullptr)
        panel_->ShowLimits(engineering, upper, lower);
}

void CanvasEditor::EnableDataDisplayFields(const DataDisplayEnables& enables)
{
    if (panel_ != nullptr)
        panel_->EnableDataDisplayFields(enables);
}

ValueSwitches CanvasEditor::ShownSwitches() const
{
    // Without a panel the document gets default switches rather than an error.
    return panel_ != nullptr ? panel_->ShownSwitches() : ValueSwitches{};
}

void CanvasEditor::ClearFunctionChoice()
{
    if (panel_ != nullptr)
        panel_->ClearFunctionChoice();
}

void CanvasEditor::SelectKey(int key)
{
    if (panel_ != nullptr)
        panel_->SelectKey(key);
}

// Sets the tool and its cursor and no more: unlike SelectTool it leaves selection, preview and
// panel alone.
void CanvasEditor::SetActiveTool(int tool)
{
    tool_ = tool;
    cursor_ = tool;
}

ListRow CanvasEditor::ScreenRow(int screen) const
{
    // screen counts from 0 here, and text 0 of a screen is its header. Two hexadecimal digits at 6
    // give the length of the description that starts at 8: "05" followed by "Pumps" yields
    // "Pumps". A header of eight characters or fewer has no description, and a length beyond the
    // end is cut by substr.
    const std::string& header = doc_->Store().Text(screen, 0);
    const auto length = static_cast<std::size_t>(HexAt(header, 6, 2));
    const std::string description = header.size() > 8 ? header.substr(8, length) : std::string();
    return {Numbered(screen + 1), " " + description};
}

void CanvasEditor::FillScreenList()
{
    const CScreenStore& store = doc_->Store();
    std::vector<ListRow> rows;
    for (int screen = 0; screen < store.ScreenCount(); ++screen)
        rows.push_back(ScreenRow(screen));
    // The store counts screens from 1 and the window counts rows from 0.
    window_.ShowScreenRows(rows, store.CurrentScreen() - 1);
    // The element list shows the current screen, so it is filled again together with the screens.
    FillElementList();
    dirty_ = true;
}

// Takes a screen number from 1, unlike ScreenRow, and hands on the number less one both as the row
// and as the screen.
void CanvasEditor::FillScreenRow(int screen)
{
    if (screen < 1 || screen > doc_->Store().ScreenCount())
        throw std::out_of_range("CanvasEditor::FillScreenRow: no such screen");
    window_.ShowScreenRow(screen - 1, ScreenRow(screen - 1));
}

// Besides filling the list this sets the store's current element to the last selected one. The
// selected count is left as it is.
void CanvasEditor::FillElementList()
{
    CScreenStore& store = doc_->Store();
    std::vector<ListRow> rows;
    std::vector<bool> selected;
    for (int i = 1; i <= store.ElementCount(); ++i) {
        const std::string& record = store.Element(i);
        rows.push_back({Numbered(i), KindName(ElementKindOf(record))});
        selected.push_back(IsSelected(record));
        // The last selected element is the one the property panel shows.
        if (selected.back())
            store.SetCurrentElement(i);
    }
    window_.ShowElementRows(rows, selected);
}

void CanvasEditor::FollowElement(int from, int to)
{
    if (panel_ != nullptr)
        panel_->FollowElement(from, to);
}

// Entry 0 belongs to element 1, the same order as the window's rows.
std::vector<bool> CanvasEditor::SelectedFlags() const
{
    std::vector<bool> flags;
    for (int i = 1; i <= doc_->Store().ElementCount(); ++i)
        flags.push_back(IsSelected(doc_->Store().Element(i)));
    return flags;
}

// --- Commands ----------------------------------------------------------------------

bool CanvasEditor::SelectTool(int kind, int pointerX, int pointerY)
{
    if (kind < 0 || kind >= kElementKinds)
        throw std::out_of_range("CanvasEditor::SelectTool: no such element kind");
    CScreenStore& store = doc_->Store();
    // The limit is tested when the tool is picked, before anything is changed, so a refusal leaves
    // selection, tool and panel as they were.
    if (store.ElementCount() + 1 > CScreenStore::kMaxElements) {
        window_.ShowMessage(texts::kElementLimit);
        return false;
    }
    // The selection is dropped below: a state text still being edited goes
    // to its element first.
    TakeStateText();
    tool_ = kind;
    cursor_ = kind;
    // tool_ has to be set before this, because GetPlacementRect takes the size from it.
    preview_ = GetPlacementRect(pointerX, pointerY);
    for (int i = 1; i <= store.ElementCount(); ++i)
        SetSelected(store.Element(i), false);
    // The count follows the flags, so that the edit commands do not offer
    // themselves for elements no longer selected.
    store.SetSelectedCount(0);
    window_.SelectElementRows(std::vector<bool>(static_cast<std::size_t>(store.ElementCount()), false));
    if (panelKind_ != panel::kScreen)
        ShowPropertyPanel(panelKind_, panel::kScreen);
    dirty_ = true;
    return true;
}

void CanvasEditor::OnScreenRowSelected(int row)
{
    // Picking the screen that is already current does nothing. Rows count from 0 and screens from
    // 1, hence row + 1.
    if (!ready_ || row < 0 || row >= doc_->Store().ScreenCount() || row + 1 == doc_->Store().CurrentScreen())
        return;
    // Values still being typed belong to the screen about to be left, so they are stored before
    // the switch.
    CommitPanelEdits();
    doc_->SelectScreen(row + 1);
}

void CanvasEditor::BeforeScreenEdit()
{
    if (!ready_)
        return;
    // A field still being typed in goes into the element it shows now: the
    // command's refill of the element list takes the keyboard from it, and
    // its late commit would land in whichever element is current by then,
    // over the command's own result.
    CommitPanelEdits();
    // Comes after the commit, so that what was just typed is in the document when the snapshot is
    // taken, and before the command changes anything itself.
    doc_->TakeUndoSnapshot();
}

void CanvasEditor::CommitScreen()
{
    BeforeScreenEdit();
    doc_->CommitCurrentScreen();
    // The list is filled after the commit because the commit clears the selected flags, which the
    // rows are read from.
    FillElementList();
    ShowPropertyPanel(panelKind_, panel::kScreen);
    MarkCanvas();
}

// --- Mouse ----------------------------------------------------------------------------

bool CanvasEditor::InsideCanvas(int x, int y) const
{
    // Width and height are exclusive: on a canvas 320 wide, 319 is the last column inside.
    const DisplayModel& display = doc_->Store().Display();
    return x >= 0 && y >= 0 && x < display.canvasWidth && y < display.canvasHeight;
}

int CanvasEditor::CursorAt(int x, int y) const
{
    // cursor_ holds either an element kind while a tool is active or one of the selection cursors.
    // Anything outside that range, or a point off the canvas, gets the window's own cursor.
    if (!ready_ || !InsideCanvas(x, y) || cursor_ < 0 || cursor_ > kCursorSeveral)
        return kWindowCursor;
    return cursor_;
}

void CanvasEditor::ClickSelect(int x, int y)
{
    CScreenStore& store = doc_->Store();
    bool hit = false;
    bool hitSelected = false;
    bool hitUnselected = false;
    // Runs from the last element to the first, so the topmost hit is met first. If 2 lies over 1
    // and 2 is selected, 1 is not taken and the selection stays. If 2 is unselected it becomes
    // current, and a selected 1 below it does not change that.
    for (int i = store.ElementCount(); i >= 1; --i) {
        const std::string& record = store.Element(i);
        if (!Contains(doc_->GetElementRect(record), x, y))
            continue;
        hit = true;
        if (IsSelected(record)) {
            hitSelected = true;
        } else if (!hitSelected && !hitUnselected) {
            store.SetCurrentElement(i);
            hitUnselected = true;
        }
    }
    if (hit && !hitUnselected)
        return; // a selected element lies on top: a drag moves the whole selection
    // Reached when an unselected element was hit or nothing at all; in the second case the click
    // simply drops the selection. Flags, count and rows are brought up to date together.
    for (int i = 1; i <= store.ElementCount(); ++i)
        SetSelected(store.Element(i), false);
    store.SetSelectedCount(0);
    if (hitUnselected) {
        SetSelected(store.Element(store.CurrentElement()), true);
        store.SetSelectedCount(1);
        ShowPropertyPanel(panelKind_, KindNumber(ElementKindOf(store.Element(store.CurrentElement()))));
    }
    window_.SelectElementRows(SelectedFlags());
}

// Loads the bitmaps a new lamp or function key will show. Missing ones are gathered first and
// added after the limit check, so a refusal adds none of them; other kinds need nothing and pass.
bool CanvasEditor::EnsurePlacementStyles(int kind)
{
    std::vector<std::pair<std::string, std::pair<int, int>>> missing; // name, (library kind, entry)
    CBitmapLibrary& library = doc_->Bitmaps();
    if (kind == KindNumber(ElementKind::kLamp)) {
        // A new lamp needs both of its styles, entries 0 and 1, held as "L0000" and "L0001".
        for (int entry : {0, 1}) {
            char name[8];
            std::snprintf(name, sizeof name, "L%04d", entry);
            if (library.Find(name) < 0)
                missing.push_back({name, {0, entry}});
        }
    } else if (kind == KindNumber(ElementKind::kFunctionKey)) {
        const int n = doc_->Store().Display().keyStyles[0];
        // The range keeps the number to four digits, so the name fits the buffer. A first key with
        // a negative style has nothing to load.
        if (n >= 0 && n < 10000) {
            char name[8];
            std::snprintf(name, sizeof name, "H%04d", n);
            if (library.Find(name) < 0)
                missing.push_back({name, {1, n}});
        }
    }
    // All or nothing: with one slot free and both lamp styles missing, the placement is refused.
    if (library.GetCount() + missing.size() > CBitmapLibrary::kMaxBitmaps) {
        window_.ShowMessage(texts::kBitmapLimit);
        return false;
    }
    // A style the library file lacks leaves the element blank on the canvas;
    // the download's project check reports it.
    for (const auto& [name, where] : missing)
        library.Add(name, doc_->ReadStyleEntry(where.first, where.second));
    return true;
}

void CanvasEditor::PlaceElement(int x, int y)
{
    const int kind = tool_;
    // The styles must be in the library before the element is added, since a bitmap that is not
    // held is measured as 16 by 16 dots.
    if (!EnsurePlacementStyles(kind))
        return;
    const CVyraDoc::Rect r = GetPlacementRect(x, y);
    doc_->AddElement(kind, static_cast<float>(r.left), static_cast<float>(r.top));
    CScreenStore& store = doc_->Store();
    store.SetChangePending(true);
    doc_->MarkModified();
}

void CanvasEditor::TakeStateText()
{
    // With true a text still being edited is taken too; OnTick passes false and takes one that is
    // already finished.
    if (panel_ != nullptr)
        panel_->TakeStateText(true);
}

void CanvasEditor::CommitPanelEdits()
{
    if (panel_ == nullptr)
        return;
    panel_->CommitPending();
    panel_->TakeStateText(true);
}

void CanvasEditor::OnLeftDown(int x, int y)
{
    if (!ready_ || !InsideCanvas(x, y))
        return;
    // With a tool active the press places an element and returns before buttonDown_ is set, so
    // moving the pointer afterwards does not start a drag.
    if (tool_ >= 0 && tool_ < kNoTool) {
        PlaceElement(x, y);
        return;
    }
    buttonDown_ = true;
    // The click may make another element current, so typed values go to the old one first.
    CommitPanelEdits();
    ClickSelect(x, y);
    const int count = doc_->Store().SelectedCount();
    cursor_ = count == 1 ? kCursorOne : count > 1 ? kCursorSeveral : kCursorPlain;
    // ClickSelect shows the panel of an element it has newly selected; none or several selected
    // fall back to the screen panel here.
    if (count != 1 && panelKind_ != panel::kScreen)
        ShowPropertyPanel(panelKind_, panel::kScreen);
    dirty_ = true;
}

void CanvasEditor::Drag(int x, int y)
{
    CScreenStore& store = doc_->Store();
    const float s = store.Display().scale;
    bool any = false;
    std::pair<int, int> dots;
    for (int i = 1; i <= store.ElementCount(); ++i) {
        const std::string& record = store.Element(i);
        if (!IsSelected(record))
            continue;
        any = true;
        ElementHead head;
        head.Decode(record);
        const auto at = static_cast<std::size_t>(i);
        // The first move notes how far the pointer is from the element's origin, in canvas units.
        // At scale 2, pointer 110 and an element at 50 dots give 10; at pointer 130 the origin
        // wanted is 120, or 60 dots before snapping. Keeping the offset for the whole drag means
        // that snapping errors do not add up.
        if (!moving_) {
            grabX_[at] = static_cast<float>(x) - static_cast<float>(head.x) * s;
            grabY_[at] = static_cast<float>(y) - static_cast<float>(head.y) * s;
        }
        const float nx =
            doc_->SnapX(static_cast<float>(x) - grabX_[at], static_cast<int>(doc_->GetElementWidth(record)));
        const float ny =
            doc_->SnapY(static_cast<float>(y) - grabY_[at], static_cast<int>(doc_->GetElementHeight(record)));
        dots = {static_cast<int>(nx / s), static_cast<int>(ny / s)};
        // Set when the element really changed place, so a drag that moves nothing leaves no undo
        // step.
        if (doc_->MoveElement(i, dots.first, dots.second))
            store.SetDragPending(true);
        dirty_ = true;
    }
    if (any) {
        moving_ = true;
        // The fields follow the drag, so that leaving X or Y afterwards is
        // no edit of its own.
        if (panel_ != nullptr)
            panel_->ShowDraggedPosition(dots.first, dots.second);
    } else {
        // With nothing selected the drag opens a selection band instead. From the next move on
        // OnMouseMove stretches it, and this method is not called again until the button is
        // released.
        banding_ = true;
        band_ = CVyraDoc::Rect{x, y, x, y};
    }
}

void CanvasEditor::OnMouseMove(int x, int y)
{
    if (!ready_)
        return;
    const float s = doc_->Store().Display().scale;
    // The position is shown in dots: at scale 2, x = 101 reads 50. A pair of -1 tells the window
    // that the pointer is off the canvas.
    if (InsideCanvas(x, y))
        window_.ShowCanvasPosition(static_cast<int>(static_cast<float>(x) / s),
                                   static_cast<int>(static_cast<float>(y) / s));
    else
        window_.ShowCanvasPosition(-1, -1);
    if (tool_ >= 0 && tool_ < kNoTool) {
        preview_ = GetPlacementRect(x, y);
        dirty_ = true;
    } else if (banding_) {
        const DisplayModel& display = doc_->Store().Display();
        // The band may reach the full width, one past the last column, because right edges are
        // exclusive. It may also end left of its start; OnLeftUp sorts the edges.
        band_.right = std::clamp(x, 0, display.canvasWidth);
        band_.bottom = std::clamp(y, 0, display.canvasHeight);
        dirty_ = true;
    } else if (buttonDown_) {
        Drag(x, y);
    }
}

void CanvasEditor::FollowSelectionWithPanel(int selectedBefore)
{
    CScreenStore& store = doc_->Store();
    const int count = store.SelectedCount();
    // The panel is switched when several elements are selected, when the selection has just become
    // empty or when it has just become a single element. Going from none to none shows nothing
    // anew.
    if (count > 1 || (count == 0 && selectedBefore > 0))
        ShowPropertyPanel(panelKind_, panel::kScreen);
    else if (count == 1 && selectedBefore != 1)
        ShowPropertyPanel(panelKind_, KindNumber(ElementKindOf(store.Element(store.CurrentElement()))));
}

void CanvasEditor::OnLeftUp()
{
    if (!ready_)
        return;
    CScreenStore& store = doc_->Store();
    if (banding_) {
        // A band can be drawn in either direction: from 200 back to 50 it becomes left 50 and
        // right 200, which Intersects needs.
        const auto [l, r] = std::minmax(band_.left, band_.right);
        const auto [t, b] = std::minmax(band_.top, band_.bottom);
        const CVyraDoc::Rect band{l, t, r, b};
        // Kept before the count is reset, as FollowSelectionWithPanel decides by comparing old and
        // new.
        const int before = store.SelectedCount();
        store.SetSelectedCount(0);
        for (int i = 1; i <= store.ElementCount(); ++i) {
            std::string& record = store.Element(i);
            const bool in = Intersects(doc_->GetElementRect(record), band);
            SetSelected(record, in);
            if (in) {
                store.SetSelectedCount(store.SelectedCount() + 1);
                // The last element caught stays current, the same choice FillElementList makes.
                store.SetCurrentElement(i);
            }
        }
        window_.SelectElementRows(SelectedFlags());
        dirty_ = true;
        FollowSelectionWithPanel(before);
    }
    if (moving_ && store.DragPending()) {
        // One undo step per drag, however many positions it passed.
        store.SetDragPending(false);
        store.SetChangePending(true);
        doc_->MarkModified();
    }
    // Ends each kind of gesture, also one that changed nothing, so the next press starts with a
    // fresh grab offset or band.
    buttonDown_ = moving_ = banding_ = false;
    if (tool_ == kNoTool)
        cursor_ = kCursorPlain;
}

void CanvasEditor::OnRightDown(int x, int y)
{
    if (!ready_ || buttonDown_ || !InsideCanvas(x, y))
        return;
    // With a tool active the right button puts the tool away, and no menu follows.
    if (tool_ >= 0 && tool_ < kNoTool) {
        tool_ = cursor_ = kNoTool;
        dirty_ = true;
        return;
    }
    // A half-typed field stays pending here; only the state text is taken,
    // since the click may make another element current.
    TakeStateText();
    ClickSelect(x, y);
    if (doc_->Store().SelectedCount() != 1 && panelKind_ != panel::kScreen)
        ShowPropertyPanel(panelKind_, panel::kScreen);
    dirty_ = true;
    // Only asks for the menu; OnTick opens it once the button has been released.
    contextMenu_ = 1;
}

// --- Keys --------------------------------------------------------------------------------

bool CanvasEditor::OnKeyDown(Key key, char letter, bool leftCtrl, bool blocked)
{
    // The return value tells the caller whether the canvas has used the key. While the left button
    // is down keys are ignored, so a command cannot change the elements in the middle of a drag.
    if (!ready_ || blocked || buttonDown_)
        return false;
    CScreenStore& store = doc_->Store();
    const bool arrow = key == Key::kLeft || key == Key::kRight || key == Key::kUp || key == Key::kDown;
    // While a state text is edited the arrows belong to the text cursor.
    if (arrow && panel_ != nullptr && panel_->StateTextBeingEdited())
        return false;
    switch (key) {
    case Key::kLeft:
    case Key::kRight:
        // Repeated moves just set this flag; OnKeyUp turns them into a single change.
        if (doc_->MoveSelectionX(key == Key::kLeft ? -1 : 1))
            store.SetKeyMovePending(true);
        return true;
    case Key::kUp:
    case Key::kDown:
        if (doc_->MoveSelectionY(key == Key::kUp ? -1 : 1))
            store.SetKeyMovePending(true);
        return true;
    case Key::kDelete:
        BeforeScreenEdit();
        doc_->DeleteSelected();
        return true;
    case Key::kLetter:
        break;
    case Key::kOther:
        return false;
    }
    switch (letter) {
    case 'A':
    case 'C':
    case 'D':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
        break;
    default:
        return false;
    }
    // The seven letters are the canvas's own even without Ctrl; only the
    // left Ctrl key makes them shortcuts.
    if (!leftCtrl)
        return true;
    // Stores typed values and takes a snapshot before the command, for undo and redo as well.
    BeforeScreenEdit();
    switch (letter) {
    case 'A':
        doc_->SelectAll();
        break;
    case 'C':
        doc_->CopySelected();
        break;
    case 'D':
        doc_->SelectNone();
        break;
    case 'V':
        doc_->Paste();
        break;
    case 'X':
        doc_->CutSelected();
        break;
    case 'Y':
        doc_->Redo();
        break;
    // This is 'Z', the one letter left after the check above.
    default:
        doc_->Undo();
        break;
    }
    dirty_ = true;
    return true;
}

void CanvasEditor::OnKeyUp()
{
    // Tests the document rather than ready_, since a key can be released before one is attached.
    if (doc_ == nullptr)
        return;
    CScreenStore& store = doc_->Store();
    if (!store.KeyMovePending())
        return;
    // One undo step per key press or auto-repeat run.
    store.SetKeyMovePending(false);
    store.SetChangePending(true);
    doc_->MarkModified();
}

// --- Timers ----------------------------------------------------------------------------

bool CanvasEditor::TakePaint()
{
    // Asking clears the request, so one change leads to one paint. Before SetReady the request is
    // kept and not lost.
    if (!dirty_ || !ready_)
        return false;
    dirty_ = false;
    return true;
}

// Follows the window's element list: where its rows differ from the flags in the records, the rows
// win. It is also the regular beat for command states, the context menu and undo snapshots.
void CanvasEditor::OnTick(const std::vector<bool>& elementRows)
{
    if (!ready_)
        return;
    // A state text finished in place goes into its element first.
    if (panel_ != nullptr)
        panel_->TakeStateText(false);
    CScreenStore& store = doc_->Store();
    const std::vector<bool> flags = SelectedFlags();
    bool mismatch = false;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Row 0 belongs to element 1. A row the list does not have counts as unselected.
        const bool row = i < elementRows.size() && elementRows[i];
        if (row != flags[i]) {
            mismatch = true;
            break;
        }
    }
    if (mismatch) {
        // Must come before the loop below, which makes another element current; typed values would
        // otherwise go to the wrong one.
        CommitPanelEdits();
        store.SetSelectedCount(0);
        for (int i = 1; i <= store.ElementCount(); ++i) {
            const auto at = static_cast<std::size_t>(i - 1);
            const bool row = at < elementRows.size() && elementRows[at];
            SetSelected(store.Element(i), row);
            if (row) {
                store.SetSelectedCount(store.SelectedCount() + 1);
                store.SetCurrentElement(i);
            }
        }
        if (store.SelectedCount() == 1)
            ShowPropertyPanel(panelKind_, KindNumber(ElementKindOf(store.Element(store.CurrentElement()))));
        else
            ShowPropertyPanel(panelKind_, panel::kScreen);
        dirty_ = true;
    }
    // Comes after the selection has been settled, so the commands are judged by the new one.
    doc_->UpdateCommandStates();
    // A right click sets 1. The first tick with the button up opens the menu and sets 2, and the
    // tick after that returns to 0.
    if (contextMenu_ == 2) {
        contextMenu_ = 0;
    } else if (contextMenu_ == 1 && !window_.RightButtonHeld()) {
        window_.OpenElementMenu();
        contextMenu_ = 2;
    }
    // Last in the tick, so that changes taken over above can go into the same snapshot.
    doc_->TakeUndoSnapshot();
}

} // namespace vyra
