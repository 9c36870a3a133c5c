// "InsSys.tql" as outside input: damaged copies of the generated file are
// refused with result 1 and leave the loaded database as it was; edited
// copies show the file rules (last series block wins, first remap pair wins,
// names upper-cased without touching GBK trail bytes).

#include "model/InsSys.h"

#include "model/InsSysFile.h"
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace model {

using namespace inssys;

namespace {

using Image = std::vector<std::uint8_t>;

// Each call reads the file afresh, so a test may edit its image without touching another's. A
// failed read is recorded as a non-fatal failure and the caller carries on with whatever was read.
Image GeneratedFile()
{
    Image data;
    EXPECT_TRUE(platform::ReadWholeFile(LADIX_PROGRAM_DIR "/InsSys.tql", data));
    return data;
}

using File = InsSysFile;

// One record of the image at `at`, read and written with the file's own
// record reader and writer.
template <typename Record>
Record Get(const Image& f, std::size_t at)
{
    // A failed seek or read is only recorded, and the record is returned all the same, so values
    // seen after a "no record" failure mean nothing.
    Record rec;
    platform::ByteReader in(f);
    EXPECT_TRUE(in.Seek(at) && rec.Read(in)) << "no record at " << at;
    return rec;
}

// Rewrites one record in place: read whole, changed, written back at the same offset. Counts and
// sizes held in other records are not adjusted, which is what lets the damage cases make two
// records disagree. The ASSERT leaves this function only, not the calling test.
template <typename Record, typename Change>
void Edit(Image& f, std::size_t at, Change change)
{
    Record rec = Get<Record>(f, at);
    change(rec);
    platform::ByteWriter out(f);
    ASSERT_TRUE(out.Seek(at));
    rec.Write(out);
}

File::Header Header(const Image& f)
{
    return Get<File::Header>(f, 0);
}

// Start of the series block with that code.
std::size_t SeriesBlock(const Image& f, std::uint16_t code)
{
    // Walks the blocks by the size each head states, so a lookup made after a size was edited can
    // go astray for the blocks behind it. With two blocks of the same code the first is returned,
    // unlike the loader, which takes the last.
    std::size_t at = File::Header::kSize;
    for (unsigned s = 0; s < Header(f).seriesCount; ++s) {
        const auto head = Get<File::SeriesHead>(f, at);
        if (head.code == code)
            return at;
        at += head.size;
    }
    ADD_FAILURE() << "no series " << code;
    // Offset 0 is the file header, so code that goes on after this failure reads or edits the
    // header.
    return 0;
}

File::SeriesHead SeriesHead(const Image& f, std::uint16_t code)
{
    return Get<File::SeriesHead>(f, SeriesBlock(f, code));
}

// Start of the first controller-type record.
std::size_t FirstPlcRecord(const Image& f)
{
    // The controller types follow the last series block, so their start is the header size plus
    // the sizes of all blocks. This holds only while seriesCount matches the blocks really
    // present.
    std::size_t at = File::Header::kSize;
    for (unsigned s = 0; s < Header(f).seriesCount; ++s)
        at += Get<File::SeriesHead>(f, at).size;
    return at;
}

// Start of the controller-type record with that code.
std::size_t PlcRecord(const Image& f, std::uint16_t code)
{
    // Controller-type records have one fixed size, so the walk needs no size field, only typeCount
    // as its limit.
    std::size_t at = FirstPlcRecord(f);
    for (unsigned t = 0; t < Header(f).typeCount; ++t, at += File::PlcTypeRecord::kSize)
        if (Get<File::PlcTypeRecord>(f, at).code == code)
            return at;
    ADD_FAILURE() << "no controller type " << code;
    return 0;
}

// The index is not checked. Passing the element count gives the end of the element records, which
// the oversized-table case uses as its insertion point.
std::size_t ElemRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    return SeriesBlock(f, series) + File::SeriesHead::kSize + File::ElemRecord::kSize * i;
}

// A block holds its head, then elements, operand kinds and instructions. The size of a block with
// all elements, i kinds and no instructions is therefore the offset of kind i.
std::size_t KindRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    return SeriesBlock(f, series) + File::BlockSize(SeriesHead(f, series).elemCount, i, 0);
}

