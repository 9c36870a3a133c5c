// Style libraries damaged on disk: every reader takes them without harm and
// shows what it can, the toolbox names a damaged file as damaged, and the
// compile refuses a used style that cannot be read whole instead of sending
// the panel a blank or misplaced picture.

#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/CBitmapLibrary.h"
#include "screeneditor/CanvasPainter.h"
#include "screeneditor/DownloadSession.h"
#include "screeneditor/ElementToolbox.h"
#include "screeneditor/PixelCanvas.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/StyleEntry.h"
#include "screeneditor/StyleLibrary.h"
#include "screeneditor/StyleRow.h"
#include "screeneditor/StyleSelection.h"

#include "platform/GbkText.h"
#include "screeneditor/tests/CanvasRig.h"
#include "screeneditor/tests/FakeChannel.h"
#include "screeneditor/tests/RecordingView.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vyra {
namespace {

std::string Gbk(const std::string& utf8)
{
    return platform::Utf8ToGbk(utf8).text;
}

std::string Archived(const std::vector<std::string>& entries)
{
    ArchiveWriter out;
    for (const auto& e : entries)
        out.WriteString(e);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

// `entry` with `field` put at `column`.
std::string WithField(std::string entry, std::size_t column, const std::string& field)
{
    return entry.replace(column, field.size(), field);
}

std::string HexBytes(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += "a5";
    return bytes;
}

// The libraries of a test folder with the second entry of every kind
// replaced: "lamp.lib" (L0001), "funckey.lib" (H0001) and "user.lib" (U0001),
// each after one whole picture. `cut` keeps only the first half of the
// second entry's archived bytes.
void DamageSecondEntries(const testing::VyraFolder& folder, const std::string& entry, bool cut = false)
{
    StyleLibrary::Counts counts{};
    ASSERT_EQ(StyleLibrary(folder.folder).ReadCounts(counts), StyleLibrary::ReadResult::kOk);
    for (int kind = 0; kind < StyleLibrary::kKinds; ++kind) {
        std::vector<std::string> entries;
        ASSERT_EQ(StyleLibrary(folder.folder).ListEntries(kind, entries), StyleLibrary::Fault{});
        ASSERT_GE(entries.size(), 2u);
        std::string bytes = Archived({entries[0]});
        const std::string second = Archived({entry});
        bytes += cut ? second.substr(0, second.size() / 2) : second;
        for (std::size_t i = 2; i < entries.size() && !cut; ++i)
            bytes += Archived({entries[i]});
        folder.temp.Write(StyleLibrary::FileName(kind), bytes);
    }
}

// The four damages seen in a copy of "lamp.lib" whose L0001 is damaged.
struct Damage {
    const char* name;
    std::string entry;
    bool cut = false;
};

std::vector<Damage> FourDamages()
{
    const std::string lamp = testing::Picture(18, 8); // what L0001 holds
    return {
        {"byte count ffff", WithField(lamp, 8, "ffff")},
        {"file cut inside the entry", lamp, true},
        {"width zzzz", WithField(lamp, 0, "zzzz")},
        {"256 x 256 with too little data", "010001002000" + HexBytes(64) + "\n"},
    };
}

struct Session {
    testing::VyraFolder folder;
    RecordingView view;
    CVyraDoc doc{folder.folder, &view};
    testing::FakeChannel channel;

    // A lamp showing L0000 and L0001 on LCD1 without keys.
    Session()
    {
        testing::UseFirstModelsWithoutKeys(doc, folder);
        SetLamp("0000", "0001");
    }
    void SetLamp(const std::string& off, const std::string& on)
    {
        LampRecord lamp;
        lamp.head.kind = ElementKind::kLamp;
        lamp.head.x = 8;
        lamp.offStyle = off;
        lamp.onStyle = on;
        doc.Store().Text(0, 0) = "01020100";
        doc.Store().Text(0, 1) = lamp.Encode();
    }
    // Opens the session and runs a compile to its end; the faults of the
    // opening.
    std::vector<StyleLibrary::Fault> Compile(CDownloadSession& session)
    {
        const auto faults = session.Open();
        EXPECT_TRUE(session.OnCompile());
        for (int i = 0; i < 10 && session.CompileTimerRunning(); ++i)
            session.OnCompileTick();
        EXPECT_FALSE(session.CompileTimerRunning());
        return faults;
    }
};

TEST(DamagedStyleLibrary, UsedStyleThatIsNotWholeStopsTheCompileBeforeAnyImage)
{
    const std::string notWhole = Gbk("错误:样式库 lamp.lib 的样式 L0001 无法完整读取!\r\n");
    for (const Damage& d : FourDamages()) {
        SCOPED_TRACE(d.name);
        Session s;
        DamageSecondEntries(s.folder, d.entry, d.cut);
        const std::string lampLib = s.folder.folder + "lamp.lib";
        CDownloadSession session(s.doc, &s.channel);
        const auto faults = s.Compile(session);
        // Only a cut file is a fault of the file; the other damages lie
        // inside an entry that the file itself holds whole.
        if (d.cut) {
            ASSERT_EQ(faults.size(), 3u);
            EXPECT_EQ(faults[0], (StyleLibrary::Fault{StyleLibrary::ReadResult::kDamaged, lampLib}));
        } else {
            EXPECT_TRUE(faults.empty());
        }
        EXPECT_EQ(session.Log(), Gbk("开始编译工程...\r\n") + notWhole + Gbk("检查出 1 处错误!\r\n"));
        EXPECT_EQ(session.Compiler().errorCount, 1);
        EXPECT_FALSE(session.DownloadTimerRunning());
        EXPECT_FALSE(session.StartButtonEnabled());
        EXPECT_TRUE(s.channel.ports.empty());
        EXPECT_FALSE(std::filesystem::exists(s.folder.folder + "download.dx"));
        EXPECT_EQ(session.Compiler().ImageLength(), 0);

        // The toolbox lists the lamps; a cut file is named as damaged, not
        // as a file it cannot reach, and still shows the lamp before the cut.
        ElementToolbox toolbox(s.folder.folder);
        const ElementToolbox::Result opened = toolbox.Open();
        ASSERT_EQ(toolbox.Rows().size(), 2u);
        EXPECT_EQ(toolbox.Rows()[0].size, " 12X12");
        if (d.cut) {
            EXPECT_EQ(opened, ElementToolbox::Result::kFileError);
            EXPECT_EQ(StyleLibrary::Message(toolbox.Failure()), Gbk("文件已损坏: ") + lampLib);
        } else {
            EXPECT_EQ(opened, ElementToolbox::Result::kOk);
        }
    }
}

TEST(DamagedStyleLibrary, OnlyTheStylesTheProjectUsesAreChecked)
{
    for (const Damage& d : FourDamages()) {
        SCOPED_TRACE(d.name);
        Session s;
        DamageSecondEntries(s.folder, d.entry, d.cut);
        s.SetLamp("0000", "0000");
        CDownloadSession session(s.doc, &s.channel);
        s.Compile(session);
        EXPECT_EQ(session.Compiler().errorCount, 0) << session.Log();
        EXPECT_TRUE(session.DownloadTimerRunning());
    }
}

TEST(DamagedStyleLibrary, EveryPictureAPanelSendsIsChecked)
{
    // A damaged key picture (a key of the display model, whether an
    // element shows it or not) and a damaged user picture in an alarm text
    // and in a static text; a style behind the count is left to the bitmap
    // addressing stage.
    Session s;
    DamageSecondEntries(s.folder, FourDamages()[0].entry);
    DisplayModel changed = s.doc.Store().Display();
    changed.keyCount = 2;
    changed.keyStyles[0] = 1;
    changed.keyStyles[1] = 0;
    s.doc.Store().SetDisplay(changed);
    s.SetLamp("0000", "0000");
    s.doc.Store().SetAlarmSettings("01" + std::string("0") + "0a20" + "00" + "08" + "10" + "0c" +
                                   "<i>U0001</i>");
    s.doc.Store().Text(0, 0) = "01020200";
    s.doc.Store().Text(0, 2) = testing::StaticText(0, 40, "<i>U0001</i><i>U0009</i>");
    CDownloadSession session(s.doc, &s.channel);
    s.Compile(session);
    EXPECT_EQ(session.Log(), Gbk("开始编译工程...\r\n错误:样式库 funckey.lib 的样式 H0001 无法完整读取!\r\n"
                                 "错误:样式库 user.lib 的样式 U0001 无法完整读取!\r\n检查出 2 处错误!\r\n"));
}

TEST(DamagedStyleLibrary, KeyPicturesThatCannotBeReadStopTheCompile)
{
    // Every key of the display model sends its picture, whether an element
    // shows the key or not: LCD1's four keys show H0001, H0002, H0002 and
    // H0000 of the three whole key pictures.
    struct Case {
        const char* name;
        std::function<void(Session&)> damage;
        std::string message; // the stages' lines; empty: the compile goes on to the download
    };
    const Case cases[] = {
        {"whole libraries", [](Session&) {}, ""},
        {"style.lib missing", [](Session& s) { std::filesystem::remove(s.folder.folder + "style.lib"); },
         "错误:样式库文件 style.lib 无法读取!\r\n"},
        {"style.lib cut to 2 bytes",
         [](Session& s) {
             const std::string bytes = s.folder.temp.Read("style.lib");
             s.folder.temp.Write("style.lib", bytes.substr(0, 2));
         },
         "错误:样式库文件 style.lib 无法读取!\r\n"},
        {"a key style behind funckey.lib's count",
         [](Session& s) {
             DisplayModel changed = s.doc.Store().Display();
             changed.keyStyles[3] = 3;
             s.doc.Store().SetDisplay(changed);
         },
         "显示检查无错误。\r\n错误:样式库 funckey.lib 的样式 H0003 无法完整读取!\r\n"},
    };
    FunctionKeyRecord key; // on key 0
    key.head.kind = ElementKind::kFunctionKey;
    key.head.x = 40;
    const std::vector<std::pair<const char*, std::vector<std::string>>> layouts = {
        {"keys only", {}},
        {"keys with a text and a function key", {testing::StaticText(0, 40, "AB"), key.Encode()}},
    };
    for (const auto& [layout, elements] : layouts) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout) + ": " + c.name);
            Session s;
            s.doc.DecodeDisplayRecord(s.folder.displays[0]);
            ASSERT_EQ(s.doc.Store().Display().keyCount, 4);
            s.doc.Store().Text(0, 0) = "0102" + Hex2(static_cast<unsigned>(elements.size())) + "00";
            for (std::size_t e = 0; e < elements.size(); ++e)
                s.doc.Store().Text(0, static_cast<int>(e) + 1) = elements[e];
            c.damage(s);
            CDownloadSession session(s.doc, &s.channel);
            s.Compile(session);
            if (c.message.empty()) {
                EXPECT_EQ(session.Compiler().errorCount, 0) << session.Log();
                EXPECT_TRUE(session.DownloadTimerRunning());
                continue;
            }
            EXPECT_EQ(session.Log(), Gbk("开始编译工程...\r\n" + c.message + "检查出 1 处错误!\r\n"));
            EXPECT_EQ(session.Compiler().errorCount, 1);
            EXPECT_EQ(session.Compiler().ImageLength(), 0);
            EXPECT_FALSE(session.DownloadTimerRunning());
            EXPECT_TRUE(s.channel.ports.empty());
            EXPECT_FALSE(std::filesystem::exists(s.folder.folder + "download.dx"));
        }
    }
}

