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
    // Makes the object one stone whose box's top-left is its current position.
    // False for null settings.
    bool SetRhinestoneSettings(const RHINESTONE_SETTINGS* newSettings);
    const RHINESTONE_SETTINGS* GetRhinestoneSettings() { return &settings; }
    // Builds again from the stored source unless flag 1 is set; false when
    // there is no source (a clone, or a new object).
    bool RebuildRhinestones(int flags);
    // === End of rhinestone operations ===========================================

    bool CanBeCut() override { return false; }
    CQZ_MivoObject* Clone(int flags, int propertyFlags) override;
    // Uniform: the factor farther from 1 is used for both axes.
    void Scale(double sx, double sy, int flags) override;

    std::vector<STONE_BOX> stones;  // in placing order
    STONE_METRICS metrics{};
    RHINESTONE_SETTINGS settings;
    // The source outline as polylines, made once per build.
    std::unique_ptr<CQZ_MivoObject> flattenedSource;
    CQZ_MivoObject* source = nullptr;  // not owned
    bool single = false;               // "single"

private:
    // Places the stones on the flattened source and makes their outlines.
    void PlaceStones();
    // One closed circle per stone, replacing the outline.
    void BuildStoneOutlines();
};

// The closed circle inscribed in a stone's box, from its left middle point:
// four cubic quarter arcs, or with polygon set sixteen straight segments.
BEZIER_PATH* MakeStonePath(const STONE_BOX& box, bool polygon);
