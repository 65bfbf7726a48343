#pragma once
// The PDF importer: the client of the PDF page reader (reached through the
// PDF module's entries, importexport/pdf_module) that turns one page into
// design objects. Painted paths become shapes, clips and soft masks
// clip and mask groups, shadings gradient-filled shapes, images image
// objects and shown strings editable texts. Objects are built in PDF points
// under the page's own y-up axis; the finished page is scaled to internal
// units, turned upright and moved to the origin in one step. With
// IMPORT_PAGE_OPTION the page is instead drawn at 300 dpi into one image.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "geometry/math/matrix.h"
#include "importexport/framework/importer.h"

typedef struct _cairo_surface cairo_surface_t;
class CQZ_MivoObject;
class CQZ_MivoGradient;
struct FONT_INFO;
struct PDF_MODULE;
struct ZV_PDF_FONT;
struct ZV_PDF_PAGE_CALLBACKS;
struct ZV_PDF_PATTERN;
struct ZV_PDF_PICTURE;
struct ZV_PDF_SHADING;
struct ZV_PDF_TEXT;

// The matrix of PDF's six numbers, rows (a, b, 0), (c, d, 0), (e, f, 1).
inline MATRIX_3X3 PdfRowMatrix(double a, double b, double c, double d, double e, double f) {
    return MATRIX_3X3{{{a, b, 0}, {c, d, 0}, {e, f, 1}}};
}

// Images are left out of the import (the page's vector content stays).
constexpr std::uint32_t IMPORT_PDF_DROP_IMAGES = 0x80;

// The importer's own graphics state, one per `q`.
struct PDF_IMPORT_STATE {
    PDF_IMPORT_STATE();
    ~PDF_IMPORT_STATE();
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();  // user space to page space
    std::uint32_t fillColor = 0;                 // 0x00BBGGRR
    std::uint32_t strokeColor = 0;
    // The line width and dash lengths as the file gives them: the user
    // space at the time of the stroke measures them, not the one at the
    // time they were set.
    double lineWidth = 1.0;
    double strokeAlpha = 1.0;
    double fillAlpha = 1.0;
    std::int32_t blendMode = 0;
    std::vector<double> dashLengths;
    // Round caps draw the dots of dotted lines.
    std::int32_t lineCap = 0;   // 0 butt, 1 round, 2 square
    std::int32_t lineJoin = 0;  // 0 miter, 1 round, 2 bevel
    double miterLimit = 10.0;
    ZV_PDF_PATTERN* fillPattern = nullptr;       // the read's own
    CQZ_MivoObject* clipGroup = nullptr;        // the innermost clip or mask group in force
    CQZ_MivoObject* clipFolder = nullptr;       // waits for its clip path
    std::unique_ptr<CQZ_MivoGradient> gradient;
    std::int32_t fillKind = 1;  // 1 colour, 3 pattern
};

class CQZ_MivoObjectImporterPdf : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterPdf();
    ~CQZ_MivoObjectImporterPdf() override;

    // Never null: an unreadable file gives an empty group named after it.
    CQZ_MivoObject* ImportFilePage(const CQZ_FilePath& path, int page,
                                   std::uint32_t importFlags) override;
    // 0 for a file that cannot be read as PDF.
    virtual std::int32_t GetPageCount(const CQZ_FilePath& path);

    // The same import for a PDF in memory (the tests and the benchmark);
    // `name` names the result.
    CQZ_MivoObject* ImportBytesPage(const std::vector<std::uint8_t>& bytes, int page,
                                    std::uint32_t importFlags, const CQZ_String& name);
    // The pages (from 0) of one file in turn, one result each (never null),
    // the document loaded once and tried in one guard child for all of them;
    // `pageStatuses` gives each page's PdfReadStatus.
    std::vector<CQZ_MivoObject*> ImportFilePages(const CQZ_FilePath& path,
                                                 const std::vector<int>& pages,
                                                 std::uint32_t importFlags);
    std::vector<std::int32_t> pageStatuses;
    // Whether each load and page is tried in a guard child first (the default).
    bool guardInChild = true;
    // Why the last import or page count read nothing when the PDF code itself
    // could not be had (the module file it looked for named); empty else.
    std::string error;

    // The reader's callbacks.
    virtual void SetPageBox(const double box[4], std::int32_t rotation);
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    virtual void Rectangle(double x, double y, double width, double height);
    virtual void ClosePath();
    virtual void EndPath();
    PDF_IMPORT_STATE* GetCurrentState() { return states_.empty() ? nullptr : states_.back().get(); }

    void Fill(bool evenOdd);
    void FillStroke(bool evenOdd);
    void Stroke();
    void Clip();
    void BeginSoftMask();
    void EndSoftMask();
    void SaveState();
    void RestoreState();
    void ConcatMatrix(double a, double b, double c, double d, double e, double f);
    void SetFillColor(double r, double g, double b);
    void SetStrokeColor(double r, double g, double b);
    void SetFillPattern(ZV_PDF_PATTERN* pattern);
    void SetFillAlpha(double alpha);
    void SetStrokeAlpha(double alpha);
    void SetBlendMode(std::int32_t mode);
    void SetLineWidth(double width);
    void SetDash(const double* lengths, std::int32_t count);
    void SetLineCap(std::int32_t style);
    void SetLineJoin(std::int32_t style);
    void SetMiterLimit(double limit);
    void PaintShading(const ZV_PDF_SHADING* shading);
    void DrawImage(const ZV_PDF_PICTURE* image);
    void BeginText();
    void EndText();
    // The width the text advanced its line by, text space.
    double ShowText(const ZV_PDF_TEXT* text);

    // The counters of the "<clipped %d>" and "<masked %d>" names.
    std::int32_t clipCounter = 0;
    std::int32_t maskCounter = 0;

