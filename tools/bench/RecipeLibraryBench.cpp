// Loading and saving a full recipe library: 511 recipes of 64 fields each,
// as the recipe dialog reads it when it opens and writes it when it closes.
// Floors: the same bytes read whole, and written through the same atomic
// writer (whose fsync is most of a save).

#include "platform/AtomicFileWriter.h"
#include "platform/ByteReader.h"
#include "testsupport/TempFolder.h"
#include "tools/RecipeEditor.h"
#include "tools/RecipeLibraryFile.h"
#include "tools/tests/RecipeFakes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace tools {
namespace {

constexpr int kRecipes = 511;
constexpr int kFields = 64;

// Builds the same recipes on every call, with names and values that differ from one to the next,
// so runs can be compared.
std::vector<RecipePtr> FullLibrary()
{
    std::vector<RecipePtr> recipes;
    for (int r = 0; r < kRecipes; ++r) {
        auto recipe = std::make_unique<model::RecipeRecord>();
        recipe->name = "recipe " + std::to_string(r);
        // The index wraps to stay within one byte while the register keeps counting: recipe 300
        // gets index 44 and register 300.
        recipe->recipeIndex = static_cast<std::uint16_t>(r & 0xFF);
        recipe->registerAddress = static_cast<std::uint16_t>(r);
        recipe->fieldCount = kFields;
        for (int f = 0; f < kFields; ++f) {
            auto& field = recipe->fields[static_cast<std::size_t>(f)];
            field.name = "field " + std::to_string(f);
            field.type = static_cast<std::uint8_t>(f % 3);
            // With fewer than 1000 fields to a recipe no two presets are equal; the largest is 510
            // * 1000 + 63 = 510063.
            field.preset = r * 1000 + f;
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

// The library written once to a temporary folder, with its encoded bytes kept for the floors and
// for the throughput figures. The folder must be declared before the path, because members are
// initialised in that order and the path is made from the folder.
struct LibraryOnDisk {
    testsupport::TempFolder folder;
    std::string path = folder.File("PLC10.rcp");
    std::vector<std::uint8_t> bytes;
    LibraryOnDisk()
    {
        const auto recipes = FullLibrary();
        bytes = RecipeLibraryFile::Encode(recipes);
        RecipeLibraryFile::Write(path, recipes);
    }
};

// Setting up the file lies outside the loop and is not timed. Each round reads into a new vector,
// so allocating and freeing the recipes is part of the measured time.
void BM_LoadLibrary(benchmark::State& state)
{
    LibraryOnDisk disk;
    for (auto _ : state) {
        std::vector<RecipePtr> read;
        if (RecipeLibraryFile::Read(disk.path, read) != RecipeLibraryFile::ReadResult::kOk)
            state.SkipWithError("the library did not read back");
        benchmark::DoNotOptimize(read.data());
    }
    // The rate counts encoded file bytes, as the floors do, so the figures compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * disk.bytes.size()));
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveLibrary(benchmark::State& state)
{
    LibraryOnDisk disk;
    // The recipes are built again because LibraryOnDisk keeps only their bytes.
    const auto recipes = FullLibrary();
    for (auto _ : state) {
        if (!RecipeLibraryFile::Write(disk.path, recipes))
            state.SkipWithError("the library was not written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * disk.bytes.size()));
}
BENCHMARK(BM_SaveLibrary)->Unit(benchmark::kMillisecond);

// What the dialog does between opening and closing with no edit: the
// project's recipe taken, the library read, row 1 given back and the library
// written.
void BM_DialogOpenAndClose(benchmark::State& state)
{
    LibraryOnDisk disk;
    testing::FakeRecipeHost host;
    host.libraryPath = disk.path;
    testing::RecordingRecipeWindow window;
    for (auto _ : state) {
        RecipeEditor editor(host, window, nullptr);
        editor.Open();
        editor.Close();
        // The project's own recipe joins the 511 from the file, which makes 512. Each round reads
        // the file the round before wrote, so a recipe added or lost by a close shows up as a
        // wrong count in the next round.
        if (editor.RecipeCount() != kRecipes + 1)
            state.SkipWithError("the library did not read back");
    }
}
BENCHMARK(BM_DialogOpenAndClose)->Unit(benchmark::kMillisecond);

// Only the file access, without decoding: what BM_LoadLibrary takes beyond this is the cost of
// building the recipes.
void BM_FloorReadBytes(benchmark::State& state)
{
    LibraryOnDisk disk;
    for (auto _ : state) {
        std::vector<std::uint8_t> read;
        if (!platform::ReadWholeFile(disk.path, read))
            state.SkipWithError("the file did not read");
        benchmark::DoNotOptimize(read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * disk.bytes.size()));
}
BENCHMARK(BM_FloorReadBytes)->Unit(benchmark::kMillisecond);

// The bytes are already encoded, so the distance to BM_SaveLibrary is roughly the cost of
// encoding.
void BM_FloorWriteBytes(benchmark::State& state)
{
    LibraryOnDisk disk;
    for (auto _ : state) {
        if (!platform::WriteFileAtomically(disk.path, std::span<const std::uint8_t>(disk.bytes)))
            state.SkipWithError("the file was not written");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * disk.bytes.size()));
}
BENCHMARK(BM_FloorWriteBytes)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tools
