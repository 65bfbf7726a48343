/*
 * Builds small PDF files in memory and records what the page reader does with them as lines of
 * text. PdfFileWriter gathers object bodies and lays them out behind a header with their
 * cross-reference table. The page builders write object numbers straight into the bodies, so the
 * order of their Add calls decides whether those references hold. TracePdf opens the bytes in a
 * reader whose callbacks append to a PdfTrace, and copies the lines out before it frees the
 * reader. TraceContent chains the two for a single content stream.
 */
#include "tests/importexport/pdf/pdf_test_files.h"

#include <algorithm>

#include <charconv>
#include <cstdio>
#include <initializer_list>

#include "importexport/pdf/pdf_image_xobject.h"
#include "importexport/pdf/pdf_shading.h"
#include "importexport/pdf/pdf_tiling_pattern.h"

namespace pdf_test {

// The number is the new size, so the first body becomes object 1.
int PdfFileWriter::Add(const std::string& body) {
    objects_.push_back(body);
    return static_cast<int>(objects_.size());
}

void PdfFileWriter::Set(int number, const std::string& body) {
    // Growing leaves the skipped objects with empty bodies: Set(5, ...) after two Adds makes
    // objects 3 and 4 empty, and Build still writes them. The number has to be at least 1, since
    // the body goes to index number - 1.
    if (static_cast<int>(objects_.size()) < number) objects_.resize(number);
    objects_[number - 1] = body;
}

std::string PdfFileWriter::Stream(const std::string& entries, const std::string& data) {
    // /Length counts the data alone, not the line breaks that set it off from the two keywords:
    // the data "f" gives /Length 1.
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

std::string PdfFileWriter::Build() const {
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        // Taken before the object is appended, so it points at the object's number. The header is
        // 15 bytes long, which makes 15 the offset of object 1.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
    }
    xrefOffset_ = out.size();
    // Entry 0, the head of the free list, counts too: two objects give "0 3".
    out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        // The format requires entries of exactly 20 bytes, which is why a space stands before the
        // line break. With the terminator that is 21 characters.
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    // The root is fixed to object 1, so whoever fills the writer has to put the catalogue there.
    out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xrefOffset_) + "\n%%EOF\n";
    return out;
}

std::string OnePagePdf(const PdfPageDescription& described) {
    PdfFileWriter writer;
    writer.Add("<< /Type /Catalog /Pages 2 0 R " + described.catalogExtra + " >>");
    writer.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    // An empty string leaves the /Resources key out altogether, which differs from the default "<<
    // >>", an empty dictionary that is present.
    const std::string resources =
        described.resources.empty() ? "" : " /Resources " + described.resources;
    writer.Add("<< /Type /Page /Parent 2 0 R /MediaBox " + described.mediaBox + resources +
               " /Contents 4 0 R " + described.pageExtra + " >>");
    writer.Add(PdfFileWriter::Stream("", described.content));
    for (const std::string& object : described.objects) writer.Add(object);
    return writer.Build();
}

std::string ManyPagePdf(int count) {
    PdfFileWriter writer;
    writer.Add("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Page i is object 3 + 2i and its content 4 + 2i, matching the pairs added below: two pages
    // are objects 3 and 5 with contents 4 and 6.
    for (int i = 0; i < count; ++i) kids += std::to_string(3 + 2 * i) + " 0 R ";
    writer.Add("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>");
    for (int i = 0; i < count; ++i) {
        writer.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents " +
                   std::to_string(4 + 2 * i) + " 0 R >>");
        // The index is the rectangle's x, so page 2 draws "2 0 10 10" and a trace shows which page
        // ran.
        writer.Add(PdfFileWriter::Stream("", std::to_string(i) + " 0 10 10 re f"));
    }
    return writer.Build();
}

