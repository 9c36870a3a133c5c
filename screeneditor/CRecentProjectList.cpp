/*
 * Holds a short list of paths, most recent first, and mirrors it to the settings file. Load
 * replaces the list from the file; AddToFront and Clear change it in memory and then write it
 * through Save, so the list has already changed when they return false. SetIniPath has to come
 * first, since Load and Save both work on iniPath_. Entries at or past count_ are empty strings.
 */
#include "screeneditor/CRecentProjectList.h"

#include "screeneditor/VyraIniKeys.h"

#include "platform/ProfileFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace vyra {

namespace {

using Keys = VyraIniKeys;
static_assert(Keys::kRecentEntries.size() == CRecentProjectList::kEntries);

const char* EntryKey(int i)
{
    return Keys::kRecentEntries[static_cast<std::size_t>(i)].key;
}

} // namespace

bool CRecentProjectList::SameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        // The second byte of a GBK pair may be a Latin letter; it keeps its
        // case, since the pair names another character otherwise.
        if (x >= 0x81 && i + 1 < a.size()) {
            // Both bytes of a pair are compared exactly and skipped together, so the second is not
            // mistaken for a lead byte or a letter.
            if (x != y || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (std::tolower(x) != std::tolower(y))
            return false;
    }
    return true;
}

void CRecentProjectList::Load()
{
    platform::ProfileFile ini;
    // Emptied before the file is read, so a failed load leaves an empty list, not the old one.
    entries_.fill({});
    count_ = 0;
    if (!ini.Load(iniPath_))
        return;
    const int count =
        std::clamp(ini.GetInt(Keys::kRecentCount.section, Keys::kRecentCount.key, 0), 0, kEntries);
    for (int i = 0; i < count; ++i)
        entries_[static_cast<std::size_t>(i)] =
            ini.GetString(Keys::kRecentEntries[0].section, EntryKey(i), "");
    count_ = count;
}

bool CRecentProjectList::Save() const
{
    platform::ProfileFile ini;
    // A settings file that exists but cannot be read is not written over.
    if (!ini.Load(iniPath_))
        return false;
    bool ok = ini.SetInt(Keys::kRecentCount.section, Keys::kRecentCount.key, count_);
    // The call stands left of ok so that the remaining keys are still set after one fails.
    for (int i = 0; i < kEntries; ++i)
        ok = ini.SetString(Keys::kRecentEntries[0].section, EntryKey(i),
                           entries_[static_cast<std::size_t>(i)]) &&
             ok;
    return ok && ini.Save(iniPath_);
}

bool CRecentProjectList::AddToFront(const std::string& path)
{
    if (count_ > 0 && SameName(entries_[0], path))
        return true;
    std::string carried = path;
    int i = 0;
    // Each entry moves down one place until the path's old position is filled. With A, B, C, D,
    // opening C gives C, A, B, D; opening a new E gives E, A, B, C, and D, left in carried, is
    // dropped.
    for (; i < count_; ++i) {
        if (SameName(entries_[static_cast<std::size_t>(i)], path))
            break;
        std::swap(carried, entries_[static_cast<std::size_t>(i)]);
    }
    if (i < count_)
        entries_[static_cast<std::size_t>(i)] = std::move(carried);
    else if (count_ < kEntries)
        entries_[static_cast<std::size_t>(count_++)] = std::move(carried);
    return Save();
}

bool CRecentProjectList::Clear()
{
    entries_.fill({});
    count_ = 0;
    return Save();
}

const std::string& CRecentProjectList::Entry(int index) const
{
    if (index < 0 || index >= count_)
        throw std::out_of_range("CRecentProjectList::Entry: no such entry");
    return entries_[static_cast<std::size_t>(index)];
}

} // namespace vyra
