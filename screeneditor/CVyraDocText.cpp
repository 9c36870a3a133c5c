// Element sizes on the canvas and the bitmaps the current screen shows:
// user pictures tagged "<i>U0000</i>" in information texts, key styles of
// function keys and the two styles of lamps.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleLibrary.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace vyra {

namespace {

// The "U" is part of the opening mark, so a "<i>" followed by another letter is plain text to the
// scan.
constexpr std::string_view kOpen = "<i>U";
constexpr std::string_view kClose = "</i>";

// One step of the tag scan: the first "<i>U" at k and the first "</i>" at l
// of what is left of the text.
struct TagPair {
    // Both offsets count from the start of what is left of the text, not from the start of the
    // whole text.
    std::size_t k;
    std::size_t l;
    // False for a closing tag that comes before the opening one. Name() makes sense just when this
    // holds: with k above l its length wraps round and the result runs to the end of the text.
    bool Names() const { return k < l; }
    // The bitmap name: from the "U" up to the closing tag.
    std::string_view Name(std::string_view t) const { return t.substr(k + 3, l - k - 3); }
};

// Calls pair(t, p) for every pair of the scan over text; returns the bytes
// left after the last closing tag.
std::string_view ScanTags(std::string_view text, const std::function<void(std::string_view, TagPair)>& pair)
{
    // For "ab<i>U0001</i>c" the first round finds k = 2 and l = 10, so the name is the five
    // characters from 5, "U0001". The scan goes on at 14 and returns "c".
    std::string_view t = text;
    for (;;) {
        const std::size_t k = t.find(kOpen);
        const std::size_t l = t.find(kClose);
        // Both tags must be present. An opening tag that is not closed, or a closing tag with no
        // opening left, ends the scan and stays in the returned rest.
        if (k == std::string_view::npos || l == std::string_view::npos)
            return t;
        pair(t, TagPair{k, l});
        // Only the text up to the closing tag is consumed. After a stray closing tag the opening
        // one behind it is therefore still there for the next round.
        t = t.substr(l + kClose.size());
    }
}

bool IsDigits(std::string_view s)
{
    // all_of is true for an empty range, so the empty string has to be turned down separately.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A user bitmap name: "U" and four decimal digits.
bool IsNumberedName(std::string_view name)
{
    // The first letter is not tested here; the names passed in come from ScanTags and start with
    // "U" already.
    return name.size() == 5 && IsDigits(name.substr(1));
}

// Brings v up to the next multiple of spacing: with spacing 8, 17 becomes 24 and 16 stays 16. A
// spacing of zero or less leaves v as it is and keeps the division from being reached.
int RoundUp(int v, int spacing)
{
    if (spacing <= 0 || v % spacing == 0)
        return v;
    return spacing * (v / spacing + 1);
}

// Pads to at least four characters, so 7 gives "0007". The -1 of KeyStyle gives "-001", a name
// that AddBitmapIfMissing does not create because it refuses negative numbers.
std::string StyleNumberText(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The text of a static element.
std::string StaticText(std::string_view r)
{
    StaticTextRecord text;
    text.Decode(r);
    return text.text;
}

} // namespace

// Looks up the style assigned to the key number in the record. The cast turns a negative key into
// a huge index, so one comparison catches both ends of the range and yields -1.
int CVyraDoc::KeyStyle(std::string_view record) const
{
    FunctionKeyRecord key;
    key.Decode(record);
    const auto index = static_cast<std::size_t>(key.key);
    return index < store_.Display().keyStyles.size() ? store_.Display().keyStyles[index] : -1;
}

// The result is in dots, before the display scale. A name the library does not hold counts as 16
// dots, and that value is returned without being rounded to the spacing.
float CVyraDoc::BitmapWidth(std::string_view name, bool rounded) const
{
    const int i = bitmaps_.Find(name);
    if (i < 0)
        return 16.0f;
    const int w = static_cast<int>(bitmaps_.GetWidth(static_cast<std::size_t>(i)));
    return static_cast<float>(rounded ? RoundUp(w, store_.Display().spacing) : w);
}

float CVyraDoc::BitmapHeight(std::string_view name, bool rounded) const
{
    const int i = bitmaps_.Find(name);
    if (i < 0)
        return 16.0f;
    const int h = static_cast<int>(bitmaps_.GetHeight(static_cast<std::size_t>(i)));
    return static_cast<float>(rounded ? RoundUp(h, store_.Display().spacing) : h);
}

// Adds up characters and bitmaps in dots. With charWidth 8 and spacing 8, "AB<i>U0001</i>C" with a
// bitmap 20 dots wide gives 16 + 24 + 8 = 48.
float CVyraDoc::MeasureTextWidth(std::string_view text, int charWidth, bool blankWhenEmpty) const
{
    // An empty static text is measured as one blank, so it keeps a width on the canvas; dynamic
    // texts pass false and an empty state adds nothing.
    const std::string_view t = (text.empty() && blankWhenEmpty) ? std::string_view(" ") : text;
    float w = 0.0f;
    const std::string_view rest = ScanTags(t, [&](std::string_view part, TagPair p) {
        if (!p.Names()) {
            // A closing tag without its opening is measured as ordinary characters, together with
            // all that stands before it.
            w += static_cast<float>((p.l + kClose.size()) * static_cast<std::size_t>(charWidth));
            return;
        }
        w += static_cast<float>(p.k * static_cast<std::size_t>(charWidth));
        w += BitmapWidth(p.Name(part), true);
    });
    return w + static_cast<float>(rest.size() * static_cast<std::size_t>(charWidth));
}

// Sizes are worked out in dots and multiplied by the scale last, so that rounding to the spacing
// happens on dots and not on scaled canvas units.
float CVyraDoc::GetElementWidth(std::string_view r) const
{
    const float s = store_.Display().scale;
    const int spacing = store_.Display().spacing;
    TextFont font;
    font.Decode(r);
    const int cw = font.charWidth;
    auto rounded = [&](float v) { return static_cast<float>(RoundUp(static_cast<int>(v), spacing)); };
    switch (ElementKindOf(r)) {
    case ElementKind::kStaticText:
        return rounded(MeasureTextWidth(StaticText(r), cw, true)) * s;
    case ElementKind::kDynamicText: {
        float w = 0.0f;
        // The element is as wide as its widest state, so its size does not depend on which state
        // is shown.
        for (const std::string& state : InformationTexts(r))
            w = std::max(w, MeasureTextWidth(state, cw, false));
        return rounded(w) * s;
    }
    case ElementKind::kDataDisplay: {
        DataDisplayRecord data;
        data.Decode(r);
        // One character more than the digits is reserved, or two when all digits are decimals and
        // radix is 0. With 4 digits, 2 decimals take 5 characters and 4 decimals take 6. The
        // result is not rounded to the spacing.
        const int n = (data.decimals != 0 && data.decimals == data.digits && data.radix == 0)
                          ? data.digits + 2
                          : data.digits + 1;
        return static_cast<float>(n) * static_cast<float>(cw) * s;
    }
    case ElementKind::kFunctionKey:
        return BitmapWidth("H" + StyleNumberText(KeyStyle(r)), true) * s;
    case ElementKind::kLamp: {
        LampRecord lamp;
        lamp.Decode(r);
        // The two styles are compared unrounded and the larger is rounded once, so the lamp covers
        // the same area whether off or on.
        return rounded(std::max(BitmapWidth("L" + lamp.offStyle, false),
                                BitmapWidth("L" + lamp.onStyle, false))) *
               s;
    }
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph: {
        BarGraphRecord graph;
        graph.Decode(r);
        return static_cast<float>(graph.width) * s;
    }
    }
    return 0.0f;
}

float CVyraDoc::GetElementHeight(std::string_view r) const
{
    const float s = store_.Display().scale;
    const int spacing = store_.Display().spacing;
    TextFont font;
    font.Decode(r);
    const float ch = static_cast<float>(RoundUp(font.charHeight, spacing));
    switch (ElementKindOf(r)) {
    case ElementKind::kStaticText: {
        const std::string raw = StaticText(r);
        // The view points into raw, which has to stay alive for as long as t is used.
        const std::string_view t = raw.empty() ? std::string_view(" ") : raw;
        float h = 0.0f;
        float v = 0.0f;
        ScanTags(t, [&](std::string_view part, TagPair p) {
            if (p.Names())
                v = BitmapHeight(p.Name(part), true);
            h = std::max(h, v);
        });
        // Text with ordinary characters is at least one character row high, while bitmaps alone
        // may be lower. With ch 16 and a bitmap 8 dots high, the bitmap alone gives 8, and with a
        // letter beside it 16.
        if (h < ch && !IsBitmapOnlyText(t))
            h = ch;
        return h * s;
    }
    case ElementKind::kDynamicText: {
        float h = 0.0f;
        float v = 0.0f;
        for (const std::string& state : InformationTexts(r)) {
            ScanTags(state, [&](std::string_view part, TagPair p) {
                if (p.Names())
                    v = BitmapHeight(p.Name(part), true);
            });
            // An empty state does not count as bitmap-only, so it too gets at least a character
            // row.
            if (v < ch && !IsBitmapOnlyText(state))
                v = ch;
            h = std::max(h, v);
            if (h == 0.0f)
                h = ch;
        }
        return h * s;
    }
    case ElementKind::kDataDisplay:
        // The plain character height is used here, not the one rounded to the spacing as for
        // texts.
        return static_cast<float>(font.charHeight) * s;
    case ElementKind::kFunctionKey:
        return BitmapHeight("H" + StyleNumberText(KeyStyle(r)), true) * s;
    case ElementKind::kLamp: {
        LampRecord lamp;
        lamp.Decode(r);
        const float h =
            std::max(BitmapHeight("L" + lamp.offStyle, false), BitmapHeight("L" + lamp.onStyle, false));
        return static_cast<float>(RoundUp(static_cast<int>(h), spacing)) * s;
    }
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph: {
        BarGraphRecord graph;
        graph.Decode(r);
        return static_cast<float>(graph.height) * s;
    }
    }
    return 0.0f;
}

// Right and bottom are cut to whole numbers after position and size are added. At scale 1.5, x = 3
// and a width of 5 dots give 4.5 + 7.5, so the rectangle runs from 4 to 12; cutting both parts
// first would end it at 11.
CVyraDoc::Rect CVyraDoc::GetElementRect(std::string_view r) const
{
    const float s = store_.Display().scale;
    ElementHead head;
    head.Decode(r);
    const float x = static_cast<float>(head.x) * s;
    const float y = static_cast<float>(head.y) * s;
    const float w = GetElementWidth(r);
    const float h = GetElementHeight(r);
    return Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h)};
}