namespace {

std::string Number(double value) {
    char text[32];
    // The shortest form of a double takes at most 24 characters, so the buffer suffices and the
    // error code is not read. No terminator is written, hence the string made from the range.
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string Line(const char* name, std::initializer_list<double> values) {
    std::string line = name;
    // The space comes before each value, so an empty name yields " 0.5", ready to be appended to
    // another line.
    for (double value : values) line += " " + Number(value);
    return line;
}

std::vector<std::string>& Lines(void* user) {
    return static_cast<PdfTrace*>(user)->lines;
}

}  // namespace

void PdfTrace::Attach(PDF_PAGE_READER& reader) {
    // The reader keeps this address and hands it to the callbacks, so the trace must stay in place
    // for as long as the reader can call them.
    reader.UserData = this;
    PDF_PAGE_CALLBACKS& c = reader.Callbacks;
    c.SetPageBox = [](const double box[4], int32_t rotation, void* user) {
        // The cast is required: a braced list of doubles refuses an int or bool variable as a
        // narrowing conversion.
        Lines(user).push_back(
            Line("SetPageBox", {box[0], box[1], box[2], box[3], double(rotation)}));
    };
    c.MoveTo = [](double x, double y, void* user) {
        Lines(user).push_back(Line("MoveTo", {x, y}));
    };
    c.LineTo = [](double x, double y, void* user) {
        Lines(user).push_back(Line("LineTo", {x, y}));
    };
    c.CurveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* user) {
        Lines(user).push_back(Line("CurveTo", {x1, y1, x2, y2, x3, y3}));
    };
    c.Rectangle = [](double x, double y, double w, double h, void* user) {
        Lines(user).push_back(Line("Rectangle", {x, y, w, h}));
    };
    c.ClosePath = [](void* user) { Lines(user).push_back("ClosePath"); };
    c.Stroke = [](void* user) { Lines(user).push_back("Stroke"); };
    c.Clip = [](void* user) { Lines(user).push_back("Clip"); };
    c.BeginSoftMask = [](void* user, PDF_PAGE_READER*) { Lines(user).push_back("BeginSoftMask"); };
    // Logs only whether a state was passed, not what it holds.
    c.EndSoftMask = [](void* user, PDF_GRAPHICS_STATE* restored, bool ended) {
        Lines(user).push_back(std::string("EndSoftMask ") + (restored ? "state " : "null ") +
                              (ended ? "true" : "false"));
    };
    c.Fill = [](bool evenOdd, void* user) {
        Lines(user).push_back(Line("Fill", {double(evenOdd)}));
    };
    c.EndPath = [](void* user) { Lines(user).push_back("EndPath"); };
    c.FillStroke = [](bool evenOdd, void* user) {
        Lines(user).push_back(Line("FillStroke", {double(evenOdd)}));
    };
    c.CloseFillStroke = [](bool evenOdd, void* user) {
        Lines(user).push_back(Line("CloseFillStroke", {double(evenOdd)}));
    };
    c.SetBlendMode = [](int32_t mode, void* user) {
        Lines(user).push_back(Line("SetBlendMode", {double(mode)}));
    };
    c.SetDash = [](const double* lengths, int32_t count, void* user) {
        // The count stands before the colon, so an empty dash array still reads "SetDash 0 :".
        std::string line = "SetDash " + std::to_string(count) + " :";
        for (int32_t i = 0; i < count; ++i) line += " " + Number(lengths[i]);
        Lines(user).push_back(line);
    };
    c.SetStrokeAlpha = [](double a, void* user) {
        Lines(user).push_back(Line("SetStrokeAlpha", {a}));
    };
    c.SetFillAlpha = [](double a, void* user) { Lines(user).push_back(Line("SetFillAlpha", {a})); };
    c.SetMiterLimit = [](double l, void* user) {
        Lines(user).push_back(Line("SetMiterLimit", {l}));
    };
    c.SetLineCap = [](int32_t s, void* user) {
        Lines(user).push_back(Line("SetLineCap", {double(s)}));
    };
    c.SetLineJoin = [](int32_t s, void* user) {
        Lines(user).push_back(Line("SetLineJoin", {double(s)}));
    };
    c.SetLineWidth = [](double w, void* user) { Lines(user).push_back(Line("SetLineWidth", {w})); };
    c.SetStrokeColor = [](double r, double g, double b, void* user) {
        Lines(user).push_back(Line("SetStrokeColor", {r, g, b}));
    };
    c.SetFillColor = [](double r, double g, double b, void* user) {
        Lines(user).push_back(Line("SetFillColor", {r, g, b}));
    };
    c.ConcatMatrix = [](double a, double b, double cc, double d, double e, double f, void* user) {
        Lines(user).push_back(Line("ConcatMatrix", {a, b, cc, d, e, f}));
    };
    c.SaveState = [](void* user) { Lines(user).push_back("SaveState"); };
    c.RestoreState = [](void* user) { Lines(user).push_back("RestoreState"); };
    c.BeginCompatibility = [](void* user) { Lines(user).push_back("BeginCompatibility"); };
    c.EndCompatibility = [](void* user) { Lines(user).push_back("EndCompatibility"); };
    c.PaintShading = [](CQZ_PDFParser_Gradient* shading, void* user) {
        std::string line = Line("PaintShading", {double(shading->shadingType)}) + " :";
        for (const auto& stop : shading->stops) {
            // The COLORREF (0x00BBGGRR) as #rrggbb.
            char color[9];
            // Red is the lowest byte: 0x00FF8000 prints as #0080ff.
            std::snprintf(color, sizeof color, "#%02x%02x%02x", unsigned(stop->color & 0xFF),
                          unsigned((stop->color >> 8) & 0xFF),
                          unsigned((stop->color >> 16) & 0xFF));
            line += Line("", {stop->offset}) + " " + color;
        }
        Lines(user).push_back(line);
    };
    c.SetFillPattern = [](PDF_TILING_PATTERN* pattern, void* user) {
        Lines(user).push_back(Line("SetFillPattern", {pattern->xStep, pattern->yStep}));
        // The pattern belongs to this callback, which has to free it after reading the steps. The
        // shading and image callbacks free nothing.
        delete pattern;
    };
    c.DrawImage = [](PDF_IMAGE_XOBJECT* image, void* user) {
        std::string line = "DrawImage";
        // An image without a picture is logged as the bare name.
        if (const PDF_PICTURE* picture = image->image.get()) {
            line += " " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
                    "x" + std::to_string(picture->bitsPerPixel) + " :";
            // Only the first 64 bytes are listed, which bounds the line; a difference further on
            // does not show in the trace.
            const std::size_t shown = std::min<std::size_t>(picture->pixels.size(), 64);
            for (std::size_t i = 0; i < shown; ++i) {
                char hex[4];
                std::snprintf(hex, sizeof hex, " %02x", picture->pixels[i]);
                line += hex;
            }
        }
        Lines(user).push_back(line);
    };
    c.BeginText = [](void* user) { Lines(user).push_back("BeginText"); };
    c.EndText = [](void* user) { Lines(user).push_back("EndText"); };
    c.ShowText = [](PDF_TEXT_OBJECT*, void* user) { Lines(user).push_back("ShowText"); };
}

