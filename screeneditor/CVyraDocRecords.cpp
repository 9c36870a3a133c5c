// CVyraDoc: element and screen-header edits through their typed records.

#include "screeneditor/CVyraDoc.h"

namespace vyra {

int CVyraDoc::CurrentElementIndex() const
{
    const int current = store_.CurrentElement();
    return current >= 1 && current <= store_.ElementCount() ? current : 0;
}

const std::string* CVyraDoc::ElementText(int element) const
{
    if (element < 1 || element > store_.ElementCount())
        return nullptr;
    return &store_.Element(element);
}

std::optional<AnyElementRecord> CVyraDoc::ElementRecordAt(int element) const
{
    const std::string* text = ElementText(element);
    if (text == nullptr)
        return std::nullopt;
    return DecodeElement(*text);
}

bool CVyraDoc::EditRecordText(std::string& text, const std::function<void(AnyElementRecord&)>& edit)
{
    std::optional<AnyElementRecord> record = DecodeElement(text);
    if (!record)
        return false;
    const std::string before = EncodeElement(*record);
    edit(*record);
    std::string after = EncodeElement(*record);
    // Compared with the record as decoded, not as stored: a record the
    // editor did not write differs from its own encoding without any edit.
    if (after == before)
        return false;
    text = std::move(after);
    return true;
}

bool CVyraDoc::EditAnyElement(int element, const std::function<void(AnyElementRecord&)>& edit)
{
    if (ElementText(element) == nullptr || !EditRecordText(store_.Element(element), edit))
        return false;
    MarkChanged();
    return true;
}

bool CVyraDoc::MoveElement(int element, std::optional<int> xDots, std::optional<int> yDots)
{
    auto fits = [](std::optional<int> dots) { return dots && *dots >= 0 && *dots <= 0xffff; };
    const std::string* text = ElementText(element);
    if (text == nullptr)
        return false;
    // A drag calls this for every selected element on every mouse move: the
    // head alone tells whether the position changes, and only a change pays
    // for decoding and encoding the whole record.
    ElementHead stored;
    stored.Decode(*text);
    const int x = fits(xDots) ? *xDots : stored.x;
    const int y = fits(yDots) ? *yDots : stored.y;
    if (x == stored.x && y == stored.y)
        return false;
    std::optional<AnyElementRecord> record = DecodeElement(*text);
    if (!record)
        return false;
    ElementHead& head = HeadOf(*record);
    head.x = x;
    head.y = y;
    // A new position always encodes differently from the record as read.
    store_.Element(element) = EncodeElement(*record);
    return true;
}

bool CVyraDoc::StoreElement(int element, const std::string& before, std::string after)
{
    if (after == before)
        return false;
    store_.Element(element) = std::move(after);
    MarkChanged();
    return true;
}

ScreenHeader CVyraDoc::CurrentScreenHeader() const
{
    ScreenHeader header;
    header.Decode(store_.Text(store_.CurrentScreen() - 1, 0));
    return header;
}

bool CVyraDoc::EditScreenHeader(const std::function<void(ScreenHeader&)>& edit)
{
    ScreenHeader header = CurrentScreenHeader();
    edit(header);
    if (!StoreHeader(header))
        return false;
    MarkModified();
    return true;
}

bool CVyraDoc::StoreHeader(const ScreenHeader& edited)
{
    std::string after = edited.Encode();
    if (after == CurrentScreenHeader().Encode())
        return false;
    store_.Header() = std::move(after);
    return true;
}

} // namespace vyra
