#include "workspace/window/print_paper.h"

#include "cutter/regmarks/regmarks.h"
#include "device/printing/printer_settings.h"
#include "model/document/project_document.h"

PRINTER_MODE LabelModeFor(const PROJECT_DOCUMENT* document) {
    PRINTER_MODE mode;
    const double width = document != nullptr ? document->matWidth / 1000.0 : 0.0;
    const double height = document != nullptr ? document->matHeight / 1000.0 : 0.0;
    SetLabelPaperSize(mode, height, width);
    return mode;
}

void ReadJobPaper(CQZ_Printer& paper, const std::string& queue, const PRINTER_MODE& mode) {
    paper.SetDevMode(&mode, queue);
    if (!paper.UpdateProperties()) {
        paper.paperWidth = mode.paperWidth / 254.0;
        paper.paperHeight = mode.paperLength / 254.0;
    }
}

std::array<double, 4> PrintableAreaOnMat(const CQZ_Printer& paper,
                                         const PROJECT_DOCUMENT& document) {
    const double left = paper.marginLeft, top = paper.marginTop;
    const double right = paper.paperWidth - paper.marginRight;
    const double bottom = paper.paperHeight - paper.marginBottom;
    if (document.orientation != MAT_HORIZONTAL) return {left, top, right, bottom};
    const double shift = document.matHeight / 1000.0 - paper.paperWidth;
    return {top, left + shift, bottom, right + shift};
}

bool BuildMarksOnPaper(CQZ_MivoRegMarks& marks, PROJECT_DOCUMENT& document,
                       const CQZ_Printer& paper) {
    marks.paper = REGMARK_PAPER{paper.paperWidth, paper.paperHeight, paper.marginLeft,
                                paper.marginTop,  paper.marginRight, paper.marginBottom};
    return document.currentPage != nullptr && marks.BuildMarks(&document, document.currentPage);
}
