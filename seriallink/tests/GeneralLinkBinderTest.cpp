// Binding the general link library of a series by absolute path: the built
// Serlo11 offers all nine exports; the fake libraries of the test doubles
// lack one each, and the binder names what is missing without deciding for
// the caller.

#include "seriallink/GeneralLinkBinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace seriallink {
namespace {

using E = GeneralLinkExport;
using B = GeneralLinkBinder;

// Checks how the binder finds, loads and releases the link library of a series, and how it reports
// exports that a library lacks. Bind succeeds once the library is loaded, even if an export is
// missing, so a caller asks HasAll or MissingNames before using the pointers. Unbind drops the
// library and its pointers together.
const std::string kDoubles = std::string(LADIX_TEST_DOUBLES_DIR) + "/";

TEST(GeneralLinkBinder, PathIsTheSeriesLibraryBelowTheProgramFolder)
{
    EXPECT_EQ(B::LibraryPath("/opt/ladix/", 1), "/opt/ladix/dll/Serlo11.so");
    EXPECT_EQ(B::LibraryPath("/opt/ladix/", 0), "/opt/ladix/dll/Serlo01.so");
    // The file number is the series followed by 1, so series 12 gives 121. The folder is joined as
    // it stands and has to end in a slash.
    EXPECT_EQ(B::LibraryPath("/opt/ladix/", 12), "/opt/ladix/dll/Serlo121.so");
}

TEST(GeneralLinkBinder, BuiltLibraryOffersAllNine)
{
    B link;
    ASSERT_TRUE(link.Bind(std::string(LADIX_PROGRAM_DIR) + "/", 1)) << link.Error();
    EXPECT_TRUE(link.HasAll(B::kAllExports));
    EXPECT_TRUE(link.MissingNames().empty());
    const GeneralLinkExports& fn = link.Exports();
    EXPECT_NE(fn.GetCommStatus, nullptr);
    EXPECT_NE(fn.InsSysSelect, nullptr);
    EXPECT_EQ(fn.GetCommStatus(), 0) << "a freshly loaded library is idle";

    link.Unbind();
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_EQ(link.Found(), 0);
    EXPECT_EQ(link.Exports().GetCommStatus, nullptr);
}

struct LackingCase {
    const char* folder;
    E missing;
};

class GeneralLinkBinderLacking : public ::testing::TestWithParam<LackingCase> {};

TEST_P(GeneralLinkBinderLacking, ReportsTheMissingExportAndStaysLoaded)
{
    B link;
    ASSERT_TRUE(link.Bind(kDoubles + GetParam().folder + "/", 1)) << link.Error();
    EXPECT_TRUE(link.IsLoaded());
    EXPECT_FALSE(link.Has(GetParam().missing));
    EXPECT_FALSE(link.HasAll(B::kAllExports));
    // Clearing the lacking export's bit from the full set proves that the other eight were found.
    EXPECT_TRUE(link.HasAll(static_cast<B::ExportSet>(B::kAllExports & ~B::Bit(GetParam().missing))));
    EXPECT_EQ(link.MissingNames(), std::vector<std::string>{B::ExportName(GetParam().missing)});
}

// gtest allows letters, digits and underscores in test names, so the export's name is used rather
// than the folder's, which has hyphens.
INSTANTIATE_TEST_SUITE_P(Doubles, GeneralLinkBinderLacking,
                         ::testing::Values(LackingCase{"fakelink-no-inssysselect", E::InsSysSelect},
                                           LackingCase{"fakelink-no-comtoplc", E::ComToPlc}),
                         [](const auto& param) { return std::string(B::ExportName(param.param.missing)); });

TEST(GeneralLinkBinder, MissingLibraryIsNotLoaded)
{
    B link;
    // The folder itself is good, as the last test binds series 1 from it; it has no library for
    // series 7.
    EXPECT_FALSE(link.Bind(kDoubles + "fakelink/", 7));
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_FALSE(link.Error().empty());
    EXPECT_EQ(link.Found(), 0);
}

TEST(GeneralLinkBinder, RelativeFolderIsRefused)
{
    B link;
    EXPECT_FALSE(link.Bind("build/bin/", 1));
    EXPECT_FALSE(link.IsLoaded());
}

TEST(GeneralLinkBinder, BindingAgainReplacesTheEarlierLibrary)
{
    B link;
    // The first library lacks ComToPlc, so a full set afterwards can come from the second alone.
    ASSERT_TRUE(link.Bind(kDoubles + "fakelink-no-comtoplc/", 1));
    ASSERT_TRUE(link.Bind(kDoubles + "fakelink/", 1));
    EXPECT_TRUE(link.HasAll(B::kAllExports));
    EXPECT_EQ(link.Path(), kDoubles + "fakelink/dll/Serlo11.so");
}

} // namespace
} // namespace seriallink
