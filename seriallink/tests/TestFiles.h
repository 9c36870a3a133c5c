#pragma once
// Files the link tests write: address-range files built field by field, in a
// temporary folder removed at the end of the test.

#include "platform/AtomicFileWriter.h"
#include "seriallink/AddressRangeFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace seriallink::testing {

// An address-range file, written little-endian as the libraries read it.
struct TpFile {
    std::vector<AddressRangeFile::Area> areas;
    std::vector<AddressRangeFile::CodePair> pairs;
    std::vector<AddressRangeFile::ControllerInstruction> instructions;

    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> out;
        auto u16 = [&](unsigned v) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        u16(static_cast<unsigned>(areas.size()));
        for (const auto& a : areas) {
            u16(a.index), u16(a.low), u16(a.high), u16(a.unit);
        }
        u16(static_cast<unsigned>(pairs.size()));
        for (const auto& p : pairs) {
            u16(p.instruction), u16(p.pcCode), u16(p.length);
        }
        u16(static_cast<unsigned>(instructions.size()));
        for (const auto& c : instructions) {
            u16(c.word & 0xFFFF), u16(c.word >> 16);
            out.push_back(c.attribute);
            out.push_back(c.operandForm);
            out.push_back(c.operandCount);
        }
        return out;
    }
};

// Bit areas 0-2, word areas 9, 10, 13, 14 and 15, an area requests never
// use (17) and the extended range (19).
inline TpFile SeriesFile()
{
    TpFile tp;
    tp.areas = {{0, 0x0000, 0x001F, 8},  {1, 0x0020, 0x003F, 8},  {2, 0x0040, 0x007F, 8},
                {9, 0x1000, 0x1FFF, 2},  {10, 0x2000, 0x21FF, 2}, {13, 0x2400, 0x25FF, 2},
                {14, 0x3000, 0x30FF, 2}, {15, 0x3100, 0x31FF, 2}, {17, 0x0080, 0x008F, 8},
                {19, 0x9000, 0x9FFF, 2}};
    return tp;
}

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "linkXXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern + '/';
        }
    }
    ~TempFolder()
    {
        if (!path_.empty()) {
            std::filesystem::remove_all(path_);
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with its trailing '/'.
    const std::string& Path() const { return path_; }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        ASSERT_TRUE(platform::WriteFileAtomically(path_ + name, bytes)) << name;
    }

private:
    std::string path_;
};

} // namespace seriallink::testing
