/*
 * Turns a screen store into the project's byte stream and back. The stream holds display and
 * device names, communication values, three settings strings, key styles, then the screens' texts.
 * It carries no field tags, so EncodeInto and Decode must keep exactly the same order and types.
 * Encode and Write share EncodeInto and differ only in where the pieces go.
 */
#include "screeneditor/ProjectFile.h"

#include "screeneditor/ArchiveReader.h"
#include "screeneditor/ArchiveWriter.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/ScreenHeader.h"

namespace vyra {

namespace {

// Compares exactly and returns the first match, so a later record of the same name is never
// chosen; -1 means none.
int FindByName(const std::vector<std::string>& records, const std::string& name,
               std::string (*nameOf)(std::string_view))
{
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (nameOf(records[i]) == name)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Hands the stream over screen by screen, so the whole project need not be held here; the first
// piece also carries everything before the screens. A false from the sink ends the encoding at
// once.
bool ProjectFile::EncodeInto(const CScreenStore& store,
                             const std::function<bool(const std::vector<std::uint8_t>&)>& sink)
{
    ArchiveWriter out;
    out.WriteString(store.Display().name);
    out.WriteString(store.DeviceName());
    out.WriteInt(store.Communication().deviceKind);
    out.WriteInt(store.Communication().baudRate);
    out.WriteInt(store.Communication().stopBits);
    out.WriteInt(store.Communication().dataBits);
    out.WriteInt(store.Communication().parity);
    out.WriteString(store.ProjectSettings());
    out.WriteString(store.PanelRecipe());
    out.WriteString(store.AlarmSettings());
    for (int k = 0; k < store.Display().keyCount && k < DisplayModel::kMaxKeys; ++k)
        out.WriteInt(store.Display().keyStyles[static_cast<std::size_t>(k)]);
    out.WriteInt(store.ScreenCount());
    for (int s = 0; s < store.ScreenCount(); ++s) {
        // Text 0 is the screen's header and 1 to n are its elements, so a screen with 3 elements
        // writes 4 strings. The reader takes n from the header again, as no separate count is
        // stored.
        const int n = store.HeaderElementCount(s);
        for (int t = 0; t <= n; ++t)
            out.WriteString(store.Text(s, t));
        if (!sink(out.Bytes()))
            return false;
        // Without this the next piece would repeat the screens already handed over.
        out.Clear();
    }
    return true;
}

std::vector<std::uint8_t> ProjectFile::Encode(const CScreenStore& store)
{
    std::vector<std::uint8_t> bytes;
    EncodeInto(store, [&](const std::vector<std::uint8_t>& piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return true;
    });
    return bytes;
}

bool ProjectFile::Write(const CScreenStore& store, platform::AtomicFileWriter& file)
{
    if (!file.Open())
        return false;
    // A failed piece returns before Commit, so an incomplete stream is never committed.
    if (!EncodeInto(store, [&](const std::vector<std::uint8_t>& piece) { return file.Write(piece); }))
        return false;
    return file.Commit();
}

// Fills the scratch store as it reads, so on any result but kOk the store and the binding may be
// partly filled and must not be used as a project.
ProjectFile::ReadResult ProjectFile::Decode(std::span<const std::uint8_t> bytes,
                                            const std::vector<std::string>& displays,
                                            const std::vector<std::string>& devices, CScreenStore& scratch,
                                            Binding& binding)
{
    ArchiveReader in(bytes);
    std::string displayName;
    if (!in.ReadString(displayName))
        return ReadResult::kDamaged;
    // The file names its display and device instead of storing their records, so both must be
    // found in the lists given, the display first.
    const int display = FindByName(displays, displayName, &DisplayRecord::NameOf);
    if (display < 0)
        return ReadResult::kDisplayNotFound;
    std::string deviceName;
    if (!in.ReadString(deviceName))
        return ReadResult::kDamaged;
    const int device = FindByName(devices, deviceName, &DeviceRecord::NameOf);
    if (device < 0)
        return ReadResult::kDeviceNotFound;

    // The display record must be decoded before the key styles are read: its key count tells how
    // many integers the stream holds there.
    scratch.DecodeDisplayRecord(displays[static_cast<std::size_t>(display)]);
    scratch.DecodeDeviceRecord(devices[static_cast<std::size_t>(device)]);
    scratch.FindFirstVariables();
    scratch.SetDeviceName(deviceName);
    binding.displayIndex = display;
    binding.deviceIndex = device;

    std::int32_t comm[5] = {};
    for (auto& v : comm) {
        if (!in.ReadInt(v))
            return ReadResult::kDamaged;
    }
    scratch.SetCommunication({comm[0], comm[1], comm[2], comm[3], comm[4]});
    std::string settings, recipe, alarms;
    if (!in.ReadString(settings) || !in.ReadString(recipe) || !in.ReadString(alarms))
        return ReadResult::kDamaged;
    scratch.SetProjectSettings(std::move(settings));
    scratch.SetPanelRecipe(std::move(recipe));
    scratch.SetAlarmSettings(std::move(alarms));
    // The styles go into a copy, which replaces the store's display only once all of them were
    // read.
    DisplayModel model = scratch.Display();
    for (int k = 0; k < model.keyCount; ++k) {
        std::int32_t style = 0;
        if (!in.ReadInt(style))
            return ReadResult::kDamaged;
        model.keyStyles[static_cast<std::size_t>(k)] = style;
    }
    scratch.SetDisplay(std::move(model));
    std::int32_t screens = 0;
    // Checked before the loop, since the count comes from the file and is used to index the
    // store's screens.
    if (!in.ReadInt(screens) || screens < 1 || screens > CScreenStore::kMaxScreens)
        return ReadResult::kDamaged;
    for (int s = 0; s < screens; ++s) {
        std::string& header = scratch.Text(s, 0);
        int n = 0;
        // The header has to be read first, because the number of element texts that follow comes
        // from it.
        if (!in.ReadString(header) || !ScreenHeader::ReadElementCount(header, n))
            return ReadResult::kDamaged;
        for (int t = 1; t <= n; ++t) {
            if (!in.ReadString(scratch.Text(s, t)))
                return ReadResult::kDamaged;
        }
    }
    // Bytes left over mean the stream did not match this layout, so they count as damage too.
    if (!in.AtEnd())
        return ReadResult::kDamaged;
    // Set last, once every screen's texts are in place.
    scratch.SetScreenCount(screens);
    return ReadResult::kOk;
}

} // namespace vyra
