/*
 * Turns a style or key picked in the property panel into a change of the current element's record
 * or of the display model, and keeps the bitmap library matched to it. A pick checks the element's
 * kind, gets the new style from the chooser or from the display's key table, and loads it before
 * anything is written, so a refusal by the full library leaves the record as it was. After the
 * write, a style that was given up is dropped if unused. The state row remembered when the list
 * loses the focus decides which state text gets a picture.
 */
#include "screeneditor/PanelStylePicks.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/VyraTexts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vyra {

namespace {

// Information texts hold at most 128 bytes.
constexpr std::size_t kTextBytes = 128;
// Style names carry four decimal digits.
constexpr int kMaxStyleNumber = 9999;

// The letter is the first of a style name's five characters; number 12 of the lamp kind is named
// "L0012".
char Letter(StyleKind kind)
{
    switch (kind) {
    case StyleKind::kLamp:
        return 'L';
    case StyleKind::kFunctionKey:
        return 'H';
    case StyleKind::kUser:
        return 'U';
    }
    return '?';
}

} // namespace

PanelStylePicks::PanelStylePicks(CVyraDoc& doc, StyleChooser& chooser) : doc_(doc), chooser_(chooser)
{}

void PanelStylePicks::OnStateListKillFocus(int currentRow)
{
    if (currentRow < -1 || currentRow >= static_cast<int>(DynamicTextRecord::kStates))
        throw std::out_of_range("PanelStylePicks::OnStateListKillFocus: the rows are 0 to 7");
    // Leaving the list with no row current keeps the row the last picture
    // went to, so "添加位图" always names a state.
    if (currentRow >= 0)
        row_ = currentRow;
}

// Element numbers start at 1, so 0 means no current element. The result is a reference, so callers
// decode what they need before they edit.
const std::string& PanelStylePicks::Record(const char* pick) const
{
    CScreenStore& store = doc_.Store();
    if (store.CurrentElement() < 1 || store.CurrentElement() > store.ElementCount())
        throw std::logic_error(std::string("PanelStylePicks::") + pick + ": no current element");
    return store.Element(store.CurrentElement());
}

// Accepts exactly the kind's letter plus four digits, so for a user style "U0012" gives 12, while
// "L0012" or "U12" throws. OnLampStyle relies on this when it stores the name's digits without
// testing them again.
int PanelStylePicks::StyleNumber(StyleKind kind, const std::string& name)
{
    const bool wellFormed =
        name.size() == 5 && name[0] == Letter(kind) &&
        std::all_of(name.begin() + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!wellFormed)
        throw std::logic_error("PanelStylePicks: the style chooser returned \"" + name + "\"");
    return StyleNumberOf(name);
}

// True means the caller may go on and write the style, which includes numbers that name no picture
// and styles already held. On false nothing was added, so the caller must leave the record alone.
bool PanelStylePicks::EnsureLoaded(StyleKind kind, int number)
{
    // A key-style table entry outside the four digits names no picture.
    if (number < 0 || number > kMaxStyleNumber)
        return true;
    CBitmapLibrary& bitmaps = doc_.Bitmaps();
    const std::string name = StyleName(Letter(kind), number);
    if (bitmaps.Find(name) >= 0)
        return true;
    // Counts the style about to be added: with 99 held the sum is 100 and passes, with 100 held it
    // is 101 and the pick is refused.
    if (bitmaps.GetCount() + 1 > CBitmapLibrary::kMaxBitmaps) {
        doc_.Ui().ShowMessage(texts::kBitmapLimit);
        return false;
    }
    // A style the library cannot give leaves the element blank on the
    // canvas (the file error is shown); the download's check reports it.
    bitmaps.Add(name, doc_.ReadStyleEntry(static_cast<int>(kind), number));
    return true;
}

// Call this after the record or display model has been rewritten; before that, the old style would
// still be in use by the current element and would stay loaded.
void PanelStylePicks::DropIfUnused(StyleKind kind, int number)
{
    if (number < 0 || number > kMaxStyleNumber)
        return;
    const std::string name = StyleName(Letter(kind), number);
    if (!doc_.IsStyleUsedInScreen(static_cast<int>(kind), name.substr(1)))
        doc_.Bitmaps().Remove(doc_.Bitmaps().Find(name));
}

void PanelStylePicks::Changed()
{
    doc_.Store().SetChangePending(true);
    doc_.MarkModified();
    doc_.Ui().MarkCanvas();
}

