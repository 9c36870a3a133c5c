// The comment table bound to a database and a program: element codes of the
// comment file, line comments, entries of element types the controller type
// lacks, the devices of a line, and reading and writing files on disk.

#include "model/CommentTable.h"
#include "model/InsLine.h"
#include "model/InsSys.h"
#include "model/UserPro.h"
#include "model/tests/CommentFileBytes.h"
#include "model/tests/TestInsSys.h"
#include "testsupport/NotRegularFiles.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace model {

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::TempFolder;

// ---------------------------------------------------------------------------
// A small instruction-system file made for these tests, so the element codes
// the expected files hold are fixed here.

// Codes 1..13; M and D each over two ranges with two codes.
const std::vector<testdb::Elem> kElems = {
    {"X", 1, 0, 1, 0, 0, 127},     {"Y", 2, 0, 1, 0, 0, 127},         {"M", 3, 0, 2, 0, 0, 7999},
    {"M", 4, 0, 2, 0, 8000, 8255}, {"S", 5, 0, 2, 0, 0, 999},         {"T", 6, 0, 2, 0, 0, 255},
    {"C", 7, 0, 2, 0, 0, 255},     {"D", 8, 2, 2, 0, 0, 7999},        {"D", 9, 2, 2, 0, 8000, 8255},
    {"P", 10, 0, 2, 0, 0, 127},    {"K", 12, 2, 2, 0, -32768, 32767}, {"V", 13, 2, 2, 0, 0, 7},
    {"I", 11, 0, 2, 0, 0, 8},
};

const std::vector<testdb::Kind> kKinds = {
    {"kind", 1, 0, 2, {1}, {{0, 127}}},
    {"kind", 2, 0, 3, {2}, {{0, 127}}},
    {"kind", 3, 0, 4, {3}, {{0, 7999}}},
    {"kind", 4, 0, 5, {4}, {{8000, 8255}}},
    {"kind", 5, 0, 6, {5}, {{0, 999}}},
    {"kind", 6, 0, 9, {6}, {{0, 255}}},
    {"kind", 7, 0, 12, {7}, {{0, 255}}},
    {"kind", 8, 2, 7, {8}, {{0, 7999}}},
    {"kind", 9, 2, 8, {9}, {{8000, 8255}}},
    {"kind", 10, 0, 17, {10}, {{0, 127}}},
    {"kind", 11, 0, 18, {11}, {{0, 8}}},
    {"kind", 12, 2, 0, {12}, {{-32768, 32767}}},
    {"kind", 13, 2, 15, {13}, {{0, 7}}},
    // A digit count before a bit device.
    {"kind", 14, 2, 20, {12, 3}, {{1, 4}, {0, 7999}}},
};

// Operand-kind codes per position.
const std::vector<testdb::Ins> kIns = {
    {"LD", 0x10, 0, 1, {{1, 2, 3, 4, 5, 6, 7}}, {}},
    {"OUT", 0x20, 14, 1, {{2, 3, 5}}, {}},
    {"MOV", 0x30, 0xFFFF, 5, {{8, 9, 12, 14}, {8, 9}}, {}},
    {"CJ", 0x40, 32, 3, {{10}}, {}},
    {"P", 0x50, 30, 1, {{10}}, {}},
    {"NOP", 0x0E, 25, 1, {}, {}},
    {"END", 0x0F, 26, 1, {}, {}},
};

constexpr std::uint16_t kSeries = 1;
constexpr std::uint16_t kFullType = 5;
constexpr std::uint16_t kTypeWithoutS = 6; // element S (code 5) dropped

Bytes BuildInsSysFile()
{
    // The full controller type, and one whose single element override drops
    // S (code 5, highest -1).
    return testdb::BuildImage(kSeries, kElems, kKinds, kIns,
                              {{"FULL", kFullType, 0, {}}, {"NO S", kTypeWithoutS, 0, {{{5, -1}}, {}, {}}}});
}

