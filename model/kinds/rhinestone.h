#pragma once
// A rhinestone object: the stones placed on an object's outline or area.
// Each stone is a closed circle of the object's own outline, in placing order.
#include <memory>
#include <vector>

#include "model/kinds/shape.h"
#include "model/kinds/stone_placement.h"

class CQZ_MivoObjectRhinestone : public CQZ_MivoObjectShape {
public:
    CQZ_MivoObjectRhinestone();

    // === Rhinestone operations ==================================================
    // Makes the stones for a source: its effective outline flattened, then
    // walked or filled. False, leaving the object empty, for a null source or
    // settings and for a source without paths.
    virtual bool Build(CQZ_MivoObject* newSource, const RHINESTONE_SETTINGS* newSettings);
    virtual int CountStones();
    virtual int CountFirstStones();
    // Builds again from the stored source unless REBUILD_STONES_MOVE_ONLY is
    // set; false when there is no source (a clone, or a new object).
    bool RebuildStones(REBUILD_FLAGS flags);
    // === End of rhinestone operations ===========================================

    // Makes the object one stone whose box's top-left is its current position.
    // False for null settings.
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* newSettings, bool build = true) override;
    // The object's own settings.
    RHINESTONE_SETTINGS* GetRhinestoneSettings() override { return &settings; }
    // RebuildStones, for the object the stones are attached to.
    void RebuildRhinestones(REBUILD_FLAGS flags) override { RebuildStones(flags); }

    bool CanBeCut() override { return false; }
    CQZ_MivoObject* Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) override;
    // The stone paths in the fill colour with a stone picture on each, or in
    // cut view coloured by cut/draw type. Nothing without a stone picture.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;
    // Takes a stone's picture (a copy of the library object, owned from now
    // on): as the first picture, tinted with the fill colour and sized to
    // the stones. squareStone: the square stone, whose diagonal is sized to
    // the stone instead of its sides. Null removes the picture.
    void SetStonePicture(CQZ_MivoObject* picture, bool squareStone, bool second = false);
    // Both pictures copied from the settings' stone in the installed stone
    // library; without a stone or a library the pictures stay as they are.
    void RenewStonePictures();
    // Uniform: the factor farther from 1 is used for both axes.
    void Scale(double sx, double sy, TRANSFORM_FLAGS flags) override;

    std::vector<STONE_BOX> stones;  // in placing order
    // About how many stones the source asked for beyond kMaxStonesPerDesign
    // (or the placing's tries); 0 when every stone was placed.
    std::size_t stonesLeftOut = 0;
    STONE_METRICS metrics{};
    RHINESTONE_SETTINGS settings;
    // The source outline as polylines, made once per build.
    std::unique_ptr<CQZ_MivoObject> flattenedSource;
    CQZ_MivoObject* source = nullptr;  // not owned
    bool single = false;               // "single"
    // Pictures drawn on the stones: the first on outline stones, the second
    // on fill stones; each offset from a stone path's first node, inches.
    std::unique_ptr<CQZ_MivoObject> stonePicture;
    std::unique_ptr<CQZ_MivoObject> secondStonePicture;
    POINT_2D stoneOffset{0.0, 0.0};
    POINT_2D secondStoneOffset{0.0, 0.0};

private:
    // Places the stones on the flattened source and makes their outlines.
    void PlaceStones();
    // One closed circle per stone, replacing the outline.
    void BuildStoneOutlines();
    // Each non-white part of the picture halfway to the fill colour.
    void TintStonePicture(CQZ_MivoObject& picture) const;
    // The picture sized into the first stone's box; its offset comes back.
    POINT_2D SizeStonePicture(CQZ_MivoObject& picture, bool squareStone) const;
    // Draws a stone picture on every stone path.
    void DrawStonePictures(DRAW_SURFACE* surface);
};

// The closed circle inscribed in a stone's box, from its left middle point:
// four cubic quarter arcs, or with polygon set sixteen straight segments.
BEZIER_PATH* MakeStonePath(const STONE_BOX& box, bool polygon);
