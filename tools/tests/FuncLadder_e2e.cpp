// The functional-ladder block end to end, from a temporary program folder
// holding the built libraries, the database and the sample plug-ins: each
// plug-in variant binds or is refused as its exports say, a block's settings
// file is saved and loaded through the real plug-in, and a program with an
// added block (and a capacity changed in the parameter rule) is written
// through the program transfer and the built Serlo12 to the controller
// emulator on a pseudo-terminal and read back byte for byte.

#include "tools/FuncLadderSetup.h"
#include "tools/LadderBlockLibrary.h"
#include "tools/ProjectParameters.h"
#include "tools/ToolTexts.h"
#include "tools/tests/FuncLadderFakes.h"

#include "model/ProgramImageLayout.h"
#include "online/CommProgress.h"
#include "platform/ByteReader.h"
#include "platform/ProgramFolder.h"
#include "testsupport/ControllerEmulator.h"
#include "testsupport/PtyHarness.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tools {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Runs the block setup against real plug-in libraries and carries the result as far as an emulated
// controller. PluginFolder builds a temporary program folder and makes it the current one, so
// library paths resolve to the copied samples. On top of it the fixture binds a plug-in, and a
// setup sheet adds its lines or saves and loads its settings. The last test encodes the changed
// program, writes it through CommProgress, reads it back and compares both images.
constexpr std::uint8_t kPort = 12;
constexpr int kF5 = 344; // wx's key code of F5
const std::string kPlugins = std::string(LADIX_TEST_DOUBLES_DIR) + "/ladderblock/dll/LadderBlock/";

// A program folder of links to the built one, with a plug-in folder of its
// own holding copies of the sample plug-ins.
class PluginFolder {
public:
    // The top-level entries are linked except dll, which has to be a real folder here. Were it a
    // link, the LadderBlock folder and the sample copies would be made inside the built program
    // folder.
    PluginFolder()
    {
        const std::string dir = folder_.Path() + "/";
        for (const auto& entry : fs::directory_iterator(LADIX_PROGRAM_DIR))
            if (entry.path().filename() != "dll")
                fs::create_symlink(entry.path(), dir + entry.path().filename().string());
        fs::create_directories(dir + "dll/LadderBlock");
        for (const auto& entry : fs::directory_iterator(std::string(LADIX_PROGRAM_DIR) + "/dll"))
            if (entry.is_regular_file())
                fs::create_symlink(entry.path(), dir + "dll/" + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(kPlugins))
            fs::copy_file(entry.path(), dir + "dll/LadderBlock/" + entry.path().filename().string());
        platform::SetProgramFolder(dir);
    }
    // Unsets the process-wide program folder first. folder_ is destroyed after this body, so the
    // setting does not outlive the folder it names.
    ~PluginFolder() { platform::SetProgramFolder({}); }
    // A copy would unset the program folder on its own destruction while the original still relies
    // on it.
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

    const testsupport::TempFolder& Folder() const { return folder_; }

private:
    testsupport::TempFolder folder_;
};