std::unique_ptr<InsSys> LoadSys(std::uint16_t type)
{
    auto sys = std::make_unique<InsSys>();
    EXPECT_EQ(sys->LoadImage(BuildInsSysFile(), kSeries, type), inssys::LoadResult::kLoaded);
    return sys;
}

// ---------------------------------------------------------------------------
// Expected file bytes, by hand.

using Hand = CommentFileBytes;

const std::string kStartGbk = "\xC6\xF4\xB6\xAF";        // "启动"
const std::string kMainGbk = "\xD6\xF7\xB3\xCC\xD0\xF2"; // "主程序"

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& b)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A database, a program made of instruction texts and a table bound to both.
struct Project {
    std::unique_ptr<InsSys> sys;
    std::unique_ptr<CUserPro> pro;
    CCommentTable table;

    Project(std::uint16_t type, const std::vector<std::string>& lines) : sys(LoadSys(type))
    {
        pro = std::make_unique<CUserPro>(*sys);
        std::vector<std::unique_ptr<InsLine>> parsed;
        for (const std::string& text : lines) {
            auto line = std::make_unique<InsLine>();
            const int r = sys->ParseInsLine(text, *line, true);
            EXPECT_TRUE(r == 0 || r == 4) << text << " gives " << r;
            parsed.push_back(std::move(line));
        }
        EXPECT_TRUE(pro->InsertLines(0, std::move(parsed), false));
        table.Reset(sys.get(), pro.get());
    }
    ~Project() { pro->FreeAllLines(); }
    InsLine& Line(std::uint16_t i) { return *pro->GetLine(i); }
};

// Steps: LD X10 at 0, OUT Y0 at 1, LD M8001 at 2, MOV K4M0 D8010 at 3..7,
// OUT S3 at 8, END at 9.
const std::vector<std::string> kProgram = {"LD X10", "OUT Y0", "LD M8001", "MOV K4M0 D8010", "OUT S3", "END"};

// ---------------------------------------------------------------------------

TEST(CommentTableProject, WritesTheFileByteForByte)
{
    TempFolder dir;
    Project p(kFullType, kProgram);
    CCommentTable& t = p.table;
    t.SetDisplayFlag(CCommentTable::kShowMachineNames, 1);
    t.SetDisplayFlag(CCommentTable::kMachineNameReplaces, 0);
    t.SetDisplayFlag(CCommentTable::kShowBlockComments, 1);

    ASSERT_EQ(t.SetMachineName("X", 8, "START"), CCommentTable::kChanged);
    ASSERT_EQ(t.SetMachineName("M", 8001, "ABCDEFGHIJKLMNOPQRST"), CCommentTable::kChanged); // 20 bytes
    ASSERT_EQ(t.SetMachineName("M", 9000, "OFF RANGE"), CCommentTable::kChanged);
    ASSERT_EQ(t.SetComment({"X", 8, 1}, kStartGbk), CCommentTable::kChanged);
    ASSERT_EQ(t.SetComment({"D", 8010, 2}, "speed"), CCommentTable::kChanged);
    ASSERT_EQ(t.SetComment({"D", 10, 2}, "low D"), CCommentTable::kChanged);

    p.Line(0).SetBlockComment(kMainGbk);      // block start
    p.Line(1).SetOutputComment("LAMP");       // coil: written
    p.Line(0).SetOutputComment("not output"); // contact: not written
    p.Line(3).SetOutputComment("copy");       // box output at step 3
    p.Line(2).SetBlockComment("second");      // block start
    p.Line(4).SetBlockComment("no mark");     // no block mark: not written
    p.pro->SetBlockMark(0, 1);
    p.pro->SetBlockMark(2, 1);

    Hand h;
    h.Head(0x0011);
    h.Count(3);
    h.U16(1).U16(8).Text("START").Zero().Ff(14).Ff(24);
    h.U16(4).U16(8001).Text("ABCDEFGHIJKLMNOPQRST").Ff(24);
    h.U16(3).U16(9000).Text("OFF RANGE").Zero().Ff(10).Ff(24); // name only: first M
    h.Count(3);
    h.U16(1).U16(8).Text(kStartGbk).Zero().Ff(35).Ff(4);
    h.U16(9).U16(8010).Text("speed").Zero().Ff(34).Ff(4);
    h.U16(8).U16(10).Text("low D").Zero().Ff(34).Ff(4);
    h.Count(2);
    h.U16(1).Text("LAMP").Zero().Ff(40).Ff(1);
    h.U16(3).Text("copy").Zero().Ff(40).Ff(1);
    h.Count(2);
    h.U16(0).Text(kMainGbk).Zero().Ff(243).Ff(4);
    h.U16(2).Text("second").Zero().Ff(243).Ff(4);

    const std::string path = dir.File("project.cmt");
    ASSERT_TRUE(t.WriteFile(path));
    EXPECT_EQ(ReadBytes(path), h.b);
}

