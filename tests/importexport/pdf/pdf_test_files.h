#pragma once
// Small uncompressed PDF files written by the tests, with a correct
// cross-reference table, and a client that traces every callback of the page
// reader as one text line.

#include <cstdint>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_page_reader.h"

namespace pdf_test {

// Objects are numbered from 1 in the order they are added.
class PdfFileWriter {
public:
    int Add(const std::string& body);
    void Set(int number, const std::string& body);
    // A stream object's text: the dictionary entries plus a correct /Length.
    static std::string Stream(const std::string& entries, const std::string& data);
    // The whole file with object 1 as the catalogue.
    std::string Build() const;
    // The offset of the "xref" line in the last Build().
    std::size_t XrefOffset() const { return xrefOffset_; }

private:
    std::vector<std::string> objects_;
    mutable std::size_t xrefOffset_ = 0;
};

struct PdfPageDescription {
    std::string content;
    std::string resources = "<< >>";
    std::string mediaBox = "[0 0 612 792]";
    std::string pageExtra;             // more entries of the page dictionary
    std::string catalogExtra;          // more entries of the catalogue
    std::vector<std::string> objects;  // numbered from 5 on
};

// A one-page file: 1 catalogue, 2 page tree, 3 page, 4 content stream, then
// the description's extra objects.
std::string OnePagePdf(const PdfPageDescription& described);
// A file of `count` pages, each drawing one rectangle.
std::string ManyPagePdf(int count);

// Every callback as a line ("MoveTo 10 20"); numbers in the shortest form
// that reads back exactly, whatever the locale.
struct PdfTrace {
    std::vector<std::string> lines;
    void Attach(PDF_PAGE_READER& reader);
};

struct PdfTraceResult {
    bool rendered = false;
    PdfReadStatus status = PdfReadStatus::Ok;
    std::vector<std::string> lines;
};

// Loads the file from memory and renders its first page.
PdfTraceResult TracePdf(const std::string& pdf, int32_t page = 0);
// The trace of one page with the given content and resources, without the
// page box line.
std::vector<std::string> TraceContent(const std::string& content,
                                      const std::string& resources = "<< >>",
                                      const std::vector<std::string>& objects = {});

}  // namespace pdf_test