PdfTraceResult TracePdf(const std::string& pdf, int32_t page) {
    PDF_PAGE_READER reader;
    InitPdfPageReader(&reader);
    PdfTrace trace;
    trace.Attach(reader);
    PdfTraceResult result;
    // A result of zero or less counts as a failed open: nothing is rendered, and the status
    // carries the reason.
    if (OpenPdfDocumentFromBytes(&reader, std::vector<std::uint8_t>(pdf.begin(), pdf.end())) > 0)
        result.rendered = RenderLoadedPdfPage(&reader, page);
    result.status = reader.Status;
    result.lines = trace.lines;
    FreePdfPageReader(&reader);
    return result;
}

std::vector<std::string> TraceContent(const std::string& content, const std::string& resources,
                                      const std::vector<std::string>& objects) {
    PdfPageDescription described;
    described.content = content;
    described.resources = resources;
    described.objects = objects;
    PdfTraceResult result = TracePdf(OnePagePdf(described));
    // Drops a leading page box line only. The list can be empty when opening failed, so that is
    // checked before front().
    if (!result.lines.empty() && result.lines.front().rfind("SetPageBox", 0) == 0)
        result.lines.erase(result.lines.begin());
    // The marker follows whatever was traced before the failure, so a comparison with the expected
    // lines fails and shows how far the page got.
    if (!result.rendered)
        result.lines.push_back(std::string("FAILED: ") + PdfReadStatusText(result.status));
    return result.lines;
}

}  // namespace pdf_test
