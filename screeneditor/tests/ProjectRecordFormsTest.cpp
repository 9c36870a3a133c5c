// What the project settings and recipe settings dialogs do with what the user
// types and chooses, and the records their OK leaves in the project.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/PanelRecipeForm.h"
#include "screeneditor/ProjectSettingsForm.h"
#include "screeneditor/tests/VyraTestFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyra {
namespace {

using testing::Variable;
using Field = ProjectSettingsForm::Field;
using RecipeField = PanelRecipeForm::Field;
using Check = PanelRecipeForm::Check;

// A number longer than any machine word: read as it stands it is out of
// every range, wrapped it would look like 100.
constexpr const char* kHuge = "18446744073709551716";

// A project whose device has the given variables; no file behind it.
struct Project {
    // Members are destroyed in reverse order, so this folder outlives the document declared after
    // it.
    testing::TempFolder temp; // for a save, the one way back to unmodified
    CVyraDoc doc{"", nullptr};

    // Puts the variables into the store by index, in the order given. The positions that the tests
    // choose and expect later count along this order, after the variables a list leaves out, so
    // reordering a device changes the expected records.
    explicit Project(const std::vector<DeviceVariable>& variables)
    {
        CScreenStore& s = doc.Store();
        for (std::size_t i = 0; i < variables.size(); ++i)
            s.SetVariable(static_cast<int>(i), variables[i]);
        // SetVariable takes an index and a variable but no total, so the table is handed back to
        // the store together with the number of variables in it.
        s.SetVariables(s.Variables(), static_cast<int>(variables.size()));
        s.FindFirstVariables();
    }
    CScreenStore& Store() { return doc.Store(); }
};

// Writable byte variables, in order: ONE (a single address, 7), D (0..999,
// two bytes per resource) and W (10..20); R is a read-only byte variable
// and M a bit variable, neither of which a link may name.
std::vector<DeviceVariable> LinkDevice()
{
    // The second argument is 1 for a byte variable and 0 for a bit one, and the next two are the
    // first and last address. A fifth argument of 1 makes the variable read-only, and a last
    // argument of 2 gives it two bytes per resource. Leaving out M and R makes ONE position 0, D
    // position 1 and W position 2 in the link lists.
    return {Variable("M", 0, 0, 255), Variable("R", 1, 5, 99, 1), Variable("ONE", 1, 7, 7),
            Variable("D", 1, 0, 999, 0, -32768, 32767, 1, 2), Variable("W", 1, 10, 20)};
}

// Byte variables, in order: RO (read-only, 0..50), B (100..199) and W2
// (0..99, two bytes per resource); the targets are B and W2.
std::vector<DeviceVariable> RecipeDevice()
{
    // RO stands before B so that the two recipe lists number the same variable differently: B is
    // position 1 among the links but 0 among the targets, and W2 is 2 and 1. A mix-up of the two
    // numberings then shows in the tests.
    return {Variable("M", 0, 0, 255), Variable("RO", 1, 0, 50, 1), Variable("B", 1, 100, 199),
            Variable("W2", 1, 0, 99, 0, 0, 1000, 0, 2)};
}

// --- Project settings -----------------------------------------------------------

TEST(ProjectSettingsForm, NewProjectStoresTheDefaultsBecauseAnEmptyRecordIsAChange)
{
    Project p(LinkDevice());
    const ProjectSettingsForm form(p.Store());
    // With no record stored, the form starts from its own defaults. The two links start on
    // position 0, which is ONE, and take its start address 7.
    EXPECT_EQ(form.Text(Field::kStartScreen), "1");
    EXPECT_EQ(form.Text(Field::kPassword), "");
    EXPECT_EQ(form.SaverTime(), 2);
    EXPECT_EQ(form.SaverMode(), ProjectSettingsForm::kBacklightOff);
    EXPECT_FALSE(form.SaverScreenShown());
    EXPECT_EQ(form.Text(Field::kSaverScreen), "1");
    EXPECT_EQ(form.LinkNames(), (std::vector<std::string>{"ONE", "D", "W"}));
    EXPECT_EQ(form.PasswordLink(), 0);
    EXPECT_EQ(form.ScreenLink(), 0);
    EXPECT_EQ(form.Text(Field::kPasswordAddress), "7") << "a variable of one address is listed and takes it";
    EXPECT_EQ(form.Text(Field::kScreenAddress), "7");

    // Apply encodes the fields and returns true when it has stored a new record. The form is const
    // here: what changes is the document. The result reads 01 start screen, ffff no password, 02
    // saver time, 1 backlight off, 01 saver screen, then 0 0007 for each of the two links.
    ASSERT_TRUE(form.Apply(p.doc));
    EXPECT_EQ(p.Store().ProjectSettings(), "01ffff021010000700007");
    EXPECT_TRUE(p.doc.Modified());

    // Opened again and confirmed unchanged: nothing is rewritten.
    ASSERT_TRUE(testing::SaveAsUnmodified(p.doc, p.temp.Path() + "/"));
    EXPECT_FALSE(ProjectSettingsForm(p.Store()).Apply(p.doc));
    EXPECT_EQ(p.Store().ProjectSettings(), "01ffff021010000700007");
    EXPECT_FALSE(p.doc.Modified());
}

// The text is cut to four characters before its leading zeros go, which is why 00005 ends empty
// (0000, then nothing) while 0005 gives 5. A letter ends the number but keeps the digits before
// it, so 12a3 gives 12 and ab12 gives nothing.
TEST(ProjectSettingsForm, PasswordKeepsLeadingDigitsWithoutZerosUpToFour)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    for (const Case& c : {Case{"0012", "12"}, Case{"0000", ""}, Case{"00005", ""}, Case{"0005", "5"},
                          Case{"0", ""}, Case{"98765", "9876"}, Case{"12ab", "12"}, Case{"12a3", "12"},
                          Case{"ab12", ""}, Case{"1234", "1234"}, Case{"", ""}, Case{"9999", "9999"}}) {
        SCOPED_TRACE(c.typed);
        Project p(LinkDevice());
        ProjectSettingsForm form(p.Store());
        // Type returns true when the text it keeps differs from the text typed. The dialog needs
        // this to know that it must put the corrected text back and move the caret.
        const bool fixed = form.Type(Field::kPassword, c.typed);
        EXPECT_EQ(form.Text(Field::kPassword), c.kept);
        EXPECT_EQ(fixed, std::string(c.typed) != c.kept) << "the caret moves only when the text was changed";
    }
    // The caret position depends on the field alone, not on the text kept, so it is asked of the
    // class. Four is the longest password.
    EXPECT_EQ(ProjectSettingsForm::CaretAfterFix(Field::kPassword), 4);
}