// True when the text is nothing but tags set end to end: each pair must start at offset 0 of what
// is left, and nothing may follow the last. One space between two tags makes k 1 and the answer
// false. Whether the library holds the bitmaps does not matter.
bool CVyraDoc::IsBitmapOnlyText(std::string_view text)
{
    if (text.empty())
        return false;
    bool only = true;
    const std::string_view rest = ScanTags(text, [&](std::string_view, TagPair p) {
        if (!p.Names() || p.k > 0)
            only = false;
    });
    return only && rest.empty();
}

bool CVyraDoc::HasBitmapTag(std::string_view text)
{
    const std::size_t k = text.find(kOpen);
    const std::size_t l = text.find(kClose);
    return k != std::string_view::npos && l != std::string_view::npos && k < l;
}

bool CVyraDoc::CurrentElementHasBitmaps() const
{
    // Elements count from 1, so 0 or an index past the end means there is no element to look at.
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        return false;
    const auto texts = InformationTexts(store_.Element(current));
    return std::any_of(texts.begin(), texts.end(), [](std::string_view t) { return HasBitmapTag(t); });
}

// kind is 0 for lamps, 1 for function keys and 2 for information texts, the same numbering that
// ReadStyleEntry is given. number comes without its kind letter and is compared as text, so it
// must be padded: "0007", not "7".
bool CVyraDoc::IsStyleUsedInScreen(int kind, std::string_view number) const
{
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        const std::string& r = store_.Element(i);
        const ElementKind elementKind = ElementKindOf(r);
        if (kind == 2 &&
            (elementKind == ElementKind::kStaticText || elementKind == ElementKind::kDynamicText)) {
            bool used = false;
            for (const std::string& t : InformationTexts(r)) {
                ScanTags(t, [&](std::string_view part, TagPair p) {
                    if (p.Names() && p.Name(part).substr(1) == number)
                        used = true;
                });
            }
            if (used)
                return true;
        } else if (kind == 0 && elementKind == ElementKind::kLamp) {
            LampRecord lamp;
            lamp.Decode(r);
            if (lamp.offStyle == number || lamp.onStyle == number)
                return true;
        } else if (kind == 1 && elementKind == ElementKind::kFunctionKey) {
            if (StyleNumberText(KeyStyle(r)) == number)
                return true;
        }
    }
    return false;
}

