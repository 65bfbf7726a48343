// Design containers: the reader takes any bytes, writes embedded files and
// pattern pictures only inside its own folder, and counts designs without
// writing anything.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "importexport/importers/mtc_file.h"

// Runs one input through two readers over the same bytes: the first reads the header for the
// number of designs, the second replays one design through callbacks that count events. The count
// picks the design, and the folders are checked once the replay ends. A broken rule traps, while
// input that is refused at opening returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 0xFFFFFF) return 0;
    // Both readers borrow this copy, so it is declared before them and outlives them.
    std::vector<std::uint8_t> bytes(data, data + size);
    const std::string& base = fuzz_files::Folder("mtc");
    // Leftovers of an earlier input would trip the folder checks below.
    fuzz_files::Empty();
    const std::string folder = base + "/extract";
    std::filesystem::create_directory(folder);

    MTC_FILE_READER counter;
    if (!counter.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(size),
                                   BIT_READER_BORROWED))
        return 0;
    const std::int32_t designs = ReadMtcHeader(counter);
    if (designs < 0 || designs > kMtcMaxDesigns) __builtin_trap();

    MTC_FILE_READER file;
    std::size_t events = 0;
    file.user = &events;
    file.extractFolder = folder;
    file.OnObjectStart = [](void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnObjectFinish = [](void* u) { ++*static_cast<std::size_t*>(u); };
    // Size, position and rotation stay out of the event count, so the limit at the end does not
    // cover them.
    file.OnObjectSize = [](double, double, void*) {};
    file.OnObjectPosition = [](double, double, void*) {};
    file.OnObjectRotation = [](double, void*) {};
    file.OnMoveTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnLineTo = [](double, double, void* u) { ++*static_cast<std::size_t*>(u); };
    file.OnCurveTo = [](double, double, double, double, double, double, void* u) {
        ++*static_cast<std::size_t*>(u);
    };
    file.OnDashPattern = [](const double*, std::uint32_t count, void*) {
        if (count == 0 || count > kMtcMaxDashLengths) __builtin_trap();
    };
    if (!file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(size), BIT_READER_BORROWED))
        return 0;
    // With 3 designs this passes 1, with 1 or 0 it passes 0.
    ReadMtcData(file, designs > 1 ? 1 : 0);
    // Nothing is written beside the folder given.
    for (const auto& entry : std::filesystem::directory_iterator(base)) {
        if (entry.path().filename() != "extract") __builtin_trap();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) __builtin_trap();
    }
    // Ten bytes may give at most ten counted events.
    if (events > size) __builtin_trap();
    return 0;
}
