#include "device/commands/hpgl_command_list.h"

#include <cmath>

#include "cutter/settings/tool_data.h"
#include "device/commands/swivel_arcs.h"

CQZ_MivoCommandBaseList::~CQZ_MivoCommandBaseList() {
    CQZ_MivoCommandBaseList::Clear();
}

void CQZ_MivoCommandBaseList::Clear() {
    for (CQZ_MivoCommandBase* command : commands) delete command;
    commands.clear();
    lastCommand = nullptr;
}

void CQZ_MivoHpglCommandList::Clear() {
    CQZ_MivoCommandBaseList::Clear();
    pathCount = 0;
    endDirection = 0;
}

void CQZ_MivoHpglCommandList::Append(CQZ_MivoHpglCommand* command) {
    if (!command) return;
    command->owner = this;
    const std::int32_t type = command->GetType();
    if (type == HPGL_COMMAND_TOOL_DATA) {
        // Tool data of no settings leaves the values of the last one.
        if (const CQZ_MivoCutterSettingsToolData* toolData =
                static_cast<CQZ_MivoHpglCommandCutToolData*>(command)->value) {
            bladeOffset = toolData->bladeOffset;
            overcutLength = toolData->overcut;
            offsetEnabled = bladeOffset > 0;
            overcutEnabled = overcutLength > 0;
        }
    } else if (type == HPGL_COMMAND_CUT_PATH) {
        AppendCutPath(*static_cast<CQZ_MivoHpglCommandCutPath*>(command));
    }
    commands.push_back(command);
    lastCommand = command;
    if (sink) HandOver(1);
}

void CQZ_MivoHpglCommandList::StreamTo(COMMAND_SINK newSink) {
    sink = std::move(newSink);
}

void CQZ_MivoHpglCommandList::Drain() {
    if (sink) HandOver(0);
}

void CQZ_MivoHpglCommandList::HandOver(std::size_t keep) {
    if (commands.size() <= keep) return;
    const std::size_t count = commands.size() - keep;
    for (std::size_t i = 0; i < count; ++i) {
        sink(static_cast<const CQZ_MivoHpglCommand&>(*commands[i]));
        if (commands[i] == lastCommand) lastCommand = nullptr;
        delete commands[i];
    }
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(count));
}

void CQZ_MivoHpglCommandList::AppendCutPath(CQZ_MivoHpglCommandCutPath& path) {
    path.Compensate(offsetEnabled, bladeOffset, overcutEnabled, overcutLength);
    const std::vector<CUT_POINT>& out = path.outputPoints;
    auto* move = lastCommand && lastCommand->GetType() == HPGL_COMMAND_MOVE
                     ? static_cast<CQZ_MivoHpglCommandMove*>(lastCommand)
                     : nullptr;
    if (move && offsetEnabled && out.size() >= 2) {
        const CUT_POINT& s0 = out[0];
        const CUT_POINT& s1 = out[1];
        // Plain difference: 350 and 10 degrees count as 340 apart.
        const double alpha = DirectionDegreesPositive(s0, s1);
        const double beta = DirectionDegreesPositive(previousSegment[0], previousSegment[1]);
        if (pathCount == 0) {
            commands.push_back(new CQZ_MivoHpglCommandMove(s0.x, s0.y));
        } else if (std::fabs(beta - alpha) > 30) {
            const double r = bladeOffset;
            const CUT_POINT q = MoveTowards(s0, s1, s0, r);
            const CUT_POINT start = MoveTowards(q, previousSegment[0], previousSegment[1], r);
            const CUT_POINT end = MoveTowards(q, s0, s1, r);
            auto* arc = new CQZ_MivoHpglCommandCutLineStart;
            arc->BuildArc(start, end, q, r);
            commands.push_back(arc);
        }
        move->x = s0.x;
        move->y = s0.y;
    }
    if (out.size() >= 2) {
        previousSegment[0] = out[out.size() - 2];
        previousSegment[1] = out.back();
        endDirection = DirectionDegreesPositive(previousSegment[0], previousSegment[1]);
    } else {
        endDirection = 0;
    }
    ++pathCount;
}

namespace {

double MirrorCoordinate(double value, bool flip, double centre) {
    return flip ? std::trunc(centre - std::trunc(value) + centre) : std::trunc(value);
}

void MirrorPoints(std::vector<CUT_POINT>& points, bool flipY, bool flipX, double centreX,
                  double centreY) {
    for (CUT_POINT& p : points) {
        p.x = MirrorCoordinate(p.x, flipX, centreX);
        p.y = MirrorCoordinate(p.y, flipY, centreY);
    }
}

}  // namespace

void CQZ_MivoHpglCommandList::Mirror(bool flipY, bool flipX, double centreX, double centreY) {
    for (CQZ_MivoCommandBase* command : commands) {
        switch (command->GetType()) {
        case HPGL_COMMAND_MOVE: {
            auto* move = static_cast<CQZ_MivoHpglCommandMove*>(command);
            move->x = MirrorCoordinate(move->x, flipX, centreX);
            move->y = MirrorCoordinate(move->y, flipY, centreY);
            break;
        }
        case HPGL_COMMAND_CUT_PATH:
            MirrorPoints(static_cast<CQZ_MivoHpglCommandCutPath*>(command)->outputPoints, flipY,
                         flipX, centreX, centreY);
            break;
        case HPGL_COMMAND_CUT_LINE_START:
        case HPGL_COMMAND_CUT_LINE_CONTINUE:
            MirrorPoints(static_cast<CQZ_MivoHpglCommandCutLineStart*>(command)->arcPoints, flipY,
                         flipX, centreX, centreY);
            break;
        default: break;
        }
    }
}
