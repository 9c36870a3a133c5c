/*
 * Moves the settings between memory and the INI file by way of one shared key table, and serves
 * the serial-link getters and setters from one of two parameter sets. LoadIni has to run before
 * SaveIni, because it stores the path that SaveIni writes to. Both writers load the file into a
 * document, let the table change that document and save it last. The link accessors all go through
 * Link, which picks the set for a type or gives null.
 */
#include "workbench/LadixSettings.h"

#include "platform/ProfileFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace workbench {

namespace {

// Only ENOENT counts as missing. A file that stat cannot reach for another reason, such as a
// folder without search permission, counts as present, so LoadIni does not try to replace it with
// defaults.
bool FileMissing(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

const platform::SettingsTable<model::LadixIniValues>& Table()
{
    return model::LadixIniValues::Table();
}

} // namespace

bool LadixSettings::LoadIni(const std::string& programFolder)
{
    programFolder_ = programFolder;
    iniPath_ = programFolder + kFileName;
    if (FileMissing(iniPath_))
        return WriteDefaultIni(iniPath_);

    // An unreadable file leaves an empty document: every key reads as missing.
    platform::ProfileFile file;
    // The result is kept until the table has been read, so ini_ is refilled even when the load
    // failed and false is returned.
    const bool readable = file.Load(iniPath_);
    Table().Read(file, ini_);
    return readable;
}

bool LadixSettings::WriteDefaultIni(const std::string& path)
{
    // Memory takes the defaults before the file is touched, so they are in force even if the load
    // or the save below fails.
    Table().SetDefaults(ini_, true);
    platform::ProfileFile file;
    if (!file.Load(path))
        return false;
    return Table().WriteDefaults(file) && file.Save(path);
}

bool LadixSettings::SaveIni(std::uint8_t group)
{
    // A group without keys is a success and leaves the file unopened.
    if (!Table().HasGroup(group))
        return true;
    platform::ProfileFile file;
    if (!file.Load(iniPath_))
        return false;
    // The save runs only if the table reports success, so a group that could not be written never
    // reaches the disk.
    return Table().WriteGroup(file, ini_, group) && file.Save(iniPath_);
}

void LadixSettings::SetCommTimeout(int ms)
{
    // For example 500 becomes 1000, 250000 becomes 100000 and 3000 stays as it is.
    ini_.commTimeout = ms < 1000 ? 1000 : (ms > 100000 ? 100000 : ms);
}

LadixSettings::SerialParams* LadixSettings::Link(std::uint8_t type)
{
    // The network link's set lies outside ini_, so what a setter stores there is not part of what
    // SaveIni hands to the table.
    return type == kLinkSerial ? &ini_.uart : (type == kLinkDtu ? &dtuLink_ : nullptr);
}

const LadixSettings::SerialParams* LadixSettings::Link(std::uint8_t type) const
{
    return type == kLinkSerial ? &ini_.uart : (type == kLinkDtu ? &dtuLink_ : nullptr);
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
    // The type is spelled out because the literal 255 is an int and would clash with the field's
    // std::uint8_t in deduction. The baud rate is an int itself and needs no such help.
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

platform::SerialPortSettings LadixSettings::GetLinkPortSettings() const
{
    // Read once, so that all five values belong to the same link. An unknown type gives port 255
    // and four zeros.
    const std::uint8_t type = GetCommType();
    return {GetPort(type), GetBaudRate(type), GetParity(type), GetDataBits(type), GetStopBits(type)};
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