// A fault is shown to the user but does not stop the caller, which gets whatever entry the library
// returned.
std::string CVyraDoc::ReadStyleEntry(int kind, int index) const
{
    StyleLibrary::Fault fault;
    std::string entry = StyleLibrary(folder_).ReadEntry(kind, index, &fault);
    if (fault.result == StyleLibrary::ReadResult::kUnreachable)
        View().ShowFileError(fault.path);
    else if (fault.result == StyleLibrary::ReadResult::kDamaged)
        View().ShowMessage(StyleLibrary::Message(fault));
    return entry;
}

void CVyraDoc::AddBitmapIfMissing(const std::string& name, int kind, int number)
{
    // These tests come before the style is read, so a bitmap already held costs no file access. A
    // full library is passed over without a message, and the -1 of a key without a style ends
    // here.
    if (bitmaps_.GetCount() >= CBitmapLibrary::kMaxBitmaps || bitmaps_.Find(name) >= 0 || number < 0)
        return;
    bitmaps_.Add(name, ReadStyleEntry(kind, number));
}

void CVyraDoc::LoadScreenBitmaps()
{
    // Bitmaps are added in element order, so when the library fills up it is the later elements
    // that go without.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        const std::string r = store_.Element(i);
        switch (ElementKindOf(r)) {
        case ElementKind::kStaticText:
        case ElementKind::kDynamicText:
            // The whole record is scanned, its number columns included.
            ScanTags(r, [&](std::string_view part, TagPair p) {
                const std::string_view name = p.Name(part);
                if (p.Names() && IsNumberedName(name))
                    AddBitmapIfMissing(std::string(name), 2, StyleNumberOf(name));
            });
            break;
        case ElementKind::kFunctionKey: {
            const int style = KeyStyle(r);
            AddBitmapIfMissing("H" + StyleNumberText(style), 1, style);
            break;
        }
        case ElementKind::kLamp: {
            LampRecord lamp;
            lamp.Decode(r);
            for (const std::string* digits : {&lamp.offStyle, &lamp.onStyle}) {
                // StyleNumberOf is thus handed digits only; a blank or otherwise unusable style
                // field loads nothing.
                if (IsDigits(*digits))
                    AddBitmapIfMissing("L" + *digits, 0, StyleNumberOf(*digits));
            }
            break;
        }
        default:
            break;
        }
    }
}

