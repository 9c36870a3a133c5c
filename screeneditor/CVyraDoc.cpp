/*
 * Carries out the edits on an open screen project: opening and saving its file, switching, adding
 * and deleting screens, placing elements, changing texts and filling the property panel. Elements
 * live in the store as text records, counted from 1 within the current screen, and typed records
 * decode and encode them. What the user sees goes out through View(), which works with or without
 * a window. Before another screen is loaded, CommitCurrentScreen has to bring the header of the
 * one being left up to date; the undo ring and the bitmaps then start afresh for the new screen.
 */
#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ElementFields.h"
#include "screeneditor/ElementRecord.h"
#include "screeneditor/ProjectFile.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/RecordText.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace vyra {

namespace {

// The message and default texts are GBK bytes written as escapes, so they stay GBK whatever
// encoding this source is saved in. Each Chinese character takes two bytes.
const char* const kDefaultDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6"; // 画面描述
const char* const kStaticText = "\xbe\xb2\xcc\xac\xce\xc4\xd7\xd6";         // 静态文字
const char* const kDynamicText = "\xb6\xaf\xcc\xac\xce\xc4\xd7\xd6";        // 动态文字
// 该工程所用的显示器型号未找到!
const char* const kDisplayNotFound = "\xb8\xc3\xb9\xa4\xb3\xcc\xcb\xf9\xd3\xc3\xb5\xc4\xcf\xd4\xca\xbe\xc6"
                                     "\xf7\xd0\xcd\xba\xc5\xce\xb4\xd5\xd2\xb5\xbd\x21";
// 该工程所关联的设备型号未找到!
const char* const kDeviceNotFound = "\xb8\xc3\xb9\xa4\xb3\xcc\xcb\xf9\xb9\xd8\xc1\xaa\xb5\xc4\xc9\xe8\xb1\xb8"
                                    "\xd0\xcd\xba\xc5\xce\xb4\xd5\xd2\xb5\xbd\x21";
const char* const kOpenFailed = "\xb4\xf2\xbf\xaa\xb9\xa4\xb3\xcc\xca\xa7\xb0\xdc\x21"; // 打开工程失败!

// Limits in bytes, not characters. 65 is odd, so a description made only of two-byte characters
// ends at 64 bytes, which is 32 characters.
constexpr std::size_t kTextBytes = 128;
constexpr std::size_t kDescriptionBytes = 65;

// Stands in for a window when the document runs without one.
class NullVyraView : public VyraDocUi {
public:
    // The last kind shown is remembered because the document passes PanelKind() back as the old
    // kind on each ShowPropertyPanel call.
    int PanelKind() const override { return kind_; }
    void ShowPropertyPanel(int, int newKind) override { kind_ = newKind; }
    void SetActiveTool(int) override {}
    void FillElementList() override {}
    void FillScreenList() override {}
    void FillScreenRow(int) override {}
    void FollowElement(int, int) override {}
    void MarkCanvas() override {}
    void SetPlacementOutlines(const OutlineSizes&) override {}
    void ShowScreenProperties(const ScreenProperties&) override {}
    void ShowElementProperties(const ElementProperties&) override {}
    void ShowVariable(const VariableProperties&) override {}
    void ShowPosition(bool, int) override {}
    void ShowValueFields(const ValueFields&) override {}
    void ShowLimits(bool, long, long) override {}
    void EnableDataDisplayFields(const DataDisplayEnables&) override {}
    ValueSwitches ShownSwitches() const override { return {}; }
    void ClearFunctionChoice() override {}
    void SelectKey(int) override {}
    void ShowMessage(const std::string&) override {}
    void ShowFileError(const std::string&) override {}
    void ShowWriteError(const std::string&, int) override {}

private:
    int kind_ = panel::kNone;
};

FontProperties FontOf(std::string_view record)
{
    // Reads only the font fields of a record, so the same helper serves static text, dynamic text
    // and data display elements.
    TextFont font;
    font.Decode(record);
    FontProperties out;
    out.face = font.face;
    // Turns a size into a zero-based choice in steps of 4: a width of 4 gives 0, 8 gives 1 and 16
    // gives 3.
    out.charWidthChoice = font.charWidth / 4 - 1;
    out.charHeightChoice = font.charHeight / 4 - 1;
    out.inverse = font.Reverse();
    out.vector = font.Vector();
    return out;
}

// Places one coordinate, in canvas pixels, for an element of the given size. The order of the
// tests matters: the lower edge first, then the oversized element, then the far edge.
float Snap(float v, int size, int canvas, int step)
{
    if (v < 0.0f)
        return 0.0f;
    // Takes off the remainder of the whole part only, so a fraction in v stays: 37.6 with step 8
    // loses 37 % 8 = 5 and becomes 32.6. A step of 0 returns v unchanged and avoids a division by
    // zero.
    const auto snapped = [&] { return step > 0 ? v - static_cast<float>(static_cast<long>(v) % step) : v; };
    // An element larger than the canvas has to leave before the far-edge test, which would give it
    // a negative position: size 300 on a canvas of 240 would land at -60.
    if (size > canvas)
        return snapped();
    // The pushed-back position is not snapped, so the element ends exactly on the edge: canvas
    // 320, size 50 and v 300 give 270 even when the step is 8.
    if (v + static_cast<float>(size) > static_cast<float>(canvas))
        return static_cast<float>(canvas - size);
    return snapped();
}

} // namespace

