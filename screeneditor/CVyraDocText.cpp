// Element sizes on the canvas and the bitmaps the current screen shows:
// user pictures tagged "<i>U0000</i>" in information texts, key styles of
// function keys and the two styles of lamps.

#include "screeneditor/CVyraDoc.h"

#include "screeneditor/RecordText.h"
#include "screeneditor/StyleLibrary.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace vyra {

namespace {

constexpr std::string_view kOpen = "<i>U";
constexpr std::string_view kClose = "</i>";

// One step of the tag scan: the first "<i>U" at k and the first "</i>" at l
// of what is left of the text.
struct TagPair {
    std::size_t k;
    std::size_t l;
    bool Names() const { return k < l; }
    // The bitmap name: from the "U" up to the closing tag.
    std::string_view Name(std::string_view t) const { return t.substr(k + 3, l - k - 3); }
};

// Calls pair(t, p) for every pair of the scan over text; returns the bytes
// left after the last closing tag.
std::string_view ScanTags(std::string_view text, const std::function<void(std::string_view, TagPair)>& pair)
{
    std::string_view t = text;
    for (;;) {
        const std::size_t k = t.find(kOpen);
        const std::size_t l = t.find(kClose);
        if (k == std::string_view::npos || l == std::string_view::npos)
            return t;
        pair(t, TagPair{k, l});
        t = t.substr(l + kClose.size());
    }
}

bool IsDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A user bitmap name: "U" and four decimal digits.
bool IsNumberedName(std::string_view name)
{
    return name.size() == 5 && IsDigits(name.substr(1));
}

int RoundUp(int v, int spacing)
{
    if (spacing <= 0 || v % spacing == 0)
        return v;
    return spacing * (v / spacing + 1);
}

std::string StyleNumberText(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The text of a static element and the eight state texts of a dynamic one.
std::string_view StaticText(std::string_view r)
{
    if (r.size() <= 20)
        return {};
    return r.substr(20, HexField(r, 18, 2));
}

std::vector<std::string_view> StateTexts(std::string_view r)
{
    std::vector<std::string_view> states;
    std::size_t at = 23;
    for (int i = 0; i < 8; ++i) {
        const std::size_t n = HexField(r, at, 2);
        states.push_back(at + 2 <= r.size() ? r.substr(at + 2, n) : std::string_view());
        at += 2 + n;
    }
    return states;
}

int KindOf(std::string_view r)
{
    return static_cast<int>(HexField(r, 1, 2));
}

} // namespace

int CVyraDoc::KeyStyle(std::string_view record) const
{
    const std::size_t key = HexField(record, 11, 4);
    return key < store_.display.keyStyles.size() ? store_.display.keyStyles[key] : -1;
}

float CVyraDoc::BitmapWidth(std::string_view name, bool rounded) const
{
    const int i = bitmaps_.Find(name);
    if (i < 0)
        return 16.0f;
    const int w = static_cast<int>(bitmaps_.GetWidth(static_cast<std::size_t>(i)));
    return static_cast<float>(rounded ? RoundUp(w, store_.display.spacing) : w);
}

float CVyraDoc::BitmapHeight(std::string_view name, bool rounded) const
{
    const int i = bitmaps_.Find(name);
    if (i < 0)
        return 16.0f;
    const int h = static_cast<int>(bitmaps_.GetHeight(static_cast<std::size_t>(i)));
    return static_cast<float>(rounded ? RoundUp(h, store_.display.spacing) : h);
}

float CVyraDoc::MeasureTextWidth(std::string_view text, int charWidth, bool blankWhenEmpty) const
{
    const std::string_view t = (text.empty() && blankWhenEmpty) ? std::string_view(" ") : text;
    float w = 0.0f;
    const std::string_view rest = ScanTags(t, [&](std::string_view part, TagPair p) {
        if (!p.Names()) {
            w += static_cast<float>((p.l + kClose.size()) * static_cast<std::size_t>(charWidth));
            return;
        }
        w += static_cast<float>(p.k * static_cast<std::size_t>(charWidth));
        w += BitmapWidth(p.Name(part), true);
    });
    return w + static_cast<float>(rest.size() * static_cast<std::size_t>(charWidth));
}

float CVyraDoc::GetElementWidth(std::string_view r) const
{
    const float s = store_.display.scale;
    const int spacing = store_.display.spacing;
    const int cw = static_cast<int>(HexField(r, 14, 2));
    auto rounded = [&](float v) { return static_cast<float>(RoundUp(static_cast<int>(v), spacing)); };
    switch (KindOf(r)) {
    case 0:
        return rounded(MeasureTextWidth(StaticText(r), cw, true)) * s;
    case 1: {
        float w = 0.0f;
        for (std::string_view state : StateTexts(r))
            w = std::max(w, MeasureTextWidth(state, cw, false));
        return rounded(w) * s;
    }
    case 2: {
        const auto digits = HexField(r, 24, 1);
        const auto decimals = HexField(r, 25, 1);
        const auto n =
            (decimals != 0 && decimals == digits && HexField(r, 26, 1) == 0) ? digits + 2 : digits + 1;
        return static_cast<float>(n) * static_cast<float>(cw) * s;
    }
    case 3:
        return BitmapWidth("H" + StyleNumberText(KeyStyle(r)), true) * s;
    case 4: {
        const std::string off = "L" + std::string(r.substr(std::min<std::size_t>(16, r.size()), 4));
        const std::string on = "L" + std::string(r.substr(std::min<std::size_t>(20, r.size()), 4));
        return rounded(std::max(BitmapWidth(off, false), BitmapWidth(on, false))) * s;
    }
    case 5:
    case 6:
        return static_cast<float>(HexField(r, 11, 4)) * s;
    default:
        return 0.0f;
    }
}

float CVyraDoc::GetElementHeight(std::string_view r) const
{
    const float s = store_.display.scale;
    const int spacing = store_.display.spacing;
    const float ch = static_cast<float>(RoundUp(static_cast<int>(HexField(r, 16, 2)), spacing));
    switch (KindOf(r)) {
    case 0: {
        const std::string_view raw = StaticText(r);
        const std::string_view t = raw.empty() ? std::string_view(" ") : raw;
        float h = 0.0f;
        float v = 0.0f;
        ScanTags(t, [&](std::string_view part, TagPair p) {
            if (p.Names())
                v = BitmapHeight(p.Name(part), true);
            h = std::max(h, v);
        });
        if (h < ch && !IsBitmapOnlyText(t))
            h = ch;
        return h * s;
    }
    case 1: {
        float h = 0.0f;
        float v = 0.0f;
        for (std::string_view state : StateTexts(r)) {
            ScanTags(state, [&](std::string_view part, TagPair p) {
                if (p.Names())
                    v = BitmapHeight(p.Name(part), true);
            });
            if (v < ch && !IsBitmapOnlyText(state))
                v = ch;
            h = std::max(h, v);
            if (h == 0.0f)
                h = ch;
        }
        return h * s;
    }
    case 2:
        return static_cast<float>(HexField(r, 16, 2)) * s;
    case 3:
        return BitmapHeight("H" + StyleNumberText(KeyStyle(r)), true) * s;
    case 4: {
        const std::string off = "L" + std::string(r.substr(std::min<std::size_t>(16, r.size()), 4));
        const std::string on = "L" + std::string(r.substr(std::min<std::size_t>(20, r.size()), 4));
        const float h = std::max(BitmapHeight(off, false), BitmapHeight(on, false));
        return static_cast<float>(RoundUp(static_cast<int>(h), spacing)) * s;
    }
    case 5:
    case 6:
        return static_cast<float>(HexField(r, 15, 4)) * s;
    default:
        return 0.0f;
    }
}

CVyraDoc::Rect CVyraDoc::GetElementRect(std::string_view r) const
{
    const float s = store_.display.scale;
    const float x = static_cast<float>(HexField(r, 3, 4)) * s;
    const float y = static_cast<float>(HexField(r, 7, 4)) * s;
    const float w = GetElementWidth(r);
    const float h = GetElementHeight(r);
    return Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + w), static_cast<int>(y + h)};
}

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
    const int current = store_.currentElement;
    if (current < 1 || current > store_.elementCount)
        return false;
    const std::string& r = store_.Element(current);
    switch (KindOf(r)) {
    case 0:
        return HasBitmapTag(StaticText(r));
    case 1: {
        const auto states = StateTexts(r);
        return std::any_of(states.begin(), states.end(), [](std::string_view t) { return HasBitmapTag(t); });
    }
    default:
        return false;
    }
}

