#pragma once
// The two management passwords that guard the shared display and device
// lists. Neither is kept in the clear: "Vyra.INI" section MANAGE holds a
// crypt(3) hash for each right (keys FULL and LIMITED), a missing key stands
// for the hash of the installation's original password, and a typed text is
// only ever handed to crypt_r and wiped afterwards. The program reads these
// keys and never writes them.

#include <string>
#include <string_view>

namespace vyra {

class ManagementPasswords {
public:
    static constexpr const char* kSection = "MANAGE";
    static constexpr const char* kFullKey = "FULL";
    static constexpr const char* kLimitedKey = "LIMITED";

    enum class Rights {
        kNone,    // no password of either right
        kLimited, // the display manager only, without adding or deleting models
        kFull,    // both managers
    };

    // The hashes of the settings file at iniPath. A file that exists but
    // cannot be read grants nothing: falling back to the built-in hashes
    // would reopen what the file may have closed.
    static ManagementPasswords FromSettings(const std::string& iniPath);
    // The built-in hashes, as a settings file without the keys gives them.
    static ManagementPasswords BuiltIn();
    ManagementPasswords(std::string fullHash, std::string limitedHash);

    // The rights `typed` opens; full rights are tried first. An empty text
    // opens nothing. The text is wiped before this returns, whatever it
    // answers.
    Rights Check(std::string& typed) const;

    // True when `typed` hashes to `hash` with the method and salt the hash
    // names. Only yescrypt ("$y$") with costs up to "jBT" and SHA-512
    // ("$6$") with up to 1,000,000 rounds are hashes; any other value, and
    // a hash crypt_r does not accept, matches nothing.
    static bool Matches(const std::string& typed, const std::string& hash);
    // Overwrites the text's bytes so no copy of a password stays in memory
    // the string gives back, then empties it.
    static void Wipe(std::string& text);

private:
    std::string full_;
    std::string limited_;
    bool readable_ = true;
};

} // namespace vyra
