#pragma once
// Archived design files ("*.wpc") in: paths, circles, ellipses and drill
// points become shapes (inches times 96), pictures nested groups, bitmaps
// images and text lines groups of glyph outlines, all in one root group
// turned from the file's upward y to the page's downward y.
#include <cstdint>
#include <vector>

#include "importexport/fcm/path_sink_importer.h"

class CQZ_Image;
struct WPC_BOUNDS;
struct WPC_TEXT_ITEM;

class CQZ_MivoObjectImporterWpc : public CQZ_MivoObjectImporterPathSink {
public:
    CQZ_MivoObjectImporterWpc() = default;
    ~CQZ_MivoObjectImporterWpc() override;

    // Null when the file cannot be read or its archive is damaged.
    CQZ_MivoObject* ImportFile(const CQZ_FilePath& path, std::uint32_t importFlags) override;

    // An arc from the path's last point to the end about a circle through
    // both whose radius is the distance from that point to the centre; the
    // direction above 0.5 takes the other way round.
    virtual void ArcTo(double cx, double cy, double direction, double ignored, double ex,
                       double ey);
    // A circle of half the box's width centred in the box, as a new shape.
    virtual void AddCircleObject(const WPC_BOUNDS& bounds);
    virtual void AddEllipseObject(const WPC_BOUNDS& bounds);
    // A box with both diagonals, as a new shape.
    virtual void AddDrillPoint(const WPC_BOUNDS& bounds);
    // A picture: a new group inside the current one receives what follows.
    virtual void BeginWpcGroup();
    virtual void EndWpcGroup();
    // Style 0 fills with the colour, style 5 leaves unfilled; the colour is
    // set either way.
    virtual void SetBrush(std::int32_t style, std::uint32_t color);
    virtual void AddBitmap(const CQZ_Image& picture, const WPC_BOUNDS& bounds);
    virtual void AddPictureFill(const CQZ_Image& picture);
    // A group of glyph outlines, each placed on its glyph box.
    virtual void AddTextLine(const std::vector<WPC_TEXT_ITEM>& items);

    std::vector<CQZ_MivoObject*> groupStack;  // the root first

private:
    void AddEllipseShape(const WPC_BOUNDS& bounds, bool circle);
    // One cubic of the arc from angle a to b about (cx, cy), given in units
    // of the radius r.
    void AddArcSegment(double cx, double cy, double r, double a, double b);
};
