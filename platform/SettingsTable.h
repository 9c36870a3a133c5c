#pragma once
// A settings file described by one table. Each row names one key of a
// private-profile file (section, key), the group of keys it is saved with,
// its default, the member of the owning object it fills and the values that
// member allows; the same rows give the defaults, read the file and write it
// back, so no key and no default is written down twice.
//
// Reading follows the profile files' integer rule: a missing key reads 0, as
// it always has for these files. The member keeps the low bits of the number
// it can hold, and a value the row does not allow is replaced by the row's
// default, so a damaged file never leaves a setting that later code cannot
// use.

#include "platform/ProfileFile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

namespace platform {

// The member a row fills, whatever its width.
class SettingRef {
public:
    SettingRef(std::uint8_t& v) : p_(&v), kind_(Kind::kU8) {}
    SettingRef(std::uint16_t& v) : p_(&v), kind_(Kind::kU16) {}
    SettingRef(std::int32_t& v) : p_(&v), kind_(Kind::kInt) {}
    // Written as "%d" of the same 32 bits, so values from 0x80000000 up are
    // stored as negative numbers and read back whole.
    SettingRef(std::uint32_t& v) : p_(&v), kind_(Kind::kU32) {}
    // A yes/no setting kept as an int: read as it stands, written as 1 or 0.
    static SettingRef Flag(int& v)
    {
        SettingRef r(v);
        r.kind_ = Kind::kFlag;
        return r;
    }

    // The value as the file holds it.
    int Get() const
    {
        switch (kind_) {
        case Kind::kU8:
            return *static_cast<const std::uint8_t*>(p_);
        case Kind::kU16:
            return *static_cast<const std::uint16_t*>(p_);
        case Kind::kU32:
            return static_cast<int>(*static_cast<const std::uint32_t*>(p_));
        case Kind::kFlag:
            return *static_cast<const int*>(p_) != 0 ? 1 : 0;
        case Kind::kInt:
            break;
        }
        return *static_cast<const int*>(p_);
    }
    // Stores a value from the file: the low bits the member holds.
    void Set(int value) const
    {
        switch (kind_) {
        case Kind::kU8:
            *static_cast<std::uint8_t*>(p_) = static_cast<std::uint8_t>(value);
            return;
        case Kind::kU16:
            *static_cast<std::uint16_t*>(p_) = static_cast<std::uint16_t>(value);
            return;
        case Kind::kU32:
            *static_cast<std::uint32_t*>(p_) = static_cast<std::uint32_t>(value);
            return;
        case Kind::kInt:
        case Kind::kFlag:
            *static_cast<int*>(p_) = value;
            return;
        }
    }

private:
    enum class Kind {
        kU8,
        kU16,
        kInt,
        kU32,
        kFlag
    };
    void* p_;
    Kind kind_;
};

template <class Owner>
class SettingRow {
public:
    using Member = SettingRef (*)(Owner&);
    // A row of no save group is written only with the defaults.
    static constexpr int kNoGroup = -1;

    constexpr SettingRow(const char* section, const char* key, int group, int defaultValue, Member member)
        : section_(section), key_(key), group_(group), default_(defaultValue), member_(member)
    {}
    // Values allowed, the bounds included.
    constexpr SettingRow Range(int low, int high) const
    {
        SettingRow r = *this;
        r.low_ = low;
        r.high_ = high;
        return r;
    }
    // The only values allowed.
    constexpr SettingRow OneOf(std::span<const int> values) const
    {
        SettingRow r = *this;
        r.only_ = values;
        return r;
    }
    // Writing the defaults leaves this member as it is (a value the program
    // sets itself before the file is read).
    constexpr SettingRow KeptByDefaults() const
    {
        SettingRow r = *this;
        r.keptByDefaults_ = true;
        return r;
    }

    const char* Section() const { return section_; }
    const char* Key() const { return key_; }
    int Group() const { return group_; }
    int Default() const { return default_; }
    bool IsKeptByDefaults() const { return keptByDefaults_; }
    SettingRef MemberOf(Owner& owner) const { return member_(owner); }
    bool Allows(int value) const
    {
        return value >= low_ && value <= high_ &&
               (only_.empty() || std::find(only_.begin(), only_.end(), value) != only_.end());
    }

private:
    const char* section_;
    const char* key_;
    int group_;
    int default_;
    Member member_;
    int low_ = std::numeric_limits<int>::min();
    int high_ = std::numeric_limits<int>::max();
    std::span<const int> only_;
    bool keptByDefaults_ = false;
};

template <class Owner>
class SettingsTable {
public:
    using Row = SettingRow<Owner>;

    constexpr explicit SettingsTable(std::span<const Row> rows) : rows_(rows) {}

    std::span<const Row> Rows() const { return rows_; }

    // Every member to its default; with keepMarked, the rows kept by the
    // defaults are left as they are.
    void SetDefaults(Owner& owner, bool keepMarked) const
    {
        for (const Row& row : rows_)
            if (!keepMarked || !row.IsKeptByDefaults())
                row.MemberOf(owner).Set(row.Default());
    }

    // Every member from the file (see the reading rule at the top).
    void Read(const ProfileFile& file, Owner& owner) const
    {
        for (const Row& row : rows_) {
            const SettingRef member = row.MemberOf(owner);
            member.Set(file.GetInt(row.Section(), row.Key(), 0));
            if (!row.Allows(member.Get()))
                member.Set(row.Default());
        }
    }

    // Every key with its default, in the order of the table. False when a
    // name cannot be held by the file (a fault of the table).
    bool WriteDefaults(ProfileFile& file) const
    {
        bool ok = true;
        for (const Row& row : rows_)
            ok = file.SetInt(row.Section(), row.Key(), row.Default()) && ok;
        return ok;
    }

    bool HasGroup(int group) const
    {
        return std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) { return row.Group() == group; });
    }

    // The keys of one group with the members' values, in table order.
    bool WriteGroup(ProfileFile& file, Owner& owner, int group) const
    {
        bool ok = true;
        for (const Row& row : rows_)
            if (row.Group() == group)
                ok = file.SetInt(row.Section(), row.Key(), row.MemberOf(owner).Get()) && ok;
        return ok;
    }

private:
    std::span<const Row> rows_;
};

} // namespace platform