// Unlike the password, a number field with a foreign character does not keep its leading digits:
// 12a becomes the lower limit 1, not 12. Empty text and a minus sign end at the lower limit too,
// so -1 on W gives 10. A number too long for a machine word must end at the upper limit; if it
// wrapped to 100 it would pass as a valid screen or an address inside D.
TEST(ProjectSettingsForm, ScreenNumbersAndAddressesAreClampedIntoTheirRanges)
{
    struct Case {
        const char* name;
        Field field;
        int link; // -1 keeps the default link (ONE, 7..7)
        // The text expected before typing. It proves that the chosen link has reset the address,
        // so the clamping that follows is measured against the right range.
        const char* before;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"start 300", Field::kStartScreen, -1, "1", "300", "255"},
        {"start 0", Field::kStartScreen, -1, "1", "0", "1"},
        {"start empty", Field::kStartScreen, -1, "1", "", "1"},
        {"start with a letter", Field::kStartScreen, -1, "1", "12a", "1"},
        {"start of any length", Field::kStartScreen, -1, "1", kHuge, "255"},
        {"start 42", Field::kStartScreen, -1, "1", "42", "42"},
        {"saver screen 256", Field::kSaverScreen, -1, "1", "256", "255"},
        {"saver screen of any length", Field::kSaverScreen, -1, "1", kHuge, "255"},
        {"address above D", Field::kPasswordAddress, 1, "0", "1000", "999"},
        {"address inside D", Field::kPasswordAddress, 1, "0", "500", "500"},
        {"address of any length", Field::kPasswordAddress, 1, "0", kHuge, "999"},
        {"address below W", Field::kScreenAddress, 2, "10", "3", "10"},
        {"address above W", Field::kScreenAddress, 2, "10", "21", "20"},
        {"the single address", Field::kScreenAddress, -1, "7", "8", "7"},
        {"a sign is no digit", Field::kScreenAddress, 2, "10", "-1", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(LinkDevice());
        ProjectSettingsForm form(p.Store());
        // The link has to be chosen before the address is typed, because it decides the range and
        // replaces the address with its own start. The field under test tells which of the two
        // links to move.
        if (c.link >= 0) {
            if (c.field == Field::kPasswordAddress)
                form.ChoosePasswordLink(c.link);
            else
                form.ChooseScreenLink(c.link);
        }
        ASSERT_EQ(form.Text(c.field), c.before) << "a new link shows its start address";
        const bool fixed = form.Type(c.field, c.typed);
        EXPECT_EQ(form.Text(c.field), c.kept);
        EXPECT_EQ(fixed, std::string(c.typed) != c.kept);
    }
    // Three places hold the highest screen number, 255. The address fields put the caret after
    // four, whatever variable is linked.
    EXPECT_EQ(ProjectSettingsForm::CaretAfterFix(Field::kStartScreen), 3);
    EXPECT_EQ(ProjectSettingsForm::CaretAfterFix(Field::kSaverScreen), 3);
    EXPECT_EQ(ProjectSettingsForm::CaretAfterFix(Field::kPasswordAddress), 4);
    EXPECT_EQ(ProjectSettingsForm::CaretAfterFix(Field::kScreenAddress), 4);
}