// Same method as for kinds: the size of a block with all elements, all kinds and i instructions is
// where instruction i starts.
std::size_t InsRecord(const Image& f, std::uint16_t series, std::size_t i)
{
    const auto head = SeriesHead(f, series);
    return SeriesBlock(f, series) + File::BlockSize(head.elemCount, head.kindCount, i);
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

// The database first holds series 0 with type 1, then is asked for series 1 from the damaged
// image, so a partial takeover would show in the codes, name or counts. The case that alters
// series 0 shows that a block is checked even when another series is requested.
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
        {"cut inside a series head", 10, [](Image& f) { f.resize(File::Header::kSize + 200); }},
        {"cut inside the element records", 10, [](Image& f) { f.resize(SeriesBlock(f, 1) + 1000); }},
        {"cut inside the controller types", 10, [](Image& f) { f.resize(f.size() - 100); }},
        {"one series more than the blocks", 10,
         [](Image& f) { Edit<File::Header>(f, 0, [](auto& h) { ++h.seriesCount; }); }},
        {"one controller type more than the records", 10,
         [](Image& f) { Edit<File::Header>(f, 0, [](auto& h) { ++h.typeCount; }); }},
        {"block size above its counts", 10,
         [](Image& f) { Edit<File::SeriesHead>(f, SeriesBlock(f, 1), [](auto& h) { h.size += 64; }); }},
        {"block size below its counts", 10,
         [](Image& f) { Edit<File::SeriesHead>(f, SeriesBlock(f, 1), [](auto& h) { h.size -= 720; }); }},
        {"element count disagreeing with the block size", 10,
         [](Image& f) { Edit<File::SeriesHead>(f, SeriesBlock(f, 1), [](auto& h) { ++h.elemCount; }); }},
        {"a size that disagrees in the other series", 10,
         [](Image& f) { Edit<File::SeriesHead>(f, SeriesBlock(f, 0), [](auto& h) { --h.insCount; }); }},
        {"more element types than the table holds", 10,
         [](Image& f) {
             // A consistent block of 129 element types.
             const std::size_t block = SeriesBlock(f, 1);
             // Taken before anything is inserted, because both the number of copies and the
             // insertion point depend on the old count.
             const std::size_t count = SeriesHead(f, 1).elemCount;
             const Image record(f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, 0)),
                                f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, 1)));
             Image copies;
             // The upper bound is inclusive so that the total ends one above the limit: 23
             // existing elements plus copies for i = 23 to 128, which is 106, give 129.
             for (std::size_t i = count; i <= kMaxElemTypes; ++i)
                 copies.insert(copies.end(), record.begin(), record.end());
             f.insert(f.begin() + static_cast<std::ptrdiff_t>(ElemRecord(f, 1, count)), copies.begin(),
                      copies.end());
             // Count and size are updated together. With the old size the block would be refused
             // for the mismatch, and the table limit would go untested.
             Edit<File::SeriesHead>(f, block, [](auto& h) {
                 h.elemCount = static_cast<std::uint16_t>(kMaxElemTypes + 1);
                 h.size = static_cast<std::uint32_t>(File::BlockSize(h.elemCount, h.kindCount, h.insCount));
             });
         }},
        {"operand kind with six elements", 10,
         [](Image& f) {
             // The record keeps its length and the block its size, so only the value of the count
             // can cause the refusal.
             Edit<File::OpKindRecord>(f, KindRecord(f, 1, 0), [](auto& k) { k.elemCount = 6; });
         }},
        {"instruction with six operands", 10,
         [](Image& f) { Edit<File::InsRecord>(f, InsRecord(f, 1, 0), [](auto& i) { i.operandCount = 6; }); }},
        // The override area's lists, each behind its one-byte count.
        {"element overrides running past the override area", 11,
         [](Image& f) {
             // Byte 0 is the count of the first list, the element overrides.
             Edit<File::PlcTypeRecord>(f, PlcRecord(f, 11), [](auto& t) { t.overrideArea[0] = 255; });
         }},
        {"excluded codes running past the override area", 10,
         [](Image& f) {
             // An empty first list takes up just its count byte, which makes byte 1 the count of
             // excluded codes.
             Edit<File::PlcTypeRecord>(f, PlcRecord(f, 10), [](auto& t) {
                 t.overrideArea[0] = 0;
                 t.overrideArea[1] = 200;
             });
         }},
        {"more remap pairs than the table holds", 10,
         [](Image& f) {
             // With the first two lists empty, byte 2 is the count of remap pairs, and 33 is over
             // the limit.
             Edit<File::PlcTypeRecord>(f, PlcRecord(f, 10), [](auto& t) {
                 t.overrideArea[0] = 0;
                 t.overrideArea[1] = 0;
                 t.overrideArea[2] = 33;
             });
         }},
    };

    const Image good = GeneratedFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        InsSys db;
        // A new database for each case, so one that wrongly accepted its image cannot affect the
        // next.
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
    // Series 0 exists in the file, so this load fails only at the controller type. Had the series
    // been taken over before the type was looked up, the system code below would be 0.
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
    // The block is copied out first, so the edits below change the copy alone and the original
    // stays as the block that must lose.
    Image copy(f.begin() + static_cast<std::ptrdiff_t>(block),
               f.begin() + static_cast<std::ptrdiff_t>(block + SeriesHead(f, 1).size));
    // Within the copy, offsets start at its own head: 0 is the series head and the first element
    // follows directly.
    Edit<File::SeriesHead>(copy, 0, [](auto& h) { h.name[2] = '9'; });                      // "LX9系列"
    Edit<File::ElemRecord>(copy, File::SeriesHead::kSize, [](auto& e) { e.highest = 77; }); // X
    // Found while seriesCount still matches the blocks. Raising the count first would make the
    // walk take a controller-type record for a series head.
    const std::size_t firstPlc = FirstPlcRecord(f);
    f.insert(f.begin() + static_cast<std::ptrdiff_t>(firstPlc), copy.begin(), copy.end());
    // Without this the inserted block would be read as controller-type records.
    Edit<File::Header>(f, 0, [](auto& h) { ++h.seriesCount; });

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
    // Both orders of the same two targets are tried, so a rule that picked the smaller or larger
    // code would fail one of them.
    for (const auto& c : cases) {
        Image f = GeneratedFile();
        // The area is decoded, changed and encoded again, because the lists have variable length.
        // The overrides and exclusions of type 11 are written back as read.
        Edit<File::PlcTypeRecord>(f, PlcRecord(f, 11), [&](auto& t) {
            File::OverrideLists lists;
            ASSERT_TRUE(lists.Read(t.overrideArea));
            ASSERT_EQ(lists.remap.size(), 1u);
            lists.remap = {{0x0F80, c.first}, {0x0F80, c.second}};
            ASSERT_TRUE(lists.Write(t.overrideArea));
        });
        InsSys db;
        ASSERT_EQ(db.LoadImage(f, 1, 11), inssys::LoadResult::kLoaded);
        // The second pair is still stored and counted; it just loses the lookup.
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
    Edit<File::ElemRecord>(f, ElemRecord(f, 1, 0), [](auto& e) { e.code = 0x0114; });
    // The kind names its element by code, so it must follow the element's new code or it would
    // refer to one that no longer exists. The check inside confirms that kind 4 is the one for X.
    Edit<File::OpKindRecord>(f, KindRecord(f, 1, 4), [](auto& k) {
        ASSERT_EQ(k.elemCodes[0], 1);
        k.elemCodes[0] = 0x0114;
    });

    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 11), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.GetElemCode(0), 0x0114);
    // 0x0114 is 276, or 256 + 20, so comparing low bytes alone would have lowered X from 511 to
    // 999's override value. D, whose code is exactly 20, is lowered.
    EXPECT_EQ(db.GetElemMax(0), 511);
    EXPECT_EQ(db.GetElemMax(db.FindElemByCode(20)), 999);
    EXPECT_EQ(db.GetOpKindElemText(db.GetOpKindType2()), "X");
}

