#pragma once
// The ready-made device comment tables delivered with Ladix: a readable
// source (UTF-8), its checks against the instruction-system database, and
// the comment block file "relate/PLCCmt.prc" built from it with the
// layout its reader uses (model/CommentBlockFile.h, GBK on disk).
//
// Source format ('#' starts a comment line; values with blanks are quoted):
//
//   header "<text>"                       the file's header text (optional)
//   section type=<controller type> series=<series>
//   table name="<name>" desc="<description>" elem=<element name>
//         start=user|<first number>        (the last section)
//     "<comment>"                         one line per consecutive device,
//     ""                                  "" for a device without one
//   end
//
// A table's first number is written in decimal whatever the element's
// radix; the dialog shows octal elements in octal.

#include "model/CommentBlockFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class PlcCmtSource {
public:
    struct Table {
        model::CommentBlockTable table; // texts GBK; elemCode set by Check
        std::string elemName;
        int line = 0;
    };
    struct Section {
        std::uint16_t plcType = 0;
        std::uint16_t series = 0;
        std::vector<Table> tables;
        int line = 0;
    };

    // Reads a source text; false with "<line>: <what>" on the first line
    // that cannot be read.
    bool Parse(std::string_view text, std::string& error);
    // Checks every table against the database (the bytes of "InsSys.tql")
    // and fills in the element codes: each section's controller type must
    // be in its series, each element exist there and be numbered in decimal
    // or octal, and each table fit the dialog's limits and its element's
    // range. False with a message naming the line of the first fault.
    bool Check(std::span<const std::uint8_t> database, std::string& error);

    const std::string& HeaderText() const { return header_; }
    const std::vector<Section>& Sections() const { return sections_; }
    // The file image of the checked source.
    std::vector<std::uint8_t> BuildFile() const;

private:
    std::string header_;
    std::vector<Section> sections_;
};

} // namespace data