bool CVyraDoc::IsStyleUsedInScreen(int kind, std::string_view number) const
{
    for (int i = 1; i <= store_.elementCount; ++i) {
        const std::string& r = store_.Element(i);
        const int elementKind = KindOf(r);
        if (kind == 2 && (elementKind == 0 || elementKind == 1)) {
            std::vector<std::string_view> texts =
                elementKind == 0 ? std::vector<std::string_view>{StaticText(r)} : StateTexts(r);
            bool used = false;
            for (std::string_view t : texts) {
                ScanTags(t, [&](std::string_view part, TagPair p) {
                    if (p.Names() && p.Name(part).substr(1) == number)
                        used = true;
                });
            }
            if (used)
                return true;
        } else if (kind == 0 && elementKind == 4) {
            if (r.substr(std::min<std::size_t>(16, r.size()), 4) == number ||
                r.substr(std::min<std::size_t>(20, r.size()), 4) == number)
                return true;
        } else if (kind == 1 && elementKind == 3) {
            if (StyleNumberText(KeyStyle(r)) == number)
                return true;
        }
    }
    return false;
}

std::string CVyraDoc::ReadStyleEntry(int kind, int index) const
{
    std::string fileError;
    std::string entry = StyleLibrary(folder_).ReadEntry(kind, index, &fileError);
    if (!fileError.empty())
        View().ShowFileError(fileError);
    return entry;
}

