#pragma once
// The entries of the PDF module (modules/pdf): PDF files are read and written
// on PoDoFo, which brings libcrypto, libidn and libunistring along, some 6 ms
// of loading and relocation at every start; the program loads the module on
// the first PDF import or export instead (importexport/pdf_module/pdf_module.h).
// Only plain records cross: the importer gets what a page draws as numbers,
// texts and pixels, and the exporter hands over paint operations. The same
// entries are linked directly into the tests, benchmarks and fuzzers.
#include <cstddef>
#include <cstdint>

// Why a file or page gave nothing.
enum class PdfReadStatus : std::int32_t {
    Ok = 0,
    Unreadable,  // missing, a folder, a pipe or device, or too large
    NotPdf,      // no PDF header
    TooDeep,     // nesting or cross-reference chains beyond what is read safely
    Damaged,     // PoDoFo could not load it
    Encrypted,   // needs a password
    PageOutOfRange,
    PageDamaged,     // the page, its box or its resources could not be read
    ContentDamaged,  // the content stream stopped with an error
    ReaderFailed,    // reading it crashed or ran past its time in the guard child
    Unavailable,     // the PDF code itself could not be loaded
    TooLarge,        // the page draws more than its operation budget; what came first stays
};

extern "C" {

// What a code of a font shows: the single UTF-16 unit its text decodes to,
// the glyph name its encoding gives it, and the glyph the font itself names
// for it (a CID font's CIDToGIDMap).
struct ZV_PDF_FONT_CODE {
    std::uint32_t code;
    char16_t unit;
    const char* glyphName;  // null: none
    std::uint32_t glyph;    // kZvPdfNoGlyph: the font names none
};
inline constexpr std::uint32_t kZvPdfNoGlyph = 0xFFFFFFFFu;

// A font of the shown texts; one font gives the same record throughout a read.
struct ZV_PDF_FONT {
    const char* baseName;         // "BaseFont" without its subset prefix
    const std::uint8_t* program;  // the embedded font program, or null
    std::size_t programBytes;
    bool simple;    // one byte a code (not a Type0 font)
    bool symbolic;  // the descriptor's symbolic flag
    // The codes whose text is one unit (a simple font's 256 at most).
    const ZV_PDF_FONT_CODE* codes;
    std::size_t codeCount;
};

// What one show operator put into the open text object. The caller lays the
// text out and returns the width it advanced the line by (text space).
struct ZV_PDF_TEXT {
    const ZV_PDF_FONT* font;  // null without a font
    const char16_t* units;    // the decoded text
    std::size_t unitCount;
    // Per unit: the width the font gives its code (thousandths of the size,
    // negative when it gives none) and how many letters share that width
    // (the letters of a ligature).
    const double* widths;
    const std::int32_t* letters;
    // `TJ` adjustments, thousandths of the size, before each unit.
    const double* adjustments;
    std::size_t adjustmentCount;
    double textMatrix[6];  // a b c d e f
    double lineOffsetX, lineOffsetY;
    double lineAdvance;  // what the texts before it advanced the line by
    double fontSize;
    double horizontalScale;
    double characterSpacing;
    double wordSpacing;
    double rise;
    std::int32_t renderMode;
    bool hasFillColor;
    bool hasStrokeColor;
    double fillColor[3];  // red, green, blue, 0..1
    double strokeColor[3];
    bool hidden;  // in hidden optional content: it advances the line, nothing is drawn
};

struct ZV_PDF_STOP {
    double offset;        // in the shading function's domain
    std::uint32_t color;  // 0x00BBGGRR
};

// An axial (2) or radial (3) shading painted by `sh`.
struct ZV_PDF_SHADING {
    std::int32_t shadingType;
    double t0, t1;     // the domain
    double axial[4];   // x0 y0 x1 y1
    double radial[6];  // x0 y0 r0 x1 y1 r1
    const ZV_PDF_STOP* stops;
    std::size_t stopCount;
    // With hasMatrix, the pattern's matrix (a b c d e f) maps the
    // coordinates onto the page: a radial shading's circles as ellipses.
    std::int32_t hasMatrix;
    double matrix[6];
};

// A picture: rows without gaps of 8-bit grey, 24-bit R, G, B or 32-bit R, G,
// B, A pixels. An exported picture of 0 bits a pixel is a JPEG file's bytes,
// which go into the document as they are.
struct ZV_PDF_PICTURE {
    const std::uint8_t* bytes;
    std::size_t byteCount;
    std::uint32_t width;
    std::uint32_t height;
    std::int32_t bitsPerPixel;
};

// A tiling pattern chosen as the fill; it lives as long as the read.
struct ZV_PDF_PATTERN;

// What a page draws, in PDF user space exactly as the content writes it.
// Any slot may be empty; the reader calls a slot only when it is set.
struct ZV_PDF_PAGE_CALLBACKS {
    // The page box (left, top, right, bottom) and the page's "Rotate".
    void (*SetPageBox)(const double box[4], std::int32_t rotation, void* user);
    void (*MoveTo)(double x, double y, void* user);
    void (*LineTo)(double x, double y, void* user);
    void (*CurveTo)(double x1, double y1, double x2, double y2, double x3, double y3, void* user);
    void (*Rectangle)(double x, double y, double width, double height, void* user);
    void (*ClosePath)(void* user);
    void (*Stroke)(void* user);
    void (*Clip)(void* user);
    void (*BeginSoftMask)(void* user);
    void (*EndSoftMask)(void* user);
    void (*Fill)(bool evenOdd, void* user);
    void (*EndPath)(void* user);
    void (*FillStroke)(bool evenOdd, void* user);
    void (*CloseFillStroke)(bool evenOdd, void* user);
    void (*SetBlendMode)(std::int32_t mode, void* user);
    void (*SetDash)(const double* lengths, std::int32_t count, void* user);
    void (*SetStrokeAlpha)(double alpha, void* user);
    void (*SetFillAlpha)(double alpha, void* user);
    void (*SetLineWidth)(double width, void* user);
    // `J` and `j` (0 butt or miter, 1 round, 2 square or bevel) and `M`.
    void (*SetLineCap)(std::int32_t style, void* user);
    void (*SetLineJoin)(std::int32_t style, void* user);
    void (*SetMiterLimit)(double limit, void* user);
    void (*SetStrokeColor)(double red, double green, double blue, void* user);
    void (*SetFillColor)(double red, double green, double blue, void* user);
    void (*ConcatMatrix)(double a, double b, double c, double d, double e, double f, void* user);
    void (*SaveState)(void* user);
    void (*RestoreState)(void* user);
    void (*PaintShading)(const ZV_PDF_SHADING* shading, void* user);
    void (*SetFillPattern)(ZV_PDF_PATTERN* pattern, void* user);
    void (*DrawImage)(const ZV_PDF_PICTURE* image, void* user);
    void (*BeginText)(void* user);
    void (*EndText)(void* user);
    double (*ShowText)(const ZV_PDF_TEXT* text, void* user);
    // A line of the interpreter's trace for the debug log.
    void (*TraceLine)(const char* line, void* user);
    // A page of a read of several pages is done; `status` (a PdfReadStatus)
    // says how it went.
    void (*EndPage)(std::int32_t page, std::int32_t status, void* user);
};

// One read of a PDF document: the file (or bytes) loaded, the page count
// answered and at most one page drawn.
struct ZV_PDF_READ_JOB {
    const char* path;  // UTF-8; null for a document given as `bytes`
    const std::uint8_t* bytes;
    std::size_t byteCount;
    bool drawPage;      // false: only the page count is asked
    std::int32_t page;  // the page drawn through the callbacks, from 0
    // Each load and page is tried in a forked child first.
    bool guardInChild;
    const ZV_PDF_PAGE_CALLBACKS* callbacks;  // null: none
    void* user;
    // With drawPage, the pages drawn in turn in place of `page`, each ended
    // by EndPage; one guard child serves them all.
    const std::int32_t* pages;
    std::int32_t pageListCount;
};

// The page count, 0 when the document cannot be read; `status` (a
// PdfReadStatus) says why, or how the page went.
__attribute__((visibility("default"))) std::int32_t ZvPdfRead(const ZV_PDF_READ_JOB* job,
                                                              std::int32_t* status);
// Replays the fill pattern's cells over the box (x min, y min, x max, y max
// in the user space of the fill) through the callbacks of the read that gave
// it; 0 when the tiles were refused.
__attribute__((visibility("default"))) std::int32_t ZvPdfFillPattern(ZV_PDF_PATTERN* pattern,
                                                                     const double box[4]);

// A PDF document being made in memory.
struct ZV_PDF_WRITER;

// An image XObject of the document, drawn through its unit square.
struct ZV_PDF_IMAGE_REF {
    std::int32_t index;  // -1: none
    std::uint32_t width, height;
};

enum ZV_PDF_PAINT_OP : std::int32_t {
    ZV_PDF_PAINT_PAGE = 0,              // a new page of numbers[0] by numbers[1] points
    ZV_PDF_PAINT_SAVE,                  // q
    ZV_PDF_PAINT_RESTORE,               // Q
    ZV_PDF_PAINT_STROKE_COLOR,          // RG, numbers 0..2
    ZV_PDF_PAINT_FILL_COLOR,            // rg, numbers 0..2
    ZV_PDF_PAINT_LINE_WIDTH,            // w
    ZV_PDF_PAINT_MOVE_TO,               // m
    ZV_PDF_PAINT_LINE_TO,               // l
    ZV_PDF_PAINT_CURVE_TO,              // c
    ZV_PDF_PAINT_CLOSE_PATH,            // h
    ZV_PDF_PAINT_STROKE,                // S
    ZV_PDF_PAINT_FILL_EVEN_ODD,         // f*
    ZV_PDF_PAINT_FILL_STROKE_EVEN_ODD,  // B*
    ZV_PDF_PAINT_END_PATH,              // n
    ZV_PDF_PAINT_IMAGE,                 // q, cm with the six numbers, the image's unit square, Q
    ZV_PDF_PAINT_CLIP,                  // W* n: the current path clips (even-odd rule)
    ZV_PDF_PAINT_FILL_SHADING,          // /Pattern cs /Pn scn: `shading` becomes the fill
    ZV_PDF_PAINT_OPACITY,               // gs: fill (ca) numbers[0], stroke (CA) numbers[1]
    // gs with a luminosity soft mask over the page: `shading`, its stops'
    // grey the opacity, fades what is painted next until the restore.
    ZV_PDF_PAINT_SOFT_MASK_SHADING,
    // J, j and M: cap numbers[0] (0 butt, 1 round, 2 square), join numbers[1]
    // (0 miter, 1 round, 2 bevel), miter limit numbers[2].
    ZV_PDF_PAINT_LINE_SHAPE,
    // d: `dashes` on and off in turn from phase 0; none for a solid line.
    ZV_PDF_PAINT_DASH,
    // What is painted from here to ZV_PDF_PAINT_END_SOFT_MASK goes to a
    // transparency group instead of the page; then its luminosity masks
    // what is painted next, until the restore.
    ZV_PDF_PAINT_BEGIN_SOFT_MASK,
    ZV_PDF_PAINT_END_SOFT_MASK,
};

// Page coordinates in points.
struct ZV_PDF_PAINT {
    std::int32_t op;
    std::int32_t image;  // the index of ZV_PDF_PAINT_IMAGE's image
    double numbers[6];
    // ZV_PDF_PAINT_FILL_SHADING's axial (2) or radial (3) shading, its
    // coordinates in points on the page and its stops' offsets from 0 to 1.
    const ZV_PDF_SHADING* shading;
    const double* dashes;  // ZV_PDF_PAINT_DASH's lengths in points
    std::int32_t dashCount;
};

// A new document; null when PoDoFo cannot start one.
__attribute__((visibility("default"))) ZV_PDF_WRITER* ZvPdfWriterOpen();
// Embeds a picture (or a JPEG file's bytes, which are passed through); the
// reference's index is -1 when it could not be.
__attribute__((visibility("default"))) void ZvPdfWriterEmbed(ZV_PDF_WRITER* writer,
                                                             const ZV_PDF_PICTURE* picture,
                                                             ZV_PDF_IMAGE_REF* ref);
// 0 once the writer has failed (every later operation is skipped).
__attribute__((visibility("default"))) std::int32_t ZvPdfWriterPaint(ZV_PDF_WRITER* writer,
                                                                     const ZV_PDF_PAINT* paint);
// Ends the document and hands its bytes to `take` (which returns nonzero
// when it kept them); a null `take` abandons it. 1 when they were taken;
// else 0 with the writer's word on its first failure in `error`. The writer
// is freed either way.
__attribute__((visibility("default"))) std::int32_t ZvPdfWriterClose(
    ZV_PDF_WRITER* writer,
    std::int32_t (*take)(const std::uint8_t* bytes, std::size_t size, void* taker), void* taker,
    char* error, std::size_t errorBytes);
}

// The module's file name, beside the program.
inline constexpr const char16_t* kPdfModuleName = u"zevadezode-pdf.so";
