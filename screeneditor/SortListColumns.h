#pragma once
// The column text of the editor's report lists: pairs of a title and a width
// in pixels, the title ended by "," and each pair by ";", for example
// "序号,40;画面描述,145". A title without its "," ends the text; a width that
// does not start with a number is 0.

#include <string>
#include <string_view>
#include <vector>

namespace vyra {

struct ListColumn {
    std::string title; // GBK
    int width = 0;
};

std::vector<ListColumn> ParseListColumns(std::string_view spec);

} // namespace vyra