TEST(CommentTableProject, ReadsTheFileIntoTheTableAndTheLines)
{
    TempFolder dir;
    Hand h;
    h.Head(0x000C);
    h.Count(2);
    h.U16(4).U16(8001).Text("ABCDEFGHIJKLMNOPQRST").Ff(24);
    h.U16(2).U16(0).Text("LAMP").Zero().Ff(15).Ff(24);
    h.Count(1);
    h.U16(1).U16(8).Text(kStartGbk).Zero().Ff(35).Ff(4);
    h.Count(3);
    h.U16(4).Text("inside MOV").Zero().Ff(34).Ff(1); // step 4 lies inside MOV (3..7)
    h.U16(1).Text("lamp on").Zero().Ff(37).Ff(1);
    h.U16(99).Text("past the end").Zero().Ff(32).Ff(1);
    h.Count(2);
    h.U16(2).Text(kMainGbk).Zero().Ff(243).Ff(4);
    h.U16(500).Text("past the end").Zero().Ff(237).Ff(4);
    const std::string path = dir.File("in.cmt");
    WriteBytes(path, h.b);

    Project p(kFullType, kProgram);
    ASSERT_EQ(p.table.ReadFile(path), CCommentTable::kReadOk);
    const CCommentTable& t = p.table;
    EXPECT_EQ(t.GetDisplayFlag(0), 0);
    EXPECT_EQ(t.GetDisplayFlag(1), 0);
    EXPECT_EQ(t.GetDisplayFlag(2), 1);
    EXPECT_EQ(t.GetDisplayFlag(3), 1);
    EXPECT_EQ(t.GetDisplayFlag(4), 0);
    ASSERT_EQ(t.GetMachineNameCount(), 2u);
    EXPECT_EQ(t.GetMachineName("M", 8001), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(t.GetMachineName("Y", 0), "LAMP");
    ASSERT_EQ(t.GetCommentCount(), 1u);
    EXPECT_EQ(t.GetComment("X", 8), kStartGbk);
    EXPECT_EQ(t.GetCommentEntry(0).radix, 1); // octal
    EXPECT_EQ(p.Line(3).OutputComment(), "inside MOV");
    EXPECT_EQ(p.Line(1).OutputComment(), "lamp on");
    EXPECT_EQ(p.Line(2).BlockComment(), kMainGbk);
    EXPECT_EQ(t.GetKeptCommentCount(), 0u);
    EXPECT_EQ(t.GetKeptMachineNameCount(), 0u);
}

TEST(CommentTableProject, EntriesOfElementTypesTheControllerLacksAreKeptAndWrittenBack)
{
    TempFolder dir;
    // Written with the full controller type: S comments (code 5) last.
    Hand h;
    h.Head(0x0004);
    h.Count(2);
    h.U16(1).U16(8).Text("START").Zero().Ff(14).Ff(24);
    h.U16(5).U16(3).Text("STEP3").Zero().Ff(14).Ff(24);
    h.Count(2);
    h.U16(1).U16(8).Text(kStartGbk).Zero().Ff(35).Ff(4);
    h.U16(5).U16(999).Text("last step").Zero().Ff(30).Ff(4);
    h.Count(0);
    h.Count(0);
    const std::string in = dir.File("in.cmt");
    WriteBytes(in, h.b);

    Project p(kTypeWithoutS, {"LD X10", "END"});
    ASSERT_EQ(p.sys->GetElemCount(), std::size(kElems) - 1);
    ASSERT_EQ(p.table.ReadFile(in), CCommentTable::kReadOk);
    // Not shown and not looked up...
    EXPECT_EQ(p.table.GetCommentCount(), 1u);
    EXPECT_EQ(p.table.GetMachineNameCount(), 1u);
    EXPECT_EQ(p.table.GetComment("S", 999), "");
    EXPECT_EQ(p.table.GetComment("", 999), "");
    EXPECT_EQ(p.table.GetKeptCommentCount(), 1u);
    EXPECT_EQ(p.table.GetKeptMachineNameCount(), 1u);
    // ...but written back unchanged.
    const std::string out = dir.File("out.cmt");
    ASSERT_TRUE(p.table.WriteFile(out));
    EXPECT_EQ(ReadBytes(out), h.b);

    // An edit of the known entries keeps them too.
    ASSERT_EQ(p.table.SetComment({"X", 8, 1}, ""), CCommentTable::kChanged);
    ASSERT_TRUE(p.table.WriteFile(out));
    Project full(kFullType, {"END"});
    ASSERT_EQ(full.table.ReadFile(out), CCommentTable::kReadOk);
    EXPECT_EQ(full.table.GetComment("S", 999), "last step");
    EXPECT_EQ(full.table.GetMachineName("S", 3), "STEP3");
    EXPECT_EQ(full.table.GetComment("X", 8), "");
}

TEST(CommentTableProject, KeptEntriesAmongOthersSurviveARoundTrip)
{
    CCommentTable::FileImage img;
    img.flagWord = 0x0002;
    img.comments = {{5, 1, "s1"}, {1, 2, "x2"}, {0x7777, 3, "unknown"}, {8, 4, "d4"}};
    img.machineNames = {{0x7777, 1, "u"}, {3, 5, "m5"}};

    Project p(kTypeWithoutS, {"END"});
    p.table.ApplyFileImage(img);
    EXPECT_EQ(p.table.GetCommentCount(), 2u);
    EXPECT_EQ(p.table.GetKeptCommentCount(), 2u);
    // The known entries come first, then the kept ones in their order.
    CCommentTable::FileImage back = p.table.BuildFileImage();
    const std::vector<CCommentTable::FileImage::DeviceText> comments = {
        {1, 2, "x2"}, {8, 4, "d4"}, {5, 1, "s1"}, {0x7777, 3, "unknown"}};
    const std::vector<CCommentTable::FileImage::DeviceText> names = {{3, 5, "m5"}, {0x7777, 1, "u"}};
    EXPECT_EQ(back.comments, comments);
    EXPECT_EQ(back.machineNames, names);
    EXPECT_EQ(back.flagWord, 0x0002);
}

TEST(CommentTableProject, KeptEntriesCountAgainstTheTableSize)
{
    CCommentTable::FileImage img;
    for (std::uint16_t n = 0; n < CCommentTable::kMaxEntries - 1; ++n)
        img.comments.push_back({5, n, "s"});
    Project p(kTypeWithoutS, {"END"});
    p.table.ApplyFileImage(img);
    EXPECT_EQ(p.table.SetComment({"X", 1, 1}, "one"), CCommentTable::kChanged);
    EXPECT_EQ(p.table.SetComment({"X", 2, 1}, "two"), CCommentTable::kTableFull);
    CCommentTable::FileImage back = p.table.BuildFileImage();
    EXPECT_EQ(back.comments.size(), CCommentTable::kMaxEntries);
}

TEST(CommentTableProject, ADamagedFileChangesNothing)
{
    TempFolder dir;
    Project p(kFullType, kProgram);
    ASSERT_EQ(p.table.SetComment({"X", 8, 1}, "before"), CCommentTable::kChanged);
    p.table.SetDisplayFlag(CCommentTable::kShowOutputComments, 1);
    p.Line(1).SetOutputComment("old");

    // A good file, then cut inside its block comments.
    Hand h;
    h.Head(0x0000).Count(1);
    h.U16(1).U16(9).Text("new").Zero().Ff(16).Ff(24);
    h.Count(1).U16(1).U16(9).Text("new").Zero().Ff(36).Ff(4);
    h.Count(1).U16(1).Text("new").Zero().Ff(41).Ff(1);
    h.Count(1).U16(0).Text("new").Zero().Ff(246).Ff(4);
    Bytes cut = h.b;
    cut.resize(cut.size() - 10);
    const std::string path = dir.File("bad.cmt");
    WriteBytes(path, cut);

    EXPECT_EQ(p.table.ReadFile(path), CCommentTable::kReadDamaged);
    EXPECT_EQ(p.table.GetComment("X", 8), "before");
    EXPECT_EQ(p.table.GetMachineNameCount(), 0u);
    EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowOutputComments), 1);
    EXPECT_EQ(p.Line(1).OutputComment(), "old");
    EXPECT_EQ(p.Line(0).BlockComment(), "");

    WriteBytes(path, h.b);
    EXPECT_EQ(p.table.ReadFile(path), CCommentTable::kReadOk);
    EXPECT_EQ(p.table.GetComment("X", 8), "");
    EXPECT_EQ(p.table.GetComment("X", 9), "new");
    EXPECT_EQ(p.Line(1).OutputComment(), "new");
}

