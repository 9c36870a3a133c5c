#pragma once
// The program folder: the folder of the running executable. Every settings,
// log, database, library, tool and data path is built from it. Names in the
// Windows form the system's files and settings use ("dll\Serlo11.dll",
// "relate\PLC%d.rcp", "TOOLS\Grafel.exe") are turned into paths below it.

#include <string>
#include <string_view>

namespace platform {

// The folder of /proc/self/exe with a trailing '/'; "./" when it cannot be
// read. Thread-safe.
std::string ProgramFolder();
// Makes ProgramFolder() answer folder (a trailing '/' is added when missing);
// an empty folder returns to the executable's folder. For tests and for
// programs that take their files from another folder.
void SetProgramFolder(std::string folder);

// "relate\PLC1.rcp" -> "relate/PLC1.rcp".
std::string NativeRelativePath(std::string_view windowsName);
// Program folder + the relative name, backslashes turned into '/'.
std::string ProgramPath(std::string_view windowsName);
// Like ProgramPath, with a final ".dll" (any case) replaced by ".so":
// "dll\Serlo11.dll" -> "<program folder>dll/Serlo11.so".
std::string LibraryPath(std::string_view windowsName);
// Like ProgramPath, with a final ".exe" (any case) dropped:
// "TOOLS\Grafel.exe" -> "<program folder>TOOLS/Grafel".
std::string ExecutablePath(std::string_view windowsName);

} // namespace platform