// The view passed in is not owned and must outlive the document's use of it.
CVyraDoc::CVyraDoc(std::string folder, VyraDocUi* view) : folder_(std::move(folder)), view_(view)
{
    // After this view_ is never null, so View() can be used everywhere without a check. nullView_
    // owns the substitute and view_ only points to it.
    if (view_ == nullptr) {
        nullView_ = std::make_unique<NullVyraView>();
        view_ = nullView_.get();
    }
}

CVyraDoc::~CVyraDoc() = default;

std::string CVyraDoc::EncodeHex4(float value, float divisor)
{
    // The vyra:: prefix is required: without it the name would find this member again and the call
    // would never end. The two wrappers below need it for the same reason.
    return vyra::EncodeHex4(value, divisor);
}

std::string CVyraDoc::CheckNumberText(std::string_view previous, std::string_view typed, long minimum,
                                      long maximum, int radix)
{
    return vyra::CheckNumberText(previous, typed, minimum, maximum, radix);
}

std::string CVyraDoc::PadZeros8(std::string_view text)
{
    return vyra::PadZeros8(text);
}

float CVyraDoc::SnapX(float v, int width) const
{
    // The step is cut to a whole number of pixels: spacing 5 at scale 1.5 gives 7, not 7.5. A
    // product below 1 becomes 0, which turns snapping off in Snap.
    const auto step = static_cast<int>(static_cast<float>(store_.Display().spacing) * store_.Display().scale);
    return Snap(v, width, store_.Display().canvasWidth, step);
}

float CVyraDoc::SnapY(float v, int height) const
{
    const auto step = static_cast<int>(static_cast<float>(store_.Display().spacing) * store_.Display().scale);
    return Snap(v, height, store_.Display().canvasHeight, step);
}

// --- Project file -------------------------------------------------------------

