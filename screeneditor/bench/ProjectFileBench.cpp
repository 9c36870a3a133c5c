// A full project (255 screens of 255 data displays) read and written
// through the document, and the undo of a full screen, each beside a floor:
// the same bytes read or written plainly, the same records copied plainly.
// Counters: file size and the process's peak resident memory.

#include "screeneditor/CVyraDoc.h"
#include "screeneditor/DeviceRecord.h"
#include "screeneditor/DisplayRecord.h"
#include "screeneditor/ProjectFile.h"
#include "screeneditor/RecordListFile.h"
#include "screeneditor/StyleLibrary.h"

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using vyra::CVyraDoc;

// A fresh folder with the seed libraries, removed with everything in it at
// exit. No folder, no benchmark: the folder the program runs from is never
// used in its place, since it would be removed afterwards.
struct Folder {
    testsupport::TempFolder temp;
    std::string path = temp.Path() + "/";
    Folder()
    {
        for (const char* name :
             {"screen.lib", "device.lib", "lamp.lib", "funckey.lib", "user.lib", "style.lib"}) {
            std::error_code ec;
            std::filesystem::copy_file(std::string(LADIX_PROGRAM_DIR) + "/" + name, path + name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
};

Folder& Shared()
{
    static Folder folder;
    return folder;
}

double PeakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 255 screens of 255 data displays on the first seed models.
std::unique_ptr<CVyraDoc> FullProject()
{
    auto doc = std::make_unique<CVyraDoc>(Shared().path, nullptr);
    std::vector<std::string> displays, devices;
    vyra::RecordListFile::Read(Shared().path + "screen.lib", displays);
    vyra::RecordListFile::Read(Shared().path + "device.lib", devices);
    auto& store = doc->Store();
    doc->DecodeDisplayRecord(displays.at(0));
    doc->DecodeDeviceRecord(devices.at(0));
    doc->FindFirstVariables();
    store.SetDeviceName(vyra::DeviceRecord::NameOf(devices.at(0)));
    for (int s = 0; s < vyra::CScreenStore::kMaxScreens; ++s) {
        if (s > 0)
            doc->NewScreen();
        for (int e = 0; e < vyra::CScreenStore::kMaxElements; ++e)
            doc->AddElement(2, static_cast<float>(e % 40) * 9.0f, static_cast<float>(e / 40) * 18.0f);
    }
    doc->CommitCurrentScreen();
    return doc;
}

CVyraDoc& Written()
{
    static std::unique_ptr<CVyraDoc> doc = [] {
        auto d = FullProject();
        d->WriteProjectTo(Shared().path + "full.vyra");
        return d;
    }();
    return *doc;
}

void BM_WriteProject(benchmark::State& state)
{
    CVyraDoc& doc = Written();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.WriteProject());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(doc.ProjectPath()));
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WriteProject)->Unit(benchmark::kMillisecond);

// The whole file built in one buffer: fresh memory of the file's size each
// time, which is why the document writes screen by screen instead.
void BM_EncodeProject(benchmark::State& state)
{
    CVyraDoc& doc = Written();
    for (auto _ : state)
        benchmark::DoNotOptimize(vyra::ProjectFile::Encode(doc.Store()));
}
BENCHMARK(BM_EncodeProject)->Unit(benchmark::kMillisecond);

void BM_WriteFloor_SameBytesAtomically(benchmark::State& state)
{
    CVyraDoc& doc = Written();
    std::vector<std::uint8_t> bytes;
    platform::ReadWholeFile(doc.ProjectPath(), bytes);
    const std::string path = Shared().path + "floor.bin";
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::WriteFileAtomically(path, bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_WriteFloor_SameBytesAtomically)->Unit(benchmark::kMillisecond);

void BM_ReadProject(benchmark::State& state)
{
    const std::string path = Written().ProjectPath();
    CVyraDoc doc(Shared().path, nullptr);
    // Opened once for its path; the loop measures the read alone.
    doc.OpenProjectPath(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.ReadProject());
    state.counters["screens"] = doc.Store().ScreenCount();
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

void BM_ReadFloor_WholeFile(benchmark::State& state)
{
    const std::string path = Written().ProjectPath();
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        benchmark::DoNotOptimize(platform::ReadWholeFile(path, bytes));
    }
}
BENCHMARK(BM_ReadFloor_WholeFile)->Unit(benchmark::kMillisecond);

void BM_UndoFullScreen(benchmark::State& state)
{
    CVyraDoc& doc = Written();
    doc.SelectScreen(1);
    // Two snapshots: undo goes back to the first, redo forward again.
    doc.Store().SetChangePending(true);
    doc.TakeUndoSnapshot();
    for (auto _ : state) {
        doc.Undo();
        doc.Redo();
    }
    state.counters["elements"] = doc.Store().ElementCount();
    state.counters["steps_per_iteration"] = 2;
}
BENCHMARK(BM_UndoFullScreen)->Unit(benchmark::kMicrosecond);

void BM_UndoFloor_CopyRecords(benchmark::State& state)
{
    CVyraDoc& doc = Written();
    std::vector<std::string> a(255), b(255);
    for (int i = 0; i < 255; ++i)
        a[static_cast<std::size_t>(i)] = doc.Store().Text(0, i + 1);
    for (auto _ : state) {
        b = a;
        a = b;
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_UndoFloor_CopyRecords)->Unit(benchmark::kMicrosecond);

} // namespace