// A program of 1000 rungs "LD X10", "OUT Y0" with many comments: more
// entries in each section than one read of the file takes at a time.
struct ManyComments : Project {
    static std::vector<std::string> Rungs()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 1000; ++i) {
            lines.push_back("LD X10");
            lines.push_back("OUT Y0");
        }
        lines.push_back("END");
        return lines;
    }
    ManyComments() : Project(kFullType, Rungs())
    {
        // Each rung is a ladder block.
        for (std::uint16_t r = 0; r < 1000; ++r)
            pro->SetBlockMark(static_cast<std::uint16_t>(2 * r), 1);
    }

    void Fill()
    {
        for (int n = 0; n < 2000; ++n) {
            // Texts of every length up to the field, some ending in GBK.
            const std::string text = kStartGbk + std::string(static_cast<std::size_t>(n % 37), 'c');
            ASSERT_EQ(table.SetComment({"D", n, 2}, text), CCommentTable::kChanged);
            if (n < 1000) {
                ASSERT_EQ(table.SetComment({"M", n, 2}, std::to_string(n)), CCommentTable::kChanged);
            }
            if (n < 600) {
                ASSERT_EQ(table.SetMachineName("M", n, "m" + std::to_string(n)), CCommentTable::kChanged);
            }
        }
        for (std::uint16_t r = 0; r < 1000; ++r) {
            Line(static_cast<std::uint16_t>(2 * r + 1)).SetOutputComment("out " + std::to_string(r));
            if (r % 2 == 0) {
                Line(static_cast<std::uint16_t>(2 * r))
                    .SetBlockComment(kMainGbk + std::string(static_cast<std::size_t>(r % 244), 'b'));
            }
        }
        table.SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
    }
    std::vector<std::string> LineComments()
    {
        std::vector<std::string> texts;
        for (std::uint16_t i = 0; i < pro->GetLineCount(); ++i)
            texts.push_back(Line(i).OutputComment() + "|" + Line(i).BlockComment());
        return texts;
    }
};

