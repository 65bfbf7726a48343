#pragma once
// A pattern-fill record for tests. Its settings are one number (the only
// thing IsDifferent compares); it counts the references it holds on its
// files. Its tiles are a checkerboard of the tile size in two colours (one
// colour paints them plain), and the full picture adds a dark dot in the
// middle of every tile, so output drawing shows which picture was used; it
// remembers the resolution of its last rendering.
#include <cairo.h>

#include <cmath>
#include <utility>

#include "model/object/pattern_fill_record.h"
#include "ui/draw/draw_surface.h"

namespace service_fakes {

struct TileColour {
    double red, green, blue;
};

class FakePatternFill : public CQZ_PatternFillRecord {
public:
    // One-inch plain blue tiles, told apart by their setting.
    FakePatternFill(int setting, CQZ_FilePath thumbnail, int* references)
        : FakePatternFill(setting, std::move(thumbnail), 1.0, 1.0, references, kBlue, kBlue) {}
    // Tiles of w x h inches in two colours.
    FakePatternFill(double w, double h, int* references, TileColour inkColour = kBlue,
                    TileColour paperColour = kBlue)
        : FakePatternFill(0, CQZ_FilePath(), w, h, references, inkColour, paperColour) {}

    CQZ_PatternFillRecord* Clone() const override {
        auto* copy = new FakePatternFill(setting, thumbnail, width, height, references, ink, paper);
        copy->lastDpiX = lastDpiX;
        return copy;
    }
    const CQZ_FilePath& GetThumbnailFile() const override { return thumbnail; }
    void ReleaseCacheRef() override { --*references; }
    bool IsDifferent(const CQZ_PatternFillRecord& other) const override {
        return setting != static_cast<const FakePatternFill&>(other).setting;
    }
    double GetTileWidth() const override { return width; }
    double GetTileHeight() const override { return height; }

    void RenderTiles(DRAW_SURFACE& tiles, double areaWidth, double areaHeight, double dpiX,
                     double dpiY, PATTERN_TILE_FLAGS flags) const override {
        lastDpiX = dpiX;
        cairo_t* cr = tiles.context;
        const double tw = width * dpiX, th = height * dpiY;
        const int columns = static_cast<int>(std::ceil(areaWidth / width));
        const int rows = static_cast<int>(std::ceil(areaHeight / height));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const TileColour& c = (row + column) % 2 == 0 ? ink : paper;
                cairo_set_source_rgb(cr, c.red, c.green, c.blue);
                cairo_rectangle(cr, column * tw, row * th, tw, th);
                cairo_fill(cr);
                if ((flags & PATTERN_TILE_FULL_PICTURE) != 0) {
                    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                    cairo_arc(cr, (column + 0.5) * tw, (row + 0.5) * th, tw / 6.0, 0.0, 2.0 * M_PI);
                    cairo_fill(cr);
                }
            }
        }
    }

    static constexpr TileColour kBlue{0, 0, 1};

    int setting;
    CQZ_FilePath thumbnail;
    double width, height;
    TileColour ink, paper;
    int* references;
    mutable double lastDpiX = 0.0;

private:
    FakePatternFill(int setting, CQZ_FilePath thumbnail, double w, double h, int* references,
                    TileColour inkColour, TileColour paperColour)
        : setting(setting),
          thumbnail(std::move(thumbnail)),
          width(w),
          height(h),
          ink(inkColour),
          paper(paperColour),
          references(references) {
        ++*references;
    }
};

}  // namespace service_fakes
