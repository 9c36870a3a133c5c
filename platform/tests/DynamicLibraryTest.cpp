/*
 * Exercises DynamicLibrary against a small test library with two known exports, TestAdd and
 * TestCalls. Load takes a path and, optionally, the names that must be present; after it, Symbol
 * and Function look exports up by name. TestCalls reports how often TestAdd ran, which lets the
 * reload test tell fresh library state from old.
 */
#include "platform/DynamicLibrary.h"

#include "platform/tests/NamedCase.h"

#include <gtest/gtest.h>
#include <ostream>

using platform::DynamicLibrary;

namespace {
// This has to be an absolute path, since Load answers NotAbsolute to bare names and relative
// paths.
const std::string kTestLibrary = PLATFORM_TEST_EXPORTS;
}

TEST(DynamicLibrary, LoadsAndCallsExports)
{
    DynamicLibrary lib;
    ASSERT_EQ(lib.Load(kTestLibrary, {"TestAdd", "TestCalls"}), DynamicLibrary::Result::Ok);
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.MissingExports().empty());
    // The signature must match the export exactly: a symbol lookup carries no type information, so
    // a wrong one would still compile and then misbehave when called.
    auto add = lib.Function<int (*)(int, int)>("TestAdd");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
}

TEST(DynamicLibrary, MissingExportsAreReportedByName)
{
    DynamicLibrary lib;
    EXPECT_EQ(lib.Load(kTestLibrary, {"TestAdd", "TestMissing", "TestCalls", "TestAlsoMissing"}),
              DynamicLibrary::Result::MissingExport);
    // The missing names come back in the order they were asked for, without the two that were
    // found.
    EXPECT_EQ(lib.MissingExports(), (std::vector<std::string>{"TestMissing", "TestAlsoMissing"}));
    EXPECT_TRUE(lib.IsLoaded()); // the caller decides whether to keep it
    EXPECT_EQ(lib.Function<int (*)()>("TestMissing"), nullptr);
}

struct RefusedCase {
    const char* name;
    std::string path;
    DynamicLibrary::Result expected;
};

class DynamicLibraryRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

// Whatever the reason for the refusal, the object ends up in the same state: not loaded, with an
// error text, and answering null for a name the test library does export.
TEST_P(DynamicLibraryRefusalTest, LoadsNothing)
{
    DynamicLibrary lib;
    EXPECT_EQ(lib.Load(GetParam().path, {"TestAdd"}), GetParam().expected);
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.Error().empty());
    EXPECT_EQ(lib.Symbol("TestAdd"), nullptr);
}

// The bare name is one the system loader could find through its search path, so that case shows
// the refusal comes from the form of the path. The last two paths are absolute and get as far as
// the open, which fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicLibraryRefusalTest,
    ::testing::Values(RefusedCase{"BareName", "libc.so.6", DynamicLibrary::Result::NotAbsolute},
                      RefusedCase{"RelativePath", "dll/Serlo11.so", DynamicLibrary::Result::NotAbsolute},
                      RefusedCase{"Empty", "", DynamicLibrary::Result::NotAbsolute},
                      RefusedCase{"MissingFile", "/nonexistent/dll/Serlo11.so",
                                  DynamicLibrary::Result::OpenFailed},
                      RefusedCase{"NotALibrary", "/etc/hostname", DynamicLibrary::Result::OpenFailed}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DynamicLibrary, UnloadAndReloadStartsAfresh)
{
    DynamicLibrary lib;
    ASSERT_EQ(lib.Load(kTestLibrary), DynamicLibrary::Result::Ok);
    lib.Function<int (*)(int, int)>("TestAdd")(1, 1);
    EXPECT_EQ(lib.Function<int (*)()>("TestCalls")(), 1);
    // Function pointers taken from the library before this call must not be used after it. The
    // count restarts only if nothing else in the process holds the library open; otherwise the
    // loader would keep it mapped and the count would still be 1.
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.Symbol("TestCalls"), nullptr);
    // The only handle was closed, so a new load sees fresh library state.
    ASSERT_EQ(lib.Load(kTestLibrary), DynamicLibrary::Result::Ok);
    EXPECT_EQ(lib.Function<int (*)()>("TestCalls")(), 0);
}

TEST(DynamicLibrary, MoveHandsOverTheHandle)
{
    DynamicLibrary a;
    ASSERT_EQ(a.Load(kTestLibrary), DynamicLibrary::Result::Ok);
    // The new owner takes the path along with the handle, and lookups work through it without
    // another Load.
    DynamicLibrary b = std::move(a);
    EXPECT_TRUE(b.IsLoaded());
    EXPECT_EQ(b.Path(), kTestLibrary);
    EXPECT_NE(b.Symbol("TestAdd"), nullptr);
}
