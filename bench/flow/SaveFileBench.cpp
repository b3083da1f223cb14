// Cost of one save-file round: building the bytes of a record, validating and reading them
// back, and a whole atomic write to disk (temporary file, flush, rename).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Files.h"
#include "flow/NrbfReader.h"
#include "flow/NrbfWriter.h"
#include "flow/ProgressData.h"
#include "flow/SettingsData.h"

using namespace Olvesk::GameKit;

static void BM_WriteProgress(benchmark::State& state) {
    const ProgressData data(7, 1234, {true, true, false, true, false, false, false});
    // ToRecord runs inside the loop, so the time covers turning the data into a record as well as
    // writing its bytes.
    for (auto _ : state) benchmark::DoNotOptimize(NrbfWriter::Write(ProgressData::Schema(), data.ToRecord()));
}
BENCHMARK(BM_WriteProgress);

static void BM_ReadProgress(benchmark::State& state) {
    // The bytes are made once, outside the loop, so only Read is timed. Writer and reader must be
    // given the same schema.
    const auto bytes = NrbfWriter::Write(ProgressData::Schema(), ProgressData().ToRecord());
    for (auto _ : state) benchmark::DoNotOptimize(NrbfReader::Read(bytes, ProgressData::Schema()));
}
BENCHMARK(BM_ReadProgress);

static void BM_ReadSettings(benchmark::State& state) {
    // Same shape as the progress case with the settings schema, so the two read times can be
    // compared.
    const auto bytes = NrbfWriter::Write(SettingsData::Schema(), SettingsData().ToRecord());
    for (auto _ : state) benchmark::DoNotOptimize(NrbfReader::Read(bytes, SettingsData::Schema()));
}
BENCHMARK(BM_ReadSettings);

static void BM_AtomicWriteToDisk(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "trevane-bench-save").string();
    std::filesystem::create_directories(dir);
    const auto bytes = NrbfWriter::Write(ProgressData::Schema(), ProgressData().ToRecord());
    // Each iteration writes the same path, so after the first one the timing is for replacing an
    // existing file. Joining the path string is timed too, but is tiny beside the disk work.
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Files::WriteAtomic(dir + "/progress.dat", bytes));
    // Runs after the timed loop and removes the folder with the last file written.
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtomicWriteToDisk)->Unit(benchmark::kMicrosecond);
