#pragma once
// The SVG importer: the client of the SVG reader that turns the callbacks of
// one document into design objects. Groups become groups, drawn elements
// shapes, clip paths and masks clip groups, text runs text groups and
// pictures image objects. Coordinates are gathered in the file's user units
// and scaled by the document's resolution at the end.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/math/matrix.h"
#include "importexport/framework/importer.h"
#include "importexport/svg/svg_callbacks.h"
#include "importexport/svg/svg_style.h"
#include "importexport/svg/svg_view_box.h"
#include "model/kinds/picture.h"

class CQZ_MivoObject;
class CQZ_MivoObjectImage;
struct SVG_ELEMENT;
struct DASH_PATTERN;
class BEZIER_PATH;

namespace qzsvgparser {
class CQZ_SvgParser;
}

// The importer's own style of one group or element, copied from its parent's.
struct SVG_IMPORT_STYLE {
    SVG_PAINT fillPaint{SVG_PAINT_COLOR, SVG_PAINT_NONE, {}, {}, nullptr, nullptr};
    SVG_PAINT strokePaint;
    double fillOpacity = 1.0;
    double groupOpacity = 1.0;    // the product of the enclosing groups' opacities
    double elementOpacity = 1.0;  // the element's own opacity (not inherited)
    double strokeOpacity = 1.0;
    SVG_LENGTH strokeWidth{1.0, SVG_UNIT_PX, SVG_HORIZONTAL};
    int strokeCap = 0;   // the object's codes: 0 butt, 1 round, 2 square
    int strokeJoin = 0;  // 0 miter, 1 round, 2 bevel
    double miterLimit = 4.0;
    std::string fontFamily;
    int fontStyle = 0;     // 0 normal, 1 italic, 2 oblique
    int fontWeight = 400;  // 100 to 900
    int textAnchor = 0;    // 0 start, 1 middle, 2 end

    // User units up from the text's baseline.
    double baselineShift = 0.0;
    double fontSize = 1.0;
    std::vector<double> dashLengths;
    std::uint32_t color = 0;  // the color property, for paints of "currentColor"
    SVG_LENGTH dashOffset{0.0, SVG_UNIT_PX, SVG_HORIZONTAL};
    CQZ_MivoObject* owner = nullptr;
};

class CQZ_MivoGradient;

class CQZ_MivoObjectImporterSvg : public CQZ_MivoObjectImporter {
public:
    CQZ_MivoObjectImporterSvg();
    ~CQZ_MivoObjectImporterSvg() override;

    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;
    bool Probe(const CQZ_FilePath& path) override;
    // SVG text made in the program; null text or no rendered element: null.
    virtual CQZ_MivoObject* ImportMemory(const char* text, int length, std::uint32_t importFlags);

    // The group or shape named as registration marks, taken out of the last
    // result; it stays the importer's until the importer is destroyed.
    CQZ_MivoObject* RegistrationMarks() const { return regMarks_; }
    // Dots per inch of a user unit in the running import.
    double HorizontalResolution() const { return resolutionX_; }
    double VerticalResolution() const { return resolutionY_; }

    // The resolution the preference "svg_dpi" gives (choice 0 to 4).
    static double ResolutionOfChoice(int choice);

    // Callback handlers (the reader's names).
    void BeginGroup(double opacity, const char* id, const SVG_STYLE* style);
    void EndGroup();
    void BeginElement(const char* id, const SVG_STYLE* style);
    void EndElement();
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x, double y);
    void QuadraticCurveTo(double x1, double y1, double x, double y);
    void ArcTo(double rx, double ry, double rotation, int largeArc, int sweep, double x, double y);
    void ClosePath();
    void RenderLine(double x1, double y1, double x2, double y2);
    void RenderEllipse(double cx, double cy, double rx, double ry);
    void RenderRect(const SVG_LENGTH& x, const SVG_LENGTH& y, const SVG_LENGTH& width,
                    const SVG_LENGTH& height, const SVG_LENGTH& rx, const SVG_LENGTH& ry);
    // A null x or y: where the text's previous run ended.
    void RenderText(const SVG_LENGTH* x, const SVG_LENGTH* y, const char* text);
    void ShiftText(const SVG_LENGTH* dx, const SVG_LENGTH* dy);
    void RenderImage(const unsigned char* pixels, unsigned pixelWidth, unsigned pixelHeight,
                     double x, double y, double width, double height);
    void Transform(double a, double b, double c, double d, double e, double f);
    void ApplyViewBox(const SVG_VIEW_BOX& viewBox, const SVG_LENGTH& x, const SVG_LENGTH& y,
                      const SVG_LENGTH& width, const SVG_LENGTH& height);
    void BeginClippedGroup(const char* id);
    void EndClippedGroup();
    void BeginClipPath(const char* id);
    void EndClipPath();
    void BeginMaskedGroup(const char* id);
    void EndMaskedGroup();
    void BeginMask(const char* id);
    void EndMask();
    SVG_IMPORT_STYLE* TopStyle() { return styles_.empty() ? nullptr : styles_.back().get(); }

