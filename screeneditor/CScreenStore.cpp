#include "screeneditor/CScreenStore.h"

#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordText.h"
#include "screeneditor/ScreenHeader.h"

#include <stdexcept>

namespace vyra {

namespace {

// 画面描述
const char* const kDefaultDescription = "\xbb\xad\xc3\xe6\xc3\xe8\xca\xf6";

} // namespace

CScreenStore::CScreenStore() : screens_(kMaxScreens)
{
    SetDefaults();
    ResetUndo();
}

std::string& CScreenStore::Text(int screen, int text)
{
    if (screen < 0 || screen >= kMaxScreens || text < 0 || text >= kTextsPerScreen)
        throw std::out_of_range("CScreenStore: no such screen text");
    return screens_[static_cast<std::size_t>(screen)][static_cast<std::size_t>(text)];
}

const std::string& CScreenStore::Text(int screen, int text) const
{
    if (screen < 0 || screen >= kMaxScreens || text < 0 || text >= kTextsPerScreen)
        throw std::out_of_range("CScreenStore: no such screen text");
    return screens_[static_cast<std::size_t>(screen)][static_cast<std::size_t>(text)];
}

int CScreenStore::HeaderElementCount(int screen) const
{
    return ScreenHeader::ElementCountOf(Text(screen, 0));
}

void CScreenStore::SetDefaults()
{
    display.scale = 2.25f;
    display.canvasWidth = static_cast<int>(192 * 2.25f);
    display.canvasHeight = static_cast<int>(64 * 2.25f);
    display.spacing = 4;
    deviceKind = 1;
    baudRate = 9600;
    stopBits = 1;
    dataBits = 7;
    parity = 2;
    projectSettings.clear();
    panelRecipe.clear();
    alarmSettings.clear();
    elementCount = 0;
    selectedCount = 0;
    clipboardCount = 0;
    currentElement = 0;
    screenCount = 1;
    currentScreen = 1;
    Text(0, 0) = MakeScreenHeader(1, 2, 0, kDefaultDescription);
}

void CScreenStore::ResetUndo()
{
    UndoSlot& slot = undoSlots[0];
    slot.records.assign(static_cast<std::size_t>(elementCount), std::string());
    for (int i = 0; i < elementCount; ++i)
        slot.records[static_cast<std::size_t>(i)] = Element(i + 1);
    slot.elementCount = elementCount;
    slot.selectedCount = selectedCount;
    undoCurrent = undoOldest = undoNewest = snapshotCount = 1;
    changePending = dragPending = keyMovePending = ringFull = false;
}

void CScreenStore::NewScreen(int index)
{
    if (index < 0 || index > kMaxScreens - 1 || index != screenCount)
        return;
    const int up = index;
    int down = index + 2;
    if (index == 0)
        down = 2;
    else if (index == kMaxScreens - 1)
        down = kMaxScreens;
    Text(index, 0) =
        MakeScreenHeader(static_cast<unsigned>(up), static_cast<unsigned>(down), 0, kDefaultDescription);
    ++screenCount;
    currentScreen = screenCount;
    currentElement = -1;
    elementCount = 0;
    selectedCount = 0;
}

void CScreenStore::DeleteScreen(int index)
{
    if (index < 0 || index >= screenCount)
        throw std::out_of_range("CScreenStore::DeleteScreen: no such screen");
    if (screenCount < 2)
        throw std::logic_error("CScreenStore::DeleteScreen: a project keeps one screen");
    if (index == screenCount - 1) {
        currentScreen = index;
    } else {
        for (int s = index; s < screenCount - 1; ++s)
            screens_[static_cast<std::size_t>(s)] = std::move(screens_[static_cast<std::size_t>(s + 1)]);
        currentScreen = index + 1;
    }
    screens_[static_cast<std::size_t>(screenCount - 1)] = Screen{};
    --screenCount;
}

void CScreenStore::CopyScreen(bool overwrite, int source, int target)
{
    if (source < 0 || source >= screenCount || target < 0 || target > screenCount)
        throw std::out_of_range("CScreenStore::CopyScreen: no such screen");
    const bool grows = !overwrite || target == screenCount;
    if (grows && screenCount >= kMaxScreens)
        throw std::logic_error("CScreenStore::CopyScreen: a project holds 255 screens");
    const Screen copy = screens_[static_cast<std::size_t>(source)];
    if (overwrite || target == screenCount) {
        screens_[static_cast<std::size_t>(target)] = copy;
        if (target == screenCount) {
            ++screenCount;
            currentScreen = screenCount;
        } else {
            currentScreen = target + 1;
        }
        return;
    }
    for (int s = screenCount; s > target; --s)
        screens_[static_cast<std::size_t>(s)] = std::move(screens_[static_cast<std::size_t>(s - 1)]);
    screens_[static_cast<std::size_t>(target)] = copy;
    ++screenCount;
    currentScreen = target + 1;
}

std::vector<int> CScreenStore::VariableList(int kind, bool writableOnly) const
{
    std::vector<int> list;
    for (int i = 0; i < variableCount && i < kMaxVariables; ++i) {
        const DeviceVariable& v = variables[static_cast<std::size_t>(i)];
        if (v.kind == kind && (!writableOnly || v.IsWritable()))
            list.push_back(i);
    }
    return list;
}

void CScreenStore::DecodeDisplayRecord(std::string_view record)
{
    const DisplayRecord model = DisplayRecord::ReadLeniently(record);
    display.name = model.name;
    if (model.ratioIndex == 0)
        display.scale = 2.25f;
    else if (model.ratioIndex == 1)
        display.scale = 1.0f;
    display.canvasWidth = static_cast<int>(static_cast<float>(model.width) * display.scale);
    display.canvasHeight = static_cast<int>(static_cast<float>(model.height) * display.scale);
    display.spacing = model.spacing;
    display.downloadStart = model.downloadStart;
    display.downloadEnd = model.downloadEnd;
    display.downloadSize = display.downloadEnd - display.downloadStart + 1;
    int decoded = 0;
    for (; decoded < static_cast<int>(model.keys.size()) && decoded < DisplayModel::kMaxKeys; ++decoded) {
        const auto k = static_cast<std::size_t>(decoded);
        display.keyFlags[k] = model.keys[k].systemKey ? 1 : 0;
        display.keyStyles[k] = model.keys[k].style;
        display.keyNames[k] = model.keys[k].name;
    }
    display.keyCount = decoded;
}

void CScreenStore::DecodeDeviceRecord(std::string_view record)
{
    const DeviceRecord device = DeviceRecord::ReadLeniently(record);
    int decoded = 0;
    for (; decoded < static_cast<int>(device.variables.size()) && decoded < kMaxVariables; ++decoded)
        variables[static_cast<std::size_t>(decoded)].DecodeRecord(
            device.variables[static_cast<std::size_t>(decoded)]);
    variableCount = decoded;
}

void CScreenStore::FindFirstVariables()
{
    bool byteFound = false, bitFound = false, writableByteFound = false, writableBitFound = false;
    int bytes = 0;
    int bits = 0;
    for (int i = 0; i < variableCount && !(writableByteFound && writableBitFound); ++i) {
        const DeviceVariable& v = variables[static_cast<std::size_t>(i)];
        if (v.IsByte()) {
            if (!byteFound) {
                byteFound = true;
                firstByte = i;
                firstByteRank = bytes;
            }
            if (!writableByteFound && v.IsWritable()) {
                writableByteFound = true;
                firstWritableByte = i;
                firstWritableByteRank = bytes;
            }
            ++bytes;
        } else {
            if (!bitFound) {
                bitFound = true;
                firstBit = i;
                firstBitRank = bits;
            }
            if (!writableBitFound && v.IsWritable()) {
                writableBitFound = true;
                firstWritableBit = i;
                firstWritableBitRank = bits;
            }
            ++bits;
        }
    }
}

void CScreenStore::TakeProject(CScreenStore&& other)
{
    screens_ = std::move(other.screens_);
    other.screens_.assign(kMaxScreens, Screen{});
    screenCount = other.screenCount;
    projectSettings = std::move(other.projectSettings);
    panelRecipe = std::move(other.panelRecipe);
    alarmSettings = std::move(other.alarmSettings);
    display = std::move(other.display);
    deviceKind = other.deviceKind;
    baudRate = other.baudRate;
    stopBits = other.stopBits;
    dataBits = other.dataBits;
    parity = other.parity;
    deviceName = std::move(other.deviceName);
    variableCount = other.variableCount;
    currentVariable = other.currentVariable;
    firstByte = other.firstByte;
    firstBit = other.firstBit;
    firstWritableByte = other.firstWritableByte;
    firstWritableBit = other.firstWritableBit;
    firstByteRank = other.firstByteRank;
    firstBitRank = other.firstBitRank;
    firstWritableByteRank = other.firstWritableByteRank;
    firstWritableBitRank = other.firstWritableBitRank;
    variables = std::move(other.variables);
}

} // namespace vyra
