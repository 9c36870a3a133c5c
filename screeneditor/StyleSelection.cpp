/*
 * Loads the styles of one kind into rows and follows the list's selection into the preview. Open
 * must run first, since SelectRow accepts only indexes of the rows it built and Chosen names the
 * row SelectRow last stored. Read errors are kept in failure_, which a later success does not
 * reset, so it counts only after kFileError.
 */
#include "screeneditor/StyleSelection.h"

#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleTexts.h"

#include <stdexcept>

namespace vyra {

StyleSelection::StyleSelection(std::string folder, StyleKind kind) : library_(std::move(folder)), kind_(kind)
{}

const char* StyleSelection::Title(StyleKind kind)
{
    switch (kind) {
    case StyleKind::kLamp:
        return texts::kLampStylesTitle;
    case StyleKind::kFunctionKey:
        return texts::kKeyStylesTitle;
    case StyleKind::kUser:
        return texts::kUserStylesTitle;
    }
    throw std::logic_error("StyleSelection::Title: no such kind");
}

StyleSelection::Result StyleSelection::Open()
{
    // Everything from an earlier Open goes first, so a failed read leaves no stale rows, selection
    // or picture.
    rows_.clear();
    current_ = -1;
    preview_.Clear();
    const int kind = static_cast<int>(kind_);
    StyleLibrary::Counts counts{};
    StyleLibrary::Descriptions descriptions;
    if (const auto read = library_.ReadDescriptions(counts, descriptions);
        read != StyleLibrary::ReadResult::kOk) {
        count_ = 0;
        failure_ = {read, library_.StyleLibPath()};
        return Result::kFileError;
    }
    count_ = counts[static_cast<std::size_t>(kind)];
    if (count_ == 0)
        return Result::kOk;
    std::vector<std::string> entries;
    const StyleLibrary::Fault listed = library_.ListEntries(kind, entries);
    // A damaged library still offers the styles before the damage.
    const auto& texts = descriptions[static_cast<std::size_t>(kind)];
    // The two lists come from separate reads and can differ in length; an entry without a
    // description gets an empty one.
    for (std::size_t i = 0; i < entries.size(); ++i)
        rows_.push_back(StyleRow::Make(kind, static_cast<int>(i), entries[i],
                                       i < texts.size() ? texts[i] : std::string()));
    if (listed.result == StyleLibrary::ReadResult::kOk)
        return Result::kOk;
    failure_ = listed;
    return Result::kFileError;
}

int StyleSelection::DescriptionColumnWidth() const
{
    // This tests the library's stated count, not the rows listed: 11 styles give 80 pixels, 12
    // give 63.
    return count_ > kRowsWithoutScrollBar ? 63 : 80;
}

StyleSelection::Result StyleSelection::SelectRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        throw std::out_of_range("StyleSelection::SelectRow: no such row");
    if (row == current_)
        return Result::kOk;
    // The row becomes current before its entry is read, so Chosen names it even when the read
    // fails.
    current_ = row;
    StyleLibrary::Fault fault;
    const std::string entry = library_.ReadEntry(static_cast<int>(kind_), row, &fault);
    if (fault.result != StyleLibrary::ReadResult::kOk) {
        // The preview keeps the picture it showed.
        failure_ = fault;
        return Result::kFileError;
    }
    preview_.ShowEntry(entry);
    return Result::kOk;
}

std::string StyleSelection::Chosen() const
{
    return current_ < 0 ? std::string() : StyleName(static_cast<int>(kind_), current_);
}

} // namespace vyra
