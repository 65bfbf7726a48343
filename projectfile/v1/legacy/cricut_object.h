#pragma once
// CQZ_CricutObject: the base of the older object model that ".mesk" files are
// read into. Objects hold outline points in their own outline units and
// compute positioned points (1/56 inch, relative to the parent's origin) from
// their position, size, angles and flip; the reader converts them into
// current design objects and throws the model away. Everything read from a
// file is outside input: numbers that are not finite are ignored, a path
// whose curve point lacks its three following points is refused, and no
// positioned value leaves the model unless it is finite.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"

class CQZ_CricutObjectSelectionBox;
class CQZ_CricutObjectLivarot;
class CQZ_MivoObject;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

enum CRICUT_POINT_TYPE : std::int32_t {
    CRICUT_LINE_POINT = 0,     // "l"
    CRICUT_CURVE_POINT = 1,    // "c": two control points and the end point follow
    CRICUT_CONTROL_POINT = 2,  // "co"
};

enum CRICUT_PATH_ROLE : std::int32_t {
    CRICUT_ROLE_UNKNOWN = 0,  // "u"
    CRICUT_ROLE_OUTER = 1,    // "e"
    CRICUT_ROLE_HOLE = 2,     // "i"
};

enum CRICUT_STYLE : std::int32_t {
    CRICUT_STYLE_NORMAL = 0,
    CRICUT_STYLE_SHADOW = 1,
    CRICUT_STYLE_BLACKOUT = 2,
    CRICUT_STYLE_SHADOW_BLACKOUT = 3,
    CRICUT_STYLE_MIXED = 4,  // groups whose children differ
};

enum CRICUT_KIND : std::int32_t {
    CRICUT_KIND_BASE = 0,
    CRICUT_KIND_GROUP = 1,
    CRICUT_KIND_SHAPE = 2,
    CRICUT_KIND_OUTLINE_SHAPE = 3,
    CRICUT_KIND_GLYPH = 4,
    CRICUT_KIND_SELECTION_BOX = 5,
    CRICUT_KIND_SHADOW = 6,
};

// Which geometry value changed (the three change notices).
enum class CRICUT_GEOMETRY_CHANGE { Position, Angle, Size };

// Legacy device units per inch.
inline constexpr double kCricutUnitsPerInch = 56.0;

struct CRICUT_POINT {
    float x = 0.0f, y = 0.0f;                // positioned, 1/56 inch
    float outlineX = 0.0f, outlineY = 0.0f;  // as read, outline units
    std::int32_t type = CRICUT_LINE_POINT;
};

struct CRICUT_PATH {
    // Grows the bounds by the point.
    void Grow(float x, float y);

    std::vector<CRICUT_POINT> points;
    std::int32_t role = CRICUT_ROLE_UNKNOWN;
    float xMin = 99999.0f, xMax = 0.0f, yMin = 99999.0f, yMax = 0.0f;  // outline units
};

using CRICUT_PATH_LIST = std::vector<std::unique_ptr<CRICUT_PATH>>;

// One step of a path walk: a line from `from` to `to`, or a cubic from `from`
// through two controls to `to` (`cubic` set; c1 and c2 valid).
struct CRICUT_SEGMENT {
    const CRICUT_POINT* from = nullptr;
    const CRICUT_POINT* c1 = nullptr;
    const CRICUT_POINT* c2 = nullptr;
    const CRICUT_POINT* to = nullptr;
    bool cubic = false;
};

// How a walk treats a point that is neither a line nor a curve point.
enum class CRICUT_WALK {
    OtherTypesCurve,  // conversion: every type but 0 starts a cubic
    OtherTypesSkip,   // shadow input: other types are stepped over
};

// The segments of a path in order. False, with nothing reported, when a
// curve point is not followed by three more points (a cut-short path).
bool CollectCricutSegments(const CRICUT_PATH& path, CRICUT_WALK mode,
                           std::vector<CRICUT_SEGMENT>& segments);

// Grows the box by the point.
void GrowCricutBox(float& xMin, float& yMin, float& xMax, float& yMax, float x, float y);

// The affine map from outline units to positioned 1/56-inch units: scale,
// turn of the x axis by the angle and of the y axis by the skew, about a
// pivot, then a move.
struct CRICUT_MAPPING {
    CRICUT_MAPPING(double sx, double sy, double angleDegrees, double skewDegrees, double pivotX,
                   double pivotY, double moveX, double moveY);
    void Map(double ox, double oy, double& outX, double& outY) const;

    double sx, sy, cosAngle, sinAngle, cosSkew, sinSkew, pivotX, pivotY, moveX, moveY;
};

