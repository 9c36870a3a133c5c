#pragma once
// One row of the style lists of the element toolbox and the selection
// dialog: " " and the style name, " " and the size as width "X" height in
// decimal, " " and the description (GBK).

#include <string>
#include <string_view>

namespace vyra {

struct StyleRow {
    std::string name;
    std::string size;
    std::string description;

    // kind: 0 lamp, 1 function key, 2 custom; entry: the style entry text
    // (its size fields are read as they stand, also from a damaged entry).
    static StyleRow Make(int kind, int index, std::string_view entry, std::string_view description);

    bool operator==(const StyleRow&) const = default;
};

} // namespace vyra
