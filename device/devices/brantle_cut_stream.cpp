#include "device/devices/brantle_cut_stream.h"

#include "device/devices/pen_moves.h"

bool WriteBrantleCut(CQZ_DeviceCutOutput& output, const BRANTLE_HEADER& header,
                     const std::vector<DEVICE_PATH>& paths, bool allowNegative) {
    if (!output.WriteRaw(header.data(), header.size())) return false;
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.SetAllowNegative(allowNegative);
    moves.Text() = "IN;";
    if (!output.Flush(moves.Text(), true)) return false;
    for (const DEVICE_PATH& path : paths) {
        if (path.empty()) continue;
        moves.MoveTo(path.front().x, path.front().y);
        if (!output.Flush(moves.Text(), true)) return false;
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (moves.LineTo(path[i].x, path[i].y) && !output.Flush(moves.Text(), true))
                return false;
        }
    }
    moves.Text() += "PU0,0;EX;";
    return output.Flush(moves.Text(), true);
}
