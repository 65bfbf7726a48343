#pragma once
// The PDF content-stream interpreter: reads one content stream token by token,
// keeps the operands on a stack and turns each operator into callbacks of the
// reader, changes of its graphics-state stack or of the current text object.
// It does no geometry: the run's origin is added to path points and everything
// else passes through as written.
//
// An operator met with fewer operands than it takes is skipped, and the
// operands are cleared after every operator, so nothing left over is taken by
// a later one. A `Q` without its `q` in the same run restores nothing, and
// `q`s left open at the end of a run are restored there, so a form cannot
// unbalance the caller's state stack.

#include <cstddef>

struct PDF_PAGE_READER;

// Runs `length` bytes of decoded content. False when an ExtGState's soft-mask
// form could not run; PoDoFo errors (an operand of the wrong type, a broken
// object) leave as PoDoFo::PdfError for the page entry to catch.
bool RunContentStream(PDF_PAGE_READER& reader, const char* content, std::size_t length,
                      double originX = 0, double originY = 0);