TEST(CommentTableProject, AManyCommentFileReadsBackByteForByte)
{
    TempFolder dir;
    ManyComments written;
    ASSERT_NO_FATAL_FAILURE(written.Fill());
    const std::string first = dir.File("first.cmt");
    ASSERT_TRUE(written.table.WriteFile(first));
    const Bytes bytes = ReadBytes(first);
    CCommentTable::FileImage image;
    ASSERT_EQ(CCommentTable::DecodeFile(bytes, image), CCommentTable::kReadOk);
    ASSERT_EQ(image.comments.size(), 3000u);
    ASSERT_EQ(image.machineNames.size(), 600u);
    ASSERT_EQ(image.outputComments.size(), 1000u);
    ASSERT_EQ(image.blockComments.size(), 500u);

    ManyComments read;
    ASSERT_EQ(read.table.ReadFile(first), CCommentTable::kReadOk);
    EXPECT_EQ(read.table.GetComment("D", 1999), written.table.GetComment("D", 1999));
    EXPECT_EQ(read.table.GetMachineName("M", 599), "m599");
    EXPECT_EQ(read.LineComments(), written.LineComments());
    const std::string second = dir.File("second.cmt");
    ASSERT_TRUE(read.table.WriteFile(second));
    EXPECT_EQ(ReadBytes(second), bytes);

    // Read from the file or applied from its decoded image: the same table.
    ManyComments applied;
    applied.table.ApplyFileImage(image);
    EXPECT_EQ(applied.table.BuildFileImage(), read.table.BuildFileImage());
    EXPECT_EQ(applied.LineComments(), read.LineComments());
}

