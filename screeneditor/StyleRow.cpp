#include "screeneditor/StyleRow.h"

#include "screeneditor/RecordText.h"
#include "screeneditor/StyleEntry.h"

namespace vyra {

StyleRow StyleRow::Make(int kind, int index, std::string_view entry, std::string_view description)
{
    StyleRow row;
    row.name = " " + StyleName(kind, index);
    row.size = " " + std::to_string(HexField(entry, 0, 4)) + "X" + std::to_string(HexField(entry, 4, 4));
    row.description = " " + std::string(description);
    return row;
}

} // namespace vyra
