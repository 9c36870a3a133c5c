// "InsSys.tql" as outside input: damaged copies of the generated file are
// refused with result 1 and leave the loaded database as it was; edited
// copies show the file rules (last series block wins, first remap pair wins,
// names upper-cased without touching GBK trail bytes).

#include "model/InsSys.h"

#include "platform/ByteReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace model {

using namespace inssys;

namespace {

using Image = std::vector<std::uint8_t>;

Image GeneratedFile()
{
    Image data;
    EXPECT_TRUE(platform::ReadWholeFile(LADIX_PROGRAM_DIR "/InsSys.tql", data));
    return data;
}

std::uint16_t Get16(const Image& f, std::size_t at)
{
    return static_cast<std::uint16_t>(f[at] | (f[at + 1] << 8));
}

std::uint32_t Get32(const Image& f, std::size_t at)
{
    return static_cast<std::uint32_t>(f[at] | (f[at + 1] << 8) | (f[at + 2] << 16)) |
           (static_cast<std::uint32_t>(f[at + 3]) << 24);
}

void Put16(Image& f, std::size_t at, std::uint16_t v)
{
    f[at] = static_cast<std::uint8_t>(v);
    f[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Image& f, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        f[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Start of the series block with that code.
std::size_t SeriesBlock(const Image& f, std::uint16_t code)
{
    std::size_t at = kHeaderSize;
    for (unsigned s = 0; s < Get16(f, 16); ++s) {
        if (Get16(f, at + 304) == code)
            return at;
        at += Get32(f, at);
    }
    ADD_FAILURE() << "no series " << code;
    return 0;
}

// Start of the controller-type record with that code.
std::size_t PlcRecord(const Image& f, std::uint16_t code)
{
    std::size_t at = kHeaderSize;
    for (unsigned s = 0; s < Get16(f, 16); ++s)
        at += Get32(f, at);
    for (unsigned t = 0; t < Get16(f, 18); ++t, at += kPlcTypeRecordSize)
        if (Get16(f, at + 60) == code)
            return at;
    ADD_FAILURE() << "no controller type " << code;
    return 0;
}

std::size_t ElemRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    return SeriesBlock(f, series) + kSeriesHeadSize + kElemRecordSize * i;
}

std::size_t KindRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    const std::size_t block = SeriesBlock(f, series);
    return block + kSeriesHeadSize + kElemRecordSize * Get16(f, block + 306) + kOpKindRecordSize * i;
}

std::size_t InsRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    const std::size_t block = SeriesBlock(f, series);
    return block + kSeriesHeadSize + kElemRecordSize * Get16(f, block + 306) +
           kOpKindRecordSize * Get16(f, block + 308) + kInsRecordSize * i;
}

} // namespace

TEST(InsSysFile, MemoryImageLoadsLikeTheFile)
{
    const Image f = GeneratedFile();
    InsSys a;
    InsSys b;
    a.SetProgramDir(LADIX_PROGRAM_DIR);
    ASSERT_EQ(a.Load(1, 11), inssys::LoadResult::kLoaded);
    ASSERT_EQ(b.LoadImage(f, 1, 11), inssys::LoadResult::kLoaded);
    EXPECT_EQ(a.GetElemCount(), b.GetElemCount());
    EXPECT_EQ(a.GetOpKindCount(), b.GetOpKindCount());
    EXPECT_EQ(a.GetInsCount(), b.GetInsCount());
    EXPECT_EQ(a.GetPlcTypeName(), b.GetPlcTypeName());
}

