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

#include "platform/SettingsTable.h"

#include <array>
#include <cstdint>
#include <string>

namespace workbench {

class LadixSettings {
public:
    // Groups of keys written together by SaveIni.
    enum Group : std::uint8_t {
        GroupInsSys = 0,      // [INSSYS] CODE, PLCTYPE
        GroupPlc = 1,         // [PLC] MEM
        GroupScale = 2,       // [SCALE] SEL, USER
        GroupNone = 3,        // nothing
        GroupConstant = 4,    // [CONSTANT] KHMODE
        GroupDownload = 5,    // [DOWNLOAD] VERIFY
        GroupColor = 6,       // [COLOR] the seven colours
        GroupCommType = 7,    // [COMM] TYPE
        GroupCommTimeout = 8, // [COMM] TIMEOUT
        GroupUart = 9,        // [UART] PORT, BAUDRATE, STOPBIT, DATABIT, PARITYBIT
        GroupDtu = 10,        // [DTU] MODIP, MODPORT
        GroupComment = 11,    // [COMMENT] RES, OUTPUT
        GroupSim = 12,        // [SIM] RUNHIDE, STOPSAVE
    };

    // Link types: the first argument of the serial-link getters and setters.
    static constexpr std::uint8_t kLinkSerial = 0;
    static constexpr std::uint8_t kLinkDtu = 1;

    static constexpr const char* kFileName = "Ladix.INI";
    static constexpr const char* kLogFileName = "Ladix.LOG";

    // The colours in their fixed order (0x00BBGGRR values).
    enum Color : std::uint8_t {
        TextNormal,
        TextWatch,
        CursorNormal,
        BgNormal,
        BgNoTrans,
        BgErr,
        RemarkNormal
    };
    static constexpr std::array<std::int32_t, 7> kStandardColors = {0,        65280, 16711680, 16777215,
                                                                    12632256, 65535, 255};

    LadixSettings();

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
    std::uint16_t GetInsSysCode() const { return insSysCode_; }
    void SetInsSysCode(std::uint16_t code) { insSysCode_ = code; }
    std::uint16_t GetPlcType() const { return plcType_; }
    void SetPlcType(std::uint16_t type) { plcType_ = type; }
    // [PLC]
    std::uint16_t GetDefaultCapacity() const { return defaultCapacity_; }
    void SetDefaultCapacity(std::uint16_t steps) { defaultCapacity_ = steps; }
    // [SCALE]
    std::uint8_t GetScaleSel() const { return scaleSel_; }
    void SetScaleSel(std::uint8_t sel) { scaleSel_ = sel; }
    std::uint8_t GetScaleUser() const { return scaleUser_; }
    void SetScaleUser(std::uint8_t percent) { scaleUser_ = percent; }
    // [CONSTANT]
    std::uint8_t GetConstMode() const { return constMode_; }
    void SetConstMode(std::uint8_t mode) { constMode_ = mode; }
    // [DOWNLOAD]
    int GetDownloadVerify() const { return downloadVerify_; }
    void SetDownloadVerify(int verify) { downloadVerify_ = verify; }
    // [COLOR]
    std::int32_t GetColor(Color which) const { return colors_[which]; }
    void SetColor(Color which, std::int32_t value) { colors_[which] = value; }
    std::int32_t GetTextNormalColor() const { return colors_[TextNormal]; }
    void SetTextNormalColor(std::int32_t c) { colors_[TextNormal] = c; }
    std::int32_t GetTextWatchColor() const { return colors_[TextWatch]; }
    void SetTextWatchColor(std::int32_t c) { colors_[TextWatch] = c; }
    std::int32_t GetCursorNormalColor() const { return colors_[CursorNormal]; }
    void SetCursorNormalColor(std::int32_t c) { colors_[CursorNormal] = c; }
    std::int32_t GetBgNormalColor() const { return colors_[BgNormal]; }
    void SetBgNormalColor(std::int32_t c) { colors_[BgNormal] = c; }
    std::int32_t GetBgNoTransColor() const { return colors_[BgNoTrans]; }
    void SetBgNoTransColor(std::int32_t c) { colors_[BgNoTrans] = c; }
    std::int32_t GetBgErrColor() const { return colors_[BgErr]; }
    void SetBgErrColor(std::int32_t c) { colors_[BgErr] = c; }
    std::int32_t GetRemarkNormalColor() const { return colors_[RemarkNormal]; }
    void SetRemarkNormalColor(std::int32_t c) { colors_[RemarkNormal] = c; }
    // [COMM]
    std::uint8_t GetCommType() const { return commType_; }
    void SetCommType(std::uint8_t type) { commType_ = type; }
    int GetCommTimeout() const { return commTimeout_; }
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

    // [DTU]
    std::uint32_t GetDtuAddress() const { return dtuAddress_; }
    void SetDtuAddress(std::uint32_t address) { dtuAddress_ = address; }
    std::uint16_t GetDtuPort() const { return dtuPort_; }
    void SetDtuPort(std::uint16_t port) { dtuPort_ = port; }
    // [COMMENT]
    std::uint8_t GetDeviceCommentRows() const { return deviceCommentRows_; }
    void SetDeviceCommentRows(std::uint8_t rows) { deviceCommentRows_ = rows; }
    std::uint8_t GetOutputCommentRows() const { return outputCommentRows_; }
    void SetOutputCommentRows(std::uint8_t rows) { outputCommentRows_ = rows; }
    // [SIM]
    int GetSimRunHide() const { return simRunHide_; }
    void SetSimRunHide(int hide) { simRunHide_ = hide; }
    int GetSimStopSave() const { return simStopSave_; }
    void SetSimStopSave(int save) { simStopSave_ = save; }
    // [LOG] (never written after the file is created)
    int GetLogUpload() const { return logUpload_; }
    int GetLogTypeMask() const { return logTypeMask_; }
    std::uint8_t GetLogKeepDays() const { return logKeepDays_; }

private:
    struct SerialParams {
        std::uint8_t port;
        int baud;
        std::uint8_t stopBits;
        std::uint8_t dataBits;
        std::uint8_t parity;
    };
    SerialParams* Link(std::uint8_t type);
    const SerialParams* Link(std::uint8_t type) const;
    template <class T>
    T LinkValue(std::uint8_t type, T SerialParams::*field, T none) const;
    template <class T>
    void SetLinkValue(std::uint8_t type, T SerialParams::*field, T value);

    // The keys of "Ladix.INI", one row each, with their defaults; the
    // members below get their values from it (also in the constructor).
    static const platform::SettingsTable<LadixSettings>& Table();

    std::string programFolder_;
    std::string iniPath_;

    std::uint16_t insSysCode_{};
    std::uint16_t plcType_{};
    std::uint16_t defaultCapacity_{};
    std::uint8_t scaleSel_{};
    std::uint8_t scaleUser_{};
    std::uint8_t constMode_{};
    int downloadVerify_{};
    std::array<std::int32_t, 7> colors_{};
    std::uint8_t commType_{};
    int commTimeout_{};
    SerialParams uart_{};
    // Not in the file: the network link's fixed parameters, and the virtual
    // port the link library gives.
    SerialParams dtuLink_{255, 115200, 1, 7, 2};
    std::uint32_t dtuAddress_{};
    std::uint16_t dtuPort_{};
    std::uint8_t deviceCommentRows_{};
    std::uint8_t outputCommentRows_{};
    int simRunHide_{};
    int simStopSave_{};
    int logUpload_{};
    int logTypeMask_{};
    std::uint8_t logKeepDays_{};
};

} // namespace workbench