// Damaged entries every reader of a style library may meet.
std::vector<std::pair<const char*, std::string>> DamagedEntries()
{
    return {
        {"0 dots wide, a byte that is no hex pair", "000000010001zz"},
        {"0 dots wide, rows of bytes", "000000030004zz00zzzz\n"},
        {"0 dots wide and high", "000000000000\n"},
        {"0 dots high", "001000000000\n"},
        {"width zzzz", "zzzz00020008" + HexBytes(8) + "\n"},
        {"byte count ffff", "00100002ffff" + HexBytes(8) + "\n"},
        {"byte count 0", "001000100000\n"},
        {"byte count below the rows", "001000100020" + HexBytes(32) + "\n"},
        {"byte count above the rows", "000800010008" + HexBytes(8) + "\n"},
        {"256 x 256 with too little data", "010001002000" + HexBytes(64) + "\n"},
        {"ffff x ffff", "ffffffff0004" + HexBytes(4) + "\n"},
        {"257 dots wide", "010100010024" + HexBytes(36) + "\n"},
        {"a shown byte not hexadecimal", "000800010004zz000000\n"},
        {"data cut inside a byte", "000800010004a5a5a5a"},
        {"header cut", "0008"},
        {"empty", ""},
    };
}

TEST(DamagedStyleLibrary, EveryReaderTakesADamagedEntryWithoutHarm)
{
    for (const auto& [name, entry] : DamagedEntries()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(StyleEntry::Whole(entry));
        StyleEntry decoded;
        decoded.Decode(entry);
        StyleRow::Make(2, 1, entry, "");

        StylePreview preview(0, 0);
        preview.ShowEntry(entry);
        for (int y = 0; y < StylePreview::kPaneSize; ++y)
            for (int x = 0; x < StylePreview::kPaneSize; ++x)
                preview.DotAt(x, y);
        if (preview.LeftDown(10, 10)) {
            preview.MouseMove(-500, -500);
            preview.MouseMove(500, 500);
            preview.LeftUp();
        }

        CBitmapLibrary bitmaps;
        if (bitmaps.Add("U0001", entry) == CBitmapLibrary::AddResult::kOk)
            CanvasPainter::PictureOf(bitmaps.GetBitmap(0));

        // The same entry as L0001, H0001 and U0001 of the libraries, shown
        // by a screen that uses all three and compiled.
        testing::CanvasRig rig;
        DamageSecondEntries(rig.folder, entry);
        DisplayModel changed = rig.Store().Display();
        changed.keyStyles[0] = 1;
        rig.Store().SetDisplay(changed);
        LampRecord lamp;
        lamp.head.kind = ElementKind::kLamp;
        FunctionKeyRecord key;
        key.head.kind = ElementKind::kFunctionKey;
        key.head.x = 40;
        rig.SetElements({lamp.Encode(), key.Encode(), testing::StaticText(0, 30, "a<i>U0001</i>b")});
        rig.doc.LoadScreenBitmaps();
        CanvasGlyphs glyphs;
        PixelCanvas canvas(rig.Store().Display().canvasWidth, rig.Store().Display().canvasHeight);
        CanvasPainter(glyphs).Paint(rig.doc, CanvasMarks{}, canvas);

        for (int kind = 0; kind < StyleLibrary::kKinds; ++kind) {
            ElementToolbox toolbox(rig.folder.folder);
            toolbox.Open();
            toolbox.SwitchKind(kind);
            for (int row = 0; row < static_cast<int>(toolbox.Rows().size()); ++row)
                toolbox.SelectRow(row);
            StyleSelection selection(rig.folder.folder, static_cast<StyleKind>(kind));
            selection.Open();
            for (int row = 0; row < static_cast<int>(selection.Rows().size()); ++row)
                selection.SelectRow(row);
        }

        rig.doc.CommitCurrentScreen(); // as the download command does
        testing::FakeChannel channel;
        CDownloadSession session(rig.doc, &channel);
        session.Open();
        ASSERT_TRUE(session.OnCompile());
        for (int i = 0; i < 10 && session.CompileTimerRunning(); ++i)
            session.OnCompileTick();
        EXPECT_NE(session.Log().find(Gbk("错误:样式库 lamp.lib 的样式 L0001 无法完整读取!\r\n")),
                  std::string::npos)
            << session.Log();
        EXPECT_EQ(session.Compiler().ImageLength(), 0);
    }
}

} // namespace
} // namespace vyra
