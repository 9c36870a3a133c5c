#include "screeneditor/CVyraDoc.h"

#include "screeneditor/ProjectFile.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/RecordText.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "platform/GbkText.h"

#include <cmath>
#include <cstdio>

namespace vyra {

namespace {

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

constexpr std::size_t kTextBytes = 128;
constexpr std::size_t kDescriptionBytes = 65;

// Stands in for a window when the document runs without one.
class NullVyraView : public IVyraView {
public:
    int PanelKind() const override { return kind_; }
    void ShowPropertyPanel(int, int newKind) override { kind_ = newKind; }
    void SetActiveTool(int) override {}
    void FillElementList() override {}
    void FillScreenList() override {}
    void MarkCanvas() override {}
    void SetPlacementOutlines(const OutlineSizes&) override {}
    void SetPanelText(int, const std::string&) override {}
    void SetPanelChoice(int, int) override {}
    int PanelChoice(int) const override { return 0; }
    void FillPanelList(int, const std::vector<std::string>&) override {}
    void EnablePanelControl(int, bool) override {}
    void ShowMessage(const std::string&) override {}
    void ShowFileError(const std::string&) override {}

private:
    int kind_ = panel::kNone;
};

std::string Decimal(long value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", value);
    return buf;
}

std::string AddressText(int address, int radix)
{
    char buf[32];
    if (radix == 8)
        std::snprintf(buf, sizeof buf, "%o", static_cast<unsigned>(address));
    else
        std::snprintf(buf, sizeof buf, "%d", address);
    return buf;
}

float Snap(float v, int size, int canvas, int step)
{
    if (v < 0.0f)
        return 0.0f;
    const auto snapped = [&] { return step > 0 ? v - static_cast<float>(static_cast<long>(v) % step) : v; };
    if (size > canvas)
        return snapped();
    if (v + static_cast<float>(size) > static_cast<float>(canvas))
        return static_cast<float>(canvas - size);
    return snapped();
}

} // namespace

CVyraDoc::CVyraDoc(std::string folder, IVyraView* view) : folder_(std::move(folder)), view_(view)
{
    if (view_ == nullptr) {
        nullView_ = std::make_unique<NullVyraView>();
        view_ = nullView_.get();
    }
}

CVyraDoc::~CVyraDoc() = default;

std::string CVyraDoc::EncodeHex4(float value, float divisor)
{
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
    const auto step = static_cast<int>(static_cast<float>(store_.display.spacing) * store_.display.scale);
    return Snap(v, width, store_.display.canvasWidth, step);
}

float CVyraDoc::SnapY(float v, int height) const
{
    const auto step = static_cast<int>(static_cast<float>(store_.display.spacing) * store_.display.scale);
    return Snap(v, height, store_.display.canvasHeight, step);
}

// --- Project file -------------------------------------------------------------

bool CVyraDoc::ReadProject()
{
    std::vector<std::string> displays;
    std::vector<std::string> devices;
    for (auto [name, list] : {std::pair{"screen.lib", &displays}, std::pair{"device.lib", &devices}}) {
        const std::string path = LibraryPath(name);
        const auto result = RecordListFile::Read(path, *list);
        if (result == RecordListFile::Result::kCannotOpen)
            View().ShowFileError(path);
        if (result != RecordListFile::Result::kOk)
            return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!platform::ReadWholeFile(projectPath, bytes)) {
        View().ShowFileError(projectPath);
        return false;
    }
    // The scratch store starts from the open project's models, so a record
    // field that leaves a value as it was behaves as it would in place.
    auto scratch = std::make_unique<CScreenStore>();
    scratch->display = store_.display;
    scratch->variables = store_.variables;
    ProjectFile::Binding binding;
    switch (ProjectFile::Decode(bytes, displays, devices, *scratch, binding)) {
    case ProjectFile::ReadResult::kOk:
        break;
    case ProjectFile::ReadResult::kDisplayNotFound:
        View().ShowMessage(kDisplayNotFound);
        return false;
    case ProjectFile::ReadResult::kDeviceNotFound:
        View().ShowMessage(kDeviceNotFound);
        return false;
    case ProjectFile::ReadResult::kDamaged:
        return false;
    }
    store_.TakeProject(std::move(*scratch));
    displayIndex = binding.displayIndex;
    deviceIndex = binding.deviceIndex;
    const float s = store_.display.scale;
    IVyraView::OutlineSizes sizes = {{{64, 16}, {64, 16}, {48, 16}, {16, 16}, {16, 16}, {16, 48}, {96, 48}}};
    for (auto& [w, h] : sizes) {
        w = static_cast<int>(static_cast<float>(w) * s);
        h = static_cast<int>(static_cast<float>(h) * s);
    }
    View().SetPlacementOutlines(sizes);
    return true;
}

bool CVyraDoc::WriteProject()
{
    platform::AtomicFileWriter file(projectPath);
    if (!ProjectFile::Write(store_, file)) {
        View().ShowFileError(projectPath);
        return false;
    }
    modified = false;
    return true;
}

bool CVyraDoc::OpenProjectPath(const std::string& path)
{
    const std::string previous = projectPath;
    projectPath = path;
    if (!ReadProject()) {
        View().ShowMessage(kOpenFailed);
        projectPath = previous;
        return false;
    }
    modified = false;
    store_.currentScreen = 1;
    store_.elementCount = store_.HeaderElementCount(0);
    store_.selectedCount = 0;
    store_.currentElement = 0;
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    commands.saveAs = commands.copyScreen = commands.newScreen = commands.recipeSettings = true;
    commands.panelSettings = commands.projectSettings = commands.alarmList = commands.download = true;
    commands.deleteScreen = store_.screenCount >= 2;
    store_.ResetUndo();
    View().FillScreenList();
    bitmaps_.RemoveAll();
    LoadScreenBitmaps();
    return true;
}

// --- Screens ----------------------------------------------------------------

void CVyraDoc::CommitCurrentScreen()
{
    std::string& header = store_.Header();
    PutField(header, 4, Hex2(static_cast<unsigned>(store_.elementCount)));
    store_.selectedCount = 0;
    for (int i = 1; i <= store_.elementCount; ++i) {
        std::string& record = store_.Element(i);
        if (!record.empty() && record[0] == '1')
            record[0] = '0';
    }
}

void CVyraDoc::SelectScreen(int screen)
{
    if (screen < 1 || screen > store_.screenCount)
        throw std::out_of_range("CVyraDoc::SelectScreen: no such screen");
    CommitCurrentScreen();
    store_.currentScreen = screen;
    store_.elementCount = store_.HeaderElementCount(screen - 1);
    store_.selectedCount = 0;
    store_.currentElement = 0;
    store_.ResetUndo();
    RemoveUnusedBitmaps();
    LoadScreenBitmaps();
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    View().FillScreenList();
    View().MarkCanvas();
}

void CVyraDoc::NewScreen()
{
    if (store_.screenCount >= CScreenStore::kMaxScreens)
        throw std::logic_error("CVyraDoc::NewScreen: a project holds 255 screens");
    CommitCurrentScreen();
    store_.NewScreen(store_.screenCount);
    store_.ResetUndo();
    bitmaps_.RemoveAll();
    commands.newScreen = store_.screenCount < CScreenStore::kMaxScreens;
    commands.deleteScreen = store_.screenCount >= 2;
    View().FillScreenList();
    modified = true;
}

void CVyraDoc::DeleteScreen()
{
    CommitCurrentScreen();
    store_.DeleteScreen(store_.currentScreen - 1);
    store_.elementCount = store_.HeaderElementCount(store_.currentScreen - 1);
    store_.currentElement = 0;
    store_.ResetUndo();
    bitmaps_.RemoveAll();
    LoadScreenBitmaps();
    View().FillScreenList();
    View().ShowPropertyPanel(View().PanelKind(), panel::kScreen);
    commands.deleteScreen = store_.screenCount >= 2;
    commands.newScreen = true;
    modified = true;
}

// --- Elements ----------------------------------------------------------------

void CVyraDoc::AddElement(int kind, float x, float y)
{
    if (kind < 0 || kind > 6)
        throw std::out_of_range("CVyraDoc::AddElement: no such element kind");
    if (store_.elementCount >= CScreenStore::kMaxElements)
        throw std::logic_error("CVyraDoc::AddElement: the screen holds 255 elements");
    const auto& vars = store_.variables;
    auto start = [&](int index) {
        return vyra::EncodeHex4(static_cast<float>(vars[static_cast<std::size_t>(index)].start));
    };
    auto minimum = [&](int index) {
        const std::int32_t m = vars[static_cast<std::size_t>(index)].minimum;
        return m < 0 ? 0 : m;
    };
    std::string record = "10" + std::to_string(kind) + vyra::EncodeHex4(x, store_.display.scale) +
                         vyra::EncodeHex4(y, store_.display.scale);
    switch (kind) {
    case 0:
        record += std::string("000081008") + kStaticText;
        break;
    case 1:
        record += "00008100" + start(store_.firstByte) + "08" + kDynamicText + std::string(14, '0');
        break;
    case 2: {
        const std::string m = Hex8(minimum(store_.firstByte));
        record += "00008100" + start(store_.firstByte) + "150000000" + m + m + m + m;
        break;
    }
    case 3:
        record += "00000000" + start(store_.firstWritableBit) + "00" + start(store_.firstWritableByte) +
                  vyra::EncodeHex4(static_cast<float>(minimum(store_.firstWritableByte))) + "0010";
        break;
    case 4:
        record += "0" + start(store_.firstBit) + "00000001";
        break;
    case 5:
    case 6: {
        const std::string m = Hex8(minimum(store_.firstByte));
        record +=
            std::string(kind == 5 ? "0010003000" : "0060003000") + start(store_.firstByte) + "10" + m + m;
        if (kind == 6)
            record += "00140005";
        break;
    }
    }
    ++store_.elementCount;
    store_.Element(store_.elementCount) = record;
    store_.currentElement = store_.elementCount;
    store_.selectedCount = 1;
    View().SetActiveTool(7);
    View().FillElementList();
    View().ShowPropertyPanel(View().PanelKind(), kind);
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::MarkChanged()
{
    store_.changePending = true;
    modified = true;
}

void CVyraDoc::RefillElementList()
{
    for (int i = 1; i <= store_.elementCount; ++i) {
        if (store_.Element(i).starts_with('1'))
            store_.currentElement = i;
    }
    View().FillElementList();
}

void CVyraDoc::SetStaticText(std::string_view text)
{
    const int current = store_.currentElement;
    if (current < 1 || current > store_.elementCount)
        throw std::logic_error("CVyraDoc::SetStaticText: no current element");
    std::string& record = store_.Element(current);
    const std::string old = record;
    const std::string cut = platform::GbkCut(text, kTextBytes);
    record = record.substr(0, 18) + Hex2(static_cast<unsigned>(cut.size())) + cut;
    UpdateStaticTextBitmaps(old, record);
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::SetStateText(int state, std::string_view text)
{
    const int current = store_.currentElement;
    if (current < 1 || current > store_.elementCount)
        throw std::logic_error("CVyraDoc::SetStateText: no current element");
    if (state < 0 || state > 7)
        throw std::out_of_range("CVyraDoc::SetStateText: states are 0 to 7");
    std::string& record = store_.Element(current);
    const std::string old = record;
    std::size_t at = 23;
    for (int i = 0; i < state; ++i)
        at += 2 + HexField(record, at, 2);
    const std::size_t length = HexField(record, at, 2);
    const std::string cut = platform::GbkCut(text, kTextBytes);
    record.replace(at, 2 + length, Hex2(static_cast<unsigned>(cut.size())) + cut);
    UpdateDynamicTextBitmaps(state, old, record);
    View().MarkCanvas();
    MarkChanged();
}

void CVyraDoc::SetScreenDescription(std::string_view text)
{
    std::string cut = platform::GbkCut(text, kDescriptionBytes);
    if (cut.empty())
        cut = kDefaultDescription;
    std::string& header = store_.Header();
    header = header.substr(0, 6) + Hex2(static_cast<unsigned>(cut.size())) + cut;
    View().FillScreenList();
    modified = true;
}

void CVyraDoc::ShowElementProperties(int kind)
{
    if (kind == panel::kNone)
        return;
    auto& view = View();
    if (kind == panel::kScreen) {
        const std::string& header = store_.Header();
        view.SetPanelText(panel::kUpScreen, Decimal(HexField(header, 0, 2)));
        view.SetPanelText(panel::kDownScreen, Decimal(HexField(header, 2, 2)));
        view.SetPanelText(panel::kDescription,
                          header.size() > 8 ? header.substr(8, HexField(header, 6, 2)) : "");
        return;
    }
    const int current = store_.currentElement;
    if (current < 1 || current > store_.elementCount)
        return;
    const std::string r = store_.Element(current);
    auto hex = [&](std::size_t c, std::size_t w) { return static_cast<long>(HexField(r, c, w)); };
    auto signed8 = [&](std::size_t c) {
        return static_cast<long>(static_cast<std::int32_t>(HexField(r, c, 8)));
    };
    auto check = [&](int control, std::size_t c) {
        view.SetPanelChoice(control, r.size() > c && r[c] == '1');
    };
    auto address = [&](std::size_t c) {
        const auto& v = store_.variables[static_cast<std::size_t>(store_.currentVariable)];
        view.SetPanelText(panel::kAddress, AddressText(static_cast<int>(hex(c, 4)), v.radix));
    };
    auto variableList = [&](int listKind, std::size_t c, bool writable) {
        FillVariableList(listKind, static_cast<int>(hex(c, 1)), writable);
        address(c + 1);
    };
    auto countChoice = [&](std::size_t c) {
        view.SetPanelChoice(panel::kCount, r.size() > c && r[c] == '2' ? 1 : 0);
        view.EnablePanelControl(
            panel::kCount,
            store_.variables[static_cast<std::size_t>(store_.currentVariable)].multiSelect != 0);
    };
    view.SetPanelText(panel::kX, Decimal(hex(3, 4)));
    view.SetPanelText(panel::kY, Decimal(hex(7, 4)));
    if (kind <= 2) {
        const long attribute = hex(11, 1);
        view.SetPanelChoice(panel::kFace, static_cast<int>(hex(12, 2)));
        view.SetPanelChoice(panel::kCharWidth, static_cast<int>(hex(14, 2) / 4 - 1));
        view.SetPanelChoice(panel::kCharHeight, static_cast<int>(hex(16, 2) / 4 - 1));
        view.SetPanelChoice(panel::kInverse, static_cast<int>(attribute & 1));
        view.SetPanelChoice(panel::kVector, static_cast<int>((attribute >> 3) & 1));
    }
    switch (kind) {
    case 0:
        view.SetPanelText(panel::kText, r.substr(std::min<std::size_t>(20, r.size()), hex(18, 2)));
        break;
    case 1: {
        variableList(1, 18, false);
        std::vector<std::string> states;
        std::size_t at = 23;
        for (int i = 0; i < 8; ++i) {
            const std::size_t n = HexField(r, at, 2);
            states.push_back(at + 2 <= r.size() ? r.substr(at + 2, n) : std::string());
            at += 2 + n;
        }
        view.FillPanelList(panel::kStateList, states);
        break;
    }
    case 2:
        variableList(1, 18, false);
        countChoice(23);
        view.SetPanelText(panel::kDigits, Decimal(hex(24, 1)));
        view.SetPanelText(panel::kDecimals, Decimal(hex(25, 1)));
        view.SetPanelChoice(panel::kDecimal, static_cast<int>(hex(26, 1)));
        check(panel::kSigned, 27);
        check(panel::kSettable, 28);
        check(panel::kPassword, 29);
        check(panel::kLimits, 30);
        view.SetPanelChoice(panel::kMode, static_cast<int>(hex(31, 1)));
        view.SetPanelText(panel::kInputUpper, Decimal(signed8(32)));
        view.SetPanelText(panel::kInputLower, Decimal(signed8(40)));
        view.SetPanelText(panel::kScaleUpper, Decimal(signed8(48)));
        view.SetPanelText(panel::kScaleLower, Decimal(signed8(56)));
        UpdateDataDisplayControls();
        view.EnablePanelControl(panel::kSigned, hex(26, 1) == 0);
        break;
    case 3: {
        std::vector<std::string> keys(store_.display.keyNames.begin(),
                                      store_.display.keyNames.begin() + store_.display.keyCount);
        view.FillPanelList(panel::kKeyList, keys);
        view.SetPanelChoice(panel::kKeyList, static_cast<int>(hex(11, 4)));
        check(panel::kInvisible, 15);
        check(panel::kPassword, 16);
        const long function = DecField(r, 17, 1);
        view.SetPanelChoice(panel::kFunction, static_cast<int>(function));
        if (function == 0)
            variableList(0, 18, true);
        else if (function == 1)
            variableList(1, 24, true);
        view.SetPanelChoice(panel::kCoilAction, static_cast<int>(DecField(r, 23, 1)));
        view.SetPanelText(panel::kValue, Decimal(hex(29, 4)));
        view.SetPanelChoice(panel::kJumpTarget, static_cast<int>(hex(33, 1)));
        view.SetPanelText(panel::kJumpScreen, Decimal(hex(34, 2)));
        view.SetPanelChoice(panel::kRecipeDirection, static_cast<int>(DecField(r, 36, 1)));
        break;
    }
    case 4:
        variableList(0, 11, false);
        view.SetPanelText(panel::kLampOff, "L" + r.substr(std::min<std::size_t>(16, r.size()), 4));
        view.SetPanelText(panel::kLampOn, "L" + r.substr(std::min<std::size_t>(20, r.size()), 4));
        break;
    default:
        view.SetPanelText(panel::kWidth, Decimal(hex(11, 4)));
        view.SetPanelText(panel::kHeight, Decimal(hex(15, 4)));
        view.SetPanelChoice(panel::kDirection, static_cast<int>(hex(19, 1)));
        variableList(1, 20, false);
        countChoice(25);
        check(panel::kSigned, 26);
        view.SetPanelText(panel::kInputUpper, Decimal(signed8(27)));
        view.SetPanelText(panel::kInputLower, Decimal(signed8(35)));
        if (kind == 6) {
            view.SetPanelText(panel::kSamples, Decimal(hex(43, 4)));
            view.SetPanelText(panel::kInterval, Decimal(hex(47, 4)));
        }
        break;
    }
}

} // namespace vyra
