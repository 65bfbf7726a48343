/*
 * Guards the interpreter's recursion into form content. A form that passes the checks is put on
 * the page reader's list of running forms, its bytes go to RunContentStream, and it leaves the
 * list when that call ends. The list and the run budget belong to the reader, so nested levels
 * share them.
 */
#include "importexport/pdf/pdf_form_run.h"

#include <algorithm>
#include <cstdio>
#include <string>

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
    // Not given back afterwards, unlike the list entry: two forms run one after the other cost two
    // runs but nest one deep.
    --reader.NestedRunsLeft;
    reader.RunningForms.push_back(form);
    // Pops on an exception too; an entry left behind would make later runs of this form look
    // nested in itself.
    struct Leave {
        PDF_PAGE_READER& reader;
        ~Leave() { reader.RunningForms.pop_back(); }
    } leave{reader};
    return RunContentStream(reader, content.data(), content.size());
}

void PdfTraceLine(PDF_PAGE_READER& reader, const char* format, const char* text) {
    if (!reader.Callbacks.TraceLine || reader.TraceLinesLeft <= 0) return;
    --reader.TraceLinesLeft;
    const int length = std::snprintf(nullptr, 0, format, text);
    if (length < 0) return;
    std::string line(std::size_t(length), '\0');
    std::snprintf(line.data(), line.size() + 1, format, text);
    reader.Callbacks.TraceLine(line.c_str(), reader.UserData);
}