// Gives nearly all the fields a value of their own, so that two swapped fields or a wrong width
// would show in the record. The widths in hex digits are 2, 4, 2, 1, 2, then 1 and 4 for each
// link, 21 in all.
TEST(ProjectSettingsForm, EditedFieldsMakeTheRecordByteForByte)
{
    Project p(LinkDevice());
    ProjectSettingsForm form(p.Store());
    form.Type(Field::kStartScreen, "12");
    form.Type(Field::kPassword, "0012");
    form.SetSaverTime(5);
    form.ChoosePasswordLink(1);
    // Typed after D is chosen, 1000 is clamped to 999, which is 03e7 in the record. Typed while
    // ONE was still linked, it would have become 7, and choosing D would then have reset it to 0.
    form.Type(Field::kPasswordAddress, "1000");
    form.ChooseScreenLink(2);
    form.Type(Field::kScreenAddress, "15");
    ASSERT_TRUE(form.Apply(p.doc));
    // 0c start 12, 000c password 12, 05 one hour, 1 backlight off, 01 saver
    // screen, 1 03e7 D at 999, 2 000f W at 15.
    EXPECT_EQ(p.Store().ProjectSettings(), "0c000c05101103e72000f");
    // A choice outside its list throws instead of being clamped like typed text, since it comes
    // from a list and not from the keyboard. Three variables are listed, so 2 is the last valid
    // link.
    EXPECT_THROW(form.SetSaverTime(6), std::out_of_range);
    EXPECT_THROW(form.ChoosePasswordLink(3), std::out_of_range);
}

// Checks that OK compares what the records mean and not how they are spelled, so that opening and
// confirming the dialog does not mark a project as modified.
TEST(ProjectSettingsForm, StoredRecordIsShownAndKeptUntilAFieldDiffers)
{
    ProjectSettingsRecord stored;
    stored.startScreen = 5;
    stored.password = 9999;
    stored.saverTime = 3;
    stored.saverMode = ProjectSettingsForm::kShowScreen;
    stored.saverScreen = 10;
    stored.passwordLinkPosition = 2;
    stored.passwordLinkAddress = 15;
    stored.screenLinkPosition = 1;
    stored.screenLinkAddress = 500;
    const std::string text = stored.Encode();
    // Pins the text before the form reads it. The mode digit after 03 is 0 for showing a screen,
    // where the default record has 1 for the backlight, and 0a is saver screen 10.
    ASSERT_EQ(text, "059d1a0757a811a59e4ca") << "password 9999 is stored as 270f";

    Project p(LinkDevice());
    p.Store().SetProjectSettings(text);
    ProjectSettingsForm form(p.Store());
    EXPECT_EQ(form.Text(Field::kStartScreen), "5");
    EXPECT_EQ(form.Text(Field::kPassword), "9999");
    EXPECT_EQ(form.SaverTime(), 3);
    EXPECT_TRUE(form.SaverScreenShown()) << "a record showing a screen keeps its saver screen visible";
    EXPECT_EQ(form.Text(Field::kSaverScreen), "10");
    EXPECT_EQ(form.PasswordLink(), 2);
    EXPECT_EQ(form.Text(Field::kPasswordAddress), "15");
    EXPECT_EQ(form.ScreenLink(), 1);
    EXPECT_EQ(form.Text(Field::kScreenAddress), "500");

    EXPECT_FALSE(form.Apply(p.doc));
    EXPECT_FALSE(p.doc.Modified());
    // Upper-case digits are the same record: it stays as it was written.
    std::string upper = text;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Goes straight into the store, past the form, so the document stays unmodified and the next
    // checks still mean something.
    p.Store().SetProjectSettings(upper);
    EXPECT_FALSE(ProjectSettingsForm(p.Store()).Apply(p.doc));
    EXPECT_EQ(p.Store().ProjectSettings(), upper);

    // The backlight radio is the only way out of showing a screen.
    form.ChooseBacklightOff();
    EXPECT_FALSE(form.SaverScreenShown());
    ASSERT_TRUE(form.Apply(p.doc));
    EXPECT_EQ(p.Store().ProjectSettings(), "05270f0310a2000f101f4");
    EXPECT_TRUE(p.doc.Modified());
}

