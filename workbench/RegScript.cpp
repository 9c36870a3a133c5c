/*
 * Builds the text of a registry script for project files and puts it beside the program when none
 * is there yet. WriteIfMissing looks for the script first, and only then has Text compose it and
 * the atomic writer store it.
 */
#include "workbench/RegScript.h"

#include "platform/AtomicFileWriter.h"

#include <filesystem>
#include <system_error>

namespace workbench {

namespace {

// Registry scripts escape backslashes and double quotes.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        // The backslash goes in front and the character itself still follows, so a\b becomes a\\b.
        out += c;
    }
    return out;
}

} // namespace

std::string RegScript::Text(const std::string& programPath)
{
    const std::string p = Escaped(programPath);
    std::string text;
    const auto line = [&text](const std::string& l) { text += l + "\r\n"; };
    line("Windows Registry Editor Version 5.00");
    line("[HKEY_CLASSES_ROOT\\.ldx]");
    line("@=\"ldxfile\"");
    line("[HKEY_CLASSES_ROOT\\ldxfile]");
    line("@=\"Ladix File\"");
    line("[HKEY_CLASSES_ROOT\\ldxfile\\DefaultIcon]");
    line("@=\"" + p + ",1\"");
    line("[HKEY_CLASSES_ROOT\\ldxfile\\shell\\open\\command]");
    // For /opt/Ladix this gives @="/opt/Ladix \"%1\"", whose inner quotes keep a file path with
    // blanks one argument.
    line("@=\"" + p + " \\\"%1\\\"\"");
    return text;
}

RegScript::WriteResult RegScript::WriteIfMissing(const std::string& programFolder)
{
    const std::string path = programFolder + kFileName;
    std::error_code ec;
    // A missing file sets no error, so ec means the check itself failed and nothing is written.
    if (std::filesystem::exists(path, ec) || ec)
        return ec ? WriteResult::kFailed : WriteResult::kExists;
    return platform::WriteFileAtomically(path, Text(programFolder + "Ladix")) ? WriteResult::kWritten
                                                                              : WriteResult::kFailed;
}

} // namespace workbench
