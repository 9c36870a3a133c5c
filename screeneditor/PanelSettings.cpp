/*
 * Offers the display and device models of two library files and carries the user's choice into the
 * document. Load fills the model lists, Initial translates the document's settings into list
 * positions, and Apply translates positions back and updates what depends on a changed model. Load
 * has to come first, because the other methods work on its lists. A position of -1 means no
 * selection, and Apply leaves the matching setting alone.
 */
#include "screeneditor/PanelSettings.h"

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/RecordListFile.h"

#include <algorithm>

namespace vyra {

namespace {

// The sign is tested before the cast, so -1 is out of range for a list of any size.
bool InRange(int index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

PanelSettings::LoadResult PanelSettings::Load(const CVyraDoc& doc)
{
    displays_.clear();
    devices_.clear();
    failed_.clear();
    // A failure in one library does not stop the other from loading; each failed path is collected
    // in failed_.
    for (auto [name, list] : {std::pair{"screen.lib", &displays_}, std::pair{"device.lib", &devices_}}) {
        const std::string path = doc.LibraryPath(name);
        if (RecordListFile::Read(path, *list) != RecordListFile::Result::kOk) {
            // Drops whatever the failed read may have put in the list, so no partial list is
            // offered.
            list->clear();
            failed_.push_back(path);
        }
        if (list->size() > kMaxModels)
            list->resize(kMaxModels);
    }
    return failed_.empty() ? LoadResult::kOk : LoadResult::kCannotOpen;
}

// Names keep the order of the records, so a position in the shown list is also the index that
// Apply uses.
std::vector<std::string> PanelSettings::DisplayNames() const
{
    std::vector<std::string> names;
    for (const auto& record : displays_)
        names.push_back(DisplayRecord::NameOf(record));
    return names;
}

std::vector<std::string> PanelSettings::DeviceNames() const
{
    std::vector<std::string> names;
    for (const auto& record : devices_)
        names.push_back(DeviceRecord::NameOf(record));
    return names;
}

// The first character of the device record decides; an index outside the list or an empty record
// gives false.
bool PanelSettings::IsIntegrated(int device) const
{
    return InRange(device, devices_.size()) && devices_[static_cast<std::size_t>(device)].starts_with('0');
}

PanelChoice PanelSettings::Initial(const CVyraDoc& doc) const
{
    const CScreenStore& store = doc.Store();
    PanelChoice choice;
    const auto baud = std::find(kBaudRates.begin(), kBaudRates.end(), store.Communication().baudRate);
    // A stored value that the dialog does not offer gives -1 here and in the fields below, rather
    // than a wrong preselection.
    choice.baud = baud == kBaudRates.end() ? -1 : static_cast<int>(baud - kBaudRates.begin());
    choice.stopBits = store.Communication().stopBits == 1 || store.Communication().stopBits == 2
                          ? store.Communication().stopBits - 1
                          : -1;
    choice.dataBits = store.Communication().dataBits == 7 ? 0 : store.Communication().dataBits == 8 ? 1 : -1;
    choice.parity = store.Communication().parity >= 0 && store.Communication().parity <= 2
                        ? store.Communication().parity
                        : -1;
    // An unset index (-1) preselects the first model, while an index past the list selects none.
    // With three models, -1 gives 0, 2 gives 2 and 5 gives -1.
    const auto pick = [](int index, std::size_t size) {
        if (size == 0)
            return -1;
        return index == -1 ? 0 : (InRange(index, size) ? index : -1);
    };
    choice.display = pick(doc.DisplayIndex(), displays_.size());
    choice.device = pick(doc.DeviceIndex(), devices_.size());
    return choice;
}

PanelSettings::Applied PanelSettings::Apply(CVyraDoc& doc, const PanelChoice& choice) const
{
    Applied applied;
    CScreenStore& store = doc.Store();
    // The defaults go in before the communication settings are copied below; set later, they would
    // overwrite the user's choices.
    if (doc.NewProjectPending()) {
        store.SetDefaults();
        doc.Bitmaps().RemoveAll();
        applied.newProject = true;
    }
    CScreenStore::Comm comm = store.Communication();
    // Changes the local copy comm and marks the document only on a real difference; the store
    // receives the copy through SetCommunication.
    const auto set = [&doc](int& field, int value) {
        if (field != value) {
            field = value;
            doc.MarkModified();
        }
    };
    if (InRange(choice.device, devices_.size()))
        set(comm.deviceKind, IsIntegrated(choice.device) ? 1 : 0);
    if (InRange(choice.baud, kBaudRates.size()))
        set(comm.baudRate, kBaudRates[static_cast<std::size_t>(choice.baud)]);
    if (choice.stopBits == 0 || choice.stopBits == 1)
        set(comm.stopBits, choice.stopBits + 1);
    if (choice.dataBits == 0 || choice.dataBits == 1)
        set(comm.dataBits, choice.dataBits + 7);
    if (choice.parity >= 0 && choice.parity <= 2)
        set(comm.parity, choice.parity);
    store.SetCommunication(comm);

    // Runs only for a different model, so confirming the dialog unchanged keeps the panel recipe
    // and alarm settings. The new record is decoded before the steps that follow it.
    if (InRange(choice.device, devices_.size()) && choice.device != doc.DeviceIndex()) {
        const std::string& record = devices_[static_cast<std::size_t>(choice.device)];
        doc.DecodeDeviceRecord(record);
        doc.FindFirstVariables();
        doc.UpdatePasswordLink();
        doc.CommitCurrentScreen();
        doc.UpdateElementResources();
        // Both name device resources of the old model.
        store.SetPanelRecipe({});
        store.SetAlarmSettings({});
        // Stored after the steps above, so an exception in one of them leaves the old index and
        // the same choice still counts as a change.
        doc.SetDeviceIndex(choice.device);
        store.SetDeviceName(DeviceRecord::NameOf(record));
        doc.MarkModified();
        applied.device = true;
    }
    // Independent of the device: either model can change alone, and applied reports each one
    // separately.
    if (InRange(choice.display, displays_.size()) && choice.display != doc.DisplayIndex()) {
        doc.DecodeDisplayRecord(displays_[static_cast<std::size_t>(choice.display)]);
        doc.ResetInvalidKeyCodes();
        doc.RemoveUnusedBitmaps();
        doc.LoadScreenBitmaps();
        doc.SetDisplayIndex(choice.display);
        doc.MarkModified();
        applied.display = true;
    }
    return applied;
}

} // namespace vyra
