/*
 * Checks the program folder for its library files and creates the settings file and registry
 * script there if they are absent. Both writers share one pattern: look for the file, leave an
 * existing one alone, otherwise write it and report the outcome. Folder and file name are joined
 * without a separator, so the folder has to end in one.
 */
#include "screeneditor/VyraSettings.h"

#include "screeneditor/VyraIniKeys.h"
#include "screeneditor/VyraTexts.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ProfileFile.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace vyra {

namespace {

// Registry scripts escape backslashes and double quotes.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // For example, C:\Vyra becomes C:\\Vyra; other bytes pass through unchanged.
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

// Keeps "not there" apart from "could not tell": on an error the result is false and failed is
// set, so callers must look at both.
bool Exists(const std::string& path, bool& failed)
{
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    failed = static_cast<bool>(ec);
    return exists;
}

} // namespace

std::optional<std::string> VyraSettings::FirstMissingLibrary(const std::string& folder)
{
    // The order the user is told about: screen.lib before device.lib.
    static const std::array<const char*, 6> kLibraries = {"lamp.lib",  "funckey.lib", "user.lib",
                                                          "style.lib", "screen.lib",  "device.lib"};
    for (const char* name : kLibraries) {
        std::error_code ec;
        // A directory of that name, or a file whose state cannot be read, counts as missing too.
        if (!std::filesystem::is_regular_file(folder + name, ec))
            return std::string(name);
    }
    return std::nullopt;
}

std::string VyraSettings::MissingLibraryText(const std::string& name)
{
    return std::string(texts::kMissingPrefix) + name + "!";
}

VyraSettings::WriteResult VyraSettings::WriteIniIfMissing(const std::string& folder)
{
    const std::string path = folder + kIniName;
    bool failed = false;
    // A failed lookup returns here as well, so nothing is written over a file that may exist.
    if (Exists(path, failed) || failed)
        return failed ? WriteResult::kFailed : WriteResult::kExists;
    platform::ProfileFile ini;
    for (const VyraIniKeys::Key& key : VyraIniKeys::kAll)
        ini.SetString(key.section, key.key, key.firstValue);
    return ini.Save(path) ? WriteResult::kWritten : WriteResult::kFailed;
}

std::string VyraSettings::RegText(const std::string& programPath)
{
    const std::string p = Escaped(programPath);
    std::string text;
    const auto line = [&text](const std::string& l) { text += l + "\n"; };
    line("Windows Registry Editor Version 5.00");
    line("[HKEY_CLASSES_ROOT\\.vyra]");
    line("@=\"vyrafile\"");
    line("[HKEY_CLASSES_ROOT\\vyrafile]");
    line("@=\"" + std::string(texts::kFileDescription) + "\"");
    line("[HKEY_CLASSES_ROOT\\vyrafile\\DefaultIcon]");
    line("@=\"" + p + ",1\"");
    line("[HKEY_CLASSES_ROOT\\vyrafile\\shell\\open\\command]");
    // The file receives \"%1\", which the registry import turns into "%1"; the quotes keep a
    // project path with spaces together as one argument.
    line("@=\"" + p + " \\\"%1\\\"\"");
    return text;
}

VyraSettings::WriteResult VyraSettings::WriteRegIfMissing(const std::string& folder)
{
    const std::string path = folder + kRegName;
    bool failed = false;
    if (Exists(path, failed) || failed)
        return failed ? WriteResult::kFailed : WriteResult::kExists;
    // The folder "/opt/vyra/" gives the program path "/opt/vyra/Vyra" in the script.
    return platform::WriteFileAtomically(path, RegText(folder + "Vyra")) ? WriteResult::kWritten
                                                                         : WriteResult::kFailed;
}

} // namespace vyra
