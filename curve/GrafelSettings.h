#pragma once
// What Grafel takes from the main program's settings file "Ladix.INI" in its
// root folder (the folder above its own): the series, the link and its serial
// or network parameters, read through the main program's own key table
// (model::LadixIniValues), and the block last read ([CURVE] ADDRESS and
// LENGTH, the one section Grafel adds). Without the file the table's defaults
// hold and nothing is written; a read writes back only its two [CURVE] keys.
//
// Also the byte address of D0 in the controller's data space, from the
// series' element types in "InsSys.tql".

#include "model/LadixIniValues.h"

#include <cstdint>
#include <span>
#include <string>

namespace curve {

struct GrafelSettings {
    static constexpr const char* kFileName = model::LadixIniValues::kFileName;
    static constexpr const char* kDatabaseName = "InsSys.tql";
    static constexpr std::uint8_t kLinkSerial = model::LadixIniValues::kLinkSerial;
    static constexpr std::uint8_t kLinkDtu = model::LadixIniValues::kLinkDtu;
    static constexpr std::uint32_t kMinTimeout = 1000;
    static constexpr std::uint32_t kMaxTimeout = 100000;
    // Grafel's own keys, and the block read when there is no file.
    static constexpr const char* kCurveSection = "CURVE";
    static constexpr const char* kStartKey = "ADDRESS";
    static constexpr const char* kCountKey = "LENGTH";
    static constexpr std::uint16_t kDefaultStart = 1000;
    static constexpr std::uint16_t kDefaultCount = 6000;
    // D base used when the series has no D element spanning D0..D7999.
    static constexpr std::uint16_t kDefaultDBase = 0x1000;

    // The settings of a missing file.
    GrafelSettings();

    std::uint16_t seriesCode{};
    std::uint8_t linkType{};
    std::uint32_t timeout{};
    std::uint8_t port{};
    std::uint32_t baudRate{};
    std::uint8_t stopBits{};
    std::uint8_t dataBits{};
    std::uint8_t parity{};
    std::uint32_t netAddress{};
    std::uint16_t netPort{};
    std::uint16_t start = kDefaultStart;
    std::uint16_t count = kDefaultCount;

    // Reads rootFolder + "Ladix.INI" (rootFolder ends with '/'). A missing
    // file gives the defaults; in an existing one a missing key reads 0 and
    // every value is cut to its field's width before the rules of the time-out
    // and the link type apply. Nothing is written.
    void Load(const std::string& rootFolder);

    // Writes [CURVE] ADDRESS and LENGTH as decimal texts, creating the file
    // when needed; every other byte of it stays. False when it could not be
    // written (the file is then unchanged).
    static bool WriteCurveRange(const std::string& rootFolder, std::uint16_t start, std::uint16_t count);

private:
    // The series and link from the main program's values, by Grafel's rules.
    void TakeLink(const model::LadixIniValues& values);
};

enum class DBaseResult : int {
    kOk = 0,
    kNoDatabase = 1, // "InsSys.tql" missing, unreadable, not a database or damaged
    kNoSeries = 2,   // no block of the series
};

// The D base of series `seriesCode` from a database image: the base of the
// last element type named "D" (in any case) numbered 0..7999, else 0x1000.
DBaseResult FindDBase(std::span<const std::uint8_t> database, std::uint16_t seriesCode, std::uint16_t& base);
// The same from rootFolder + "InsSys.tql".
DBaseResult LoadDBase(const std::string& rootFolder, std::uint16_t seriesCode, std::uint16_t& base);

} // namespace curve
