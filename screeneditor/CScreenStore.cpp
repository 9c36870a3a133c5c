/*
 * Holds a whole project as record texts and tracks which screen and elements are being edited.
 * Element and Header reach the texts through currentScreen_, while elementCount_ is a working copy
 * that LoadScreen takes from the header. DeleteScreen, CopyScreen and TakeProject change only the
 * screen number, so LoadScreen has to follow them, and then ResetUndo, because the undo ring
 * covers a single screen. An edit sets the pending flag, TakeUndoSnapshot stores the result, and
 * StepUndo and StepRedo write stored snapshots back.
 */
#include "screeneditor/CScreenStore.h"

#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/ScreenHeader.h"

#include <algorithm>
#include <stdexcept>

namespace vyra {

namespace {

// 画面描述
const char* const kDefaultDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6";

// Ring positions run 1..10 and wrap.
int Wrap(int position)
{
    // Corrects a single step past either end: 11 becomes 1 and 0 becomes 10.
    if (position > CScreenStore::kUndoSlots)
        return 1;
    if (position < 1)
        return CScreenStore::kUndoSlots;
    return position;
}

void CheckRange(int value, int low, int high, const char* what)
{
    if (value < low || value > high)
        throw std::out_of_range(std::string("CScreenStore: ") + what + " out of range");
}

} // namespace

// All 255 screens are allocated at once, so Text can index any of them whatever the screen count
// is. SetDefaults has to run before ResetUndo, which snapshots the screen it sets up.
CScreenStore::CScreenStore() : screens_(kMaxScreens)
{
    SetDefaults();
    ResetUndo();
}

std::string& CScreenStore::Text(int screen, int text)
{
    // The bound is the store's size, not screenCount_: NewScreen writes the header of a screen
    // before counting it.
    if (screen < 0 || screen >= kMaxScreens || text < 0 || text >= kTextsPerScreen)
        throw std::out_of_range("CScreenStore: no such screen text");
    return screens_[static_cast<std::size_t>(screen)][static_cast<std::size_t>(text)];
}

const std::string& CScreenStore::Text(int screen, int text) const
{
    if (screen < 0 || screen >= kMaxScreens || text < 0 || text >= kTextsPerScreen)
        throw std::out_of_range("CScreenStore: no such screen text");
    return screens_[static_cast<std::size_t>(screen)][static_cast<std::size_t>(text)];
}

int CScreenStore::HeaderElementCount(int screen) const
{
    return ScreenHeader::ElementCountOf(Text(screen, 0));
}

void CScreenStore::SetElementCount(int count)
{
    CheckRange(count, 0, kMaxElements, "element count");
    elementCount_ = count;
    if (currentElement_ > count)
        currentElement_ = 0;
}

void CScreenStore::SetSelectedCount(int count)
{
    // The limit is the present element count, so after adding elements set that count first.
    CheckRange(count, 0, elementCount_, "selected count");
    selectedCount_ = count;
}

void CScreenStore::SetCurrentElement(int element)
{
    CheckRange(element, -1, elementCount_, "current element");
    currentElement_ = element;
}

void CScreenStore::SetCurrentScreen(int screen)
{
    CheckRange(screen, 1, screenCount_, "current screen");
    currentScreen_ = screen;
}

void CScreenStore::SetScreenCount(int count)
{
    CheckRange(count, 1, kMaxScreens, "screen count");
    screenCount_ = count;
    currentScreen_ = std::min(currentScreen_, count);
}

void CScreenStore::LoadScreen(int screen)
{
    // Both checks come before the first assignment, so a bad screen number or header count leaves
    // the current screen as it was.
    CheckRange(screen, 1, screenCount_, "current screen");
    const int count = HeaderElementCount(screen - 1);
    CheckRange(count, 0, kMaxElements, "element count");
    currentScreen_ = screen;
    elementCount_ = count;
    selectedCount_ = 0;
    currentElement_ = 0;
}

const std::string& CScreenStore::Clip(int i) const
{
    // With an empty clipboard the range is 0 to -1, so every index throws.
    CheckRange(i, 0, clipboardCount_ - 1, "clip");
    return clipboard_[static_cast<std::size_t>(i)];
}

void CScreenStore::SetClipboard(std::vector<std::string> records)
{
    CheckRange(static_cast<int>(records.size()), 0, kMaxElements, "clipboard count");
    // Older clips past the new count stay in the array but can no longer be reached through Clip.
    for (std::size_t i = 0; i < records.size(); ++i)
        clipboard_[i] = std::move(records[i]);
    clipboardCount_ = static_cast<int>(records.size());
}

void CScreenStore::SetVariables(const std::array<DeviceVariable, kMaxVariables>& table, int count)
{
    CheckRange(count, 0, kMaxVariables, "variable count");
    variables_ = table;
    variableCount_ = count;
}

void CScreenStore::SetVariable(int i, const DeviceVariable& variable)
{
    CheckRange(i, 0, kMaxVariables - 1, "variable");
    variables_[static_cast<std::size_t>(i)] = variable;
}

void CScreenStore::SetCurrentVariable(int index)
{
    CheckRange(index, 0, kMaxVariables - 1, "current variable");
    currentVariable_ = index;
}

void CScreenStore::TakeUndoSnapshot()
{
    if (!changePending_)
        return;
    // Counting stops once the ring is full. The count reaches 11 with the snapshot that has to
    // reuse position 1, and that is what sets ringFull_ below.
    if (!ringFull_)
        ++snapshotCount_;
    // Both positions advance together, so they differ afterwards exactly when they differed
    // before, that is, when undo steps were taken and not redone.
    undoNewest_ = Wrap(undoNewest_ + 1);
    undoCurrent_ = Wrap(undoCurrent_ + 1);
    if (snapshotCount_ > kUndoSlots)
        ringFull_ = true;
    // In a full ring the new snapshot lands on the oldest one, so the oldest position moves ahead
    // of it. On the first wrap the newest goes from 10 to 1 and the oldest from 1 to 2. Ten
    // snapshots allow nine undo steps.
    if (ringFull_)
        undoOldest_ = Wrap(undoOldest_ + 1);
    if (undoCurrent_ != undoNewest_) {
        // An edit after undos drops the redo steps and keeps one undo step.
        undoNewest_ = undoCurrent_;
        // Example: with the newest at 5 and two undos taken, the current position 3 has become 4
        // and the newest 6. The new snapshot goes to 4, the oldest becomes 3, and those two are
        // the ones counted.
        undoOldest_ = Wrap(undoCurrent_ - 1);
        ringFull_ = false;
        snapshotCount_ = 2;
    }
    UndoSlot& slot = undoSlots_[static_cast<std::size_t>(undoNewest_ - 1)];
    // The list is sized to the elements in use; its index 0 holds element 1. The header text is
    // not part of a snapshot.
    slot.records.assign(static_cast<std::size_t>(elementCount_), std::string());
    for (int i = 0; i < elementCount_; ++i)
        slot.records[static_cast<std::size_t>(i)] = Element(i + 1);
    slot.elementCount = elementCount_;
    slot.selectedCount = selectedCount_;
    changePending_ = false;
}

bool CScreenStore::StepUndo()
{
    if (!CanUndo())
        return false;
    // An edit still pending is not in the ring and would be overwritten by the restore, so
    // TakeUndoSnapshot belongs before this call if it is to be redoable.
    undoCurrent_ = Wrap(undoCurrent_ - 1);
    RestoreSnapshot();
    return true;
}

bool CScreenStore::StepRedo()
{
    if (!CanRedo())
        return false;
    undoCurrent_ = Wrap(undoCurrent_ + 1);
    RestoreSnapshot();
    return true;
}

void CScreenStore::RestoreSnapshot()
{
    const UndoSlot& slot = undoSlots_[static_cast<std::size_t>(undoCurrent_ - 1)];
    // Only the snapshot's own elements are written. Texts past the restored count keep their old
    // content and are out of use, and the header text is not touched.
    elementCount_ = slot.elementCount;
    selectedCount_ = slot.selectedCount;
    for (int i = 0; i < slot.elementCount; ++i)
        Element(i + 1) = slot.records[static_cast<std::size_t>(i)];
    if (currentElement_ > elementCount_)
        currentElement_ = 0;
}

void CScreenStore::SetDefaults()
{
    // Both products are exact, 432 and 144, so the cast to int loses nothing.
    display_.scale = 2.25f;
    display_.canvasWidth = static_cast<int>(192 * 2.25f);
    display_.canvasHeight = static_cast<int>(64 * 2.25f);
    display_.spacing = 4;
    comm_ = Comm{};
    projectSettings_.clear();
    panelRecipe_.clear();
    alarmSettings_.clear();
    elementCount_ = 0;
    selectedCount_ = 0;
    clipboardCount_ = 0;
    currentElement_ = 0;
    screenCount_ = 1;
    currentScreen_ = 1;
    // Written last, when the current screen is 1 again. Only the header is replaced: element texts
    // of earlier work may remain, hidden by the count of 0.
    Text(0, 0) = MakeScreenHeader(1, 2, 0, kDefaultDescription);
}

void CScreenStore::ResetUndo()
{
    // The snapshot goes to position 1, where all three positions are then set. With oldest,
    // current and newest equal, neither undo nor redo is possible.
    UndoSlot& slot = undoSlots_[0];
    slot.records.assign(static_cast<std::size_t>(elementCount_), std::string());
    for (int i = 0; i < elementCount_; ++i)
        slot.records[static_cast<std::size_t>(i)] = Element(i + 1);
    slot.elementCount = elementCount_;
    slot.selectedCount = selectedCount_;
    undoCurrent_ = undoOldest_ = undoNewest_ = snapshotCount_ = 1;
    changePending_ = dragPending_ = keyMovePending_ = ringFull_ = false;
}

void CScreenStore::NewScreen(int index)
{
    if (index < 0 || index > kMaxScreens - 1 || index != screenCount_)
        return;
    // The index is 0-based and the header's screen numbers are 1-based, so index 3 creates screen
    // 4 with neighbours 3 and 5. At index 254 there can be no screen 256, and the screen names
    // itself, 255, as the next.
    const int up = index;
    int down = index + 2;
    if (index == 0)
        down = 2;
    else if (index == kMaxScreens - 1)
        down = kMaxScreens;
    Text(index, 0) =
        MakeScreenHeader(static_cast<unsigned>(up), static_cast<unsigned>(down), 0, kDefaultDescription);
    ++screenCount_;
    currentScreen_ = screenCount_;
    currentElement_ = -1;
    elementCount_ = 0;
    selectedCount_ = 0;
}

void CScreenStore::DeleteScreen(int index)
{
    if (index < 0 || index >= screenCount_)
        throw std::out_of_range("CScreenStore::DeleteScreen: no such screen");
    if (screenCount_ < 2)
        throw std::logic_error("CScreenStore::DeleteScreen: a project keeps one screen");
    // currentScreen_ is 1-based: deleting the last of 5 screens (index 4) makes screen 4 current,
    // while deleting index 1 makes screen 2 current, the one that moved into the gap.
    if (index == screenCount_ - 1) {
        currentScreen_ = index;
    } else {
        for (int s = index; s < screenCount_ - 1; ++s)
            screens_[static_cast<std::size_t>(s)] = std::move(screens_[static_cast<std::size_t>(s + 1)]);
        currentScreen_ = index + 1;
    }
    // The vacated place is emptied, so a screen appended there later does not start with old
    // element texts.
    screens_[static_cast<std::size_t>(screenCount_ - 1)] = Screen{};
    --screenCount_;
}

void CScreenStore::CopyScreen(bool overwrite, int source, int target)
{
    if (source < 0 || source >= screenCount_ || target < 0 || target > screenCount_)
        throw std::out_of_range("CScreenStore::CopyScreen: no such screen");
    // Replacing an existing screen needs no room, so it is still allowed with 255 screens;
    // inserting and appending are not.
    const bool grows = !overwrite || target == screenCount_;
    if (grows && screenCount_ >= kMaxScreens)
        throw std::logic_error("CScreenStore::CopyScreen: a project holds 255 screens");
    // Copied before anything moves: an insertion at or before the source shifts the source up one
    // place, and its old index would then name another screen.
    const Screen copy = screens_[static_cast<std::size_t>(source)];
    if (overwrite || target == screenCount_) {
        screens_[static_cast<std::size_t>(target)] = copy;
        if (target == screenCount_) {
            ++screenCount_;
            currentScreen_ = screenCount_;
        } else {
            currentScreen_ = target + 1;
        }
        return;
    }
    // Runs from the end down so that each screen moves into a place already vacated.
    for (int s = screenCount_; s > target; --s)
        screens_[static_cast<std::size_t>(s)] = std::move(screens_[static_cast<std::size_t>(s - 1)]);
    screens_[static_cast<std::size_t>(target)] = copy;
    ++screenCount_;
    currentScreen_ = target + 1;
}

std::vector<int> CScreenStore::VariableList(int kind, bool writableOnly) const
{
    std::vector<int> list;
    for (int i = 0; i < variableCount_ && i < kMaxVariables; ++i) {
        // The pushed value is the index in the table; its position in the list is the number
        // records refer to. For a read-only byte, a bit and a writable byte, the byte list is 0, 2
        // and the writable byte list is just 2.
        const DeviceVariable& v = variables_[static_cast<std::size_t>(i)];
        if (v.kind == kind && (!writableOnly || v.IsWritable()))
            list.push_back(i);
    }
    return list;
}

void CScreenStore::DecodeDisplayRecord(std::string_view record)
{
    const DisplayRecord model = DisplayRecord::ReadLeniently(record);
    display_.name = model.name;
    if (model.ratioIndex == 0)
        display_.scale = 2.25f;
    else if (model.ratioIndex == 1)
        display_.scale = 1.0f;
    // Uses the scale chosen just above, so the order matters. Fractions of a dot are cut off.
    display_.canvasWidth = static_cast<int>(static_cast<float>(model.width) * display_.scale);
    display_.canvasHeight = static_cast<int>(static_cast<float>(model.height) * display_.scale);
    display_.spacing = model.spacing;
    display_.downloadStart = model.downloadStart;
    display_.downloadEnd = model.downloadEnd;
    // Both ends count: a start of 100 and an end of 199 give 100.
    display_.downloadSize = display_.downloadEnd - display_.downloadStart + 1;
    int decoded = 0;
    // Keys beyond kMaxKeys are ignored, and table entries past the new keyCount keep their old
    // values.
    for (; decoded < static_cast<int>(model.keys.size()) && decoded < DisplayModel::kMaxKeys; ++decoded) {
        const auto k = static_cast<std::size_t>(decoded);
        display_.keyFlags[k] = model.keys[k].systemKey ? 1 : 0;
        display_.keyStyles[k] = model.keys[k].style;
        display_.keyNames[k] = model.keys[k].name;
    }
    display_.keyCount = decoded;
}

void CScreenStore::DecodeDeviceRecord(std::string_view record)
{
    const DeviceRecord device = DeviceRecord::ReadLeniently(record);
    int decoded = 0;
    for (; decoded < static_cast<int>(device.variables.size()) && decoded < kMaxVariables; ++decoded)
        variables_[static_cast<std::size_t>(decoded)].DecodeRecord(
            device.variables[static_cast<std::size_t>(decoded)]);
    // Counts every text handed to DecodeRecord, including one that left its entry unchanged. The
    // first-variable fields are not updated here; FindFirstVariables does that.
    variableCount_ = decoded;
}

void CScreenStore::FindFirstVariables()
{
    // The flags start over on each call but the fields do not: where no matching variable exists,
    // the earlier index and rank remain.
    bool byteFound = false, bitFound = false, writableByteFound = false, writableBitFound = false;
    int bytes = 0;
    int bits = 0;
    // Stopping once both writable ones are found is enough, because a writable byte or bit also
    // settles the first byte or bit.
    for (int i = 0; i < variableCount_ && !(writableByteFound && writableBitFound); ++i) {
        const DeviceVariable& v = variables_[static_cast<std::size_t>(i)];
        if (v.IsByte()) {
            if (!byteFound) {
                byteFound = true;
                firstByte_ = i;
                firstByteRank_ = bytes;
            }
            if (!writableByteFound && v.IsWritable()) {
                writableByteFound = true;
                firstWritableByte_ = i;
                // The rank counts all bytes before this one, read-only ones included. With a
                // read-only byte at 0 and a writable one at 1, it is 1, although the writable list
                // has that variable at position 0. Bits are ranked the same way.
                firstWritableByteRank_ = bytes;
            }
            ++bytes;
        } else {
            if (!bitFound) {
                bitFound = true;
                firstBit_ = i;
                firstBitRank_ = bits;
            }
            if (!writableBitFound && v.IsWritable()) {
                writableBitFound = true;
                firstWritableBit_ = i;
                firstWritableBitRank_ = bits;
            }
            ++bits;
        }
    }
}

void CScreenStore::TakeProject(CScreenStore&& other)
{
    screens_ = std::move(other.screens_);
    // The move takes the other store's screens away, while its Text still checks against 255 only.
    // Refilling it with empty screens keeps that indexing inside the vector.
    other.screens_.assign(kMaxScreens, Screen{});
    screenCount_ = other.screenCount_;
    currentScreen_ = std::min(currentScreen_, screenCount_);
    projectSettings_ = std::move(other.projectSettings_);
    panelRecipe_ = std::move(other.panelRecipe_);
    alarmSettings_ = std::move(other.alarmSettings_);
    display_ = std::move(other.display_);
    comm_ = other.comm_;
    deviceName_ = std::move(other.deviceName_);
    variableCount_ = other.variableCount_;
    currentVariable_ = other.currentVariable_;
    firstByte_ = other.firstByte_;
    firstBit_ = other.firstBit_;
    firstWritableByte_ = other.firstWritableByte_;
    firstWritableBit_ = other.firstWritableBit_;
    firstByteRank_ = other.firstByteRank_;
    firstBitRank_ = other.firstBitRank_;
    firstWritableByteRank_ = other.firstWritableByteRank_;
    firstWritableBitRank_ = other.firstWritableBitRank_;
    variables_ = std::move(other.variables_);
}

} // namespace vyra
