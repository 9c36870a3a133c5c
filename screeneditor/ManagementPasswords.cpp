#include "screeneditor/ManagementPasswords.h"

#include "platform/ProfileFile.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace vyra {

namespace {

// yescrypt hashes of the passwords the installation has always had, so an
// existing installation keeps working until its administrator sets others.
constexpr const char* kBuiltInFull =
    "$y$j9T$bHGYdWJ4XQBzu5OXL5z5F0$mmSM7LyTga4p1uQeQ8RqH56BCzKCS01lmflNZtKmyF5";
constexpr const char* kBuiltInLimited =
    "$y$j9T$I.5P/ScfGdlVzCQK4vV2X0$Nhx9Ha2v1Mvl5TUvP/d9shoYSM3PothDuyhjTGY.pI/";

// Compares without stopping at the first difference, so the time taken
// tells nothing about how much of a hash matched.
bool SameBytes(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

ManagementPasswords ManagementPasswords::BuiltIn()
{
    return ManagementPasswords(kBuiltInFull, kBuiltInLimited);
}

ManagementPasswords ManagementPasswords::FromSettings(const std::string& iniPath)
{
    platform::ProfileFile ini;
    if (!ini.Load(iniPath)) {
        ManagementPasswords none({}, {});
        none.readable_ = false;
        return none;
    }
    return ManagementPasswords(ini.Find(kSection, kFullKey).value_or(kBuiltInFull),
                               ini.Find(kSection, kLimitedKey).value_or(kBuiltInLimited));
}

ManagementPasswords::ManagementPasswords(std::string fullHash, std::string limitedHash)
    : full_(std::move(fullHash)), limited_(std::move(limitedHash))
{}

ManagementPasswords::Rights ManagementPasswords::Check(std::string& typed) const
{
    Rights rights = Rights::kNone;
    if (readable_ && !typed.empty()) {
        if (Matches(typed, full_))
            rights = Rights::kFull;
        else if (Matches(typed, limited_))
            rights = Rights::kLimited;
    }
    Wipe(typed);
    return rights;
}

bool ManagementPasswords::Matches(const std::string& typed, const std::string& hash)
{
    // An empty setting would make crypt_r pick a default method; a value
    // that is no hash must open nothing instead.
    if (hash.empty() || hash[0] == '*' || hash[0] == '!' || typed.find('\0') != std::string::npos)
        return false;
    // The work area holds intermediate values derived from the password: it
    // lives on the heap (it is large) and is wiped before it is freed.
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* out = crypt_r(typed.c_str(), hash.c_str(), data.get());
    const bool match = out != nullptr && out[0] != '*' && SameBytes(out, hash);
    explicit_bzero(data.get(), sizeof(crypt_data));
    return match;
}

void ManagementPasswords::Wipe(std::string& text)
{
    if (!text.empty())
        explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace vyra