TEST(CommentTableProject, EveryCutOfAFileOnDiskChangesNothing)
{
    TempFolder dir;
    Hand h;
    h.Head(0x0001).Count(1);
    h.U16(1).U16(9).Text("new").Zero().Ff(16).Ff(24);
    h.Count(1).U16(1).U16(9).Text("new").Zero().Ff(36).Ff(4);
    h.Count(1).U16(1).Text("new").Zero().Ff(41).Ff(1);
    h.Count(1).U16(0).Text("new").Zero().Ff(246).Ff(4);
    Project p(kFullType, kProgram);
    ASSERT_EQ(p.table.SetComment({"X", 8, 1}, "before"), CCommentTable::kChanged);
    p.Line(1).SetOutputComment("old");
    const std::string path = dir.File("cut.cmt");
    for (std::size_t len = 0; len < h.b.size(); ++len) {
        WriteBytes(path, Bytes(h.b.begin(), h.b.begin() + static_cast<std::ptrdiff_t>(len)));
        ASSERT_EQ(p.table.ReadFile(path), CCommentTable::kReadDamaged) << "length " << len;
        ASSERT_EQ(p.table.GetComment("X", 8), "before") << "length " << len;
        ASSERT_EQ(p.table.GetComment("X", 9), "") << "length " << len;
        ASSERT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowMachineNames), 0) << "length " << len;
        ASSERT_EQ(p.Line(1).OutputComment(), "old") << "length " << len;
        ASSERT_EQ(p.Line(0).BlockComment(), "") << "length " << len;
    }
    // Whole, and with bytes after the last section.
    Bytes longer = h.b;
    longer.push_back(0xFF);
    for (const Bytes& whole : {h.b, longer}) {
        WriteBytes(path, whole);
        Project q(kFullType, kProgram);
        ASSERT_EQ(q.table.ReadFile(path), CCommentTable::kReadOk);
        EXPECT_EQ(q.table.GetComment("X", 9), "new");
        EXPECT_EQ(q.table.GetDisplayFlag(CCommentTable::kShowMachineNames), 1);
        EXPECT_EQ(q.Line(1).OutputComment(), "new");
        EXPECT_EQ(q.Line(0).BlockComment(), "new");
    }
}