bool CVyraDoc::ReadProject()
{
    // Both model lists are needed before the project is decoded, because ProjectFile::Decode looks
    // up the project's display and device in them. A failure in either list ends the read before
    // the project file is touched.
    std::vector<std::string> displays;
    std::vector<std::string> devices;
    for (auto [name, list] : {std::pair{"screen.lib", &displays}, std::pair{"device.lib", &devices}}) {
        const std::string path = LibraryPath(name);
        const auto result = RecordListFile::Read(path, *list);
        // Only a library that cannot be opened is named to the user here. Other read failures
        // return false silently, and OpenProjectPath then shows its general message.
        if (result == RecordListFile::Result::kCannotOpen)
            View().ShowFileError(path);
        if (result != RecordListFile::Result::kOk)
            return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(projectPath_, bytes)) {
        View().ShowFileError(projectPath_);
        return false;
    }
    // The scratch store starts from the open project's models, so a record
    // field that leaves a value as it was behaves as it would in place.
    auto scratch = std::make_unique<CScreenStore>();
    scratch->SetDisplay(store_.Display());
    scratch->SetVariables(store_.Variables(), scratch->VariableCount());
    ProjectFile::Binding binding;
    // Decode fills only the scratch store and the local binding, so each failing case can return
    // with store_ and both model indexes untouched.
    switch (ProjectFile::Decode(bytes, displays, devices, *scratch, binding)) {
    case ProjectFile::ReadResult::kOk:
        break;
    case ProjectFile::ReadResult::kDisplayNotFound:
        View().ShowMessage(kDisplayNotFound);
        return false;
    case ProjectFile::ReadResult::kDeviceNotFound:
        View().ShowMessage(kDeviceNotFound);
        return false;
    // No message of its own: the caller learns of a damaged file from the false result.
    case ProjectFile::ReadResult::kDamaged:
        return false;
    }
    // The point of no return: everything that can fail has been done. The indexes follow here so
    // that they change together with the store.
    store_.TakeProject(std::move(*scratch));
    displayIndex_ = binding.displayIndex;
    deviceIndex_ = binding.deviceIndex;
    // Has to come after TakeProject, since the outlines use the scale of the project just read,
    // not of the one it replaced.
    const float s = store_.Display().scale;
    VyraDocUi::OutlineSizes sizes = {{{64, 16}, {64, 16}, {48, 16}, {16, 16}, {16, 16}, {16, 48}, {96, 48}}};
    for (auto& [w, h] : sizes) {
        // Sizes are cut to whole pixels: 64 x 16 at scale 1.5 becomes 96 x 24.
        w = static_cast<int>(static_cast<float>(w) * s);
        h = static_cast<int>(static_cast<float>(h) * s);
    }
    View().SetPlacementOutlines(sizes);
    return true;
}

bool CVyraDoc::WriteProject()
{
    platform::AtomicFileWriter file(projectPath_);
    // The modified flag is cleared only past this test, so after a failed save the project still
    // counts as having the changes it had.
    if (!ProjectFile::Write(store_, file)) {
        View().ShowWriteError(projectPath_, file.Error());
        return false;
    }
    modified_ = false;
    return true;
}

bool CVyraDoc::WriteProjectTo(std::string path)
{
    // By value: the caller may pass the project's own path.
    std::string previous = std::exchange(projectPath_, std::move(path));
    // WriteProject writes to projectPath_, which is why the new path is put in place before the
    // save and taken back if it fails.
    if (WriteProject())
        return true;
    projectPath_ = std::move(previous);
    return false;
}

bool CVyraDoc::OpenProjectPath(const std::string& path)
{
    // A copy, because ReadProject works on projectPath_ and the old path must come back when the
    // read fails.
    const std::string previous = projectPath_;
    projectPath_ = path;
    if (!ReadProject()) {
        // Follows any more precise message from ReadProject, so a missing display model, for
        // example, shows two messages in a row.
        View().ShowMessage(kOpenFailed);
        projectPath_ = previous;
        return false;
    }
    modified_ = false;
    // Screens are counted from 1 here. The screen is loaded before the panel, the screen list and
    // the bitmaps, which all show the current screen.
    store_.LoadScreen(1);
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    EnableProjectCommands();
    store_.ResetUndo();
    View().FillScreenList();
    // Bitmaps of the project open before are dropped first, so that none of them stays in the
    // library beside those of the new one.
    bitmaps_.RemoveAll();
    LoadScreenBitmaps();
    return true;
}

// --- Command states ---------------------------------------------------------

