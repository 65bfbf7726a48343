#pragma once
// PDF_OUTPUT: one PDF file being made in memory by the PDF module's writer
// (pages, path painting, image XObjects) and written to its target in one
// safe write at the end, so that a failed export never leaves a half file or
// costs the old one. Without the PDF code nothing starts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CQZ_FilePath;
class CQZ_Image;

struct PDF_MODULE;
struct ZV_PDF_WRITER;

// An image XObject of the file, drawn through its unit square.
struct PDF_IMAGE_REF {
    int index = -1;                       // -1: none
    std::uint32_t width = 0, height = 0;  // pixels
};

struct PDF_OUTPUT {
    PDF_OUTPUT();
    ~PDF_OUTPUT();
    PDF_OUTPUT(const PDF_OUTPUT&) = delete;
    PDF_OUTPUT& operator=(const PDF_OUTPUT&) = delete;

    const PDF_MODULE* module = nullptr;
    ZV_PDF_WRITER* writer = nullptr;
    // Why the output failed: the PDF code could not be had, or the writer's
    // word on its first failure.
    std::string error;
};

// A new document in memory; false when the PDF code cannot be had or cannot
// start one.
bool StartPdfOutput(PDF_OUTPUT* output);
// The JPEG bytes as they are (DCTDecode); none for bytes that are no JPEG.
PDF_IMAGE_REF EmbedPdfJpeg(PDF_OUTPUT* output, const std::vector<std::uint8_t>& bytes);
// An 8-, 24- or 32-bit picture, Flate-compressed; 32-bit pictures get their
// alpha as a soft mask.
PDF_IMAGE_REF EmbedPdfPicture(PDF_OUTPUT* output, const CQZ_Image& picture);
// A page of the size in points; painting goes to it until the next page or
// the end.
bool StartPdfPage(PDF_OUTPUT* output, double width, double height);

// Painting on the current page (page coordinates, points).
void PdfSave(PDF_OUTPUT* output);                                                // q
void PdfRestore(PDF_OUTPUT* output);                                             // Q
void PdfStrokeColor(PDF_OUTPUT* output, double red, double green, double blue);  // RG
void PdfFillColor(PDF_OUTPUT* output, double red, double green, double blue);    // rg
void PdfLineWidth(PDF_OUTPUT* output, double width);                             // w
// Cap (0 butt, 1 round, 2 square), join (0 miter, 1 round, 2 bevel) and
// miter limit of the strokes that follow.
void PdfLineShape(PDF_OUTPUT* output, int cap, int join, double miterLimit);  // J j M
// The strokes that follow dashed by the lengths (points) from phase 0.
void PdfDash(PDF_OUTPUT* output, const double* lengths, int count);  // d
// Fill and stroke opacity, 0 to 1, until the next restore.
void PdfOpacity(PDF_OUTPUT* output, double fill, double stroke);  // gs
void PdfMoveTo(PDF_OUTPUT* output, double x, double y);                          // m
void PdfLineTo(PDF_OUTPUT* output, double x, double y);                          // l
void PdfCurveTo(PDF_OUTPUT* output, double x1, double y1, double x2, double y2, double x3,
                double y3);                     // c
void PdfClosePath(PDF_OUTPUT* output);          // h
void PdfStroke(PDF_OUTPUT* output);             // S
void PdfFillEvenOdd(PDF_OUTPUT* output);        // f*
void PdfFillStrokeEvenOdd(PDF_OUTPUT* output);  // B*
void PdfEndPath(PDF_OUTPUT* output);            // n
// The current path clips by the even-odd rule, as the raster export clips.
void PdfClip(PDF_OUTPUT* output);  // W* n
// The fill becomes an axial (`radial` false: x0 y0 x1 y1) or radial
// (x0 y0 r0 x1 y1 r1) shading through the stops (offset 0..1, colour
// 0x00BBGGRR), padded beyond its ends; page coordinates.
struct PDF_SHADING_STOP {
    double offset;
    std::uint32_t color;
};
// With a `frame` (a b c d e f), the coordinates are in a frame it maps onto
// the page.
void PdfFillShading(PDF_OUTPUT* output, bool radial, const double coords[6],
                    const std::vector<PDF_SHADING_STOP>& stops, const double* frame = nullptr);
// What is painted next, until the restore, fades by the same kind of ramp,
// its stops' grey the opacity.
void PdfSoftMaskShading(PDF_OUTPUT* output, bool radial, const double coords[6],
                        const std::vector<PDF_SHADING_STOP>& stops,
                        const double* frame = nullptr);
// What is painted between the two goes to a group whose luminosity then
// masks what is painted next, until the restore.
void PdfBeginSoftMask(PDF_OUTPUT* output);
void PdfEndSoftMask(PDF_OUTPUT* output);
// q, cm with the matrix, the image's unit square, Q.
void PdfDrawImage(PDF_OUTPUT* output, const PDF_IMAGE_REF& image, const double matrix[6]);

// Ends the document and writes it to the path in one safe write; false (the
// old file untouched) when anything failed.
bool FinishPdfOutput(PDF_OUTPUT* output, const CQZ_FilePath& path);