void CVyraDoc::RemoveUnusedBitmaps()
{
    // Slots are collected first because the search needs stable numbers. If 1 and 4 of five slots
    // are unused, 4 goes first and slot 3 then moves into 1; the other way round, 4 would have
    // moved away before its turn.
    std::vector<int> unused;
    for (std::size_t b = 0; b < bitmaps_.GetCount(); ++b) {
        const std::string name = bitmaps_.GetName(b);
        const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
        bool used = false;
        for (int i = 1; i <= store_.ElementCount() && !used; ++i) {
            const std::string& r = store_.Element(i);
            switch (ElementKindOf(r)) {
            case ElementKind::kStaticText:
            case ElementKind::kDynamicText:
                // The closing tag is part of the search, so a longer name that merely begins with
                // this one does not match.
                used = r.find("<i>" + name + "</i>") != std::string::npos;
                break;
            case ElementKind::kFunctionKey:
                used = IsDigits(tail) && StyleNumberOf(tail) == KeyStyle(r);
                break;
            case ElementKind::kLamp: {
                LampRecord lamp;
                lamp.Decode(r);
                used = lamp.offStyle == tail || lamp.onStyle == tail;
                break;
            }
            default:
                break;
            }
        }
        if (!used)
            unused.push_back(static_cast<int>(b));
    }
    // Removal moves the last slot into the hole, so go from the top down.
    for (auto it = unused.rbegin(); it != unused.rend(); ++it)
        bitmaps_.Remove(*it);
}

// Bitmaps of the old text are dropped before those of the new text are loaded, so a full library
// can use the freed slots.
void CVyraDoc::SyncTextBitmaps(std::string_view oldText, std::string_view newText, std::string_view newRecord)
{
    ScanTags(oldText, [&](std::string_view part, TagPair p) {
        const std::string name(p.Name(part));
        if (!p.Names() || !IsNumberedName(name))
            return;
        // A bitmap stays while the element's new record or an element in the store still names it.
        if (newRecord.find("<i>" + name + "</i>") == std::string_view::npos &&
            !IsStyleUsedInScreen(2, name.substr(1)))
            bitmaps_.Remove(bitmaps_.Find(name));
    });
    ScanTags(newText, [&](std::string_view part, TagPair p) {
        const std::string name(p.Name(part));
        if (p.Names() && IsNumberedName(name))
            AddBitmapIfMissing(name, 2, StyleNumberOf(name));
    });
}

void CVyraDoc::UpdateStaticTextBitmaps(std::string_view oldRecord, std::string_view newRecord)
{
    SyncTextBitmaps(StaticText(oldRecord), StaticText(newRecord), newRecord);
}

// Compares the texts of one state, but passes on the whole new record, so a bitmap that another
// state of the same element shows is kept.
void CVyraDoc::UpdateDynamicTextBitmaps(int state, std::string_view oldRecord, std::string_view newRecord)
{
    if (state < 0 || state >= static_cast<int>(DynamicTextRecord::kStates))
        throw std::out_of_range("CVyraDoc::UpdateDynamicTextBitmaps: states are 0 to 7");
    DynamicTextRecord oldStates;
    DynamicTextRecord newStates;
    oldStates.Decode(oldRecord);
    newStates.Decode(newRecord);
    const auto at = static_cast<std::size_t>(state);
    SyncTextBitmaps(oldStates.states[at], newStates.states[at], newRecord);
}

} // namespace vyra
