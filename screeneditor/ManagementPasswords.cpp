#include "screeneditor/ManagementPasswords.h"

#include "platform/ProfileFile.h"

#include <crypt.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace vyra {

namespace {

// yescrypt hashes of the passwords the installation has always had, so an
// existing installation keeps working until its administrator sets others.
constexpr const char* kBuiltInFull =
    "$y$j9T$bHGYdWJ4XQBzu5OXL5z5F0$mmSM7LyTga4p1uQeQ8RqH56BCzKCS01lmflNZtKmyF5";
constexpr const char* kBuiltInLimited =
    "$y$j9T$I.5P/ScfGdlVzCQK4vV2X0$Nhx9Ha2v1Mvl5TUvP/d9shoYSM3PothDuyhjTGY.pI/";

// The costs a check may take: yescrypt no dearer than "jBT" (N = 2^14,
// r = 32, p = 1, no further parameters; about 64 MiB and a fraction of a
// second) and SHA-512 with at most a million rounds. A dearer setting would
// freeze the program at every check, and older methods read too little of
// the password (traditional DES only its first 8 characters).
constexpr std::string_view kYescryptPrefix = "$y$";
constexpr std::string_view kSha512Prefix = "$6$";
constexpr std::string_view kRoundsPrefix = "rounds=";
constexpr char kYescryptFlavour = 'j';
constexpr int kMaxYescryptLogN = 14;
constexpr int kMaxYescryptR = 32;
constexpr long kMaxSha512Rounds = 1000000;
constexpr std::size_t kMaxRoundsDigits = 7;

// The value of one character of yescrypt's parameter alphabet.
int Itoa64Value(char c)
{
    if (c == '.')
        return 0;
    if (c == '/')
        return 1;
    if (c >= '0' && c <= '9')
        return 2 + (c - '0');
    if (c >= 'A' && c <= 'Z')
        return 12 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 38 + (c - 'a');
    return -1;
}

// Three characters, flavour, log2 N - 1 and r - 1, each a single-character
// value; a longer field adds p, t, g or a ROM, each of which costs more.
bool YescryptWithinBounds(std::string_view params)
{
    if (params.size() != 3 || params[0] != kYescryptFlavour)
        return false;
    const int logN = Itoa64Value(params[1]) + 1;
    const int r = Itoa64Value(params[2]) + 1;
    return logN >= 1 && logN <= kMaxYescryptLogN && r >= 1 && r <= kMaxYescryptR;
}

bool Sha512WithinBounds(std::string_view rest)
{
    if (!rest.starts_with(kRoundsPrefix))
        return true; // the method's default of 5000 rounds
    rest.remove_prefix(kRoundsPrefix.size());
    const std::size_t end = rest.find('$');
    if (end == std::string_view::npos || end == 0 || end > kMaxRoundsDigits)
        return false;
    long rounds = 0;
    for (char c : rest.substr(0, end)) {
        if (c < '0' || c > '9')
            return false;
        rounds = rounds * 10 + (c - '0');
    }
    return rounds <= kMaxSha512Rounds;
}

bool HashWithinBounds(std::string_view hash)
{
    if (hash.starts_with(kYescryptPrefix)) {
        const std::string_view rest = hash.substr(kYescryptPrefix.size());
        return YescryptWithinBounds(rest.substr(0, rest.find('$')));
    }
    if (hash.starts_with(kSha512Prefix))
        return Sha512WithinBounds(hash.substr(kSha512Prefix.size()));
    return false;
}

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
    // An empty setting would make crypt_r pick a default method, and a
    // method or cost outside the bounds is no hash either: none opens
    // anything.
    if (!HashWithinBounds(hash) || typed.find('\0') != std::string::npos)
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
