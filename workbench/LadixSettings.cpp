#include "workbench/LadixSettings.h"

#include "platform/ProfileFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace workbench {

namespace {

bool FileMissing(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// The program capacities a project can have, in steps.
constexpr int kCapacities[] = {2000, 4000, 8000, 16000};

} // namespace

const platform::SettingsTable<LadixSettings>& LadixSettings::Table()
{
    using Row = platform::SettingRow<LadixSettings>;
    using Ref = platform::SettingRef;
    constexpr int kNever = Row::kNoGroup; // written only when the file is made
    // In the order the file is written when it is missing. Keys whose valid
    // values exclude 0 (capacity, zoom, comment rows) carry their range, so
    // a missing key takes the default there; the link type falls back to the
    // serial port; the log keeps a week whatever the file says.
    static constexpr Row kRows[] = {
        Row("INSSYS", "CODE", GroupInsSys, 0, [](LadixSettings& s) -> Ref { return s.insSysCode_; }),
        Row("INSSYS", "PLCTYPE", GroupInsSys, 0, [](LadixSettings& s) -> Ref { return s.plcType_; }),
        Row("PLC", "MEM", GroupPlc, 8000, [](LadixSettings& s) -> Ref { return s.defaultCapacity_; })
            .OneOf(kCapacities),
        Row("SCALE", "SEL", GroupScale, 2, [](LadixSettings& s) -> Ref { return s.scaleSel_; }).Range(0, 5),
        Row("SCALE", "USER", GroupScale, 100, [](LadixSettings& s) -> Ref { return s.scaleUser_; })
            .Range(50, 150),
        // The constant radix is set by the program before the file is read.
        Row("CONSTANT", "KHMODE", GroupConstant, 0, [](LadixSettings& s) -> Ref { return s.constMode_; })
            .KeptByDefaults(),
        Row("DOWNLOAD", "VERIFY", GroupDownload, 1,
            [](LadixSettings& s) { return Ref::Flag(s.downloadVerify_); }),
        Row("COLOR", "TEXTNORMAL", GroupColor, kStandardColors[TextNormal],
            [](LadixSettings& s) -> Ref { return s.colors_[TextNormal]; }),
        Row("COLOR", "TEXTWATCH", GroupColor, kStandardColors[TextWatch],
            [](LadixSettings& s) -> Ref { return s.colors_[TextWatch]; }),
        Row("COLOR", "CURSORNORMAL", GroupColor, kStandardColors[CursorNormal],
            [](LadixSettings& s) -> Ref { return s.colors_[CursorNormal]; }),
        Row("COLOR", "BGNORMAL", GroupColor, kStandardColors[BgNormal],
            [](LadixSettings& s) -> Ref { return s.colors_[BgNormal]; }),
        Row("COLOR", "BGNOTRANS", GroupColor, kStandardColors[BgNoTrans],
            [](LadixSettings& s) -> Ref { return s.colors_[BgNoTrans]; }),
        Row("COLOR", "BGERR", GroupColor, kStandardColors[BgErr],
            [](LadixSettings& s) -> Ref { return s.colors_[BgErr]; }),
        Row("COLOR", "REMARKNORMAL", GroupColor, kStandardColors[RemarkNormal],
            [](LadixSettings& s) -> Ref { return s.colors_[RemarkNormal]; }),
        Row("COMM", "TYPE", GroupCommType, kLinkSerial, [](LadixSettings& s) -> Ref { return s.commType_; })
            .Range(kLinkSerial, kLinkDtu),
        Row("COMM", "TIMEOUT", GroupCommTimeout, 10000,
            [](LadixSettings& s) -> Ref { return s.commTimeout_; }),
        Row("UART", "PORT", GroupUart, 1, [](LadixSettings& s) -> Ref { return s.uart_.port; }),
        Row("UART", "BAUDRATE", GroupUart, 9600, [](LadixSettings& s) -> Ref { return s.uart_.baud; }),
        Row("UART", "STOPBIT", GroupUart, 1, [](LadixSettings& s) -> Ref { return s.uart_.stopBits; }),
        Row("UART", "DATABIT", GroupUart, 7, [](LadixSettings& s) -> Ref { return s.uart_.dataBits; }),
        Row("UART", "PARITYBIT", GroupUart, 2, [](LadixSettings& s) -> Ref { return s.uart_.parity; }),
        // The network module's address and port are set by the program too.
        Row("DTU", "MODIP", GroupDtu, 0, [](LadixSettings& s) -> Ref { return s.dtuAddress_; })
            .KeptByDefaults(),
        Row("DTU", "MODPORT", GroupDtu, 10000, [](LadixSettings& s) -> Ref { return s.dtuPort_; })
            .KeptByDefaults(),
        Row("COMMENT", "RES", GroupComment, 3, [](LadixSettings& s) -> Ref { return s.deviceCommentRows_; })
            .Range(1, 3),
        Row("COMMENT", "OUTPUT", GroupComment, 4,
            [](LadixSettings& s) -> Ref { return s.outputCommentRows_; })
            .Range(1, 4),
        Row("SIM", "RUNHIDE", GroupSim, 0, [](LadixSettings& s) -> Ref { return s.simRunHide_; }),
        Row("SIM", "STOPSAVE", GroupSim, 0, [](LadixSettings& s) -> Ref { return s.simStopSave_; }),
        Row("LOG", "UPLOAD", kNever, 1, [](LadixSettings& s) -> Ref { return s.logUpload_; }),
        Row("LOG", "TYPE", kNever, 7, [](LadixSettings& s) -> Ref { return s.logTypeMask_; }),
        Row("LOG", "DAY", kNever, 7, [](LadixSettings& s) -> Ref { return s.logKeepDays_; }).Range(7, 7),
    };
    static constexpr platform::SettingsTable<LadixSettings> kTable{kRows};
    return kTable;
}

LadixSettings::LadixSettings()
{
    Table().SetDefaults(*this, false);
}

bool LadixSettings::LoadIni(const std::string& programFolder)
{
    programFolder_ = programFolder;
    iniPath_ = programFolder + kFileName;
    if (FileMissing(iniPath_))
        return WriteDefaultIni(iniPath_);

    // An unreadable file leaves an empty document: every key reads as missing.
    platform::ProfileFile file;
    const bool readable = file.Load(iniPath_);
    Table().Read(file, *this);
    return readable;
}

bool LadixSettings::WriteDefaultIni(const std::string& path)
{
    Table().SetDefaults(*this, true);
    platform::ProfileFile file;
    if (!file.Load(path))
        return false;
    return Table().WriteDefaults(file) && file.Save(path);
}

bool LadixSettings::SaveIni(std::uint8_t group)
{
    if (!Table().HasGroup(group))
        return true;
    platform::ProfileFile file;
    if (!file.Load(iniPath_))
        return false;
    return Table().WriteGroup(file, *this, group) && file.Save(iniPath_);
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