TEST(InsSysFile, NamesAreUpperCasedButNotTheirGbkTrailBytes)
{
    Image f = GeneratedFile();
    Edit<File::ElemRecord>(f, ElemRecord(f, 1, 0), [](auto& e) { e.name = "x"; });
    Edit<File::InsRecord>(f, InsRecord(f, 1, 0), [](auto& i) { i.name = "ld"; });
    // A double-byte character whose trail byte is 'a', then a plain 'b'.
    Edit<File::InsRecord>(f, InsRecord(f, 1, 1), [](auto& i) {
        // The literal is split because a hex escape takes in all hex digits that follow, and 'a'
        // and 'b' are hex digits.
        i.name = "\x81"
                 "ab";
    });

    InsSys db;
    ASSERT_EQ(db.LoadImage(f, 1, 10), inssys::LoadResult::kLoaded);
    EXPECT_EQ(db.GetElemName(0), "X");
    EXPECT_EQ(db.GetInsName(0), "LD");
    // The 'a' belongs to the character begun by 0x81 and stays, while the 'b' stands alone and
    // becomes 'B'.
    EXPECT_EQ(db.GetInsName(1), "\x81"
                                "aB");
    // The kind's text shows the upper-cased name too, although the element is stored as "x" in the
    // file.
    EXPECT_EQ(db.GetOpKindElemText(db.GetOpKindType2()), "X");
}

} // namespace model