private:
    CQZ_MivoObject* Run(const CQZ_FilePath* path, const std::vector<std::uint8_t>* bytes, int page);
    // A page's state set up, and its result finished.
    void StartPage();
    CQZ_MivoObject* FinishPage();
    // Reads the file or bytes with the importer's callbacks; the status.
    std::int32_t Read(const CQZ_FilePath* path, const std::vector<std::uint8_t>* bytes, int page,
                      const std::vector<int>* pages);
    std::vector<CQZ_MivoObject*>* pageResults_ = nullptr;  // of ImportFilePages
    void BindCallbacks(ZV_PDF_PAGE_CALLBACKS& callbacks);
    void PlaceResult(CQZ_MivoObject* root);
    CQZ_MivoObject* RenderPageImage(CQZ_MivoObject* root);
    void BeginShape();
    // A finished object (not in any container) into the clip folder waiting
    // for its path, else before the clip path of the clip group in force,
    // else into `home` at `index`.
    void PlaceObject(CQZ_MivoObject* object, CQZ_MivoObject* home, int index);
    void FinishOpenPath(CQZ_MivoObject* shape);
    void CloseFilledPaths(CQZ_MivoObject* shape);
    void FillWithPattern();
    void ApplyFill(bool evenOdd);
    void ApplyStroke();
    void Point(double x, double y, double& X, double& Y) const;
    // The length under the current matrix, in internal units.
    double UserLength(double length) const;
    // The font of a PDF font, chosen once per import.
    struct FONT_CHOICE {
        FONT_CHOICE();
        ~FONT_CHOICE();
        FONT_CHOICE(FONT_CHOICE&&) noexcept;
        FONT_INFO* font = nullptr;  // of the font cache, or `embedded`
        std::int32_t style = 0;
        std::unique_ptr<FONT_INFO> embedded;
        // With the file's own program: the font of the cache for the
        // characters that program has no glyph for, and its style.
        FONT_INFO* standIn = nullptr;
        std::int32_t standInStyle = 0;
        // Characters of codes the program shows by another character's glyph.
        std::map<char16_t, char16_t> programCharacters;
    };
    FONT_CHOICE& ChooseFont(const ZV_PDF_FONT* font);

    std::vector<std::unique_ptr<PDF_IMPORT_STATE>> states_;  // bottom first
    CQZ_MivoObject* container_ = nullptr;
    CQZ_MivoObject* shape_ = nullptr;  // the path being built, in no container yet
    int shapeIndex_ = 0;                // its place in `container_`
    CQZ_MivoObject* root_ = nullptr;
    CQZ_MivoObject* textGroup_ = nullptr;
    FONT_INFO* lastFont_ = nullptr;  // of the font cache
    std::map<const ZV_PDF_FONT*, FONT_CHOICE> fontChoices_;
    // The family fontconfig answers for any unknown name, asked once.
    bool defaultFamilyKnown_ = false;
    std::u16string defaultFamily_;
    CQZ_String fileName_;
    double pageBox_[4] = {0, 0, 0, 0};  // left, bottom, right, top (each pair increasing)
    std::int32_t rotation_ = 0;
    const PDF_MODULE* pdf_ = nullptr;  // the PDF code of the read running
};

// `root` (taken) laid on a mat of its own and drawn at `dpi` over the area
// from the origin to (`width`, `height`) in inches, as the image export draws
// it; `use` is given the drawn, flushed surface. False when nothing was drawn
// (an empty group or no size gives no picture).
bool DrawObjectsOnOwnMat(CQZ_MivoObject* root, double width, double height, double dpi,
                         const std::function<void(cairo_surface_t*)>& use);

// Installs the importer in the import job's pattern table ("*.pdf", and the
// fallback of "*.ai" and "*.eps").
void InstallPdfImporter();
// The page count of a PDF file for the page choice; 0 when it cannot be read.
std::int32_t CountPdfPages(const CQZ_FilePath& path);
