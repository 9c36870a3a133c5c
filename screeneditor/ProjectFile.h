#pragma once
// The ".vyra" project file: the display and device model names, the
// communication settings, the three project records, the key-style table
// (as many entries as the display model has keys; the file does not store
// the count), the screen count and every screen's header and element
// records, all in the archive encoding. The models themselves live in
// "screen.lib" and "device.lib" and are looked up by name.

#include "screeneditor/CScreenStore.h"

#include "platform/AtomicFileWriter.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vyra {

class ProjectFile {
public:
    enum class ReadResult {
        kOk,
        kDisplayNotFound, // no display record of the stored name
        kDeviceNotFound,  // no device record of the stored name
        kDamaged,         // cut short, trailing bytes, screen count outside 1..255, bad header
    };

    struct Binding {
        int displayIndex = -1; // positions in "screen.lib" and "device.lib"
        int deviceIndex = -1;
    };

    // The file's bytes for the store (each screen's element count taken from
    // its header, so the current screen must have been committed).
    static std::vector<std::uint8_t> Encode(const CScreenStore& store);
    // The same bytes written to a file piece by piece, one screen at a time,
    // so a large project needs no buffer of its whole size; false when a
    // write fails (the target stays as it was).
    static bool Write(const CScreenStore& store, platform::AtomicFileWriter& file);

    // Reads a file into `scratch`, binding it to the first display and device
    // records whose names equal the stored ones. On anything but kOk scratch
    // holds a mixture and must be thrown away; the caller commits a
    // successful read with CScreenStore::TakeProject.
    static ReadResult Decode(std::span<const std::uint8_t> bytes, const std::vector<std::string>& displays,
                             const std::vector<std::string>& devices, CScreenStore& scratch,
                             Binding& binding);

private:
    // Encodes the store and hands the bytes to sink after the project items
    // and after every screen; false as soon as sink refuses.
    static bool EncodeInto(const CScreenStore& store,
                           const std::function<bool(const std::vector<std::uint8_t>&)>& sink);
};

} // namespace vyra
