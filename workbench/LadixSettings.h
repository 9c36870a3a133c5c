#pragma once
// The settings of Ladix, kept in "Ladix.INI" in the program folder. The
// whole file is read once at start-up (the defaults are written when it is
// missing); the values in memory are the ones in force, and each dialog or
// command that changes a group of them writes that group back.
//
// A key missing from an existing file reads 0, as it always has, where 0 is
// a value the program can work with. Keys whose valid values exclude 0 (the
// default capacity, the zoom, the comment rows) take their default when the
// file holds a missing or out-of-range value, so a damaged file never leaves
// a setting that later code cannot use.

#include "model/LadixIniValues.h"
#include "platform/SerialPortSettings.h"

#include <array>
#include <cstdint>
#include <string>

namespace workbench {

class LadixSettings {
public:
    // Groups of keys written together by SaveIni.
    using Group = model::LadixIniValues::Group;
    using enum model::LadixIniValues::Group;

    // Link types: the first argument of the serial-link getters and setters.
    static constexpr std::uint8_t kLinkSerial = model::LadixIniValues::kLinkSerial;
    static constexpr std::uint8_t kLinkDtu = model::LadixIniValues::kLinkDtu;

    static constexpr const char* kFileName = model::LadixIniValues::kFileName;
    static constexpr const char* kLogFileName = "Ladix.LOG";

    // The colours in their fixed order (0x00BBGGRR values).
    using Color = model::LadixIniValues::Color;
    using enum model::LadixIniValues::Color;
    static constexpr std::array<std::int32_t, 7> kStandardColors = model::LadixIniValues::kStandardColors;

    // Reads programFolder + "Ladix.INI" (programFolder ends with '/'); writes
    // the defaults when the file is missing. False when the file exists but
    // cannot be read (every key then reads as missing) or when the defaults
    // could not be written; the settings in memory are usable either way.
    bool LoadIni(const std::string& programFolder);
    // Writes every key with its default, in the file's usual order, and sets
    // the members to the defaults (the constant radix and the network-module
    // address and port keep their values). False when the write failed.
    bool WriteDefaultIni(const std::string& path);
    // Writes one group of keys. True when the group was written or has no
    // keys; false when the file exists but cannot be read or the write
    // failed (the file is then unchanged).
    bool SaveIni(std::uint8_t group);

    const std::string& GetIniPath() const { return iniPath_; }
    // Program folder + "Ladix.LOG".
    std::string GetLogPath() const { return programFolder_ + kLogFileName; }

    // [INSSYS]
    std::uint16_t GetInsSysCode() const { return ini_.insSysCode; }
    void SetInsSysCode(std::uint16_t code) { ini_.insSysCode = code; }
    std::uint16_t GetPlcType() const { return ini_.plcType; }
    void SetPlcType(std::uint16_t type) { ini_.plcType = type; }
    // [PLC]
    std::uint16_t GetDefaultCapacity() const { return ini_.defaultCapacity; }
    void SetDefaultCapacity(std::uint16_t steps) { ini_.defaultCapacity = steps; }
    // [SCALE]
    std::uint8_t GetScaleSel() const { return ini_.scaleSel; }
    void SetScaleSel(std::uint8_t sel) { ini_.scaleSel = sel; }
    std::uint8_t GetScaleUser() const { return ini_.scaleUser; }
    void SetScaleUser(std::uint8_t percent) { ini_.scaleUser = percent; }
    // [CONSTANT]
    std::uint8_t GetConstMode() const { return ini_.constMode; }
    void SetConstMode(std::uint8_t mode) { ini_.constMode = mode; }
    // [DOWNLOAD]
    int GetDownloadVerify() const { return ini_.downloadVerify; }
    void SetDownloadVerify(int verify) { ini_.downloadVerify = verify; }
    // The step range of the last range write, kept while the program runs
    // (never saved; the first step starts at 0).
    std::uint16_t GetWriteFirst() const { return writeFirst_; }
    std::uint16_t GetWriteLast() const { return writeLast_; }
    void SetWriteRange(std::uint16_t first, std::uint16_t last)
    {
        writeFirst_ = first;
        writeLast_ = last;
    }
    // [COLOR]
    std::int32_t GetColor(Color which) const { return ini_.colors[which]; }
    void SetColor(Color which, std::int32_t value) { ini_.colors[which] = value; }
    std::int32_t GetTextNormalColor() const { return ini_.colors[TextNormal]; }
    void SetTextNormalColor(std::int32_t c) { ini_.colors[TextNormal] = c; }
    std::int32_t GetTextWatchColor() const { return ini_.colors[TextWatch]; }
    void SetTextWatchColor(std::int32_t c) { ini_.colors[TextWatch] = c; }
    std::int32_t GetCursorNormalColor() const { return ini_.colors[CursorNormal]; }
    void SetCursorNormalColor(std::int32_t c) { ini_.colors[CursorNormal] = c; }
    std::int32_t GetBgNormalColor() const { return ini_.colors[BgNormal]; }
    void SetBgNormalColor(std::int32_t c) { ini_.colors[BgNormal] = c; }
    std::int32_t GetBgNoTransColor() const { return ini_.colors[BgNoTrans]; }
    void SetBgNoTransColor(std::int32_t c) { ini_.colors[BgNoTrans] = c; }
    std::int32_t GetBgErrColor() const { return ini_.colors[BgErr]; }
    void SetBgErrColor(std::int32_t c) { ini_.colors[BgErr] = c; }
    std::int32_t GetRemarkNormalColor() const { return ini_.colors[RemarkNormal]; }
    void SetRemarkNormalColor(std::int32_t c) { ini_.colors[RemarkNormal] = c; }
    // [COMM]
    std::uint8_t GetCommType() const { return ini_.commType; }
    void SetCommType(std::uint8_t type) { ini_.commType = type; }
    int GetCommTimeout() const { return ini_.commTimeout; }
    // Stores ms clamped to 1000..100000 (a value read from the file is used
    // unchanged).
    void SetCommTimeout(int ms);