BitmapTagPick PanelStylePicks::OnAddBitmap()
{
    const std::string record = Record("OnAddBitmap");
    const ElementKind kind = ElementKindOf(record);
    if (kind != ElementKind::kStaticText && kind != ElementKind::kDynamicText)
        throw std::logic_error("PanelStylePicks::OnAddBitmap: only information texts hold pictures");
    TextFont font;
    font.Decode(record);
    if (font.Vector())
        throw std::logic_error("PanelStylePicks::OnAddBitmap: a vector-font text holds no pictures");

    const std::string name = chooser_.ChooseStyle(StyleKind::kUser);
    if (name.empty())
        return {};
    const int number = StyleNumber(StyleKind::kUser, name);
    // The tag takes 12 bytes: three to open, five for the name, four to close. A text of 116 bytes
    // therefore still gets one and reaches 128, while 117 bytes end in kTextFull.
    const std::string tag = "<i>" + name + "</i>";
    // The dialog runs the event loop: a text finished meanwhile is in the
    // record now, and the tag goes after it.
    const std::string& now = Record("OnAddBitmap");
    // Another element may be current by now; if its kind differs, the text built below would not
    // suit its record.
    if (ElementKindOf(now) != kind)
        return {};
    BitmapTagPick pick;
    if (kind == ElementKind::kStaticText) {
        StaticTextRecord text;
        text.Decode(now);
        pick.text = text.text + tag;
    } else {
        pick.row = row_;
        DynamicTextRecord states;
        states.Decode(now);
        pick.text = states.states.at(static_cast<std::size_t>(row_)) + tag;
    }
    // A cut tag would leave a broken name in the text, so a tag that does not
    // fit whole is not added at all.
    if (pick.text.size() > kTextBytes)
        return {StylePickResult::kTextFull, pick.row, {}};
    if (!EnsureLoaded(StyleKind::kUser, number))
        return {StylePickResult::kStyleLimit, pick.row, {}};
    // The setters write the length and the text, update the bitmaps from the
    // old and the new record, and mark the change.
    if (kind == ElementKind::kStaticText)
        doc_.SetStaticText(pick.text);
    else
        doc_.SetStateText(row_, pick.text);
    pick.result = StylePickResult::kChanged;
    return pick;
}

LampStylePick PanelStylePicks::OnLampStyle(int state)
{
    if (ElementKindOf(Record("OnLampStyle")) != ElementKind::kLamp)
        throw std::logic_error("PanelStylePicks::OnLampStyle: the current element is no lamp");
    if (state != 0 && state != 1)
        throw std::out_of_range("PanelStylePicks::OnLampStyle: a lamp has states 0 and 1");
    LampRecord lamp;
    lamp.Decode(Record("OnLampStyle"));
    const int old = state == 0 ? lamp.OffStyleNumber() : lamp.OnStyleNumber();
    LampStylePick pick{StylePickResult::kUnchanged, StyleName('L', old)};
    const std::string name = chooser_.ChooseStyle(StyleKind::kLamp);
    if (name.empty())
        return pick;
    const int number = StyleNumber(StyleKind::kLamp, name);
    if (number == old)
        return pick;
    // The old style still holds its place here, so a full library refuses a new one even if the
    // old would be dropped afterwards.
    if (!EnsureLoaded(StyleKind::kLamp, number)) {
        pick.result = StylePickResult::kStyleLimit;
        return pick;
    }
    // The record keeps the four digits without the letter: "L0012" is stored as "0012".
    doc_.EditCurrentElement<LampRecord>(
        [&](LampRecord& r) { (state == 0 ? r.offStyle : r.onStyle) = name.substr(1); });
    DropIfUnused(StyleKind::kLamp, old);
    Changed();
    return {StylePickResult::kChanged, name};
}

StylePickResult PanelStylePicks::OnKeyStyle()
{
    const std::string& record = Record("OnKeyStyle");
    if (ElementKindOf(record) != ElementKind::kFunctionKey)
        throw std::logic_error("PanelStylePicks::OnKeyStyle: the current element is no function key");
    // The style belongs to the display key, not to the element's record, so a copy of the display
    // model is altered and handed back whole with SetDisplay.
    DisplayModel display = doc_.Store().Display();
    FunctionKeyRecord keyRecord;
    keyRecord.Decode(record);
    const int key = keyRecord.key;
    const std::string name = chooser_.ChooseStyle(StyleKind::kFunctionKey);
    // A key the display does not have has no style to change.
    if (name.empty() || key >= std::min(display.keyCount, DisplayModel::kMaxKeys))
        return StylePickResult::kUnchanged;
    const int number = StyleNumber(StyleKind::kFunctionKey, name);
    int& style = display.keyStyles[static_cast<std::size_t>(key)];
    const int old = style;
    if (number == old)
        return StylePickResult::kUnchanged;
    if (!EnsureLoaded(StyleKind::kFunctionKey, number))
        return StylePickResult::kStyleLimit;
    // The new style goes into the model before the old one is checked, otherwise this key would
    // still count as using the old style.
    style = number;
    doc_.Store().SetDisplay(std::move(display));
    DropIfUnused(StyleKind::kFunctionKey, old);
    Changed();
    return StylePickResult::kChanged;
}

KeyPick PanelStylePicks::OnKeyChoice(int key)
{
    const std::string& record = Record("OnKeyChoice");
    if (ElementKindOf(record) != ElementKind::kFunctionKey)
        throw std::logic_error("PanelStylePicks::OnKeyChoice: the current element is no function key");
    const DisplayModel& display = doc_.Store().Display();
    const int keys = std::min(display.keyCount, DisplayModel::kMaxKeys);
    if (key < 0 || key >= keys)
        throw std::out_of_range("PanelStylePicks::OnKeyChoice: the display has no such key");
    FunctionKeyRecord keyRecord;
    keyRecord.Decode(record);
    const int old = keyRecord.key;
    if (key == old)
        return {StylePickResult::kUnchanged, old};
    const int newStyle = display.keyStyles[static_cast<std::size_t>(key)];
    if (!EnsureLoaded(StyleKind::kFunctionKey, newStyle))
        return {StylePickResult::kStyleLimit, old};
    doc_.EditCurrentElement<FunctionKeyRecord>([key](FunctionKeyRecord& r) { r.key = key; });
    // The record may name a key the display lacks, such as key 12 on a display of 8 keys, which
    // has no style in use to give up.
    if (old < keys)
        DropIfUnused(StyleKind::kFunctionKey, display.keyStyles[static_cast<std::size_t>(old)]);
    Changed();
    return {StylePickResult::kChanged, key};
}

} // namespace vyra