// A link position is an index into the list of the current device, so a record made for another
// device can point past its end. Each link is judged by itself: the password link falls back while
// the screen link stays at W, address 12.
TEST(ProjectSettingsForm, LinksOfAnotherDeviceFallBackToTheFirstVariable)
{
    Project p(LinkDevice());
    ProjectSettingsRecord stored;
    stored.passwordLinkPosition = 9; // the device lists three
    // The address must go together with its position. 0x1234 is 4660, far outside ONE, so the
    // fallback takes ONE's start address 7 instead.
    stored.passwordLinkAddress = 0x1234;
    stored.screenLinkPosition = 2;
    stored.screenLinkAddress = 12;
    p.Store().SetProjectSettings(stored.Encode());
    ProjectSettingsForm form(p.Store());
    EXPECT_EQ(form.PasswordLink(), 0);
    EXPECT_EQ(form.Text(Field::kPasswordAddress), "7");
    EXPECT_EQ(form.ScreenLink(), 2);
    EXPECT_EQ(form.Text(Field::kScreenAddress), "12");
    // The fallback alone makes the record differ from the stored one, so OK writes it although the
    // user changed nothing.
    ASSERT_TRUE(form.Apply(p.doc));
    ProjectSettingsRecord written;
    ASSERT_TRUE(written.Decode(p.Store().ProjectSettings()));
    EXPECT_EQ(written.passwordLinkPosition, 0);
    EXPECT_EQ(written.passwordLinkAddress, 7);
}

// Zero is not a screen number, but a record can hold it. The form must not show a number that it
// would refuse when typed, so both screens open as 1.
TEST(ProjectSettingsForm, StoredScreensOutsideTheirLimitsOpenAsScreenOne)
{
    ProjectSettingsRecord zero;
    zero.startScreen = 0;
    zero.saverScreen = 0;
    zero.passwordLinkPosition = 2;
    zero.passwordLinkAddress = 15;
    const std::string zeros = zero.Encode();
    ASSERT_EQ(zeros, "00ffff021002000f00000");
    // Found by fuzzing stored records: digits the lenient reader stops at.
    std::string damaged = zeros;
    // Offset 0 is the start screen and offset 9 the saver screen (2 + 4 + 2 + 1 digits come before
    // it). Reading stops at the g, so 0g and g1 both give 0 and the damaged record opens just like
    // the zero one.
    damaged.replace(0, 2, "0g");
    damaged.replace(9, 2, "g1");
    for (const std::string& record : {zeros, damaged}) {
        SCOPED_TRACE(record);
        Project p(LinkDevice());
        p.Store().SetProjectSettings(record);
        ProjectSettingsForm form(p.Store());
        EXPECT_EQ(form.Text(Field::kStartScreen), "1");
        EXPECT_EQ(form.Text(Field::kSaverScreen), "1");
        EXPECT_EQ(form.Text(Field::kPasswordAddress), "15") << "the other fields as stored";
        // The fitted record differs from the stored one: OK alone writes it.
        ASSERT_TRUE(form.Apply(p.doc));
        // Two fields changed against the stored text: the start screen from 00 to 01 and the saver
        // screen from 00 to 01. The password link 2 000f and the screen link 0 0000 are written
        // back as they were read.
        EXPECT_EQ(p.Store().ProjectSettings(), "01ffff021012000f00000");
        EXPECT_TRUE(p.doc.Modified());
    }
}