// Values an element reader takes from "x", "y", "w", "h", "angle" and "flip".
struct CRICUT_FRAME {
    double x = 0.0, y = 0.0, w = 1.0, h = 1.0;
    double angle = 0.0;
    bool flip = false;
};

// The process-wide change counter of the model: never reset; SetAngle reads it.
std::uint32_t GetCricutChangeCounter();
void CountCricutChange();

// A double as a 32-bit float without undefined behaviour: beyond the float
// range it becomes an infinity.
float CricutFloat(double value);

class CQZ_CricutObject {
public:
    CQZ_CricutObject();
    virtual ~CQZ_CricutObject();
    CQZ_CricutObject(const CQZ_CricutObject&) = delete;
    CQZ_CricutObject& operator=(const CQZ_CricutObject&) = delete;

    // Deletes every path and point and the shadow.
    virtual void ClearOutlines();
    // A new object of the same kind with copies of the paths (points from the
    // outline coordinates, roles kept); with copyAttributes also size,
    // angles, style and the rest of CopyAttributesFrom.
    virtual CQZ_CricutObject* Clone(bool copyAttributes);
    virtual void CopyOutlineFrom(CQZ_CricutObject* other);
    virtual void CopyAttributesFrom(CQZ_CricutObject* other);
    // Adds current design objects for this object under `parent`; flags pass
    // on to the children of groups.
    virtual void ConvertToMivoObject(CQZ_MivoObject* parent, std::int32_t flags);

    virtual void GetPosition(double& outX, double& outY);
    // With a parent x stays within [-width/2, parent width - width/2] and y
    // within [-(parent height - height/2), parent height - height/2].
    virtual void MoveTo(double newX, double newY);
    virtual double GetX();
    virtual double GetY();
    virtual void MoveLeft(double d);
    virtual void MoveRight(double d);
    virtual void MoveUp(double d);
    virtual void MoveDown(double d);
    virtual double GetWidth();
    // False, changing nothing, for 0 or less; keep aspect ratio sets the
    // other extent (not for selection boxes).
    virtual bool SetWidth(double w);
    virtual double GetHeight();
    virtual bool SetHeight(double h);
    virtual void GetSize(double& w, double& h);
    // Both as given, no aspect rule.
    virtual void SetSize(double w, double h);
    // Adds d unless the result is 0 or less.
    virtual void GrowWidth(double d);
    virtual void GrowHeight(double d);
    // Whole 1/56-inch units: left, top, right, bottom.
    virtual void GetDeviceBounds(std::int32_t rect[4]);
    virtual void GetDeviceBoundsAbsolute(std::int32_t rect[4]);
    virtual void GetOutlineBounds(float& outXMin, float& outYMin, float& outXMax, float& outYMax);
    virtual void AccumulateBounds(float& outXMin, float& outYMin, float& outXMax, float& outYMax);
    virtual CQZ_CricutObject* HitTest(std::int32_t px, std::int32_t py);
    virtual bool ContainsPoint(double px, double py);
    // Angles of 360 or more are reduced; the skew follows unless independent.
    virtual void SetAngle(double a);
    virtual void SetSkew(double a);
    virtual void SetFlip(bool value);
    virtual void SetWeld(bool value);
    virtual std::int32_t GetStyle();
    // Builds the shadow or classifies the holes the style needs, also when
    // the style is already stored.
    virtual void SetStyle(std::int32_t newStyle);
    virtual double GetShadowSize();
    virtual void SetShadowSize(double s);
    // Stores v and answers the previous spare value.
    virtual double ExchangeAuxValue(double v);
    virtual bool ReadXml(const CQZ_XmlElement& element);
    virtual bool WriteXml(CQZ_XmlWriter& writer);
    // Positions every point of the active paths from its outline point.
    virtual void ApplyTransform(double pivotX, double pivotY);
    virtual void UpdateGeometry();
    virtual void SetParent(CQZ_CricutObject* newParent);
    virtual void OnGeometryChanged(CRICUT_GEOMETRY_CHANGE what);
    virtual void ResetScaleAll();
    virtual void ResetScale();
    virtual void Dump(std::FILE* file);
    // Inches; an object not wholly inside the area is appended to the list.
    virtual void CollectIfOutsideArea(double left, double right, double top, double bottom,
                                      std::vector<CQZ_CricutObject*>& list);
    virtual void ReadCommonAttributes(const CQZ_XmlElement& element);
    // Continues a start tag the caller opened; the caller closes the last quote.
    virtual void WriteCommonAttributes(CQZ_XmlWriter& writer);
    // Marks nested paths of unknown role as holes (with useShadow, in the shadow).
    virtual void ClassifyHoles(bool useShadow);
    virtual void ForEachPath();
    virtual void VisitPath(CRICUT_PATH* path);
    virtual void Mirror();
    virtual bool ContainsPointInBounds(double px, double py);
    // Grows the bounds field, and the parent's, by the point.
    virtual void GrowBounds(double px, double py);