    // Serial-link parameters by link type: type 0 the [UART] values, type 1
    // the network link's virtual port (255 until the link library gives one)
    // and its fixed 115200 baud, 1 stop bit, 7 data bits, even parity; any
    // other type gives port 255 and 0 for the rest. Setters store for type 0
    // or 1 and ignore other types.
    std::uint8_t GetPort(std::uint8_t type) const;
    int GetBaudRate(std::uint8_t type) const;
    std::uint8_t GetStopBits(std::uint8_t type) const;
    std::uint8_t GetDataBits(std::uint8_t type) const;
    std::uint8_t GetParity(std::uint8_t type) const;
    void SetPort(std::uint8_t type, std::uint8_t port);
    void SetBaudRate(std::uint8_t type, int baud);
    void SetStopBits(std::uint8_t type, std::uint8_t bits);
    void SetDataBits(std::uint8_t type, std::uint8_t bits);
    void SetParity(std::uint8_t type, std::uint8_t parity);
    // Port, baud rate, parity, data and stop bits of the current link type.
    platform::SerialPortSettings GetLinkPortSettings() const;

    // [DTU]
    std::uint32_t GetDtuAddress() const { return ini_.dtuAddress; }
    void SetDtuAddress(std::uint32_t address) { ini_.dtuAddress = address; }
    std::uint16_t GetDtuPort() const { return ini_.dtuPort; }
    void SetDtuPort(std::uint16_t port) { ini_.dtuPort = port; }
    // [COMMENT]
    std::uint8_t GetDeviceCommentRows() const { return ini_.deviceCommentRows; }
    void SetDeviceCommentRows(std::uint8_t rows) { ini_.deviceCommentRows = rows; }
    std::uint8_t GetOutputCommentRows() const { return ini_.outputCommentRows; }
    void SetOutputCommentRows(std::uint8_t rows) { ini_.outputCommentRows = rows; }
    // [SIM]
    int GetSimRunHide() const { return ini_.simRunHide; }
    void SetSimRunHide(int hide) { ini_.simRunHide = hide; }
    int GetSimStopSave() const { return ini_.simStopSave; }
    void SetSimStopSave(int save) { ini_.simStopSave = save; }
    // [LOG] (never written after the file is created)
    int GetLogUpload() const { return ini_.logUpload; }
    int GetLogTypeMask() const { return ini_.logTypeMask; }
    std::uint8_t GetLogKeepDays() const { return ini_.logKeepDays; }

private:
    using SerialParams = model::LadixIniValues::SerialParams;
    SerialParams* Link(std::uint8_t type);
    const SerialParams* Link(std::uint8_t type) const;
    template <class T>
    T LinkValue(std::uint8_t type, T SerialParams::*field, T none) const;
    template <class T>
    void SetLinkValue(std::uint8_t type, T SerialParams::*field, T value);

    std::string programFolder_;
    std::uint16_t writeFirst_ = 0;
    std::uint16_t writeLast_ = 0;
    std::string iniPath_;

    // The values of the file's keys, from the file's own table.
    model::LadixIniValues ini_;
    // Not in the file: the network link's fixed parameters, and the virtual
    // port the link library gives.
    SerialParams dtuLink_ = model::LadixIniValues::kNetworkLink;
};

} // namespace workbench
