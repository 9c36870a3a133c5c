#pragma once
// The program folder: the folder of the running executable. Every settings,
// log, database, library, tool and data path is built from it. Names in the
// Windows form the system's files and settings use ("dll\Serlo11.dll",
// "relate\PLC%d.rcp", "TOOLS\Grafel.exe") are turned into paths below it.

#include <string>
#include <string_view>

namespace platform {

// The folder of /proc/self/exe with a trailing '/'. Thread-safe. There is
// no fallback when the link cannot be read: the current folder would let a
// program or library planted there be started. Each program calls
// RequireProgramFolder() first, so a later call here without a folder is a
// programming error (std::logic_error).
std::string ProgramFolder();
// True when the program folder is known (found or set). Otherwise writes
// "<program>: cannot find the program's own folder" with the reason to
// standard error and returns false; the program then exits.
bool RequireProgramFolder(std::string_view programName);
// The folder, with a trailing '/', of the executable an absolute symbolic
// link names (ProgramFolder() reads "/proc/self/exe"); empty when the link
// cannot be read or does not name an absolute path.
std::string ExecutableFolder(const std::string& exeLink);
// Makes ProgramFolder() answer folder (a trailing '/' is added when missing);
// an empty folder returns to the executable's folder. For tests and for
// programs that take their files from another folder.
void SetProgramFolder(std::string folder);

// The suite's program folder, the one that holds "Ladix.INI": the program
// folder itself, or the folder above it for a program that runs from a
// folder below (Grafel in TOOLS/). The program folder when neither holds
// the file. Whatever program opens a port finds its port links here.
std::string SuiteFolder();

// "relate\PLC1.rcp" -> "relate/PLC1.rcp".
std::string NativeRelativePath(std::string_view windowsName);
// Program folder + the relative name, backslashes turned into '/'.
std::string ProgramPath(std::string_view windowsName);
// Like ProgramPath, with a final ".dll" (any case) replaced by ".so":
// "dll\Serlo11.dll" -> "<program folder>dll/Serlo11.so". A name that could
// lead out of the program folder (an absolute path, or a ".." part) is
// refused with an empty path, which no loader takes.
std::string LibraryPath(std::string_view windowsName);
// Like ProgramPath, with a final ".exe" (any case) dropped:
// "TOOLS\Grafel.exe" -> "<program folder>TOOLS/Grafel".
std::string ExecutablePath(std::string_view windowsName);

} // namespace platform
