/*
 * Opens embroidery files, groups their relative moves into colour blocks and replays those blocks
 * as drawing calls. A reader opens its file, feeds moves to the block builder, which sums them
 * into absolute positions, and then has the pattern emitted through its sink. The builder keeps
 * its position across blocks, so a new colour goes on where the last one stopped.
 */
#include "importexport/embroidery/embroidery_pattern.h"

#include <cstdint>

#include "foundation/files/file_path.h"
#include "platform/files/outside_file.h"

const THREAD_COLOR* THREAD_TABLE::ThreadAt(std::int64_t index) const {
    if (index < 0 || index >= static_cast<std::int64_t>(threads.size())) return nullptr;
    return &threads[static_cast<size_t>(index)];
}

bool OpenEmbroideryFile(CQZ_BitReaderLittleEndian& file, const CQZ_FilePath& path,
                        std::int32_t& status) {
    status = 0;
    // The size and kind checks first: the reader would take any file whole.
    bool readable = false;
    {
        // The inner scope ends the probe before the reader opens the same path. The limit is 64 <<
        // 20, or 67,108,864 bytes.
        platform::OutsideFile probe;
        readable = probe.Open(path.GetPathUtf8(), kMaxEmbroideryFileBytes) == 0;
    }
    if (!readable || !file.OpenFile(path, BIT_READER_WHOLE)) {
        status = 2;
        return false;
    }
    return true;
}

void CQZ_StitchBlockBuilder::Append(std::int32_t dx, std::int32_t dy, std::int32_t kind) {
    if (current_ == nullptr) {
        STITCH_BLOCK block;
        std::uint32_t colorRef = 0;
        if (rule_ != nullptr && rule_(pattern_.threadTable, colorIndex_, colorRef))
            block.color = ColorFromColorRef(colorRef);
        else
            block.color = ColorFromColorRef(0);
        pattern_.blocks.push_back(std::move(block));
        // This points into the vector, so nothing else may add blocks to the pattern while a block
        // is open. The next block sets it afresh after its own push_back.
        current_ = &pattern_.blocks.back();
        ++colorIndex_;
    }
    // Wrapping sums of hostile moves stay defined; real designs never near it.
    const auto nx = static_cast<std::int32_t>(static_cast<std::uint32_t>(x_) + static_cast<std::uint32_t>(dx));
    const auto ny = static_cast<std::int32_t>(static_cast<std::uint32_t>(y_) + static_cast<std::uint32_t>(dy));
    // From the origin, Append(10, 0) and Append(5, -3) store (0, 0) to (10, 0) and (10, 0) to (15,
    // -3).
    current_->records.push_back({x_, y_, nx, ny, kind});
    x_ = nx;
    y_ = ny;
}

void CQZ_StitchBlockBuilder::EndBlock(std::int32_t kind) {
    if (current_ == nullptr) return;
    // The marker's zeros are no position: x_ and y_ stay as they were. With no open block no
    // marker is written, so repeated calls add nothing.
    current_->records.push_back({0, 0, 0, 0, kind});
    current_ = nullptr;
}

void EmitStitchBlocks(const EMBROIDERY_PATH_SINK& sink, const std::vector<STITCH_BLOCK>& blocks,
                      std::int32_t drawKind, bool repeatLastStitch) {
    for (const STITCH_BLOCK& block : blocks) {
        // The marker counts as a record, so one move plus its marker passes this test.
        if (block.records.size() < 2) continue;
        sink.BeginShape(sink.user);
        CQZ_Color color = block.color;
        sink.SetColor(color.ToColorRef(), sink.user);
        const STITCH_RECORD& first = block.records.front();
        sink.MoveTo(first.x0 * kEmbroideryUnitToInch, first.y0 * kEmbroideryUnitToInch, sink.user);
        // The first record gives just its start point, sent above; its kind is not looked at.
        for (size_t i = 1; i < block.records.size(); ++i) {
            const STITCH_RECORD& r = block.records[i];
            const double x = r.x1 * kEmbroideryUnitToInch, y = r.y1 * kEmbroideryUnitToInch;
            if (r.kind == drawKind)
                sink.LineTo(x, y, sink.user);
            else
                sink.MoveTo(x, y, sink.user);
        }
        const STITCH_RECORD& last = block.records.back();
        // A block closed with a marker of another kind ends in that marker and gets no repeat.
        if (repeatLastStitch && last.kind == drawKind)
            sink.LineTo(last.x1 * kEmbroideryUnitToInch, last.y1 * kEmbroideryUnitToInch, sink.user);
        sink.EndShape(sink.user);
    }
}

bool EmitPatternPaths(EMBROIDERY_READER& reader) {
    if (!reader.pattern) return false;
    EmitStitchBlocks(reader, reader.pattern->blocks, STITCH_KIND_STITCH, true);
    return true;
}
