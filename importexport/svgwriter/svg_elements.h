#pragma once
// The SVG writer's elements: each writes its own markup into an open
// SVG_DOCUMENT_WRITER. Containers (group, clip path, mask, defs) own their
// children and write them inside their tags; a reference to a clip path or
// mask is not owned, so the element that holds the clip path must outlive
// every element that refers to it until those are written.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SVG_DOCUMENT_WRITER;
class CQZ_Image;
struct MATRIX_3X3;

namespace svgtk {

class CQZ_SvgClipPath;
class CQZ_SvgMask;

class CQZ_SvgObj {
public:
    virtual ~CQZ_SvgObj() = default;
    virtual void Write(SVG_DOCUMENT_WRITER& document) const;
    // Containers keep the child; other elements drop it.
    virtual void AddChild(std::unique_ptr<CQZ_SvgObj> child);
    void SetClipPath(CQZ_SvgClipPath* clip) { clipPath = clip; }
    void SetMask(CQZ_SvgMask* newMask) { mask = newMask; }

    CQZ_SvgClipPath* clipPath = nullptr;
    CQZ_SvgMask* mask = nullptr;
};

// Header flags.
enum : int {
    SVG_HEADER_X = 0x01,
    SVG_HEADER_Y = 0x02,
    SVG_HEADER_WIDTH = 0x04,
    SVG_HEADER_HEIGHT = 0x08,
    SVG_HEADER_STORE_VIEWBOX = 0x10,
    SVG_HEADER_ALL = 0xFFFF,
};

// Header units.
enum : int { SVG_UNIT_PIXELS = 0, SVG_UNIT_INCH = 1, SVG_UNIT_CM = 2, SVG_UNIT_MM = 3 };

// The root's position and size; read by SVG_DOCUMENT_WRITER::WriteFile only.
class CQZ_SvgHeader : public CQZ_SvgObj {
public:
    int flags = SVG_HEADER_ALL;
    double x = 0.0, y = 0.0, width = 0.0, height = 0.0;
    double viewBoxX = 0.0, viewBoxY = 0.0, viewBoxWidth = 0.0, viewBoxHeight = 0.0;
    double viewBoxFactor = 1.0;
    int unit = SVG_UNIT_PIXELS;
};

struct SVG_RGB {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Style flags.
enum : int {
    SVG_STYLE_FILL_COLOUR = 0x01,
    SVG_STYLE_STROKE_COLOUR = 0x02,
    SVG_STYLE_STROKE_WIDTH = 0x04,
    SVG_STYLE_FONT_FAMILY = 0x08,
    SVG_STYLE_FONT_SIZE = 0x10,
    SVG_STYLE_DASHES = 0x20,
    SVG_STYLE_GRADIENT = 0x40,
    SVG_STYLE_LINE_SHAPE = 0x80,  // caps, joins and miter limit
};

class CQZ_SvgGradient;

// Writes the style attribute, closing quote and one blank included.
class CQZ_SvgStyle : public CQZ_SvgObj {
public:
    void Write(SVG_DOCUMENT_WRITER& document) const override;

    int flags = 0;
    SVG_RGB fill{0xFF, 0xFF, 0xFF};
    SVG_RGB stroke{0, 0, 0};
    double strokeWidth = 1.0;
    int lineCap = 0;   // 0 butt, 1 round, 2 square
    int lineJoin = 0;  // 0 miter, 1 round, 2 bevel
    double miterLimit = 4.0;
    double fillOpacity = 1.0;  // written when below 1
    double strokeOpacity = 1.0;
    CQZ_SvgGradient* gradient = nullptr;  // not owned
    std::u16string fontFamily;
    std::vector<double> dashLengths;
    int fontSize = 24;
};

// Row-vector form: row 1 a, b, 0; row 2 c, d, 0; row 3 e, f, 1.
class CQZ_SvgTransform : public CQZ_SvgObj {
public:
    CQZ_SvgTransform();
    explicit CQZ_SvgTransform(const MATRIX_3X3& matrix);
    void Write(SVG_DOCUMENT_WRITER& document) const override;

    double m[3][3];
};

// The colour 0x00BBGGRR of a COLORREF as R, G, B.
SVG_RGB RgbOfColorRef(std::uint32_t colorRef);

struct SVG_GRADIENT_STOP {
    double offset = 0.0;
    SVG_RGB colour;
    double opacity = 1.0;
};

enum : int { SVG_GRADIENT_LINEAR = 0, SVG_GRADIENT_RADIAL = 1 };

class CQZ_SvgGradient : public CQZ_SvgObj {
public:
    explicit CQZ_SvgGradient(int gradientKind) : kind(gradientKind) {}
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    void AddStop(double offset, std::uint32_t colorRef, double opacity);

    int kind;
    int id = 0;
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    std::vector<SVG_GRADIENT_STOP> stops;
    double cx = 0.0, cy = 0.0, r = 0.0;
    // The focal point, written when set; its circle's radius when above 0.
    bool focal = false;
    double fx = 0.0, fy = 0.0, fr = 0.0;
    // Written as gradientTransform when set (a, b, c, d, e, f): the circles
    // drawn as ellipses.
    bool framed = false;
    double frame[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
};

// Children kept by a container, written in order.
class CQZ_SvgContainer : public CQZ_SvgObj {
public:
    void AddChild(std::unique_ptr<CQZ_SvgObj> child) override;
    void WriteChildren(SVG_DOCUMENT_WRITER& document) const;

    std::vector<std::unique_ptr<CQZ_SvgObj>> children;
};

// Ids "CLIP1", "CLIP2", ... and "MASK1", ... count for the whole process,
// from any thread.
class CQZ_SvgClipPath : public CQZ_SvgContainer {
public:
    CQZ_SvgClipPath();
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    std::u16string id;
};

class CQZ_SvgMask : public CQZ_SvgContainer {
public:
    CQZ_SvgMask();
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    std::u16string id;
};

class CQZ_SvgGroup : public CQZ_SvgContainer {
public:
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    void SetName(const std::u16string& text) { name = text; }
    std::u16string name;  // written as the id
};

class CQZ_SvgDefs : public CQZ_SvgContainer {
public:
    void Write(SVG_DOCUMENT_WRITER& document) const override;
};

// A picture inlined as PNG, or a reference to one.
class CQZ_SvgImage : public CQZ_SvgObj {
public:
    void Write(SVG_DOCUMENT_WRITER& document) const override;
    // Width and height become the pixel size; false, with no data kept,
    // when the picture cannot be encoded.
    bool SetImage(const CQZ_Image& image);

    double x = 0.0, y = 0.0, width = 100.0, height = 100.0;
    std::u16string reference;
    std::vector<std::uint8_t> png;
    std::unique_ptr<CQZ_SvgTransform> transform;
};

}  // namespace svgtk