// A record needs two links, and this device has nothing to link: M is a bit variable and R is
// read-only. OK therefore writes nothing, and a record made for another device survives. The empty
// record matters too, because on a usable device it would be replaced by the defaults.
TEST(ProjectSettingsForm, DeviceWithoutWritableByteVariablesLeavesTheRecord)
{
    for (const std::string& record : {std::string(), std::string("059d1a0757a811a59e4ca")}) {
        SCOPED_TRACE(record);
        Project p({Variable("M", 0, 0, 255), Variable("R", 1, 5, 99, 1)});
        p.Store().SetProjectSettings(record);
        ProjectSettingsForm form(p.Store());
        EXPECT_TRUE(form.LinkNames().empty());
        EXPECT_EQ(form.PasswordLink(), -1);
        EXPECT_EQ(form.ScreenLink(), -1);
        EXPECT_EQ(form.Text(Field::kPasswordAddress), "");
        // The return value still follows the rule of the other fields: empty text stays empty, so
        // nothing was fixed, while 12 on the next line is thrown away and counts as a fix.
        EXPECT_FALSE(form.Type(Field::kPasswordAddress, "")) << "no range: the field stays as it was";
        EXPECT_TRUE(form.Type(Field::kScreenAddress, "12"));
        EXPECT_EQ(form.Text(Field::kScreenAddress), "");
        // A valid edit elsewhere in the form must not get around this: the start screen takes the
        // 9, but the record stays.
        form.Type(Field::kStartScreen, "9");
        EXPECT_FALSE(form.Apply(p.doc));
        EXPECT_EQ(p.Store().ProjectSettings(), record);
        EXPECT_FALSE(p.doc.Modified());
    }
}

// --- Recipe settings -----------------------------------------------------------

TEST(PanelRecipeForm, NewProjectSitsOnTheFirstWritableByteVariable)
{
    Project p(RecipeDevice());
    const PanelRecipeForm form(p.Store());
    EXPECT_EQ(form.LinkNames(), (std::vector<std::string>{"RO", "B", "W2"}))
        << "a read-only variable can be the linked resource";
    EXPECT_EQ(form.TargetNames(), (std::vector<std::string>{"B", "W2"})) << "but never the target";
    EXPECT_EQ(form.LinkPosition(), 1);
    EXPECT_EQ(form.TargetPosition(), 0);
    EXPECT_EQ(form.Text(RecipeField::kLinkStart), "100");
    EXPECT_EQ(form.Text(RecipeField::kTargetStart), "100");
    EXPECT_EQ(form.Text(RecipeField::kLength), "0");

    // The record is 0000 length, 1 0064 link B at 100, 0 0064 target B at 100. Apply answers kOk
    // whether or not it had to write, so the modified flag is what shows the difference.
    EXPECT_EQ(form.Apply(p.doc), Check::kOk);
    EXPECT_EQ(p.Store().PanelRecipe(), "00001006400064");
    EXPECT_TRUE(p.doc.Modified());
    ASSERT_TRUE(testing::SaveAsUnmodified(p.doc, p.temp.Path() + "/"));
    EXPECT_EQ(PanelRecipeForm(p.Store()).Apply(p.doc), Check::kOk);
    EXPECT_FALSE(p.doc.Modified()) << "unchanged: not rewritten";
}