    void SetX(double newX);
    // With a parent y stays within [-parent height, parent height].
    void SetY(double newY);
    // Appends a point (both coordinate pairs) to the current path.
    void AddPoint(double px, double py, std::int32_t pointType);
    void ReadOutlines(const CQZ_XmlElement& element);
    void ReadPath(const CQZ_XmlElement& element);
    void ReadPoint(const CQZ_XmlElement& element);
    void WriteOutlines(CQZ_XmlWriter& writer);
    std::int32_t CountPoints() const;
    void BuildShadow();
    // Path building while a shadow is read back.
    void LineTo(double px, double py);
    void CubicTo(double c1x, double c1y, double c2x, double c2y, double ex, double ey);
    void ApplyParentRotation();
    // The shadow's paths for the shadow styles when it exists, else the own paths.
    CRICUT_PATH_LIST& ActivePaths();
    // 56 times the summed position of the parent and every ancestor above it.
    void AncestorOffset(double& outX, double& outY) const;
    // Turns the points about the parent's centre by its angle and skew.
    void TurnAboutParent(std::vector<CRICUT_POINT>& points) const;

    std::unique_ptr<CQZ_CricutObjectSelectionBox> selectionBox;
    double scale = 1.0;
    CRICUT_PATH_LIST paths;
    CRICUT_POINT* currentPoint = nullptr;
    CRICUT_PATH* currentPath = nullptr;
    float boundsXMax = 0.0f, boundsXMin = 9999.0f, boundsYMax = 0.0f, boundsYMin = 9999.0f;
    float penX = 0.0f, penY = 0.0f, subpathStartX = 0.0f, subpathStartY = 0.0f;
    bool startPending = false;
    std::int32_t style = CRICUT_STYLE_NORMAL;
    std::int32_t kind = CRICUT_KIND_BASE;
    double x = 0.0, y = 0.0;
    double width = 1.0, height = 1.0;
    double naturalWidth = 1.0, naturalHeight = 1.0;
    double slant = 0.0;
    double angle = 0.0, skew = 0.0;
    double spareValue = 0.0;
    std::int32_t independentSkew = 0;
    double aspectWidth = 1.0, aspectHeight = 1.0;
    bool keepAspectRatio = false;
    double emWidth = 1024.0, emHeight = 1024.0;
    CQZ_String name;
    CQZ_String libraryName;
    bool flip = false;
    bool weld = false;
    bool outsideArea = false;
    CQZ_CricutObject* parent = nullptr;
    double hullXMin = 0.0, hullXMax = 0.0, hullYMin = 0.0, hullYMax = 0.0;
    std::unique_ptr<CQZ_CricutObjectLivarot> shadow;
    double shadowSize = 3.0;

protected:
    // "x", "y", "w", "h", "angle" and "flip" with the object's position and
    // size, angle 0 and no flip as defaults; "slant" and "skew" go straight
    // into their fields.
    CRICUT_FRAME ReadFrameAttributes(const CQZ_XmlElement& element);
    // What the glyph and outline shape readers end with: size, position,
    // flip and angle as read, then the stored style applied.
    void ApplyReadFrame(const CRICUT_FRAME& frame);
    // The selection box takes the object's position, size and angle.
    void SelectionBoxFollows();
    // Positions the points from their outline points and grows the bounds.
    void MapPoints(std::vector<CRICUT_POINT>& points, const CRICUT_MAPPING& mapping);
    // The angle rule of SetAngle: reduced angle, skew following, change
    // counted; true when the geometry is to be applied.
    bool TakeAngle(double a);
    // Every outline x of the own and shadow paths becomes axis - x.
    void MirrorOutlines(double axis);
    // What a kind's Clone does to its source first: bounds and path cursors reset.
    void PrepareCloneSource();
    // ClearOutlines of the base, also what the destructor runs.
    void ClearOutlinesBase();
    // The copies of this object's paths: points from the outline
    // coordinates, roles kept, bounds reset.
    void CopyPathsTo(CQZ_CricutObject& target) const;
    // Reduces an angle of 360 or more into [0, 360).
    static double ReduceAngle(double a);
};

// A decimal attribute into the field; a missing attribute or one whose value
// is not a finite number leaves it.
bool ReadCricutDouble(const CQZ_XmlElement& element, const char* attribute, double& field);
// "true" in any letter case; a missing attribute leaves the field.
bool ReadCricutBool(const CQZ_XmlElement& element, const char* attribute, bool& field);