TEST(InsSysFile, DamagedFilesAreRefusedAndChangeNothing)
{
    struct Case {
        const char* what;
        std::uint16_t type; // controller type loaded from the damaged file
        std::function<void(Image&)> damage;
    } cases[] = {
        {"signature in lower case", 10,
         [](Image& f) {
             f[0] = 'l';
             f[1] = 'x';
         }},
        {"signature without its NUL", 10, [](Image& f) { f[15] = 'X'; }},
        {"empty file", 10, [](Image& f) { f.clear(); }},
        {"header cut short", 10, [](Image& f) { f.resize(20); }},
        {"cut inside a series head", 10, [](Image& f) { f.resize(kHeaderSize + 200); }},
        {"cut inside the element records", 10, [](Image& f) { f.resize(SeriesBlock(f, 1) + 1000); }},
        {"cut inside the controller types", 10, [](Image& f) { f.resize(f.size() - 100); }},
        {"one series more than the blocks", 10, [](Image& f) { Put16(f, 16, Get16(f, 16) + 1); }},
        {"one controller type more than the records", 10, [](Image& f) { Put16(f, 18, Get16(f, 18) + 1); }},
        {"block size above its counts", 10,
         [](Image& f) { Put32(f, SeriesBlock(f, 1), Get32(f, SeriesBlock(f, 1)) + 64); }},
        {"block size below its counts", 10,
         [](Image& f) { Put32(f, SeriesBlock(f, 1), Get32(f, SeriesBlock(f, 1)) - 720); }},
        {"element count disagreeing with the block size", 10,
         [](Image& f) { Put16(f, SeriesBlock(f, 1) + 306, Get16(f, SeriesBlock(f, 1) + 306) + 1); }},
        {"a size that disagrees in the other series", 10,
         [](Image& f) { Put16(f, SeriesBlock(f, 0) + 310, Get16(f, SeriesBlock(f, 0) + 310) - 1); }},
        {"more element types than the table holds", 10,
         [](Image& f) {
             // A consistent block of 129 element types.
             const std::size_t block = SeriesBlock(f, 1);
             const std::uint16_t count = Get16(f, block + 306);
             const std::size_t extra = (kMaxElemTypes + 1 - count) * kElemRecordSize;
             const Image record(f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, 0)),
                                f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, 1)));
             Image copies;
             for (std::size_t i = count; i <= kMaxElemTypes; ++i)
                 copies.insert(copies.end(), record.begin(), record.end());
             f.insert(f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, count)), copies.begin(),
                      copies.end());
             Put16(f, block + 306, static_cast<std::uint16_t>(kMaxElemTypes + 1));
             Put32(f, block, Get32(f, block) + static_cast<std::uint32_t>(extra));
         }},
        {"operand kind with six elements", 10, [](Image& f) { f[KindRecord(f, 1, 0) + 26] = 6; }},
        {"instruction with six operands", 10, [](Image& f) { f[InsRecord(f, 1, 0) + 45] = 6; }},
        {"element overrides running past the override area", 11,
         [](Image& f) { f[PlcRecord(f, 11) + 76] = 255; }},
        {"excluded codes running past the override area", 10,
         [](Image& f) {
             const std::size_t area = PlcRecord(f, 10) + 76;
             f[area] = 0;
             f[area + 1] = 200;
         }},
        {"more remap pairs than the table holds", 10,
         [](Image& f) {
             const std::size_t area = PlcRecord(f, 10) + 76;
             f[area] = 0;
             f[area + 1] = 0;
             f[area + 2] = 33;
         }},
    };

    const Image good = GeneratedFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InsSys db;
        ASSERT_EQ(db.LoadImage(good, 0, 1), inssys::LoadResult::kLoaded);
        const std::uint16_t elems = db.GetElemCount();
        const std::uint16_t kinds = db.GetOpKindCount();
        const std::uint16_t ins = db.GetInsCount();
        const std::string firstIns = db.GetInsName(0);

        Image bad = good;
        c.damage(bad);
        EXPECT_EQ(db.LoadImage(bad, 1, c.type), inssys::LoadResult::kBadFile);

        EXPECT_EQ(db.GetSysCode(), 0);
        EXPECT_EQ(db.GetPlcType(), 1);
        EXPECT_EQ(db.GetPlcTypeName(), "LX0-14MR");
        EXPECT_EQ(db.GetElemCount(), elems);
        EXPECT_EQ(db.GetOpKindCount(), kinds);
        EXPECT_EQ(db.GetInsCount(), ins);
        EXPECT_EQ(db.GetInsName(0), firstIns);
    }
}

TEST(InsSysFile, UnknownSeriesOrTypeChangesNothing)
{
    const Image f = GeneratedFile();
    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 12), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.LoadImage(f, 5, 12), inssys::LoadResult::kNoSeries);
    EXPECT_EQ(db.LoadImage(f, 0, 77), inssys::LoadResult::kNoPlcType);
    EXPECT_EQ(db.GetSysCode(), 1);
    EXPECT_EQ(db.GetSystemName(), "LX1\xCF\xB5\xC1\xD0");
    EXPECT_EQ(db.GetPlcType(), 12);
    EXPECT_EQ(db.GetElemCount(), 23);
    EXPECT_EQ(db.CanRunStop(), 0);
}

