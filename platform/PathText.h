#pragma once
// Where paths meet the system's text. A path stays as the file system spells
// it: its own bytes, in the code set of file names that GLib and wx agree on
// (G_FILENAME_ENCODING, which wx sets at start from the locale, else UTF-8).
// The system's texts are GBK. A path or file name shown in a text (a title,
// the project tree, a message, the operation log) is converted to GBK, and a
// GBK text that names a file is converted to the file system's spelling
// before the file is looked for.
//
// A character GBK lacks (an emoji, a Korean syllable) becomes '?' in the
// text, the closest GBK can show; the path itself is never rebuilt from that
// text, so the file keeps its exact name. A name that is no UTF-8 where file
// names are UTF-8 (one another system wrote in GBK) is shown by its own
// bytes; so are bytes that no other code set can read.

#include <string>
#include <string_view>

namespace platform {

// The iconv name of the file-name code set: the first entry of
// G_FILENAME_ENCODING ("@locale" stands for the locale's own), else UTF-8.
std::string FileNameCodeSet();

std::string PathToGbk(std::string_view path);
std::string GbkToPath(std::string_view gbk);

} // namespace platform
