#pragma once
// The authored series data: the text source that describes every series
// (element types, operand kinds, instructions) and every controller type,
// its consistency checks, and the two binary forms built from it: the
// instruction-system database "InsSys.tql" and the per-series address-range
// file "InsSys<series>.tp" of the link libraries.
//
// Source format (one statement per line, '#' starts a comment, values with
// blanks are quoted; texts are UTF-8 in the source and GBK in the outputs;
// numbers are decimal, 0x hexadecimal, 0o octal or 0b binary, optionally
// negative):
//
//   series <code> name="..." desc="..."
//   elem <handle> name=<prefix> name2="..." code=<n> width=bit|byte|word|dword
//        radix=bin|oct|dec|hex base=<n> low=<n> high=<n> [area=<0..19>]
//   kind <handle> code=<n> name="..." type=<0..24> width=bit|byte|word|dword
//        elems=<elem>[<low>..<high>]+<elem>...      (range optional)
//   set <group> = <kind>|<kind>|@<group>...
//   ins <mnemonic> code=<n> class=<n> steps=<n> entry=<n> word=<n> form=0|2|4|6
//        [op=<kind>|@<group>...]... [flags=<0|1 per operand>] [lib=<n>] desc="..."
//   plc <code> series=<n> name="..." runstop=0|1 encrypt=0|1
//   override <elem> high=<n>|drop       (applies to the last plc)
//   exclude <instruction code>          (applies to the last plc)
//   remap <stored code> <database code> (applies to the last plc)
//
// elem, kind, set and ins belong to the last series line; handles are local
// to their series. An element with an area takes part in the flat byte
// address space of the series (the address of number n is base plus
// (n - low) scaled by the width; bits take n - low bits from base's first
// bit); an element without one is a constant or a digit count.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class InsSysSource {
public:
    struct KindSlot {
        std::size_t elem = 0; // index into the series' elements
        std::int32_t low = 0;
        std::int32_t high = 0;
    };
    struct Elem {
        std::string handle;
        std::string name;  // GBK
        std::string name2; // GBK
        std::uint16_t code = 0;
        std::uint8_t width = 0;
        std::uint8_t radix = 0;
        std::uint16_t base = 0;
        std::int32_t low = 0;
        std::int32_t high = 0;
        int area = -1; // controller area index, -1 none
        int line = 0;
    };
    struct Kind {
        std::string handle;
        std::string name; // GBK
        std::uint16_t code = 0;
        std::uint16_t type = 0;
        std::uint8_t width = 0;
        std::vector<KindSlot> slots;
        int line = 0;
    };
    struct Ins {
        std::string name; // mnemonic
        std::string desc; // GBK
        std::uint16_t code = 0;
        std::uint16_t cls = 0;
        std::uint8_t steps = 0;
        std::uint16_t entry = 0;
        std::uint32_t word = 0;
        std::uint8_t form = 0;
        std::vector<std::vector<std::size_t>> ops; // kind indexes per operand position
        std::array<std::uint8_t, 5> flags{};
        std::uint16_t lib = 0xFFFF;
        int line = 0;
    };
    struct Series {
        std::uint16_t code = 0;
        std::string name; // GBK
        std::string desc; // GBK
        std::vector<Elem> elems;
        std::vector<Kind> kinds;
        std::vector<Ins> ins;
        int line = 0;
    };
    struct Override {
        std::uint16_t elemCode = 0;
        std::int32_t high = -1; // -1: the element type is dropped
    };
    struct Plc {
        std::uint16_t code = 0;
        std::uint16_t series = 0;
        std::string name; // GBK
        bool runStop = false;
        bool encrypt = false;
        std::vector<Override> overrides;
        std::vector<std::uint16_t> excluded;
        std::vector<std::pair<std::uint16_t, std::uint16_t>> remap;
        int line = 0;
    };

    // Reads a source text. False with a message "<line>: <what>" on the
    // first statement that cannot be read.
    bool Parse(std::string_view text, std::string& error);
    // Checks the whole data set. False with a message naming the line of the
    // first inconsistency found.
    bool Check(std::string& error) const;

    // The database file. Throws std::logic_error for data that Check refuses
    // and the file cannot hold.
    std::vector<std::uint8_t> BuildTql() const;
    // The address-range file of one series; empty when there is no such series.
    std::vector<std::uint8_t> BuildTp(std::uint16_t seriesCode) const;

    const std::vector<Series>& GetSeries() const { return series_; }
    const std::vector<Plc>& GetPlcs() const { return plcs_; }

private:
    std::vector<Series> series_;
    std::vector<Plc> plcs_;
};

} // namespace data