// A device, a pipe or a folder in the file's place is no comment file:
// the table is emptied as for a missing file, and nothing waits on it.
TEST(CommentTableProject, ADevicePipeOrFolderInTheFilesPlaceIsNoFile)
{
    std::vector<std::string> notRun;
    for (const testsupport::NotRegularFile& kind : testsupport::NotRegularFiles()) {
        SCOPED_TRACE(kind.what);
        TempFolder dir;
        if (!kind.make(dir.File("odd.cmt"))) {
            notRun.push_back(kind.what);
            continue;
        }
        Project p(kFullType, {"END"});
        ASSERT_EQ(p.table.SetComment({"X", 8, 1}, "before"), CCommentTable::kChanged);
        testsupport::PipeWatch watch(dir.Path());
        EXPECT_EQ(p.table.ReadFile(dir.File("odd.cmt")), CCommentTable::kReadNoFile);
        EXPECT_EQ(p.table.GetComment("X", 8), "");
        EXPECT_FALSE(watch.TimedOut()) << "the read waited on it";
    }
    if (!notRun.empty())
        GTEST_SKIP() << "cases this system cannot set up (no device node): "
                     << ::testing::PrintToString(notRun);
}

TEST(CommentTableProject, AMissingFileOrAForeignSignatureEmptiesTheTable)
{
    TempFolder dir;
    Bytes wrong = Hand().Head(0x001F).Count(0).Count(0).Count(0).Count(0).b;
    wrong[6] = 's'; // "Ladix standard ..."
    WriteBytes(dir.File("wrong.cmt"), wrong);
    struct Case {
        const char* file;
        int result;
    };
    for (const Case c : {Case{"missing.cmt", CCommentTable::kReadNoFile},
                         Case{"wrong.cmt", CCommentTable::kReadBadSignature}}) {
        SCOPED_TRACE(c.file);
        Project p(kFullType, {"END"});
        ASSERT_EQ(p.table.SetComment({"X", 8, 1}, "before"), CCommentTable::kChanged);
        ASSERT_EQ(p.table.SetMachineName("X", 8, "SW"), CCommentTable::kChanged);
        p.table.SetDisplayFlag(CCommentTable::kShowMachineNames, 1);
        p.table.SetDisplayFlag(CCommentTable::kMachineNameReplaces, 0);
        p.table.SetDisplayFlag(CCommentTable::kShowDeviceComments, 1);
        p.table.SetDisplayFlag(CCommentTable::kShowOutputComments, 1);
        p.table.SetDisplayFlag(CCommentTable::kShowBlockComments, 1);
        EXPECT_EQ(p.table.ReadFile(dir.File(c.file)), c.result);
        EXPECT_EQ(p.table.GetCommentCount(), 0u);
        EXPECT_EQ(p.table.GetMachineNameCount(), 0u);
        EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowMachineNames), 0);
        EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kMachineNameReplaces), 1);
        EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowDeviceComments), 0);
        EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowOutputComments), 0);
        EXPECT_EQ(p.table.GetDisplayFlag(CCommentTable::kShowBlockComments), 0);
    }
}

TEST(CommentTableProject, AWriteThatCannotBeMadeIsReported)
{
    TempFolder dir;
    Project p(kFullType, {"END"});
    ASSERT_EQ(p.table.SetComment({"X", 8, 1}, "new"), CCommentTable::kChanged);
    EXPECT_FALSE(p.table.WriteFile(dir.File("no-such-folder/p.cmt")));
    // A folder in the file's place stays as it is.
    std::filesystem::create_directory(dir.File("p.cmt"));
    WriteBytes(dir.File("p.cmt/keep"), {1, 2, 3});
    EXPECT_FALSE(p.table.WriteFile(dir.File("p.cmt")));
    EXPECT_EQ(ReadBytes(dir.File("p.cmt/keep")), (Bytes{1, 2, 3}));
}