void CVyraDoc::AddBitmapIfMissing(const std::string& name, int kind, int number)
{
    if (bitmaps_.GetCount() >= CBitmapLibrary::kMaxBitmaps || bitmaps_.Find(name) >= 0 || number < 0)
        return;
    bitmaps_.Add(name, ReadStyleEntry(kind, number));
}

void CVyraDoc::LoadScreenBitmaps()
{
    for (int i = 1; i <= store_.elementCount; ++i) {
        const std::string r = store_.Element(i);
        switch (KindOf(r)) {
        case 0:
        case 1:
            ScanTags(r, [&](std::string_view part, TagPair p) {
                const std::string_view name = p.Name(part);
                if (p.Names() && IsNumberedName(name))
                    AddBitmapIfMissing(std::string(name), 2, static_cast<int>(DecField(name, 1, 4)));
            });
            break;
        case 3: {
            const int style = KeyStyle(r);
            AddBitmapIfMissing("H" + StyleNumberText(style), 1, style);
            break;
        }
        case 4:
            for (std::size_t c : {16u, 20u}) {
                const std::string digits = r.substr(std::min(c, r.size()), 4);
                if (IsDigits(digits))
                    AddBitmapIfMissing("L" + digits, 0, static_cast<int>(DecField(digits, 0, 4)));
            }
            break;
        default:
            break;
        }
    }
}

void CVyraDoc::RemoveUnusedBitmaps()
{
    std::vector<int> unused;
    for (std::size_t b = 0; b < bitmaps_.GetCount(); ++b) {
        const std::string name = bitmaps_.GetName(b);
        const std::string tail = name.size() >= 4 ? name.substr(name.size() - 4) : name;
        bool used = false;
        for (int i = 1; i <= store_.elementCount && !used; ++i) {
            const std::string& r = store_.Element(i);
            switch (KindOf(r)) {
            case 0:
            case 1:
                used = r.find("<i>" + name + "</i>") != std::string::npos;
                break;
            case 3:
                used = IsDigits(tail) && static_cast<int>(DecField(tail, 0, 4)) == KeyStyle(r);
                break;
            case 4:
                used = r.substr(std::min<std::size_t>(16, r.size()), 4) == tail ||
                       r.substr(std::min<std::size_t>(20, r.size()), 4) == tail;
                break;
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

void CVyraDoc::SyncTextBitmaps(std::string_view oldText, std::string_view newText, std::string_view newRecord)
{
    ScanTags(oldText, [&](std::string_view part, TagPair p) {
        const std::string name(p.Name(part));
        if (!p.Names() || !IsNumberedName(name))
            return;
        if (newRecord.find("<i>" + name + "</i>") == std::string_view::npos &&
            !IsStyleUsedInScreen(2, name.substr(1)))
            bitmaps_.Remove(bitmaps_.Find(name));
    });
    ScanTags(newText, [&](std::string_view part, TagPair p) {
        const std::string name(p.Name(part));
        if (p.Names() && IsNumberedName(name))
            AddBitmapIfMissing(name, 2, static_cast<int>(DecField(name, 1, 4)));
    });
}

void CVyraDoc::UpdateStaticTextBitmaps(std::string_view oldRecord, std::string_view newRecord)
{
    SyncTextBitmaps(std::string(StaticText(oldRecord)), std::string(StaticText(newRecord)), newRecord);
}

void CVyraDoc::UpdateDynamicTextBitmaps(int state, std::string_view oldRecord, std::string_view newRecord)
{
    // Both texts are found where the old record puts state text `state`.
    std::size_t at = 23;
    for (int i = 0; i < state; ++i)
        at += 2 + HexField(oldRecord, at, 2);
    auto textAt = [at](std::string_view r) {
        return at + 2 <= r.size() ? std::string(r.substr(at + 2, HexField(r, at, 2))) : std::string();
    };
    SyncTextBitmaps(textAt(oldRecord), textAt(newRecord), newRecord);
}

} // namespace vyra
