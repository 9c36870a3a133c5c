// Binding the general link library: Grafel needs all nine exports.

#include "curve/LoadedGeneralLink.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace curve {
namespace {

using testsupport::TempFolder;

// Builds the folder path with its closing slash, the form in which BindGeneralLink is given a
// folder.
std::string Doubles(const char* folder)
{
    return std::string(LADIX_TEST_DOUBLES_DIR) + "/" + folder + "/";
}

// A library that lacks an export must give null as a whole, so a caller holding a link can use
// each of its calls.
TEST(LoadedGeneralLink, NeedsEveryExport)
{
    EXPECT_NE(BindGeneralLink(Doubles("fakelink"), 1), nullptr);
    EXPECT_EQ(BindGeneralLink(Doubles("fakelink-no-inssysselect"), 1), nullptr);
    EXPECT_EQ(BindGeneralLink(Doubles("fakelink-no-comtoplc"), 1), nullptr);
    // No library of that series there.
    EXPECT_EQ(BindGeneralLink(Doubles("fakelink"), 0), nullptr);
    TempFolder empty;
    EXPECT_EQ(BindGeneralLink(empty.Path() + "/", 1), nullptr);
}

TEST(LoadedGeneralLink, CallsReachTheLibrary)
{
    auto link = BindGeneralLink(std::string(LADIX_PROGRAM_DIR) + "/", 1);
    // ASSERT and not EXPECT, because the lines below go through the pointer.
    ASSERT_NE(link, nullptr);
    const std::string relate = std::string(LADIX_PROGRAM_DIR) + "/relate/";
    // The path is set before a series is selected. Series 1 is then found, while 7 gives
    // kNoTopology, so the answers come from the library.
    link->SetPath(relate.c_str());
    EXPECT_EQ(link->InsSysSelect(1), model::InsSysSelectResult::kSelected);
    EXPECT_EQ(link->InsSysSelect(7), model::InsSysSelectResult::kNoTopology);
    link->CloseUartPort();
}

} // namespace
} // namespace curve
