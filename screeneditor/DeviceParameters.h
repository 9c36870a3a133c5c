#pragma once
// The device parameters dialog's working copy of one device: name, kind,
// up to 16 variable records with their list rows and current row, and the
// communication convention text; the checks of OK in their order and the
// device record OK builds.

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

class DeviceParameters {
public:
    static constexpr int kMaxVariables = 16;
    static constexpr std::size_t kNameBytes = 16;
    static constexpr std::size_t kConventionBytes = 0xFFFF;

    struct Refusal {
        const char* message = nullptr; // GBK; null when OK may close
        bool focusName = false;
        bool Ok() const { return message == nullptr; }
    };

    // record: the device to modify, or empty for a new integrated device
    // without variables.
    explicit DeviceParameters(std::string_view record);

    std::string name;       // GBK
    int kind = 0;           // 0 integrated, 1 serial communication device
    std::string convention; // GBK, lines ended by CR LF

    // The name field keeps at most 16 bytes, cut at a whole character.
    static std::string FilterName(std::string_view typed);
    // The convention as a multi-line edit shows it (line feeds only) and
    // back; the record's 4-digit length holds at most 65535 bytes, so the
    // edit keeps no more, cut at a whole character.
    static std::string ConventionForEdit(std::string_view convention);
    static std::string ConventionFromEdit(std::string_view edited);

    int Count() const { return static_cast<int>(variables_.size()); }
    const std::string& Variable(int row) const;
    // The twelve cells of a variable's list row.
    static std::vector<std::string> RowTexts(std::string_view record, int row);
    // The variable dialog a record is edited in: 1 byte, 0 bit, -1 none.
    static int KindOf(std::string_view record);

    int CurrentRow() const { return current_; }
    bool CanAdd() const { return Count() < kMaxVariables; }
    bool CanEdit() const { return chosen_ && current_ < Count(); }
    void Choose(int row);

    // Appends a variable record and makes it current; a full list is a
    // programming error. Returns the new row.
    int Add(std::string record);
    // Stores the record when it differs from the row's; true then.
    bool Modify(int row, std::string record);
    void Remove(int row);

    Refusal Check() const;
    std::string BuildRecord() const;

private:
    void CheckRow(int row) const;

    std::vector<std::string> variables_;
    int current_ = 0;
    bool chosen_ = false;
};

} // namespace vyra
