/*
 * Turns the main program's settings file into the link and block settings used for a curve read,
 * and finds where D0 lies in the controller's data space. The constructor and Load both finish in
 * TakeLink, so defaults and file values pass through the same time-out and link rules. The series
 * code taken there is the kind of key that FindDBase and LoadDBase look up in the database.
 * Writing goes a separate way: WriteCurveRange touches the file alone and leaves the fields of an
 * object as they are.
 */
#include "curve/GrafelSettings.h"

#include "model/InsSys.h"
#include "model/LadixIniValues.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace curve {

GrafelSettings::GrafelSettings()
{
    TakeLink(model::LadixIniValues{});
}

void GrafelSettings::Load(const std::string& rootFolder)
{
    platform::ProfileFile ini;
    // A file that exists but cannot be read counts as one without keys.
    ini.Load(rootFolder + kFileName);
    // The main program's keys through its own table: its defaults without a
    // file, its reading rules with one.
    model::LadixIniValues values;
    if (ini.Existed()) {
        model::LadixIniValues::Table().Read(ini, values);
        // The cast keeps the low 16 bits, so a stored 65537 becomes 1. No range check follows
        // here.
        start = static_cast<std::uint16_t>(ini.GetInt(kCurveSection, kStartKey, 0));
        count = static_cast<std::uint16_t>(ini.GetInt(kCurveSection, kCountKey, 0));
    } else {
        start = kDefaultStart;
        count = kDefaultCount;
    }
    TakeLink(values);
}

void GrafelSettings::TakeLink(const model::LadixIniValues& values)
{
    seriesCode = values.insSysCode;
    // Cut to 32 bits unsigned first: a negative time-out is above the limit.
    timeout = std::clamp(static_cast<std::uint32_t>(values.commTimeout), kMinTimeout, kMaxTimeout);
    linkType = values.commType;
    // Only the serial code takes this branch; every other link type, an unknown one included, gets
    // the network values below.
    if (linkType == kLinkSerial) {
        port = values.uart.port;
        baudRate = static_cast<std::uint32_t>(values.uart.baud);
        stopBits = values.uart.stopBits;
        dataBits = values.uart.dataBits;
        parity = values.uart.parity;
        // Cleared so that a second Load, after a network link, leaves no old address behind.
        netAddress = 0;
        netPort = 0;
    } else {
        // The network unit makes a virtual port of its own (see LinkDtu).
        constexpr model::LadixIniValues::SerialParams kLine = model::LadixIniValues::kNetworkLink;
        port = kLine.port;
        baudRate = static_cast<std::uint32_t>(kLine.baud);
        stopBits = kLine.stopBits;
        dataBits = kLine.dataBits;
        parity = kLine.parity;
        netAddress = values.dtuAddress;
        netPort = values.dtuPort;
    }
}

bool GrafelSettings::WriteCurveRange(const std::string& rootFolder, std::uint16_t start, std::uint16_t count)
{
    const std::string path = rootFolder + kFileName;
    // The length is written only after the address was written; a failure of the first call skips
    // the second.
    return platform::ProfileWriteString(path, kCurveSection, kStartKey, std::to_string(start)) &&
           platform::ProfileWriteString(path, kCurveSection, kCountKey, std::to_string(count));
}

DBaseResult FindDBase(std::span<const std::uint8_t> database, std::uint16_t seriesCode, std::uint16_t& base)
{
    std::vector<model::ElemType> elems;
    const model::inssys::LoadResult result = model::InsSys::ReadSeriesElemTypes(database, seriesCode, elems);
    // Told apart from the other failures, which all become kNoDatabase. On either return base
    // keeps the caller's value.
    if (result == model::inssys::LoadResult::kNoSeries) {
        return DBaseResult::kNoSeries;
    }
    if (result != model::inssys::LoadResult::kLoaded) {
        return DBaseResult::kNoDatabase;
    }
    base = GrafelSettings::kDefaultDBase;
    for (const model::ElemType& el : elems) {
        // There is no early exit, so a later match replaces an earlier one. A D element numbered
        // 0..8255, say, does not match and leaves 0x1000.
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