private:
    CQZ_MivoObject* Run(qzsvgparser::CQZ_SvgParser& parser, bool fromFile, const CQZ_FilePath* path,
                        const char* text, int length, std::uint32_t importFlags);
    void BindParserCallbacks(qzsvgparser::CQZ_SvgParser& parser);
    CQZ_MivoObject* BuildResult();
    void ResetState();
    void EndPatternWrapper();
    // Removes and deletes; forgets the registration marks when they go too.
    void DeleteObject(CQZ_MivoObject* object);
    void ApplyStyle();
    // The resolution the program's own file names, unless the flags ask for one.
    void UseOwnResolution();
    // What one user unit of the current element measures on the page, in
    // internal units: the enclosing transforms' scale and the resolution.
    double StrokeScale() const;
    void ApplyPatternFill(const SVG_ELEMENT* pattern);
    void ApplyGradientFill(CQZ_MivoObject& element, const SVG_GRADIENT& gradient);
    // The gradient over the element's box, in its user space.
    void BuildGradient(CQZ_MivoObject& element, const SVG_GRADIENT& svg,
                       CQZ_MivoGradient& gradient);
    // A gradient stroke as the design holds one: the stroke's band, a shape
    // of its own after the element, filled with the gradient.
    void AddGradientStroke(CQZ_MivoObject& element, const CQZ_MivoGradient& gradient);
    void FillOpenOutlines(CQZ_MivoObject& element);
    bool HasBoxUnits(const char* id) const;
    void FitBoxUnitClips(CQZ_MivoObject* clipped);
    void ApplySpecialNames(std::string& name);
    void SetDash(const DASH_PATTERN& pattern, bool fromName);
    void FinishCurrentPath(bool detectClosed);
    // True when the path was a square-capped dot, now given a direction.
    bool StretchSquareCappedDot(BEZIER_PATH& path);
    void PushStyleCopy();
    void PushStyleForOwner();
    void PopStyle();
    void PopMatrix();
    void ApplyTopMatrix(CQZ_MivoObject* object);
    CQZ_MivoObject* NewGroupUnder(const std::u16string& name);
    std::vector<CQZ_MivoObject*>& Groups() { return mode_ == 1 ? patternGroups_ : groups_; }
    std::vector<CQZ_MivoObject*>& Elements() { return mode_ == 1 ? patternElements_ : elements_; }
    void SelectMode();

    qzsvgparser::CQZ_SvgParser* parser_ = nullptr;
    CQZ_MivoObject* root_ = nullptr;
    CQZ_MivoObject* group_ = nullptr;
    CQZ_MivoObject* element_ = nullptr;
    std::vector<CQZ_MivoObject*> groups_, elements_;
    std::vector<CQZ_MivoObject*> patternGroups_, patternElements_;
    std::vector<int> modes_;
    int mode_ = 0;
    std::vector<MATRIX_3X3> matrices_;
    std::vector<std::unique_ptr<SVG_IMPORT_STYLE>> styles_;
    CQZ_MivoObject* clipHolder_ = nullptr;
    std::vector<CQZ_MivoObject*> clipHolders_;
    std::vector<CQZ_MivoObject*> clipping_;  // clip path and mask contents being built
    CQZ_MivoObject* regMarks_ = nullptr;
    bool ownsRegMarks_ = false;
    double resolution_ = 72.0;  // of this import only
    double resolutionX_ = 72.0, resolutionY_ = 72.0;
    bool hasViewBox_ = false;
    SVG_VIEW_BOX rootViewBox_;
    // Elements whose pattern fill has been built: it is built once each.
    std::vector<CQZ_MivoObject*> patternApplied_;
    // A pattern fill's first tile, copied over the element's box when the
    // element ends (its outline is complete then).
    struct PATTERN_TILES {
        CQZ_MivoObject* element;
        CQZ_MivoObject* tile;
        const SVG_ELEMENT* pattern;
    };
    std::vector<PATTERN_TILES> patternTiles_;
    // The pictures of this import so far with their display copies, by the
    // parser's pixels (one decoded record each, alive while it parses): an
    // image drawn again from the same pixels shares them instead of copying
    // and reducing the picture once more. The oldest go beyond a bound.
    struct SHOWN_PICTURE {
        const unsigned char* pixels;
        unsigned width, height;
        std::shared_ptr<const CQZ_Image> picture;
        CQZ_Image display;
    };
    std::vector<SHOWN_PICTURE> shownPictures_;
    const SHOWN_PICTURE* ShownPicture(const unsigned char* pixels, unsigned width,
                                      unsigned height) const;
    void KeepShownPicture(const unsigned char* pixels, unsigned width, unsigned height,
                          const CQZ_MivoObjectImage& image);
    void KeepPatternStroke(CQZ_MivoObject& element);
    void AddTextGradientStroke(CQZ_MivoObject& text, const CQZ_MivoGradient& gradient);
    void RepeatPatternTile(const PATTERN_TILES& tiles, double localX0, double localY0,
                           double localX1, double localY1);
    // Elements whose gradient is set again from their box when they end.
    std::vector<std::pair<CQZ_MivoObject*, const SVG_GRADIENT*>> boxGradients_;
    // Elements whose stroke is a gradient, made when they end.
    std::vector<std::pair<CQZ_MivoObject*, const SVG_GRADIENT*>> strokeGradients_;
    // Clip and mask contents in box units, fitted when their group ends.
    std::vector<CQZ_MivoObject*> boxClips_;
    int patternDepth_ = 0;
    // The text being laid out: where its next run starts and the shift it
    // takes, and its chunk (the runs since the last run with a position of
    // its own), which the chunk's anchor moves as runs join it.
    struct TEXT_PEN {
        double x = 0, y = 0;
        double dx = 0, dy = 0;
        CQZ_MivoObject* group = nullptr;  // the chunk's runs' group; null for none
        std::size_t first = 0;            // the chunk's first run among its children
        double anchor = 0;                // share of the chunk's advance it moves back
        double advance = 0;               // the chunk's advance so far, shifts included
    };
    TEXT_PEN pen_;
    double TextShift(const SVG_LENGTH& length, bool horizontal) const;
    void MoveChunkBack(double distance, std::size_t end);
};

// Installs the importer in the import job's pattern table ("*.svg").
void InstallSvgImporter();
