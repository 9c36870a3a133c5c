/*
 * Builds the three texts of a list row, each with a leading blank; an entry of 32 by 16 gives "
 * 32X16".
 */
#include "screeneditor/StyleRow.h"

#include "screeneditor/StyleEntry.h"

namespace vyra {

StyleRow StyleRow::Make(int kind, int index, std::string_view entry, std::string_view description)
{
    StyleRow row;
    row.name = " " + StyleName(kind, index);
    const StyleEntry size = StyleEntry::SizeOf(entry);
    row.size = " " + std::to_string(size.width) + "X" + std::to_string(size.height);
    row.description = " " + std::string(description);
    return row;
}

} // namespace vyra
