// The management passwords and what the management button does with them:
// the rights of each password, hashes set in "Vyra.INI", values that are no
// hash, the limited-rights flag and the refusals.

#include "screeneditor/SystemManagement.h"
#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceTexts.h"
#include "screeneditor/ManagementPasswords.h"

#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <crypt.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vyra {
namespace {

using Rights = ManagementPasswords::Rights;
using Outcome = SystemManagement::Outcome;
using Kind = SystemManagement::Kind;

// Passwords are hashed with crypt(3) and put into a ManagementPasswords, either through its
// constructor or through a settings file in a temporary folder, and typed texts are then checked
// against it. The answer is one of three rights. The last test passes such an object to
// SystemManagement::Manage together with a document, where the rights and the kind of manager
// together give the outcome and may change the document's limited-rights flag. Check and Manage
// both empty the string they are handed, so a text has to be copied before each attempt.
const char* const kFull = "qeltrop";
const char* const kLimited = "804917";

// A fresh hash of `password` by the method whose prefix is given.
std::string HashOf(const std::string& password, const char* prefix)
{
    // With no random bytes passed in, crypt_gensalt_rn draws its own, so two hashes of the same
    // password differ and tests can compare them only by checking a password. A count of 0 takes
    // the default cost of the method.
    char salt[CRYPT_GENSALT_OUTPUT_SIZE];
    EXPECT_NE(crypt_gensalt_rn(prefix, 0, nullptr, 0, salt, sizeof salt), nullptr);
    // crypt_r wants this structure zeroed before its first use. The pointer it returns leads into
    // the structure, so the hash is copied into the returned string before `data` goes out of
    // scope.
    crypt_data data{};
    const char* hash = crypt_r(password.c_str(), salt, &data);
    EXPECT_NE(hash, nullptr);
    return hash;
}

// Takes the text by value because Check empties its argument; the caller's constant or string
// stays usable for the next attempt.
Rights Try(const ManagementPasswords& passwords, std::string typed)
{
    return passwords.Check(typed);
}

// The passwords hashed by a quick method, for tables of many attempts; the
// built-in hashes use a deliberately slow one.
ManagementPasswords Quick()
{
    // The first argument is the full-rights hash and the second the limited one. Swapping them
    // would swap the rights the two passwords give.
    return ManagementPasswords(HashOf(kFull, "$6$"), HashOf(kLimited, "$6$"));
}

TEST(ManagementPasswords, BuiltInHashesHoldTheOriginalPasswords)
{
    const ManagementPasswords passwords = ManagementPasswords::BuiltIn();
    EXPECT_EQ(Try(passwords, kFull), Rights::kFull);
    EXPECT_EQ(Try(passwords, kLimited), Rights::kLimited);
    // One character short of the full password, so a comparison that stopped at the shorter text
    // would show up here.
    EXPECT_EQ(Try(passwords, "qeltro"), Rights::kNone);
}

TEST(ManagementPasswords, PasswordsCompareAsWholeTextsByteForByte)
{
    const ManagementPasswords passwords = Quick();
    struct Case {
        const char* typed;
        Rights rights;
    };
    // The refused texts each stay close to a password: another case, a blank before or after, one
    // character missing, one character too many. Trimming or case folding in Check would turn one
    // of them into a match.
    for (const Case& c :
         {Case{kFull, Rights::kFull}, Case{kLimited, Rights::kLimited}, Case{"", Rights::kNone},
          Case{"Qeltrop", Rights::kNone}, Case{" qeltrop", Rights::kNone}, Case{"qeltrop ", Rights::kNone},
          Case{"qeltro", Rights::kNone}, Case{"8049170", Rights::kNone}, Case{"wrong", Rights::kNone}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Try(passwords, c.typed), c.rights);
    }
}

TEST(ManagementPasswords, TheTypedTextIsWipedWhateverTheAnswer)
{
    const ManagementPasswords passwords = Quick();
    // Covers both rights and a refusal. The long text lives on the heap and the short ones usually
    // inside the string object, so both kinds of storage are emptied.
    for (const char* typed :
         {kFull, kLimited, "wrong", "a password far longer than any small-string buffer"}) {
        SCOPED_TRACE(typed);
        std::string text = typed;
        passwords.Check(text);
        EXPECT_TRUE(text.empty());
    }
}

struct Settings {
    testsupport::TempFolder temp;
    // Built from `temp`, so `temp` must stay declared above it: members are initialized in the
    // order of their declaration.
    std::string path = temp.Path() + "/Vyra.INI";