TEST(CommentTableProject, LineDevicesAreTheCommentableElementsWithTheirCellOffsets)
{
    Project p(kFullType, {"LD X10", "LD M8001", "MOV K4M10 D8010", "MOV K100 D0", "CJ P3", "END"});
    struct Expected {
        std::uint16_t line;
        std::vector<CCommentTable::Device> devices;
        std::vector<std::uint8_t> offsets;
    };
    const Expected cases[] = {
        {0, {{"X", 8, 1}}, {0}}, {1, {{"M", 8001, 2}}, {0}}, {2, {{"M", 10, 2}, {"D", 8010, 2}}, {0, 1}},
        {3, {{"D", 0, 2}}, {1}}, {4, {{"P", 3, 2}}, {0}},    {5, {}, {}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(p.sys->BuildLineText(p.Line(c.line)));
        std::vector<CCommentTable::Device> devices{{"prior", 1, 0}};
        std::vector<std::uint8_t> offsets{9};
        EXPECT_EQ(p.table.GetLineDevices(p.Line(c.line), devices, offsets), c.devices.size());
        ASSERT_EQ(devices.size(), c.devices.size() + 1);
        ASSERT_EQ(offsets.size(), c.offsets.size() + 1);
        for (std::size_t i = 0; i < c.devices.size(); ++i) {
            EXPECT_EQ(devices[i + 1].elemName, c.devices[i].elemName);
            EXPECT_EQ(devices[i + 1].number, c.devices[i].number);
            EXPECT_EQ(devices[i + 1].radix, c.devices[i].radix);
            EXPECT_EQ(offsets[i + 1], c.offsets[i]);
        }
    }
}

TEST(CommentTableProject, ALongOperandTakesTwoCellsBeforeTheNextDevice)
{
    // A digit count and a bit device whose text takes 12 characters
    // (K-32768M7999): two cells.
    Project p(kFullType, {"MOV K4M10 D20", "END"});
    InsLine line = p.Line(0);
    line.operands[0].numbers[0] = -32768;
    line.operands[0].numbers[1] = 7999;
    ASSERT_EQ(p.sys->GetOperandText(line.operands[0]), "K-32768M7999");
    std::vector<CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    ASSERT_EQ(p.table.GetLineDevices(line, devices, offsets), 2u);
    EXPECT_EQ(offsets[0], 0);
    EXPECT_EQ(offsets[1], 2);
}

TEST(CommentTableProject, ADeviceOutsideEveryRangeOfItsNameIsNotCommentable)
{
    Project p(kFullType, {"LD M10", "END"});
    InsLine line = p.Line(0);
    line.operands[0].numbers[0] = 9000; // beyond both M ranges
    std::vector<CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    EXPECT_EQ(p.table.GetLineDevices(line, devices, offsets), 0u);
    // A line that names no instruction has no devices either.
    line.operands[0].numbers[0] = 10;
    line.insIndex = kNone;
    EXPECT_EQ(p.table.GetLineDevices(line, devices, offsets), 0u);
    EXPECT_TRUE(devices.empty());
}

TEST(CommentTableProject, WithoutTheFullControllerTypeTheDroppedFamilyIsNotCommentable)
{
    Project p(kTypeWithoutS, {"LD X1", "END"});
    InsLine line = p.Line(0);
    line.operands[0].elems[0] = static_cast<std::uint8_t>(p.sys->FindElemByName("S"));
    line.operands[0].numbers[0] = 3;
    std::vector<CCommentTable::Device> devices;
    std::vector<std::uint8_t> offsets;
    EXPECT_EQ(p.table.GetLineDevices(line, devices, offsets), 0u);
}

} // namespace

} // namespace model