// Binding depends on the exports alone. Missing key handling is allowed, while missing comment
// exports or a wrong ABI refuse the library.
TEST(FuncLadderE2e, EachPluginVariantBindsOrIsRefusedAsItsExportsSay)
{
    PluginFolder programFolder;
    using R = LadderBlockLibrary::BindResult;
    struct Case {
        const char* catalogueName;
        R result;
        bool keys;
    };
    // SampleBadLine and SampleHuge bind like the good sample, because what is wrong with them lies
    // in the lines they generate and shows only when a block is added.
    const Case cases[] = {
        {"Sample.dll", R::kBound, true},
        {"SampleNoKeys.dll", R::kBound, false},
        {"SampleNoComments.dll", R::kMissingExport, false},
        {"SampleWrongAbi.dll", R::kWrongAbi, false},
        {"SampleBadLine.dll", R::kBound, true},
        {"SampleHuge.dll", R::kBound, true},
        {"Missing.dll", R::kOpenFailed, false},
    };
    for (const Case& c : cases) {
        LadderBlockLibrary library;
        // The names are written with backslashes and .dll, as the catalogue has them, and
        // LibraryPath turns them into the path of the library to open.
        EXPECT_EQ(library.Bind(platform::LibraryPath(std::string("dll\\LadderBlock\\") + c.catalogueName)),
                  c.result)
            << c.catalogueName;
        // A library that did not bind is freed at once.
        EXPECT_EQ(library.IsBound(), c.result == R::kBound) << c.catalogueName;
        EXPECT_EQ(library.HasKeyHandling(), c.keys) << c.catalogueName;
        if (c.keys) {
            EXPECT_TRUE(library.PreTranslateKey(kF5, 0)) << c.catalogueName; // the sample's own key
            EXPECT_FALSE(library.PreTranslateKey('A', 0)) << c.catalogueName;
        }
    }
    // A path that is not absolute is refused as an open failure.
    EXPECT_EQ(LadderBlockLibrary().Bind("relative/Sample.so"), R::kOpenFailed);
}

// Members are destroyed in reverse order, so the library object goes before programFolder takes
// the plug-in files away.
class FuncLadderAddE2e : public ::testing::Test {
protected:
    PluginFolder programFolder;
    ProjectRig project;
    LadderBlockLibrary library;
    RecordingSetupUi ui{&project.rig.ui.ladder};

    void SetUp() override
    {
        platform::SetProgramFolder(programFolder.Folder().Path());
        ui.doc = &project.Doc();
    }
    // An ASSERT in a helper leaves only the helper. After a failed bind the calling test goes on,
    // with the failure already recorded.
    void Bind(const std::string& name)
    {
        ASSERT_EQ(library.Bind(platform::LibraryPath("dll\\LadderBlock\\" + name)),
                  LadderBlockLibrary::BindResult::kBound);
    }
};

// The good sample brings main lines, a tail and comments. As the typed program has no end line, a
// FEND is added between its last line and the tail.
TEST_F(FuncLadderAddE2e, ThePluginsLinesAndCommentsGoIntoTheProject)
{
    Bind("Sample.dll");
    project.Type({"LD X0", "OUT Y0"});
    FuncLadderSetup setup(project.Doc(), library, ui, "Timer", "Sample.dll");
    EXPECT_EQ(setup.Add(), FuncLadderSetup::AddResult::kAdded);
    EXPECT_EQ(project.Texts(), (std::vector<std::string>{"LDP M1 ", "OUT T0 K100 ", "LD X000 ", "OUT Y000 ",
                                                         "FEND ", "LD M0 ", "MOV K100 D100 ", "END "}));
    // The comments are compared as raw bytes, so the check does not depend on the encoding of the
    // source file.
    EXPECT_EQ(project.Doc().GetCommentTable().GetComment("D", 100), "\xc9\xe8\xb6\xa8\xd6\xb5");
    EXPECT_EQ(project.Doc().GetProgram().GetLine(0)->BlockComment(), "\xb6\xa8\xca\xb1\xc6\xf4\xb6\xaf");
}

// These libraries bind, so the refusal has to come from Add. The project starts empty, and the
// lone END shows that no line of either list was kept.
TEST_F(FuncLadderAddE2e, BadOrOverlongListsInsertNothing)
{
    for (const char* name : {"SampleBadLine.dll", "SampleHuge.dll"}) {
        LadderBlockLibrary variant;
        ASSERT_EQ(variant.Bind(platform::LibraryPath(std::string("dll\\LadderBlock\\") + name)),
                  LadderBlockLibrary::BindResult::kBound);
        // Declared behind variant, so in each round the sheet is destroyed before the library it
        // uses.
        FuncLadderSetup setup(project.Doc(), variant, ui, "Timer", name);
        ui.messages.clear();
        EXPECT_EQ(setup.Add(), FuncLadderSetup::AddResult::kGenerateFailed) << name;
        EXPECT_EQ(ui.messages, std::vector<std::string>{std::string("Ladix: ") + texts::kGenerateFailed})
            << name;
        EXPECT_EQ(project.Texts(), std::vector<std::string>{"END "}) << name;
    }
}