    void Write(const std::string& text) const { temp.Write("Vyra.INI", text); }
    // Reads the settings again on each call, so a Write takes effect with the next Load and not in
    // objects loaded earlier.
    ManagementPasswords Load() const { return ManagementPasswords::FromSettings(path); }
};

TEST(ManagementPasswords, SettingsReplaceTheBuiltInHashesKeyByKey)
{
    Settings settings;
    // No file and a file without the section: the built-in passwords.
    EXPECT_EQ(Try(settings.Load(), kFull), Rights::kFull);
    settings.Write("[COMM]\r\nPORT=1\r\n");
    EXPECT_EQ(Try(settings.Load(), kLimited), Rights::kLimited);

    // A configured full-rights hash (sha512 here, yescrypt for the other):
    // the old password no longer opens it; the limited one stays built in.
    settings.Write("[MANAGE]\r\nFULL=" + HashOf("Ts-91 admin", "$6$") + "\r\n");
    ManagementPasswords configured = settings.Load();
    EXPECT_EQ(Try(configured, "Ts-91 admin"), Rights::kFull);
    EXPECT_EQ(Try(configured, kFull), Rights::kNone);
    EXPECT_EQ(Try(configured, kLimited), Rights::kLimited);

    // Section and key are in lower case here, with blanks around the equals sign and a bare line
    // feed, and must still be found. The file now holds no full-rights key, so that right falls
    // back to its built-in hash while the limited one is replaced.
    settings.Write("[manage]\nlimited = " + HashOf("op", "$y$") + "\n");
    configured = settings.Load();
    EXPECT_EQ(Try(configured, "op"), Rights::kLimited);
    EXPECT_EQ(Try(configured, kLimited), Rights::kNone);
    EXPECT_EQ(Try(configured, kFull), Rights::kFull);
}

TEST(ManagementPasswords, AValueThatIsNoHashOpensNothing)
{
    Settings settings;
    // A genuine hash, so that the variants with a character put before or after it differ from a
    // working value by that one character alone.
    const std::string fullHash = HashOf(kFull, "$6$");
    for (const std::string& value :
         {std::string(""), std::string("qeltrop"), std::string("*"), std::string("!") + fullHash,
          std::string("$y$"), std::string("$6$nosuchthing"), std::string("$9$abc$def"), fullHash + "x"}) {
        SCOPED_TRACE(value);
        // Both keys get the bad value. A key that is present but holds no hash closes its right;
        // if it fell back to the built-in hash, the known passwords below would open it.
        settings.Write("[MANAGE]\r\nFULL=" + value + "\r\nLIMITED=" + value + "\r\n");
        const ManagementPasswords passwords = settings.Load();
        // Besides the real passwords this tries the value itself as plain text, and "*0", the
        // token crypt functions give in place of a hash when they fail.
        for (const char* typed : {kFull, kLimited, "qeltrop", "", "*0", "*"})
            EXPECT_EQ(Try(passwords, typed), Rights::kNone) << typed;
    }
}

// Genuine hashes of "bound check" at and past the cost bounds, made once
// with crypt(3): the ones past the bounds would open the right if they were
// handed to crypt_r.
TEST(ManagementPasswords, OnlyYescryptAndSha512WithinTheirCostBoundsAreHashes)
{
    const char* const typed = "bound check";
    struct Case {
        const char* what;
        std::string hash;
        bool accepted;
    };
    // Where the bound is a plain number the rows sit right at it: 1,000,000 rounds pass and
    // 1,000,001 do not. The md5 and sha256 rows are correct hashes of the typed text, so they are
    // refused for their method and not for a mismatch.
    const Case cases[] = {
        {"yescrypt at the bound jBT",
         "$y$jBT$NmofHsbnGSajUeIUYNjph.$PYS.p9zy3z8S0Fc.s.eBjY880JbcoZz.baCT.nVPEg4", true},
        {"sha512 at 1,000,000 rounds",
         "$6$rounds=1000000$Jq3vX9mLk2Pz$"
         "bIG7ZGnzU5rnJ3ZHNyZYyRyOh3JAatn6KxoEhed7ypJd8sBsDcGNOwn3AR44sZa5MHDTL"
         "wdU.t8YzDwIHMyyO/",
         true},
        {"sha512 with its default rounds", HashOf(typed, "$6$"), true},
        {"yescrypt as mkpasswd makes it", HashOf(typed, "$y$"), true},
        {"yescrypt with N past the bound",
         "$y$jC.$8EnYXSbzDJCh3aJV9Wx2s1$R0yv/1y6AfvWn36Et1g46iF20A0QqH/UsUZykN9CyRC", false},
        {"yescrypt with r past the bound",
         "$y$j5U$x2klOoLl18acf2byk/zag.$PfhI1YNvwYXQa5ROSHrwWC3PkobbQUQhfeOOxnqjtr7", false},
        {"yescrypt with p = 2", "$y$j7T..$wMVzhsMax6vxKBo.vaP2r1$48vX2nqvTGF.An6kuGcBGkincXf0TRxAy8HiokpcXYC",
         false},
        {"yescrypt with t = 1", "$y$j7T/.$nplc0csUu0wZzYVM.B4oN.$e7H3ho41DILWuMjTo071bb8eYWrlOk4pD0SKkGrk/g6",
         false},
        {"sha512 at 1,000,001 rounds",
         "$6$rounds=1000001$Jq3vX9mLk2Pz$9W6.J4vJFM8WiaxCwvWJjUJO5SIFwoRDEsK4nVuV1eqTs5HhiU8jWZso."
         "KHYh37EjXzsyOr"
         "hneOzHPKbOXbz20",
         false},
        {"md5", HashOf(typed, "$1$"), false},
        {"sha256", HashOf(typed, "$5$"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ManagementPasswords::Matches(typed, c.hash), c.accepted);
    }
}

TEST(ManagementPasswords, OverlongCostsAndOldMethodsOpenNothing)
{
    // Without the bounds the first would run for minutes per check; the
    // traditional DES hash reads 8 characters only, so a longer text with
    // the same start would open the right.
    const std::string des = "xZX3RQm9R4w3.";
    // The costly hash stands for full rights and the DES one for limited rights, so an attempt
    // below has to be turned away by both.
    const ManagementPasswords passwords(
        "$6$rounds=999999999$Jq3vX9mLk2Pz$bIG7ZGnzU5rnJ3ZHNyZYyRyOh3JAatn6KxoE"
        "hed7ypJd8sBsDcGNOwn3AR44sZa5MHDTLwdU.t8YzDwIHMyyO/",
        des);
    EXPECT_EQ(Try(passwords, "bound check"), Rights::kNone);
    EXPECT_EQ(Try(passwords, "password"), Rights::kNone);
    EXPECT_EQ(Try(passwords, "password-and-more"), Rights::kNone);
    // Cost fields that cannot be read as a valid number or parameter set: empty, signed, with a
    // blank, too short, too long. The row of twenty nines is larger than 64 bits can hold, so it
    // must not wrap round to a small, acceptable count. The last two rows name other methods.
    for (const char* value :
         {"$6$rounds=$Jq3vX9mLk2Pz$x", "$6$rounds=-1$Jq3vX9mLk2Pz$x", "$6$rounds= 1000$Jq3vX9mLk2Pz$x",
          "$6$rounds=99999999999999999999$Jq3vX9mLk2Pz$x", "$y$$NmofHsbnGSajUeIUYNjph.$x",
          "$y$jB$NmofHsbnGSajUeIUYNjph.$x", "$y$kBT$NmofHsbnGSajUeIUYNjph.$x",
          "$y$jBTT$NmofHsbnGSajUeIUYNjph.$x", "$gy$j9T$NmofHsbnGSajUeIUYNjph.$x",
          "$7$CU..../....Jq3vX9mL$x"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(ManagementPasswords::Matches("bound check", value));
    }
}

TEST(ManagementPasswords, SettingsThatCannotBeReadOpenNothing)
{
    Settings settings;
    // A folder in place of the file separates "cannot be read" from "is not there". A missing file
    // gives the built-in passwords, while this must close both rights.
    std::filesystem::create_directory(settings.path); // exists, but no file to read
    EXPECT_EQ(Try(settings.Load(), kFull), Rights::kNone);
    EXPECT_EQ(Try(settings.Load(), kLimited), Rights::kNone);
}

TEST(SystemManagement, RightsDecideWhichManagerOpens)
{
    testsupport::TempFolder temp;
    struct Case {
        const char* what;
        Kind kind;
        const char* password;
        Outcome outcome;
        // In the rows with a correct password the flag starts at the opposite of its expected end
        // value, so a Manage that never touched it would fail.
        int flagBefore;
        int flagAfter;
    };
    // Full rights clear the flag (1 to 0) and limited rights set it (0 to 1), even when the device
    // manager is then refused. A wrong password leaves it as it was, shown once from 0 and once
    // from 1.
    const Case cases[] = {
        {"full rights, devices", Kind::kDevices, kFull, Outcome::kOpenDeviceManager, 1, 0},
        {"full rights, displays", Kind::kDisplays, kFull, Outcome::kOpenDisplayManager, 1, 0},
        {"limited rights, displays", Kind::kDisplays, kLimited, Outcome::kOpenDisplayManager, 0, 1},
        {"limited rights, devices: refused, flag set", Kind::kDevices, kLimited, Outcome::kRightsTooLow, 0,
         1},
        {"wrong password, devices", Kind::kDevices, "qeltrop1", Outcome::kWrongPassword, 0, 0},
        {"wrong password keeps the flag", Kind::kDisplays, "x", Outcome::kWrongPassword, 1, 1},
        {"empty password", Kind::kDisplays, "", Outcome::kWrongPassword, 0, 0},
    };
    // Hashed once and shared by the whole table; Check does not change the object.
    const ManagementPasswords passwords = Quick();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CVyraDoc doc(temp.Path() + "/", nullptr);
        doc.SetLimitedRights(c.flagBefore);
        std::string password = c.password;
        EXPECT_EQ(SystemManagement::Manage(doc, passwords, c.kind, password), c.outcome);
        EXPECT_EQ(doc.LimitedRights(), c.flagAfter);
        EXPECT_TRUE(password.empty());
    }
    EXPECT_STREQ(SystemManagement::MessageOf(Outcome::kRightsTooLow), texts::devices::kRightsTooLow);
    EXPECT_STREQ(SystemManagement::MessageOf(Outcome::kWrongPassword), texts::devices::kWrongPassword);
    // An outcome that opens a manager has no message, so a caller must test for null before
    // showing the text.
    EXPECT_EQ(SystemManagement::MessageOf(Outcome::kOpenDeviceManager), nullptr);
    // Nothing of the passwords reached the program folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()),
                            std::filesystem::directory_iterator()),
              0);
}

} // namespace
} // namespace vyra
