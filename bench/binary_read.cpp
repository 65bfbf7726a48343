// Reading a flat group from its binary record, as a downloaded design with
// many small shapes arrives: a group of rectangles, one record each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

namespace {

// Measures how fast a group of rectangles is read back from memory. The record is built once,
// outside the timed loop, and each pass parses it into a new group with the same key it was
// written with.
constexpr std::uint32_t kKey = 0x5EC2E7u;

// The record of a group of `count` rectangles side by side.
std::vector<std::uint8_t> FlatGroupRecord(int count) {
    CQZ_MivoObjectGroup group;
    std::vector<std::unique_ptr<CQZ_MivoObject>> shapes;
    for (int i = 0; i < count; ++i) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        // Rows of 1000 squares, 10 wide with gaps of 2: shape 2345 lands at x = 345 * 12 = 4140
        // and y = 2 * 12 = 24.
        const double x = (i % 1000) * 12.0;
        const double y = (i / 1000) * 12.0;
        shape->outline.AddRectangle(BOX_2D{x, y, x + 10.0, y + 10.0});
        shapes.push_back(std::move(shape));
    }
    group.AppendChildren(std::move(shapes));
    CQZ_BitStreamLittleEndian stream;
    if (!group.WriteBinary(stream, kKey)) return {};
    stream.Flush();
    return stream.Data();
}

void BM_ReadFlatGroup(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> record = FlatGroupRecord(count);
    if (record.empty()) {
        state.SkipWithError("the group could not be written");
        return;
    }
    for (auto _ : state) {
        CQZ_BitReaderLittleEndian reader;
        // The reader borrows the bytes, so record must outlive every pass.
        reader.OpenMemory(record.data(), static_cast<std::uint32_t>(record.size()),
                          BIT_READER_BORROWED);
        CQZ_MivoObjectGroup group;
        // Checking the child count keeps a partial read from being timed as a success.
        if (!group.ReadBinary(reader, kKey) || group.children.size() != std::size_t(count)) {
            state.SkipWithError("the group did not read back");
            return;
        }
        benchmark::DoNotOptimize(group.bounds);
    }
    // Counts rectangles rather than groups, so the rates for 8000 and 100000 shapes can be
    // compared.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadFlatGroup)->Arg(8000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
