#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(TempFolder, IsFreshAndGoesWithEverythingInIt)
{
    std::string path;
    {
        const TempFolder a;
        const TempFolder b;
        path = a.Path();
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(a.Entries().empty());
        a.Write("one", std::string("\x01\x02", 2));
        std::filesystem::create_directory(a.File("sub"));
        a.Write("sub/two", std::vector<std::uint8_t>{3});
        EXPECT_EQ(a.Read("one"), std::string("\x01\x02", 2));
        EXPECT_EQ(a.Read("sub/two"), "\x03");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

// When no folder can be made the test fails; it never falls back to the
// shared temporary directory, which the destructor would then empty.
TEST(TempFolder, NoFolderMadeFailsInsteadOfFallingBack)
{
    const TempFolder outer;
    outer.Write("keep", "x");
    const ScopedEnv env("TMPDIR", outer.File("no-such-folder"));
    EXPECT_ANY_THROW(TempFolder());
    EXPECT_EQ(outer.Read("keep"), "x");
}

TEST(TempFolder, WriteIntoAMissingFolderThrows)
{
    const TempFolder dir;
    EXPECT_ANY_THROW(dir.Write("missing/file", "x"));
}

} // namespace testsupport