void CVyraDoc::EnableProjectCommands()
{
    // Only switches these commands on; the two that depend on the number of screens are worked out
    // separately below.
    for (int slot :
         {CmdState::kSaveAs, CmdState::kProjectSettings, CmdState::kPanelSettings, CmdState::kRecipeSettings,
          CmdState::kAlarmList, CmdState::kDownload, CmdState::kCopyScreen})
        commands_.Set(slot, true);
    UpdateScreenCommands();
}

void CVyraDoc::UpdateScreenCommands()
{
    // Has to run again whenever the number of screens changes, as NewScreen and DeleteScreen do.
    // The limit is the one at which NewScreen throws.
    commands_.Set(CmdState::kNewScreen, store_.ScreenCount() < CScreenStore::kMaxScreens);
    commands_.Set(CmdState::kDeleteScreen, store_.ScreenCount() >= 2);
}

// --- Screens ----------------------------------------------------------------

void CVyraDoc::CommitCurrentScreen()
{
    // While a screen is edited, its element count is kept in the store and the header's copy may
    // be behind. StoreHeader is used instead of EditScreenHeader so that merely leaving a screen
    // does not mark the project modified.
    ScreenHeader header = CurrentScreenHeader();
    header.elementCount = store_.ElementCount();
    StoreHeader(header);
    store_.SetSelectedCount(0);
    // The first character of a record is its selection mark, '1' for selected and '0' for not. It
    // is cleared along with the selected count so that the two agree; an empty record has no mark
    // to clear.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        std::string& record = store_.Element(i);
        if (!record.empty() && record[0] == '1')
            record[0] = '0';
    }
}

void CVyraDoc::SelectScreen(int screen)
{
    // Checked before the commit, so a bad number leaves the current screen and its selection as
    // they were.
    if (screen < 1 || screen > store_.ScreenCount())
        throw std::out_of_range("CVyraDoc::SelectScreen: no such screen");
    // Must precede LoadScreen, because it writes to the header of whichever screen is current.
    CommitCurrentScreen();
    store_.LoadScreen(screen);
    store_.ResetUndo();
    // Both bitmap calls come after LoadScreen so that they work on the screen just loaded.
    RemoveUnusedBitmaps();
    LoadScreenBitmaps();
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    View().FillScreenList();
    View().MarkCanvas();
}

void CVyraDoc::NewScreen()
{
    // The limit is checked before anything changes. UpdateScreenCommands switches the command off
    // at the same number, so this guards direct calls.
    if (store_.ScreenCount() >= CScreenStore::kMaxScreens)
        throw std::logic_error("CVyraDoc::NewScreen: a project holds 255 screens");
    CommitCurrentScreen();
    store_.NewScreen(store_.ScreenCount());
    store_.ResetUndo();
    bitmaps_.RemoveAll();
    UpdateScreenCommands();
    View().FillScreenList();
    MarkModified();
}

void CVyraDoc::DeleteScreen()
{
    CommitCurrentScreen();
    // The store counts screens from 0 in this call while CurrentScreen() counts from 1, hence the
    // subtraction here and in the next line.
    store_.DeleteScreen(store_.CurrentScreen() - 1);
    // The count held until now belonged to the deleted screen. CurrentScreen() is read again
    // because another screen stands in its place, and that one's header gives the right number.
    store_.SetElementCount(store_.HeaderElementCount(store_.CurrentScreen() - 1));
    // 0 means no current element; the old index would refer to the deleted screen.
    store_.SetCurrentElement(0);
    store_.ResetUndo();
    bitmaps_.RemoveAll();
    LoadScreenBitmaps();
    View().FillScreenList();
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    UpdateScreenCommands();
    MarkModified();
}

// --- Elements ----------------------------------------------------------------