// The same round trip as with the fake link, but the parameter bytes come from the real plug-in
// and are set back into it.
TEST_F(FuncLadderAddE2e, SettingsAreSavedAndLoadedThroughThePlugin)
{
    Bind("Sample.dll");
    const std::string dir = programFolder.Folder().Path() + "/saved";
    fs::create_directories(dir);
    FuncLadderSetup setup(project.Doc(), library, ui, "Timer", "Sample.dll");
    setup.Page().GetEntries().insertStep = "33";
    ASSERT_TRUE(setup.SaveConfig(dir + "/timer"));
    // Kept as the reference for the comparison after loading. The sample's parameter block has 18
    // bytes, so index 16 below is inside it.
    const Bytes parameters = library.GetFuncPara();
    ASSERT_EQ(parameters.size(), 18u);

    Bytes changed = parameters;
    changed[16] = 7; // another preset
    // The plug-in now differs from the file in one byte, so the equality after LoadConfig shows
    // that the load really set the parameters.
    library.SetFuncPara(changed);
    FuncLadderSetup other(project.Doc(), library, ui, "Timer", "Sample.dll");
    ASSERT_TRUE(other.LoadConfig(dir + "/timer.DAT"));
    EXPECT_EQ(other.Record().insertStep, 33);
    EXPECT_EQ(library.GetFuncPara(), parameters);

    // A save into a folder that cannot be written keeps the old file.
    if (::geteuid() != 0) {
        Bytes old;
        ASSERT_TRUE(platform::ReadWholeFile(dir + "/timer.DAT", old));
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        // Step 44 makes the content to be saved different from the file, so a save that got
        // through in spite of the refusal would show in the bytes.
        other.Page().GetEntries().insertStep = "44";
        EXPECT_FALSE(other.SaveConfig(dir + "/timer.DAT"));
        ::chmod(dir.c_str(), 0755);
        Bytes now;
        ASSERT_TRUE(platform::ReadWholeFile(dir + "/timer.DAT", now));
        EXPECT_EQ(now, old);
        EXPECT_EQ(ui.messages.back(), std::string(texts::kPromptCaption) + ": " + texts::kSaveFailed);
    }
}

// The transfer's windows and application, answered by the test.
class SilentUi : public online::CommProgressUi {
public:
    std::vector<std::string> infos;
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    bool AskYesNo(const std::string&) override { return false; }
    void WaitMs(int) override {}
    void SetStatusText(const std::string&) override {}
    void SetProgressRange(int, int) override {}
    void SetProgressPosition(int) override {}
    void EnableAbort(bool) override {}
    void FocusAbort() override {}
    void CloseDialog() override {}
    void ShowVerifyReport(const std::vector<online::VerifyMismatch>& mismatches) override
    {
        reports += static_cast<int>(mismatches.size());
    }
    int reports = 0;
};

// Hands the transfer the test's own document both as the active and as a newly created one, so a
// read lands in the project that was written and can be compared there.
class OpenDocument : public online::TransferContext {
public:
    explicit OpenDocument(model::CLadixDoc& doc) : doc_(doc) {}
    // The port has to be the one the harness maps with MapAsCom, otherwise the transfer would not
    // reach the emulator.
    online::LinkPortSettings GetLinkPortSettings() const override { return {kPort, 115200, 2, 7, 1}; }
    std::int32_t GetCommTimeout() const override { return 3000; }
    online::TransferDefaults GetTransferDefaults() const override { return {1, 10, 8000}; }
    model::CLadixDoc* ActiveDocument() override { return &doc_; }
    model::CLadixDoc* CreateDocument() override { return &doc_; }
    void DiscardDocument() override {}
    void ShowLadderView() override {}
    void ShowInsListLine(std::uint16_t) override {}

private:
    model::CLadixDoc& doc_;
};

