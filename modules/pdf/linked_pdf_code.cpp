// The PDF code linked into a program (the tests, benchmarks and fuzzers),
// which then calls it directly and never loads the module.
#include "importexport/pdf_module/pdf_module.h"

namespace {

const PDF_MODULE kLinkedPdfCode{ZvPdfRead,        ZvPdfFillPattern, ZvPdfWriterOpen,
                                ZvPdfWriterEmbed, ZvPdfWriterPaint, ZvPdfWriterClose};

[[maybe_unused]] const bool handedOver = (UsePdfCodeLinked(&kLinkedPdfCode), true);

}  // namespace
