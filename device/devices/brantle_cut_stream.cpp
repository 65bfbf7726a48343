/*
 * Writes the header raw and the rest through one pen-move buffer, giving up at the first failed
 * write, so the closing text goes out only after the paths did.
 */
#include "device/devices/brantle_cut_stream.h"

#include "device/devices/pen_moves.h"

bool WriteBrantleCut(CQZ_DeviceCutOutput& output, const BRANTLE_HEADER& header,
                     const std::vector<BRANTLE_CUT_PATH>& paths, bool allowNegative,
                     bool softSpeeds) {
    if (!output.WriteRaw(header.data(), header.size())) return false;
    CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
    moves.SetAllowNegative(allowNegative);
    moves.Text() = "IN;";
    if (!output.Flush(moves.Text(), true)) return false;
    bool toolSelected = false;
    std::int32_t currentTool = 0;
    for (const BRANTLE_CUT_PATH& cutPath : paths) {
        const std::vector<DEVICE_POINT>& path = cutPath.points;
        // An empty path has no first point to move to, and skipping it here also avoids a needless
        // tool change.
        if (path.empty()) continue;
        // The flag is needed because currentTool starts at 0, which would otherwise pass for a
        // tool 0 already selected. Only the number is compared, so a following path with the same
        // number doesn't send its own speeds.
        if (!toolSelected || cutPath.tool.number != currentTool) {
            AppendBrantleToolSelection(moves, cutPath.tool, softSpeeds);
            if (!output.Flush(moves.Text(), true)) return false;
            toolSelected = true;
            currentTool = cutPath.tool.number;
        }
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
