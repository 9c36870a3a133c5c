#pragma once
// A communication device as "device.lib" keeps it: kind digit, name, up to 16
// variable records and the free convention text, each behind its length.

#include "screeneditor/DeviceVariable.h"

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

struct DeviceRecord {
    static constexpr std::size_t kNameBytes = 16;
    static constexpr std::size_t kMaxVariables = 16;
    static constexpr std::size_t kMaxConventionBytes = 0xFFFF;

    int kind = 0;                       // 0 integrated device, 1 serial communication device
    std::string name;                   // GBK
    std::vector<std::string> variables; // variable records in list order
    std::string convention;             // GBK, may hold CR LF

    // The record text. The name is cut to 16 bytes and the convention text to
    // what its 4-digit length can hold, both at a whole character; variables
    // past the 16th are left out.
    std::string Encode() const;
    // Walks the fields; false when the text ends inside one.
    bool Decode(std::string_view record);
    // The device as the editor reads the chosen one: the name and the
    // variable records up to the first one whose length does not fit the
    // text (fields past the end read 0); the convention text is not read.
    static DeviceRecord ReadLeniently(std::string_view record);

    // The name of a stored record (N bytes from column 3); empty when the
    // record is too short to hold it.
    static std::string NameOf(std::string_view record);
};

} // namespace vyra
