// GBK text and paths at the wx edge.

#include "platform/wx/WxText.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WxText, GbkRoundTripsThroughWx)
{
    // "曲线A", then a lone lead byte that is no character.
    const std::string gbk = "\xc7\xfa\xcf\xdf"
                            "A\x81";
    const wxString shown = GbkToWx(gbk);
    EXPECT_EQ(shown.length(), 4u);
    EXPECT_EQ(shown.substr(0, 3), wxString::FromUTF8("\xe6\x9b\xb2\xe7\xba\xbf"
                                                     "A"));
    EXPECT_EQ(WxToGbk(shown), gbk);
    EXPECT_EQ(WxToGbk(wxString::FromUTF8("\xe2\x98\x83")), "?"); // a snowman GBK lacks
}

TEST(WxText, PathsKeepTheirBytes)
{
    const std::string path = "/tmp/\xe6\x9b\xb2\xe7\xba\xbf.txt";
    EXPECT_EQ(WxToPath(PathToWx(path)), path);
}

} // namespace
} // namespace platform
