#include "curve/GrafelSettings.h"

#include "model/InsSys.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"
#include "platform/ProfileFile.h"

#include <string>
#include <vector>

namespace curve {

void GrafelSettings::Load(const std::string& rootFolder)
{
    platform::ProfileFile ini;
    // A file that exists but cannot be read counts as one without keys.
    ini.Load(rootFolder + kFileName);
    if (!ini.Existed()) {
        *this = GrafelSettings{};
        return;
    }
    auto get = [&](const char* section, const char* key) { return ini.GetInt(section, key, 0); };
    seriesCode = static_cast<std::uint16_t>(get("INSSYS", "CODE"));
    timeout = static_cast<std::uint32_t>(get("COMM", "TIMEOUT"));
    if (timeout < kMinTimeout) {
        timeout = kMinTimeout;
    } else if (timeout > kMaxTimeout) {
        timeout = kMaxTimeout;
    }
    linkType = static_cast<std::uint8_t>(get("COMM", "TYPE"));
    if (linkType != kLinkSerial && linkType != kLinkDtu) {
        linkType = kLinkSerial;
    }
    if (linkType == kLinkSerial) {
        port = static_cast<std::uint8_t>(get("UART", "PORT"));
        baudRate = static_cast<std::uint32_t>(get("UART", "BAUDRATE"));
        stopBits = static_cast<std::uint8_t>(get("UART", "STOPBIT"));
        dataBits = static_cast<std::uint8_t>(get("UART", "DATABIT"));
        parity = static_cast<std::uint8_t>(get("UART", "PARITYBIT"));
        netAddress = 0;
        netPort = 0;
    } else {
        // The network unit makes a virtual port of its own (see LinkDtu).
        port = 255;
        baudRate = 115200;
        stopBits = 1;
        dataBits = 7;
        parity = 2;
        netAddress = static_cast<std::uint32_t>(get("DTU", "MODIP"));
        netPort = static_cast<std::uint16_t>(get("DTU", "MODPORT"));
    }
    start = static_cast<std::uint16_t>(get("CURVE", "ADDRESS"));
    count = static_cast<std::uint16_t>(get("CURVE", "LENGTH"));
}

bool GrafelSettings::WriteCurveRange(const std::string& rootFolder, std::uint16_t start, std::uint16_t count)
{
    const std::string path = rootFolder + kFileName;
    return platform::ProfileWriteString(path, "CURVE", "ADDRESS", std::to_string(start)) &&
           platform::ProfileWriteString(path, "CURVE", "LENGTH", std::to_string(count));
}

DBaseResult FindDBase(std::span<const std::uint8_t> database, std::uint16_t seriesCode, std::uint16_t& base)
{
    std::vector<model::ElemType> elems;
    const int result = model::InsSys::ReadSeriesElemTypes(database, seriesCode, elems);
    if (result == 2) {
        return DBaseResult::kNoSeries;
    }
    if (result != 0) {
        return DBaseResult::kNoDatabase;
    }
    base = GrafelSettings::kDefaultDBase;
    for (const model::ElemType& el : elems) {
        if (platform::GbkEqualsNoCase(el.name, "D") && el.lowest == 0 && el.highest == 7999) {
            base = el.base;
        }
    }
    return DBaseResult::kOk;
}

DBaseResult LoadDBase(const std::string& rootFolder, std::uint16_t seriesCode, std::uint16_t& base)
{
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(rootFolder + GrafelSettings::kDatabaseName, bytes)) {
        return DBaseResult::kNoDatabase;
    }
    return FindDBase(bytes, seriesCode, base);
}

} // namespace curve
