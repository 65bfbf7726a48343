#pragma once
// Nested content runs (forms and soft-mask forms) and their bounds: a form met
// again inside itself, directly or through others, is not run; nesting is
// bounded in depth, and the nested runs of one page in number, so that forms
// that each draw the next many times cannot multiply without end.

#include <cstddef>
#include <vector>

namespace PoDoFo {
class PdfObject;
}

struct PDF_PAGE_READER;

// Nested runs one page may make in all.
constexpr std::size_t kMaxPdfNestedRuns = 20000;

// True when the form object may run now (not running already, depth and the
// page's budget left).
bool PdfMayRunNested(const PDF_PAGE_READER& reader, const PoDoFo::PdfObject* form);
// Runs a form's content through the interpreter when PdfMayRunNested allows.
// The interpreter's result, or true when the run was refused.
bool RunNestedContent(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* form,
                      const std::vector<char>& content);

// A trace line of the interpreter for the debug log; a page writes a bounded
// number of them.
void PdfTraceLine(PDF_PAGE_READER& reader, const char* format, const char* text);
