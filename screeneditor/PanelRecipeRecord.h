#pragma once
// The project's recipe settings: recipe length in bytes, the linked resource
// (position among all byte variables, start address) and the target resource
// (position among the writable byte variables, start address). 14 characters.

#include <string>
#include <string_view>

namespace vyra {

struct PanelRecipeRecord {
    static constexpr std::size_t kLength = 14;

    int length = 0;
    int linkPosition = 0;
    int linkStart = 0;
    int targetPosition = 0;
    int targetStart = 0;

    std::string Encode() const;
    // False when the text is shorter than the record.
    bool Decode(std::string_view record);
};

} // namespace vyra
