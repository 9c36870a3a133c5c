/*
 * Keeps the style toolbox's working state over a StyleLibrary: the chosen kind, its rows, the
 * current style, and the counts and descriptions of the kinds. Open must succeed before the other
 * calls have data to work on; it loads the first kind, and SwitchKind loads another. Add, Change
 * and Delete alter the library first and the memory copies only once that worked. Typed
 * descriptions wait in memory until SaveDescriptions writes them, which Add, Delete, SwitchKind
 * and Leave call.
 */
#include "screeneditor/ElementToolbox.h"

#include "screeneditor/StyleEntry.h"

#include "platform/GbkText.h"

#include <stdexcept>

namespace vyra {

ElementToolbox::ElementToolbox(std::string folder) : library_(std::move(folder))
{}

int ElementToolbox::Count(int kind) const
{
    if (kind < 0 || kind >= StyleLibrary::kKinds)
        throw std::out_of_range("ElementToolbox::Count: no such kind");
    return counts_[static_cast<std::size_t>(kind)];
}

bool ElementToolbox::AddEnabled() const
{
    return Count(kind_) < StyleLibrary::kMaxStyles;
}

std::vector<std::string>& ElementToolbox::KindDescriptions()
{
    return descriptions_[static_cast<std::size_t>(kind_)];
}

ElementToolbox::Result ElementToolbox::Fail(StyleLibrary::Fault fault)
{
    // The fault is kept in a member so that callers get a plain result and can ask for the details
    // afterwards.
    failure_ = std::move(fault);
    return Result::kFileError;
}

ElementToolbox::Result ElementToolbox::Open()
{
    kind_ = 0;
    ForgetCurrent();
    if (const auto read = library_.ReadDescriptions(counts_, descriptions_);
        read != StyleLibrary::ReadResult::kOk) {
        // A failed read may have filled part of these, so they are emptied together with the rows.
        counts_ = {};
        descriptions_ = {};
        rows_.clear();
        return Fail({read, library_.StyleLibPath()});
    }
    return LoadRows();
}

ElementToolbox::Result ElementToolbox::LoadRows()
{
    rows_.clear();
    // A kind without styles returns before its library is listed, so that listing cannot report a
    // fault for it.
    if (Count(kind_) == 0)
        return Result::kOk;
    std::vector<std::string> entries;
    const StyleLibrary::Fault listed = library_.ListEntries(kind_, entries);
    // A damaged library still shows the styles before the damage.
    const auto& texts = KindDescriptions();
    // There may be fewer descriptions than entries; the rows beyond them get an empty one.
    for (std::size_t i = 0; i < entries.size(); ++i)
        rows_.push_back(StyleRow::Make(kind_, static_cast<int>(i), entries[i],
                                       i < texts.size() ? texts[i] : std::string()));
    return listed.result == StyleLibrary::ReadResult::kOk ? Result::kOk : Fail(listed);
}

void ElementToolbox::ForgetCurrent()
{
    current_ = -1;
    entry_.clear();
    description_.clear();
    preview_.Clear();
}

ElementToolbox::Result ElementToolbox::SaveDescriptions()
{
    // One write covers the descriptions of all kinds. The flag is cleared only after it succeeds,
    // so a failed save is tried again at the next call.
    if (!descriptionsEdited_)
        return Result::kOk;
    if (!library_.WriteStyleLib(counts_, descriptions_))
        return Fail({StyleLibrary::ReadResult::kUnreachable, library_.StyleLibPath()});
    descriptionsEdited_ = false;
    return Result::kOk;
}

ElementToolbox::Result ElementToolbox::SelectRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        throw std::out_of_range("ElementToolbox::SelectRow: no such row");
    if (row == current_)
        return Result::kUnchanged;
    // The row becomes current before its entry is read, so its description can still be edited
    // when the read fails. Selecting it again then returns kUnchanged without another read.
    current_ = row;
    const auto& texts = KindDescriptions();
    description_ = static_cast<std::size_t>(row) < texts.size() ? texts[static_cast<std::size_t>(row)] : "";
    StyleLibrary::Fault fault;
    std::string entry = library_.ReadEntry(kind_, row, &fault);
    if (fault.result != StyleLibrary::ReadResult::kOk) {
        // The preview keeps the picture it showed.
        entry_.clear();
        return Fail(fault);
    }
    entry_ = std::move(entry);
    preview_.ShowEntry(entry_);
    return Result::kOk;
}