void CVyraDoc::AddElement(int kind, float x, float y)
{
    // Builds the text record of a new element with default fields, appends it, selects it and
    // opens its panel. x and y are canvas pixels. Both limits are checked before the store is
    // changed.
    if (kind < 0 || kind >= kElementKinds)
        throw std::out_of_range("CVyraDoc::AddElement: no such element kind");
    if (store_.ElementCount() >= CScreenStore::kMaxElements)
        throw std::logic_error("CVyraDoc::AddElement: the screen holds 255 elements");
    const auto& vars = store_.Variables();
    auto start = [&](int index) {
        // Here the prefix reaches the free function, which can be called without a divisor; the
        // class's own EncodeHex4 needs both arguments and would hide it.
        return vyra::EncodeHex4(static_cast<float>(vars[static_cast<std::size_t>(index)].start));
    };
    auto minimum = [&](int index) {
        // A negative minimum is raised to 0: a variable starting at -32768 gives 0, one starting
        // at 10 keeps 10.
        const std::int32_t m = vars[static_cast<std::size_t>(index)].minimum;
        return m < 0 ? 0 : m;
    };
    // The record opens with '1', so the element starts out selected, then 0, the kind digit and
    // the position. Dividing by the scale turns pixels into dots: x 100 at scale 2 is stored as
    // 50.
    std::string record = "10" + std::to_string(kind) + vyra::EncodeHex4(x, store_.Display().scale) +
                         vyra::EncodeHex4(y, store_.Display().scale);
    // Each branch appends the defaults in the field order that the typed record of that kind
    // decodes, so a change to a record's layout has to be made here too.
    switch (static_cast<ElementKind>(kind)) {
    case ElementKind::kStaticText:
        record += std::string("000081008") + kStaticText;
        break;
    case ElementKind::kDynamicText:
        record += "00008100" + start(store_.FirstByte()) + "08" + kDynamicText + std::string(14, '0');
        break;
    case ElementKind::kDataDisplay: {
        const std::string m = Hex8(minimum(store_.FirstByte()));
        // The four limits at the end all start from the same value, the variable's minimum.
        record += "00008100" + start(store_.FirstByte()) + "150000000" + m + m + m + m;
        break;
    }
    case ElementKind::kFunctionKey:
        // Function keys take their defaults from the first writable variables, in line with the
        // writable-only lists their panel offers; the other kinds use the first readable by
        // position in the list.
        record += "00000000" + start(store_.FirstWritableBit()) + "00" + start(store_.FirstWritableByte()) +
                  vyra::EncodeHex4(static_cast<float>(minimum(store_.FirstWritableByte()))) + "0010";
        break;
    case ElementKind::kLamp:
        record += "0" + start(store_.FirstBit()) + "00000001";
        break;
    case ElementKind::kBarGraph:
    case ElementKind::kTrendGraph: {
        const std::string m = Hex8(minimum(store_.FirstByte()));
        record +=
            std::string(kind == 5 ? "0010003000" : "0060003000") + start(store_.FirstByte()) + "10" + m + m;
        // A trend graph's record is a bar graph's with further fields after it, so only kind 6
        // gets this tail.
        if (kind == 6)
            record += "00140005";
        break;
    }
    }
    // The count is raised first, so that it is also the 1-based index of the slot written next.
    store_.SetElementCount(store_.ElementCount() + 1);
    store_.Element(store_.ElementCount()) = record;
    store_.SetCurrentElement(store_.ElementCount());
    store_.SetSelectedCount(1);
    View().SetActiveTool(7);
    View().FillElementList();
    // Element kinds double as panel kinds, so the kind can be passed on as it is.
    View().ShowPropertyPanel(View().PanelKind(), kind);
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::MarkChanged()
{
    // Marks the edit for the undo ring as well as for saving. Changes to screens call MarkModified
    // alone, because the ring holds elements only.
    store_.SetChangePending(true);
    MarkModified();
}

void CVyraDoc::RefillElementList()
{
    // Runs to the end on purpose, so the last selected element wins: with 2 and 5 selected, 5
    // becomes current. With none selected the current element stays.
    for (int i = 1; i <= store_.ElementCount(); ++i) {
        if (store_.Element(i).starts_with('1'))
            store_.SetCurrentElement(i);
    }
    View().FillElementList();
}

void CVyraDoc::SetStaticText(std::string_view text)
{
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        throw std::logic_error("CVyraDoc::SetStaticText: no current element");
    // A copy, since the edit below replaces the stored record and the bitmap update has to compare
    // old with new.
    const std::string old = store_.Element(current);
    // Cuts in two steps: first to a length that ends on a whole character within the byte limit,
    // then further back if that would split a bitmap tag.
    const std::string cut = CutKeepingTagsWhole(text, platform::GbkCutLength(text, kTextBytes));
    // False means another kind of element or a text that is the same after the cut; bitmaps and
    // canvas then need no update.
    if (!EditCurrentElement<StaticTextRecord>([&cut](StaticTextRecord& r) { r.text = cut; }))
        return;
    UpdateStaticTextBitmaps(old, store_.Element(current));
    View().MarkCanvas();
}

void CVyraDoc::SetStateText(int state, std::string_view text)
{
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        throw std::logic_error("CVyraDoc::SetStateText: no current element");
    // Checked before the cast to an array index below, which would turn a negative state into a
    // huge one.
    if (state < 0 || state > 7)
        throw std::out_of_range("CVyraDoc::SetStateText: states are 0 to 7");
    const std::string old = store_.Element(current);
    const std::string cut = CutKeepingTagsWhole(text, platform::GbkCutLength(text, kTextBytes));
    if (!EditCurrentElement<DynamicTextRecord>(
            [&](DynamicTextRecord& r) { r.states[static_cast<std::size_t>(state)] = cut; }))
        return;
    // Only the edited state is passed on, as the texts of the other states have not changed.
    UpdateDynamicTextBitmaps(state, old, store_.Element(current));
    View().MarkCanvas();
}

void CVyraDoc::SetScreenDescription(std::string_view text)
{
    std::string cut = platform::GbkCut(text, kDescriptionBytes);
    // Tested after the cut, so the stored description is never empty. The default is 8 bytes long
    // and needs no cut itself.
    if (cut.empty())
        cut = kDefaultDescription;
    // Typing goes on in the description field: only the screen's own row of
    // the list changes, so no refill takes the keyboard to the element list.
    if (EditScreenHeader([&cut](ScreenHeader& header) { header.description = cut; }))
        View().FillScreenRow(store_.CurrentScreen());
}

// Fills the panel for the screen or for the current element. An element's kind must be its own,
// because kind alone decides which typed record its text is decoded with.
void CVyraDoc::ShowElementProperties(int kind)
{
    if (kind == panel::kNone)
        return;
    auto& view = View();
    // Handled before the element checks, since the screen panel must also work when no element is
    // current.
    if (kind == panel::kScreen) {
        const ScreenHeader header = CurrentScreenHeader();
        ScreenProperties screen;
        screen.upScreen = header.upScreen;
        screen.downScreen = header.downScreen;
        screen.description = header.description;
        view.ShowScreenProperties(screen);
        return;
    }
    const int current = store_.CurrentElement();
    if (current < 1 || current > store_.ElementCount())
        return;
    // A copy, so the text being decoded cannot change while variables are chosen and the view is
    // called.
    const std::string r = store_.Element(current);
    // Reads the current variable, so it must be called after ChooseVariable has made the element's
    // variable current. A count of 2 becomes choice 1, anything else choice 0.
    auto countOf = [&](int count) {
        return CountProperties{
            count == 2 ? 1 : 0,
            store_.Variables()[static_cast<std::size_t>(store_.CurrentVariable())].multiSelect != 0};
    };
    ElementHead head;
    head.Decode(r);
    switch (static_cast<ElementKind>(kind)) {
    case ElementKind::kStaticText: {
        StaticTextRecord text;
        text.Decode(r);
        view.ShowElementProperties(StaticTextProperties{head.x, head.y, FontOf(r), text.text});
        break;
    }
    case ElementKind::kDynamicText: {
        DynamicTextRecord states;
        states.Decode(r);
        DynamicTextProperties out{head.x, head.y, FontOf(r), ChooseVariable(1, states.variable, false),
                                  std::vector<std::string>(states.states.begin(), states.states.end())};
        view.ShowElementProperties(out);
        break;
    }
    case ElementKind::kDataDisplay: {
        DataDisplayRecord data;
        data.Decode(r);
        DataDisplayProperties out;
        out.x = head.x;
        out.y = head.y;
        out.font = FontOf(r);
        // Comes before countOf and DataDisplayEnablesFor, which both depend on the variable this
        // makes current.
        out.variable = ChooseVariable(1, data.variable, false);
        out.count = countOf(data.count);
        out.digits = data.digits;
        out.decimals = data.decimals;
        out.radix = data.radix;
        out.signedValue = data.signedValue;
        out.signedEnabled = data.radix == 0;
        out.settable = data.settable;
        out.password = data.password;
        out.limits = data.limits;
        out.mode = data.mode;
        out.inputUpper = data.inputUpper;
        out.inputLower = data.inputLower;
        out.scaleUpper = data.scaleUpper;
        out.scaleLower = data.scaleLower;
        // The switches come from the decoded record rather than from the panel, which has not been
        // filled with this element yet.
        out.enables =
            DataDisplayEnablesFor(ValueSwitches{data.count == 2, data.settable, data.limits, data.mode == 1});
        view.ShowElementProperties(out);
        break;
    }
    case ElementKind::kFunctionKey: {
        FunctionKeyRecord key;
        key.Decode(r);
        FunctionKeyProperties out;
        out.x = head.x;
        out.y = head.y;
        // Only the first keyCount names are in use on this display; the rest of the array is left
        // out.
        out.keys.assign(store_.Display().keyNames.begin(),
                        store_.Display().keyNames.begin() + store_.Display().keyCount);
        out.key = key.key;
        out.invisible = key.invisible;
        out.password = key.password;
        out.function = key.function;
        // Function 0 refers to a bit variable and function 1 to a byte variable. For other
        // functions no variable is chosen, so the current one stays as it is.
        if (key.function == 0)
            out.variable = ChooseVariable(0, key.coil, true);
        else if (key.function == 1)
            out.variable = ChooseVariable(1, key.reg, true);
        out.coilAction = key.coilAction;
        out.value = key.value;
        out.jumpTarget = key.jumpTarget;
        out.jumpScreen = key.jumpScreen;
        out.recipeDirection = key.recipeDirection;
        view.ShowElementProperties(out);
        break;
    }
    case ElementKind::kLamp: {
        LampRecord lamp;
        lamp.Decode(r);
        view.ShowElementProperties(LampProperties{head.x, head.y, ChooseVariable(0, lamp.variable, false),
                                                  "L" + lamp.offStyle, "L" + lamp.onStyle});
        break;
    }
    // Serves both graph kinds by decoding either as a trend graph, whose first part is the bar
    // graph record.
    default: {
        TrendGraphRecord trend;
        trend.Decode(r);
        const BarGraphRecord& graph = trend.graph;
        GraphProperties out;
        out.x = head.x;
        out.y = head.y;
        out.width = graph.width;
        out.height = graph.height;
        out.direction = graph.direction;
        out.variable = ChooseVariable(1, graph.variable, false);
        out.count = countOf(graph.count);
        out.signedValue = graph.signedValue;
        out.fullScale = graph.fullScale;
        out.zeroScale = graph.zeroScale;
        // The two trend fields are passed on only for a real trend graph, as a bar graph's record
        // does not carry them.
        if (kind == KindNumber(ElementKind::kTrendGraph)) {
            out.samples = trend.samples;
            out.interval = trend.interval;
        }
        view.ShowElementProperties(out);
        break;
    }
    }
}

} // namespace vyra
