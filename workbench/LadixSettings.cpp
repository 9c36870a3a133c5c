#include "workbench/LadixSettings.h"

#include "platform/ProfileFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace workbench {

namespace {

struct DefaultKey {
    const char* section;
    const char* key;
    const char* text;
};

// Every key of the file with its default text, in the order the file is
// written when it is missing.
constexpr DefaultKey kDefaults[] = {
    {"INSSYS", "CODE", "0"},
    {"INSSYS", "PLCTYPE", "0"},
    {"PLC", "MEM", "8000"},
    {"SCALE", "SEL", "2"},
    {"SCALE", "USER", "100"},
    {"CONSTANT", "KHMODE", "0"},
    {"DOWNLOAD", "VERIFY", "1"},
    {"COLOR", "TEXTNORMAL", "0"},
    {"COLOR", "TEXTWATCH", "65280"},
    {"COLOR", "CURSORNORMAL", "16711680"},
    {"COLOR", "BGNORMAL", "16777215"},
    {"COLOR", "BGNOTRANS", "12632256"},
    {"COLOR", "BGERR", "65535"},
    {"COLOR", "REMARKNORMAL", "255"},
    {"COMM", "TYPE", "0"},
    {"COMM", "TIMEOUT", "10000"},
    {"UART", "PORT", "1"},
    {"UART", "BAUDRATE", "9600"},
    {"UART", "STOPBIT", "1"},
    {"UART", "DATABIT", "7"},
    {"UART", "PARITYBIT", "2"},
    {"DTU", "MODIP", "0"},
    {"DTU", "MODPORT", "10000"},
    {"COMMENT", "RES", "3"},
    {"COMMENT", "OUTPUT", "4"},
    {"SIM", "RUNHIDE", "0"},
    {"SIM", "STOPSAVE", "0"},
    {"LOG", "UPLOAD", "1"},
    {"LOG", "TYPE", "7"},
    {"LOG", "DAY", "7"},
};

constexpr const char* kColorKeys[7] = {"TEXTNORMAL", "TEXTWATCH", "CURSORNORMAL", "BGNORMAL",
                                       "BGNOTRANS",  "BGERR",     "REMARKNORMAL"};

constexpr std::uint16_t kDefaultCapacity = 8000;
constexpr std::uint8_t kDefaultScaleSel = 2;
constexpr std::uint8_t kDefaultScaleUser = 100;
constexpr std::uint8_t kDefaultDeviceCommentRows = 3;
constexpr std::uint8_t kDefaultOutputCommentRows = 4;
constexpr std::uint8_t kLogKeepDays = 7;

// Valid ranges of the keys that a missing key (0) would break.
constexpr int kScaleSelMax = 5;
constexpr int kScaleUserMin = 50;
constexpr int kScaleUserMax = 150;
constexpr int kDeviceCommentRowsMax = 3;
constexpr int kOutputCommentRowsMax = 4;

bool IsCapacity(int steps)
{
    return steps == 2000 || steps == 4000 || steps == 8000 || steps == 16000;
}

bool InRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Numbers kept in narrower members keep the low bits of the file's value.
std::uint8_t Low8(int v)
{
    return static_cast<std::uint8_t>(v);
}

std::uint16_t Low16(int v)
{
    return static_cast<std::uint16_t>(v);
}

bool FileMissing(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

} // namespace

LadixSettings::LadixSettings() = default;

bool LadixSettings::LoadIni(const std::string& programFolder)
{
    programFolder_ = programFolder;
    iniPath_ = programFolder + kFileName;
    if (FileMissing(iniPath_))
        return WriteDefaultIni(iniPath_);

    platform::ProfileFile file;
    const bool readable = file.Load(iniPath_);
    const auto get = [&file](const char* section, const char* key) { return file.GetInt(section, key, 0); };

    insSysCode_ = Low16(get("INSSYS", "CODE"));
    plcType_ = Low16(get("INSSYS", "PLCTYPE"));
    // The narrow members take the low bits of the file's value first; the
    // range check then judges the value the member would hold.
    const std::uint16_t capacity = Low16(get("PLC", "MEM"));
    defaultCapacity_ = IsCapacity(capacity) ? capacity : kDefaultCapacity;
    const std::uint8_t sel = Low8(get("SCALE", "SEL"));
    scaleSel_ = InRange(sel, 0, kScaleSelMax) ? sel : kDefaultScaleSel;
    const std::uint8_t user = Low8(get("SCALE", "USER"));
    scaleUser_ = InRange(user, kScaleUserMin, kScaleUserMax) ? user : kDefaultScaleUser;
    constMode_ = Low8(get("CONSTANT", "KHMODE"));
    downloadVerify_ = get("DOWNLOAD", "VERIFY");
    for (std::size_t i = 0; i < colors_.size(); ++i)
        colors_[i] = get("COLOR", kColorKeys[i]);
    const std::uint8_t type = Low8(get("COMM", "TYPE"));
    commType_ = (type == kLinkSerial || type == kLinkDtu) ? type : kLinkSerial;
    commTimeout_ = get("COMM", "TIMEOUT");
    uart_.port = Low8(get("UART", "PORT"));
    uart_.baud = get("UART", "BAUDRATE");
    uart_.stopBits = Low8(get("UART", "STOPBIT"));
    uart_.dataBits = Low8(get("UART", "DATABIT"));
    uart_.parity = Low8(get("UART", "PARITYBIT"));
    dtuAddress_ = static_cast<std::uint32_t>(get("DTU", "MODIP"));
    dtuPort_ = Low16(get("DTU", "MODPORT"));
    const std::uint8_t deviceRows = Low8(get("COMMENT", "RES"));
    deviceCommentRows_ =
        InRange(deviceRows, 1, kDeviceCommentRowsMax) ? deviceRows : kDefaultDeviceCommentRows;
    const std::uint8_t outputRows = Low8(get("COMMENT", "OUTPUT"));
    outputCommentRows_ =
        InRange(outputRows, 1, kOutputCommentRowsMax) ? outputRows : kDefaultOutputCommentRows;
    simRunHide_ = get("SIM", "RUNHIDE");
    simStopSave_ = get("SIM", "STOPSAVE");
    logUpload_ = get("LOG", "UPLOAD");
    logTypeMask_ = get("LOG", "TYPE");
    // [LOG] DAY: the log keeps a week whatever the file says.
    logKeepDays_ = kLogKeepDays;
    return readable;
}

bool LadixSettings::WriteDefaultIni(const std::string& path)
{
    const std::uint8_t constMode = constMode_;
    const std::uint32_t dtuAddress = dtuAddress_;
    const std::uint16_t dtuPort = dtuPort_;
    const SerialParams dtuLink = dtuLink_;
    const std::string folder = programFolder_;
    const std::string iniPath = iniPath_;
    *this = LadixSettings();
    constMode_ = constMode;
    dtuAddress_ = dtuAddress;
    dtuPort_ = dtuPort;
    dtuLink_ = dtuLink;
    programFolder_ = folder;
    iniPath_ = iniPath;

    platform::ProfileFile file;
    if (!file.Load(path))
        return false;
    for (const DefaultKey& k : kDefaults)
        file.SetString(k.section, k.key, k.text);
    return file.Save(path);
}

bool LadixSettings::SaveIni(std::uint8_t group)
{
    if (group == GroupNone || group > GroupSim)
        return true;
    platform::ProfileFile file;
    if (!file.Load(iniPath_))
        return false;
    switch (group) {
    case GroupInsSys:
        file.SetInt("INSSYS", "CODE", insSysCode_);
        file.SetInt("INSSYS", "PLCTYPE", plcType_);
        break;
    case GroupPlc:
        file.SetInt("PLC", "MEM", defaultCapacity_);
        break;
    case GroupScale:
        file.SetInt("SCALE", "SEL", scaleSel_);
        file.SetInt("SCALE", "USER", scaleUser_);
        break;
    case GroupConstant:
        file.SetInt("CONSTANT", "KHMODE", constMode_);
        break;
    case GroupDownload:
        file.SetInt("DOWNLOAD", "VERIFY", downloadVerify_ != 0 ? 1 : 0);
        break;
    case GroupColor:
        for (std::size_t i = 0; i < colors_.size(); ++i)
            file.SetInt("COLOR", kColorKeys[i], colors_[i]);
        break;
    case GroupCommType:
        file.SetInt("COMM", "TYPE", commType_);
        break;
    case GroupCommTimeout:
        file.SetInt("COMM", "TIMEOUT", commTimeout_);
        break;
    case GroupUart:
        file.SetInt("UART", "PORT", uart_.port);
        file.SetInt("UART", "BAUDRATE", uart_.baud);
        file.SetInt("UART", "STOPBIT", uart_.stopBits);
        file.SetInt("UART", "DATABIT", uart_.dataBits);
        file.SetInt("UART", "PARITYBIT", uart_.parity);
        break;
    case GroupDtu:
        // "%d" of the address, as it has always been stored: addresses from
        // 128.0.0.0 up read as negative numbers and come back whole.
        file.SetInt("DTU", "MODIP", static_cast<std::int32_t>(dtuAddress_));
        file.SetInt("DTU", "MODPORT", dtuPort_);
        break;
    case GroupComment:
        file.SetInt("COMMENT", "RES", deviceCommentRows_);
        file.SetInt("COMMENT", "OUTPUT", outputCommentRows_);
        break;
    case GroupSim:
        file.SetInt("SIM", "RUNHIDE", simRunHide_);
        file.SetInt("SIM", "STOPSAVE", simStopSave_);
        break;
    default:
        break;
    }
    return file.Save(iniPath_);
}

void LadixSettings::SetCommTimeout(int ms)
{
    commTimeout_ = ms < 1000 ? 1000 : (ms > 100000 ? 100000 : ms);
}

LadixSettings::SerialParams* LadixSettings::Link(std::uint8_t type)
{
    return type == kLinkSerial ? &uart_ : (type == kLinkDtu ? &dtuLink_ : nullptr);
}

const LadixSettings::SerialParams* LadixSettings::Link(std::uint8_t type) const
{
    return type == kLinkSerial ? &uart_ : (type == kLinkDtu ? &dtuLink_ : nullptr);
}

template <class T>
T LadixSettings::LinkValue(std::uint8_t type, T SerialParams::*field, T none) const
{
    const SerialParams* p = Link(type);
    return p != nullptr ? p->*field : none;
}

template <class T>
void LadixSettings::SetLinkValue(std::uint8_t type, T SerialParams::*field, T value)
{
    if (SerialParams* p = Link(type))
        p->*field = value;
}

std::uint8_t LadixSettings::GetPort(std::uint8_t type) const
{
    return LinkValue<std::uint8_t>(type, &SerialParams::port, 255);
}

int LadixSettings::GetBaudRate(std::uint8_t type) const
{
    return LinkValue(type, &SerialParams::baud, 0);
}

std::uint8_t LadixSettings::GetStopBits(std::uint8_t type) const
{
    return LinkValue<std::uint8_t>(type, &SerialParams::stopBits, 0);
}

std::uint8_t LadixSettings::GetDataBits(std::uint8_t type) const
{
    return LinkValue<std::uint8_t>(type, &SerialParams::dataBits, 0);
}

std::uint8_t LadixSettings::GetParity(std::uint8_t type) const
{
    return LinkValue<std::uint8_t>(type, &SerialParams::parity, 0);
}

void LadixSettings::SetPort(std::uint8_t type, std::uint8_t port)
{
    SetLinkValue(type, &SerialParams::port, port);
}

void LadixSettings::SetBaudRate(std::uint8_t type, int baud)
{
    SetLinkValue(type, &SerialParams::baud, baud);
}

void LadixSettings::SetStopBits(std::uint8_t type, std::uint8_t bits)
{
    SetLinkValue(type, &SerialParams::stopBits, bits);
}

void LadixSettings::SetDataBits(std::uint8_t type, std::uint8_t bits)
{
    SetLinkValue(type, &SerialParams::dataBits, bits);
}

void LadixSettings::SetParity(std::uint8_t type, std::uint8_t parity)
{
    SetLinkValue(type, &SerialParams::parity, parity);
}

} // namespace workbench