ElementToolbox::Result ElementToolbox::SwitchKind(int kind)
{
    if (kind < 0 || kind >= StyleLibrary::kKinds)
        throw std::out_of_range("ElementToolbox::SwitchKind: no such kind");
    if (kind == kind_)
        return Result::kUnchanged;
    const Result saved = SaveDescriptions();
    kind_ = kind;
    ForgetCurrent();
    const Result listed = LoadRows();
    // The switch goes ahead even if saving failed, but the failed save is what the caller hears of
    // first.
    return saved != Result::kOk ? saved : listed;
}

ElementToolbox::Result ElementToolbox::Add(const std::string& entry)
{
    if (entry.empty())
        return Result::kUnchanged;
    if (!AddEnabled())
        throw std::logic_error("ElementToolbox::Add: the kind holds 999 styles");
    StyleLibrary::Fault fault;
    if (!library_.AppendEntry(kind_, entry, {}, &fault))
        return Fail(fault);
    // The old count is the new style's position: with 5 styles the new one gets index 5, the count
    // becomes 6 and the descriptions are resized to 6.
    const int index = Count(kind_);
    ++counts_[static_cast<std::size_t>(kind_)];
    KindDescriptions().resize(static_cast<std::size_t>(index + 1));
    rows_.push_back(StyleRow::Make(kind_, index, entry, {}));
    modified_ = true;
    current_ = index;
    entry_ = entry;
    description_.clear();
    preview_.ShowEntry(entry_);
    // The append wrote the descriptions as they were on disk.
    return SaveDescriptions();
}

ElementToolbox::Result ElementToolbox::Change(const std::string& entry)
{
    if (current_ < 0)
        throw std::logic_error("ElementToolbox::Change: no current style");
    // After a failed read entry_ is empty, so any entry that is not empty counts as a change.
    if (entry.empty() || entry == entry_)
        return Result::kUnchanged;
    StyleLibrary::Fault fault;
    if (!library_.ReplaceEntry(kind_, current_, entry, &fault))
        return Fail(fault);
    entry_ = entry;
    modified_ = true;
    rows_[static_cast<std::size_t>(current_)] = StyleRow::Make(kind_, current_, entry_, description_);
    preview_.ShowEntry(entry_);
    return Result::kOk;
}

ElementToolbox::Result ElementToolbox::Delete()
{
    if (current_ < 0)
        throw std::logic_error("ElementToolbox::Delete: no current style");
    StyleLibrary::Fault fault;
    if (!library_.RemoveEntry(kind_, current_, &fault))
        return Fail(fault);
    const auto at = static_cast<std::size_t>(current_);
    auto& texts = KindDescriptions();
    // The description goes with its style, or the later ones would stand beside the wrong entries.
    // A short list may have none at this position.
    if (at < texts.size())
        texts.erase(texts.begin() + current_);
    --counts_[static_cast<std::size_t>(kind_)];
    modified_ = true;
    // Styles are found by position: every later one takes the name of the
    // one before it.
    rows_.erase(rows_.begin() + current_);
    // Deleting row 2 of 5 moves old rows 3 and 4 to 2 and 3, and they are renamed to match.
    for (std::size_t i = at; i < rows_.size(); ++i)
        rows_[i].name = " " + StyleName(kind_, static_cast<int>(i));
    ForgetCurrent();
    return SaveDescriptions();
}

std::string ElementToolbox::EditDescription(std::string_view typed)
{
    // The cut text is returned so that the caller can show what was kept; without a current style
    // it is stored nowhere.
    std::string text = platform::GbkCut(typed, StyleLibrary::kDescriptionBytes);
    if (current_ < 0)
        return text;
    auto& texts = KindDescriptions();
    const auto at = static_cast<std::size_t>(current_);
    if (texts.size() <= at)
        texts.resize(at + 1);
    description_ = text;
    // Only a real difference sets the flag, so retyping the same text causes no write.
    if (texts[at] != text) {
        texts[at] = text;
        rows_[at].description = " " + text;
        descriptionsEdited_ = true;
    }
    return text;
}

ElementToolbox::Result ElementToolbox::Leave()
{
    // Writes descriptions still waiting in memory; on failure they stay pending, so calling again
    // retries.
    return SaveDescriptions();
}

} // namespace vyra
