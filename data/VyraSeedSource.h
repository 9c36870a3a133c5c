#pragma once
// The screen editor's seed libraries: a readable source (UTF-8, one
// statement a line) describing display models, communication devices and
// style pictures drawn as ASCII art, its consistency checks, and the library
// files built from it with the editor's own record codecs (GBK on disk):
// "screen.lib", "device.lib", "lamp.lib", "funckey.lib", "user.lib",
// "style.lib" and an empty "Vyra.slm".
//
// Source format ('#' starts a comment; values with blanks are quoted;
// numbers decimal or 0x hexadecimal, optionally negative):
//
//   style lamp|key|user desc="..."      a picture: rows of '#' (bright) and
//     ..##..                            '.' (dark), top row first, up to
//   end                                 the line "end"
//   display name="..." ratio=0|1 width=<dots> height=<dots> spacing=<dots>
//           start=<address> end=<address>
//   key name="..." style=<key style index> [system=1]   (the last display)
//   device name="..." kind=0|1 [convention="..."]
//   bit name=<1-2 bytes> start=<n> end=<n> code=<n> [radix=oct|dec] [readonly=1]
//   byte name=<...> start=<n> end=<n> code=<n> size=1|2 min=<n> max=<n>
//        [radix=oct|dec] [readonly=1] [multi=1]         (the last device)

#include "screeneditor/DeviceVariable.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/StyleEntry.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace data {

class VyraSeedSource {
public:
    struct Style {
        vyra::StyleEntry picture;
        std::string description; // GBK
        int line = 0;
    };
    struct Display {
        vyra::DisplayRecord record;
        int line = 0;
    };
    struct Device {
        int kind = 0;
        std::string name;       // GBK
        std::string convention; // GBK
        std::vector<vyra::DeviceVariable> variables;
        int line = 0;
    };

    // Reads a source text; false with "<line>: <what>" on the first statement
    // that cannot be read.
    bool Parse(std::string_view text, std::string& error);
    // Checks every record against the rules the editor's dialogs enforce;
    // false with a message naming the line of the first fault.
    bool Check(std::string& error) const;
    // File name -> bytes of every library file.
    std::map<std::string, std::vector<std::uint8_t>> BuildFiles() const;

    const std::array<std::vector<Style>, 3>& Styles() const { return styles_; }
    const std::vector<Display>& Displays() const { return displays_; }
    const std::vector<Device>& Devices() const { return devices_; }

private:
    std::array<std::vector<Style>, 3> styles_; // lamp, key, user
    std::vector<Display> displays_;
    std::vector<Device> devices_;
};

} // namespace data
