/*
 * Copies of the commands that carry points, plus the arc builder shared by the two swivel
 * commands. A clone is default-constructed, so its owner stays null until a list takes it. Until
 * then the caller holds the only pointer and must delete it or hand it over.
 */
#include "device/commands/hpgl_commands.h"

#include "device/commands/swivel_arcs.h"

CQZ_MivoCommandBase* CQZ_MivoHpglCommandCutLine::Clone() const {
    auto* copy = new CQZ_MivoHpglCommandCutLine;
    // The copy's untrimmed ends come from the current ends, so a line already trimmed starts
    // afresh from its trimmed form.
    copy->start = copy->untrimmedStart = start;
    copy->end = copy->untrimmedEnd = end;
    return copy;
}

CQZ_MivoCommandBase* CQZ_MivoHpglCommandCutCurve::Clone() const {
    auto* copy = new CQZ_MivoHpglCommandCutCurve;
    for (int i = 0; i < 4; ++i) copy->points[i] = copy->untrimmed[i] = points[i];
    return copy;
}

void CQZ_MivoHpglCommandCutLineStart::BuildArc(const CUT_POINT& newStart, const CUT_POINT& newEnd,
                                               const CUT_POINT& newCentre, double newRadius) {
    start = newStart;
    end = newEnd;
    centre = newCentre;
    radius = newRadius;
    // AppendLeadInArc only appends, so the points of an earlier arc must go first.
    arcPoints.clear();
    AppendLeadInArc(start, end, centre, radius, arcPoints);
}

CQZ_MivoCommandBase* CQZ_MivoHpglCommandCutLineStart::Clone() const {
    auto* copy = new CQZ_MivoHpglCommandCutLineStart;
    copy->BuildArc(start, end, centre, radius);
    return copy;
}

CQZ_MivoCommandBase* CQZ_MivoHpglCommandCutLineContinue::Clone() const {
    auto* copy = new CQZ_MivoHpglCommandCutLineContinue;
    copy->BuildArc(start, end, centre, radius);
    return copy;
}

CQZ_MivoCommandBase* CQZ_MivoHpglCommandStartCut::Clone() const {
    auto* copy = new CQZ_MivoHpglCommandStartCut;
    copy->start = start;
    copy->end = end;
    copy->stepCount = stepCount;
    copy->stepPoints = stepPoints;
    return copy;
}
