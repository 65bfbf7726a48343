#include "importexport/pdf/pdf_form_run.h"

#include <algorithm>

#include "foundation/text/log_file.h"
#include "importexport/pdf/pdf_content_stream.h"
#include "importexport/pdf/pdf_file_scan.h"
#include "importexport/pdf/pdf_page_reader.h"

bool PdfMayRunNested(const PDF_PAGE_READER& reader, const PoDoFo::PdfObject* form) {
    return reader.RunningForms.size() < kMaxPdfFormNesting && reader.NestedRunsLeft > 0 &&
           std::find(reader.RunningForms.begin(), reader.RunningForms.end(), form) ==
               reader.RunningForms.end();
}

bool RunNestedContent(PDF_PAGE_READER& reader, const PoDoFo::PdfObject* form,
                      const std::vector<char>& content) {
    if (!PdfMayRunNested(reader, form)) {
        PdfTraceLine(reader, "FORM NOT RUN: %s", "nested in itself or too deep");
        return true;
    }
    // PoDoFo's tokenizer recurses once per nested array or dictionary.
    if (!PdfContentNestingWithin(content.data(), content.size())) {
        PdfTraceLine(reader, "FORM NOT RUN: %s", "nested too deeply");
        return true;
    }
    --reader.NestedRunsLeft;
    reader.RunningForms.push_back(form);
    struct Leave {
        PDF_PAGE_READER& reader;
        ~Leave() { reader.RunningForms.pop_back(); }
    } leave{reader};
    return RunContentStream(reader, content.data(), content.size());
}

void PdfTraceLine(PDF_PAGE_READER& reader, const char* format, const char* text) {
    TraceDebugMessage(format, text);
    if (!g_debugLog || reader.TraceLinesLeft <= 0) return;
    --reader.TraceLinesLeft;
    g_debugLog->Printf(format, text);
}