// Drives a transfer to its end by polling. Poll returns false once it is over, and the 60 second
// limit turns a hang into a failure.
void Transfer(online::CommProgressUi& ui, online::TransferContext& context, online::CommProgress::Mode mode)
{
    online::CommProgress transfer(ui, context);
    ASSERT_TRUE(transfer.Start(mode, 0, 0, false));
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (transfer.Poll()) {
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the transfer never ended";
        std::this_thread::sleep_for(5ms);
    }
}

// Encodes into a buffer of the full image size and then cuts it to the header and the records
// within the capacity, so two programs are compared only over the part in use.
Bytes Encoded(const model::CUserPro& program)
{
    Bytes image(model::CUserPro::kImageSize, 0);
    EXPECT_TRUE(program.EncodeProgram(image));
    image.resize(model::image::kHeaderSize + model::image::kRecordSize * program.GetCapacity());
    return image;
}

// The order matters: add the block, change the capacity, then encode. The encoded header carries
// the capacity, so encoding earlier would give an image that no longer fits the program.
TEST_F(FuncLadderAddE2e, AnAddedBlockIsWrittenToTheControllerAndReadBackUnchanged)
{
    // The harness is declared before the emulator running on it, so the emulator is destroyed
    // first.
    testsupport::PtyHarness pty;
    testsupport::ControllerEmulator plc;
    pty.MapAsCom(kPort);
    ASSERT_TRUE(plc.Start(pty));

    Bind("Sample.dll");
    project.Type({"LD X0", "OUT Y0", "LD X1", "SET M5"});
    FuncLadderSetup setup(project.Doc(), library, ui, "Timer", "Sample.dll");
    // LD X0 / OUT Y0 take steps 0 to 3, so step 4 is the start of LD X1 and the generated lines go
    // between the two blocks.
    setup.Page().GetEntries().insertStep = "4";
    ASSERT_EQ(setup.Add(), FuncLadderSetup::AddResult::kAdded);
    // The capacity changed in the parameter dialog goes with the program.
    ProjectParameters::Applied applied;
    ASSERT_EQ(ProjectParameters::ApplyCapacity(project.Doc().GetProgram(), 8000, 1, 2, applied),
              ProjectParameters::ApplyResult::kApplied);
    ASSERT_TRUE(applied.capacityChanged);
    // Taken before the transfer, as the reference for both the header in the emulator and the
    // program read back.
    const Bytes written = Encoded(project.Doc().GetProgram());
    // What the write settings do before a write: the program into the
    // project image.
    ASSERT_TRUE(project.Doc().GetProgram().EncodeProgram(project.Doc().GetProjectImage()));

    SilentUi transferUi;
    OpenDocument context(project.Doc());
    Transfer(transferUi, context, online::CommProgress::Mode::kWriteAll);
    // The text behind the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(transferUi.infos.empty()) << transferUi.infos.front();
    const Bytes head = plc.ProgramHead();
    ASSERT_EQ(head.size(), model::image::kHeaderSize);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + model::image::kHeaderSize), head);
    std::uint16_t capacity = 0;
    // The capacity stands in bytes 9 and 10 of the header, high byte first: 4000 is 0x0FA0, stored
    // as 0F A0.
    platform::ByteReader(std::span(head).subspan(9, 2)).U16BE(capacity);
    EXPECT_EQ(capacity, 4000);

    // Read back into the project: the same program, byte for byte.
    ASSERT_TRUE(project.Doc().GetProgram().DeleteLines(0, 3, true));
    Transfer(transferUi, context, online::CommProgress::Mode::kRead);
    EXPECT_TRUE(transferUi.infos.empty()) << transferUi.infos.front();
    EXPECT_EQ(Encoded(project.Doc().GetProgram()), written);
    EXPECT_EQ(project.Texts(),
              (std::vector<std::string>{"LD X000 ", "OUT Y000 ", "LDP M1 ", "OUT T0 K100 ", "LD X001 ",
                                        "SET M5 ", "FEND ", "LD M0 ", "MOV K100 D100 ", "END "}));
    plc.Stop();
}

} // namespace
} // namespace tools