// The rule is start + units <= last address, where units is the length, or half of it on a
// two-byte variable. B from 100 with 99 ends at 199 and passes; with 100 it ends at 200 and fails.
// W2 from 95 with 8 bytes ends at 99 and passes; from 96 it ends at 100 and fails. The checks run
// link odd, link range, target odd, target range, and the first to fail is the answer.
TEST(PanelRecipeForm, OkChecksTheLengthAgainstBothResourcesInOrder)
{
    struct Case {
        const char* name;
        int link;
        const char* linkStart;
        int target;
        const char* targetStart;
        const char* length;
        Check expected;
    };
    const Case cases[] = {
        {"reaches the end exactly", 1, "100", 0, "100", "99", Check::kOk},
        {"one past the end", 1, "100", 0, "100", "100", Check::kLinkOutOfRange},
        {"last address on the end", 1, "101", 0, "100", "99", Check::kLinkOutOfRange},
        {"odd on two bytes", 2, "0", 0, "100", "7", Check::kLinkOddLength},
        {"even on two bytes counts half", 2, "0", 0, "100", "8", Check::kOk},
        {"two bytes up to the end", 2, "95", 0, "100", "8", Check::kOk},
        {"two bytes past the end", 2, "96", 0, "100", "8", Check::kLinkOutOfRange},
        {"odd stops before the range", 2, "99", 0, "100", "9", Check::kLinkOddLength},
        {"target odd on two bytes", 0, "0", 1, "0", "41", Check::kTargetOddLength},
        {"target past its end", 1, "100", 1, "60", "80", Check::kTargetOutOfRange},
        {"target byte-wide past its end", 0, "0", 0, "150", "50", Check::kTargetOutOfRange},
        {"link refused first", 0, "10", 0, "199", "50", Check::kLinkOutOfRange},
        {"empty length", 0, "0", 0, "100", "", Check::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(RecipeDevice());
        // A record that differs from what the accepted cases produce, so that a write can be told
        // from no write. The target start alone makes the difference: it is 0 here and 100 in
        // those cases.
        const std::string before = "00000000000000";
        p.Store().SetPanelRecipe(before);
        PanelRecipeForm form(p.Store());
        // Variables come before their start addresses, since choosing one resets the start and
        // sets the range that typing is clamped to.
        form.ChooseLink(c.link);
        form.Type(RecipeField::kLinkStart, c.linkStart);
        form.ChooseTarget(c.target);
        form.Type(RecipeField::kTargetStart, c.targetStart);
        form.Type(RecipeField::kLength, c.length);
        // Guards the table itself: a start address outside its variable would be clamped silently,
        // and the case would then test other numbers than it names.
        ASSERT_EQ(form.Text(RecipeField::kLinkStart), c.linkStart);
        ASSERT_EQ(form.Text(RecipeField::kTargetStart), c.targetStart);
        EXPECT_EQ(form.Validate(), c.expected);
        // Apply has to run the same check as Validate and stop on a refusal, so a caller that
        // skips Validate cannot store a recipe that does not fit.
        EXPECT_EQ(form.Apply(p.doc), c.expected);
        if (c.expected == Check::kOk) {
            EXPECT_NE(p.Store().PanelRecipe(), before);
            EXPECT_TRUE(p.doc.Modified());
        } else {
            EXPECT_EQ(p.Store().PanelRecipe(), before) << "a refusal keeps the record";
            EXPECT_FALSE(p.doc.Modified());
        }
    }
}

TEST(PanelRecipeForm, RefusalsSayWhichResourceAndWhy)
{
    struct Case {
        Check check;
        const char* utf8; // for the reader; the texts are GBK
        // The literals are split before the 2 because it is a hex digit: written right after an
        // escape, it would be read as part of that escape. Keep the split when editing the texts.
        const char* gbk;
    };
    const Case cases[] = {
        {Check::kLinkOddLength, "关联资源为2字节单位,配方长度必须为偶数!",
         "\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4\xce\xaa"
         "2\xd7\xd6\xbd\xda\xb5\xa5\xce\xbb,\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb1\xd8\xd0\xeb\xce\xaa\xc5\xbc"
         "\xca\xfd!"},
        {Check::kLinkOutOfRange, "配方长度超出关联资源地址范围!",
         "\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb3\xac\xb3\xf6\xb9\xd8\xc1\xaa\xd7\xca\xd4\xb4\xb5\xd8\xd6\xb7"
         "\xb7"
         "\xb6\xce\xa7!"},
        {Check::kTargetOddLength, "对应资源为2字节单位,配方长度必须为偶数!",
         "\xb6\xd4\xd3\xa6\xd7\xca\xd4\xb4\xce\xaa"
         "2\xd7\xd6\xbd\xda\xb5\xa5\xce\xbb,\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb1\xd8\xd0\xeb\xce\xaa\xc5\xbc"
         "\xca\xfd!"},
        {Check::kTargetOutOfRange, "配方长度超出对应资源地址范围!",
         "\xc5\xe4\xb7\xbd\xb3\xa4\xb6\xc8\xb3\xac\xb3\xf6\xb6\xd4\xd3\xa6\xd7\xca\xd4\xb4\xb5\xd8\xd6\xb7"
         "\xb7"
         "\xb6\xce\xa7!"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PanelRecipeForm::Message(c.check), c.gbk) << c.utf8;
    // An accepted recipe has no message, so asking for one is an error of the caller and throws.
    // The dialog has to test for kOk first.
    EXPECT_THROW(PanelRecipeForm::Message(Check::kOk), std::logic_error);
    EXPECT_EQ(PanelRecipeForm::kRefusalFocus, RecipeField::kLength);
}

// Runs on the default choice, B for both link and target, so both start addresses lie in 100..199.
// Empty or non-numeric text ends at the lower limit, which is 0 for the length and 100 for a start
// address. These limits are those of a single field; whether the length fits the resources is not
// checked until OK.
TEST(PanelRecipeForm, TypedNumbersAreClampedIntoTheirRanges)
{
    struct Case {
        const char* name;
        RecipeField field;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"length above the maximum", RecipeField::kLength, "40000", "32767"},
        {"length of any length", RecipeField::kLength, kHuge, "32767"},
        {"length empty", RecipeField::kLength, "", "0"},
        {"length with a letter", RecipeField::kLength, "1x", "0"},
        {"length inside", RecipeField::kLength, "64", "64"},
        {"link start below B", RecipeField::kLinkStart, "99", "100"},
        {"link start above B", RecipeField::kLinkStart, "250", "199"},
        {"link start of any length", RecipeField::kLinkStart, kHuge, "199"},
        {"target start above B", RecipeField::kTargetStart, "1000", "199"},
        {"target start empty", RecipeField::kTargetStart, "", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p(RecipeDevice());
        PanelRecipeForm form(p.Store());
        const bool fixed = form.Type(c.field, c.typed);
        EXPECT_EQ(form.Text(c.field), c.kept);
        EXPECT_EQ(fixed, std::string(c.typed) != c.kept);
    }
    EXPECT_EQ(PanelRecipeForm::CaretAfterFix(RecipeField::kLinkStart), 4);
    // Five places hold the longest length, 32767.
    EXPECT_EQ(PanelRecipeForm::CaretAfterFix(RecipeField::kLength), 5);
    EXPECT_EQ(PanelRecipeForm::CaretAfterFix(RecipeField::kTargetStart), 4);
}

TEST(PanelRecipeForm, StoredRecordIsShownAndRewrittenOnlyWhenAFieldDiffers)
{
    PanelRecipeRecord stored;
    stored.length = 20;
    stored.linkPosition = 2;
    stored.linkStart = 10;
    stored.targetPosition = 0;
    stored.targetStart = 150;
    const std::string text = stored.Encode();
    // Reads 0014 length 20, 2 000a link W2 at 10, 0 0096 target B at 150. Positions 2 and 0 belong
    // to different lists.
    ASSERT_EQ(text, "00142000a00096");

    Project p(RecipeDevice());
    p.Store().SetPanelRecipe(text);
    PanelRecipeForm form(p.Store());
    EXPECT_EQ(form.Text(RecipeField::kLength), "20");
    EXPECT_EQ(form.LinkPosition(), 2);
    EXPECT_EQ(form.Text(RecipeField::kLinkStart), "10");
    EXPECT_EQ(form.TargetPosition(), 0);
    EXPECT_EQ(form.Text(RecipeField::kTargetStart), "150");
    EXPECT_EQ(form.Apply(p.doc), Check::kOk);
    EXPECT_EQ(p.Store().PanelRecipe(), text);
    EXPECT_FALSE(p.doc.Modified());

    // Choosing W2 drops the old target start 150, which lies outside W2, for its first address 0.
    // Length 30 is 15 units on both sides, so the link ends at 25 and the target at 15, both
    // within 99, and OK writes 001e 2 000a 1 0000.
    form.ChooseTarget(1); // W2 from 0
    form.Type(RecipeField::kLength, "30");
    ASSERT_EQ(form.Apply(p.doc), Check::kOk);
    EXPECT_EQ(p.Store().PanelRecipe(), "001e2000a10000");
    EXPECT_TRUE(p.doc.Modified());
    EXPECT_THROW(form.ChooseLink(3), std::out_of_range);
    EXPECT_THROW(form.ChooseTarget(-1), std::out_of_range);

    // Positions of another device's record fall back to the first variable.
    PanelRecipeRecord other = stored;
    other.linkPosition = 7;
    other.targetPosition = 5;
    p.Store().SetPanelRecipe(other.Encode());
    // The fallback goes to the head of each list, so the link lands on RO at 0. This differs from
    // a project with no record, where the link starts on B at position 1.
    const PanelRecipeForm fallen(p.Store());
    EXPECT_EQ(fallen.LinkPosition(), 0);
    EXPECT_EQ(fallen.Text(RecipeField::kLinkStart), "0");
    EXPECT_EQ(fallen.TargetPosition(), 0);
    EXPECT_EQ(fallen.Text(RecipeField::kTargetStart), "100");
}

// The length has four hex digits and can hold up to 65535, but the field stops at 32767. The
// values are the first one past the limit and the largest one possible.
TEST(PanelRecipeForm, AStoredLengthPastItsLimitOpensAsTheLimit)
{
    for (int length : {0x8000, 0xffff}) {
        SCOPED_TRACE(length);
        PanelRecipeRecord stored;
        stored.length = length;
        stored.linkPosition = 0;
        stored.linkStart = 10;
        stored.targetPosition = 0;
        stored.targetStart = 100;
        Project p(RecipeDevice());
        p.Store().SetPanelRecipe(stored.Encode());
        PanelRecipeForm form(p.Store());
        EXPECT_EQ(form.Text(RecipeField::kLength), "32767");
        EXPECT_EQ(form.Text(RecipeField::kLinkStart), "10") << "the other fields as stored";
        // The length typed again is what the field keeps anyway.
        EXPECT_FALSE(form.Type(RecipeField::kLength, "32767"));
        // The fitted length does not fit the resources: OK refuses it and
        // keeps the stored record.
        EXPECT_EQ(form.Apply(p.doc), Check::kLinkOutOfRange);
        // The link is RO, one byte per resource, so the odd length 32767 passes the first check
        // and the range refuses it: 10 + 32767 is far past 50. The user sees the fitted length,
        // but the record keeps the old one until a length that fits is confirmed.
        EXPECT_EQ(p.Store().PanelRecipe(), stored.Encode());
        EXPECT_FALSE(p.doc.Modified());
    }
}

TEST(PanelRecipeForm, AFittedLengthIsWrittenByOkAlone)
{
    // A device whose variables can hold the longest recipe.
    Project p({Variable("M", 0, 0, 255), Variable("BIG", 1, 0, 65535)});
    // 0x9000 is 36864, which opens as 32767. From 0 on BIG it ends at 32767, within 65535, so OK
    // accepts it and the fitting alone makes the record differ from the stored one.
    PanelRecipeRecord stored;
    stored.length = 0x9000;
    p.Store().SetPanelRecipe(stored.Encode());
    const PanelRecipeForm form(p.Store());
    EXPECT_EQ(form.Text(RecipeField::kLength), "32767");
    ASSERT_EQ(form.Apply(p.doc), Check::kOk);
    PanelRecipeRecord written;
    ASSERT_TRUE(written.Decode(p.Store().PanelRecipe()));
    EXPECT_EQ(written.length, 32767);
    EXPECT_TRUE(p.doc.Modified());
}

TEST(PanelRecipeForm, DeviceWithoutAWritableByteVariableLeavesTheRecord)
{
    // The second device is the telling one: RO could be linked, but there is no target to pair it
    // with, so the form is unusable and even its link list stays empty.
    const std::vector<std::vector<DeviceVariable>> devices = {
        {Variable("M", 0, 0, 255)},
        {Variable("M", 0, 0, 255), Variable("RO", 1, 0, 50, 1)},
    };
    for (const auto& device : devices) {
        for (const std::string& record : {std::string(), std::string("00142000a00096")}) {
            SCOPED_TRACE(device.size());
            Project p(device);
            p.Store().SetPanelRecipe(record);
            PanelRecipeForm form(p.Store());
            EXPECT_FALSE(form.Usable());
            EXPECT_TRUE(form.LinkNames().empty());
            EXPECT_TRUE(form.TargetNames().empty());
            EXPECT_EQ(form.LinkPosition(), -1);
            form.Type(RecipeField::kLinkStart, "5");
            EXPECT_EQ(form.Text(RecipeField::kLinkStart), "") << "no variable, no range";
            // kOk here means that nothing was refused, not that something was stored. The dialog
            // can close as usual, and the record, empty or not, stays as it was.
            EXPECT_EQ(form.Apply(p.doc), Check::kOk);
            EXPECT_EQ(p.Store().PanelRecipe(), record);
            EXPECT_FALSE(p.doc.Modified());
        }
    }
}

} // namespace
} // namespace vyra