TEST(InsSysFile, LastSeriesBlockWithTheCodeWins)
{
    Image f = GeneratedFile();
    // Append a copy of series 1's block, renamed, before the controller types.
    const std::size_t block = SeriesBlock(f, 1);
    Image copy(f.begin() + static_cast<std::ptrdiff_t>(block),
               f.begin() + static_cast<std::ptrdiff_t>(block + Get32(f, block)));
    copy[272 + 2] = '9';                   // "LX9系列"
    Put32(copy, kSeriesHeadSize + 36, 77); // X: highest number 77
    std::size_t firstPlc = kHeaderSize;
    for (unsigned s = 0; s < Get16(f, 16); ++s)
        firstPlc += Get32(f, firstPlc);
    f.insert(f.begin() + static_cast<std::ptrdiff_t>(firstPlc), copy.begin(), copy.end());
    Put16(f, 16, Get16(f, 16) + 1);

    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 10), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.GetSystemName(), "LX9\xCF\xB5\xC1\xD0");
    EXPECT_EQ(db.GetElemMax(0), 77);
}

TEST(InsSysFile, FirstRemapPairWins)
{
    struct Case {
        std::uint16_t first;
        std::uint16_t second;
    } cases[] = {{0x0080, 0x0001}, {0x0001, 0x0080}};
    for (const auto& c : cases) {
        Image f = GeneratedFile();
        // Controller type 11: 2 element overrides, 1 excluded code, then the
        // remap list.
        const std::size_t remap = PlcRecord(f, 11) + 76 + 1 + 2 * 3 + 1 + 2;
        ASSERT_EQ(f[remap], 1);
        f[remap] = 2;
        Put16(f, remap + 1, 0x0F80);
        Put16(f, remap + 3, c.first);
        Put16(f, remap + 5, 0x0F80);
        Put16(f, remap + 7, c.second);
        InsSys db;
        ASSERT_EQ(db.LoadImage(f, 1, 11), inssys::LoadResult::kLoaded);
        EXPECT_EQ(db.GetRemapCount(), 2);
        EXPECT_EQ(db.RemapCode(0x0F80), c.first);
    }
}

// An override names its element by one byte: an element code above 255
// whose low byte matches is not overridden.
TEST(InsSysFile, OverrideCodeIsOneByte)
{
    Image f = GeneratedFile();
    // X (element 0 of series 1) and its operand kind take the code 0x0114;
    // controller type 11 lowers the element of code 20 (0x14), D.
    Put16(f, ElemRecord(f, 1, 0) + 26, 0x0114);
    const std::size_t kindX = KindRecord(f, 1, 4);
    ASSERT_EQ(Get16(f, kindX + 28), 1);
    Put16(f, kindX + 28, 0x0114);

    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 11), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.GetElemCode(0), 0x0114);
    EXPECT_EQ(db.GetElemMax(0), 511);
    EXPECT_EQ(db.GetElemMax(db.FindElemByCode(20)), 999);
    EXPECT_EQ(db.GetOpKindElemText(db.GetOpKindType2()), "X");
}

TEST(InsSysFile, NamesAreUpperCasedButNotTheirGbkTrailBytes)
{
    Image f = GeneratedFile();
    f[ElemRecord(f, 1, 0)] = 'x';
    const std::size_t ld = InsRecord(f, 1, 0);
    f[ld] = 'l';
    f[ld + 1] = 'd';
    // A double-byte character whose trail byte is 'a', then a plain 'b'.
    const std::size_t name = InsRecord(f, 1, 1);
    const std::uint8_t gbk[] = {0x81, 'a', 'b', 0};
    std::copy(std::begin(gbk), std::end(gbk), f.begin() + static_cast<std::ptrdiff_t>(name));

    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 10), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.GetElemName(0), "X");
    EXPECT_EQ(db.GetInsName(0), "LD");
    EXPECT_EQ(db.GetInsName(1), "\x81"
                                "aB");
    EXPECT_EQ(db.GetOpKindElemText(db.GetOpKindType2()), "X");
}

} // namespace model
