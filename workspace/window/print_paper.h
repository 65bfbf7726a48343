#pragma once
// The paper a page prints on, as the print and the cut with registration
// marks both read it: the queue's paper at the mat's label size, where that
// paper's printable area lies on the mat, and the marks built on it.
#include <array>
#include <string>

#include "device/printing/label_print.h"

class CQZ_MivoRegMarks;
class CQZ_Printer;
struct PROJECT_DOCUMENT;

// The label paper of a mat: its height across the print head.
PRINTER_MODE LabelModeFor(const PROJECT_DOCUMENT* document);

// The queue's paper at the label size (inches); the mode's own size when the
// spooler does not know the queue.
void ReadJobPaper(CQZ_Printer& paper, const std::string& queue, const PRINTER_MODE& mode);

// The printable area of the paper on the mat, in inches (x0, y0, x1, y1). A
// horizontal mat's paper lies turned: its height runs along the mat, and its
// right edge lies on the mat's bottom edge.
std::array<double, 4> PrintableAreaOnMat(const CQZ_Printer& paper,
                                         const PROJECT_DOCUMENT& document);

// The marks built around the current page, on this paper for marks placed
// by it; false when the document has no current page or nothing to mark.
bool BuildMarksOnPaper(CQZ_MivoRegMarks& marks, PROJECT_DOCUMENT& document,
                       const CQZ_Printer& paper);
