#pragma once
// The picture of the machine drawn around the cut preview's mat: a left
// piece, a middle piece stretched to the mat's length, a right piece, a small
// piece on the middle one and a stretched piece behind the mat. It also says
// where in the preview's content the mat begins and how long and deep the
// whole drawing is. Sizes and positions are in inches.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct DRAW_SURFACE;
struct PROJECT_DOCUMENT;
class CQZ_MivoObject;

// The empty picture: nothing drawn, no room taken.
class CQZ_MivoControlCutPreview_Cutter {
public:
    virtual ~CQZ_MivoControlCutPreview_Cutter() = default;
    // Lays out for the document's own mat (width and height in thousandths).
    virtual bool LayoutForDocument(PROJECT_DOCUMENT* document, double a, double b);
    // Lays out for the mat extents the preview shows (a, b in inches).
    virtual bool LayoutForMedia(PROJECT_DOCUMENT* document, double a, double b);
    virtual void DrawFront(DRAW_SURFACE* surface);
    virtual void DrawBack(DRAW_SURFACE* surface);
    virtual double GetLength();
    virtual double GetDepth();
    virtual void Reserved() {}

    double W = 0.0;  // the mat as shown
    double H = 0.0;
    double offsetX = 0.0;  // where the mat begins
    double offsetY = 0.0;
};

// Parts in the order of their artwork ids 582 to 586.
enum CUT_PREVIEW_PART : int {
    CUT_PREVIEW_LEFT = 0,    // P1
    CUT_PREVIEW_RIGHT = 1,   // P2
    CUT_PREVIEW_MIDDLE = 2,  // P3, stretched, see-through
    CUT_PREVIEW_BACK = 3,    // P4, stretched, behind the mat
    CUT_PREVIEW_HEAD = 4,    // P5, see-through
    CUT_PREVIEW_PART_COUNT = 5,
};

// A picture of five design objects.
class CQZ_MivoControlCutPreview_Hpgl : public CQZ_MivoControlCutPreview_Cutter {
public:
    ~CQZ_MivoControlCutPreview_Hpgl() override;
    bool LayoutForDocument(PROJECT_DOCUMENT* document, double a, double b) override;
    bool LayoutForMedia(PROJECT_DOCUMENT* document, double a, double b) override;
    void DrawFront(DRAW_SURFACE* surface) override;
    void DrawBack(DRAW_SURFACE* surface) override;
    double GetLength() override;
    double GetDepth() override;
    // Puts the parts in place for the mat's length; the base loads nothing.
    virtual bool LoadParts(PROJECT_DOCUMENT* document);

    CQZ_MivoObject* Part(int index) const { return parts[index].get(); }
    // The middle piece's length for a mat length (inches): the next multiple
    // of 12 at or above it, at least 12, plus 1.
    static double StretchLength(double matLength);

    std::array<std::unique_ptr<CQZ_MivoObject>, CUT_PREVIEW_PART_COUNT> parts;
    std::unique_ptr<CQZ_MivoObject> extra;  // nothing fills it
    double middleStart = 0.0;
    double middleEnd = 0.0;

protected:
    // Where `LayoutForMedia` and `LayoutForDocument` differ.
    bool Arrange(PROJECT_DOCUMENT* document, bool forMedia, double a, double b);
};

// The artwork of one part as stored (SVG text, plain or gzip-compressed);
// empty when there is none.
using CutPreviewArtworkSource = std::string (*)(int resourceId);
// The program's own drawings, ids 582 to 586.
std::string CutPreviewBuiltInArtwork(int resourceId);
// SVG text of stored artwork: gzip data inflated (at most 4 MiB), other
// bytes as they are; empty when the data is broken.
std::string CutPreviewArtworkText(const std::string& stored);

// The picture with the five parts made from the program's artwork. The
// artwork is imported once; every layout stretches and places fresh copies.
// Without all five parts no picture is drawn.
class CQZ_MivoControlCutPreview_Dovrin : public CQZ_MivoControlCutPreview_Hpgl {
public:
    explicit CQZ_MivoControlCutPreview_Dovrin(
        CutPreviewArtworkSource source = &CutPreviewBuiltInArtwork);
    ~CQZ_MivoControlCutPreview_Dovrin() override;
    bool LoadParts(PROJECT_DOCUMENT* document) override;
    // How many times the artwork was imported (once, or again after a failure).
    int ImportCount() const { return imports; }

private:
    bool ImportArtwork();
    CutPreviewArtworkSource source;
    std::array<std::unique_ptr<CQZ_MivoObject>, CUT_PREVIEW_PART_COUNT> imported;
    bool importTried = false;
    int imports = 0;
};
