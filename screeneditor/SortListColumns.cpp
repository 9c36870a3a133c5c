/*
 * Splits a column description into titles and widths in one pass from left to right, with `at`
 * marking the start of the next unread pair or width.
 */
#include "screeneditor/SortListColumns.h"

#include <cctype>

namespace vyra {

std::vector<ListColumn> ParseListColumns(std::string_view spec)
{
    std::vector<ListColumn> columns;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = spec.find(',', at);
        // An empty text and one that ends in ';' also leave the loop here.
        if (comma == std::string_view::npos)
            return columns;
        ListColumn column;
        column.title = std::string(spec.substr(at, comma - at));
        at = comma + 1;
        const std::size_t semicolon = spec.find(';', at);
        const std::string_view width =
            spec.substr(at, semicolon == std::string_view::npos ? std::string_view::npos : semicolon - at);
        for (char c : width) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                break;
            // A width that would not fit a pixel count stops growing; no
            // list is that wide.
            if (column.width < 100000)
                column.width = column.width * 10 + (c - '0');
        }
        columns.push_back(std::move(column));
        if (semicolon == std::string_view::npos)
            return columns;
        at = semicolon + 1;
    }
}

} // namespace vyra
