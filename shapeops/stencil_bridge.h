#pragma once
// CQZ_MivoObjectUtilsStencilBridge: a narrow strip across a stencil that
// keeps its islands attached. The bridge is a rectangle of the bridge width
// centred on the segment drawn, exactly as long as it. In cut mode it is cut
// out of every object it touches (texts glyph by glyph, the text becoming a
// group of shapes in its place); in weld mode it is united with the objects
// of the first source it touches into one new shape on the page.
//
// Touching compares bounds only: an object touches when its bounds meet the
// bridge's bounds or contain them; the exact cut or union is Clipper's.
#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/math/point_2d.h"
#include "shapeops/object_utils_base.h"

class CQZ_MivoObjectShape;

class CQZ_MivoObjectUtilsStencilBridge : public CQZ_MivoObjectUtilsBase {
public:
    ~CQZ_MivoObjectUtilsStencilBridge() override;

    // Start and end in inches, width in inches. The number of objects
    // replaced or taken into the weld; 0 changes nothing. Weld mode needs the
    // page, which receives the united shape as a new layer. The sources are
    // emptied (some may be gone).
    std::int32_t Run(PAGE_DATA* page, POINT_2D start, POINT_2D end, double width, bool cutMode);
    // Cut mode, for one object and its descendants (hidden and locked ones
    // are left alone).
    void CutBridgeFromObject(CQZ_MivoObject* object, CQZ_MivoObjectShape* bridge, bool cutMode);
    // Weld mode, for one object and its descendants: the touched objects (for
    // a text its touched glyphs) are gathered in weldPieces and their texts
    // in weldTexts. The document changes only once the union is made.
    void CollectBridgeWeldPieces(CQZ_MivoObject* object, CQZ_MivoObjectShape* bridge);

    std::vector<CQZ_MivoObject*> weldPieces;
    std::vector<CQZ_MivoObject*> weldTexts;
    std::int32_t replacedCount = 0;

private:
    // The gathered pieces leave the document into detachedPieces: touched
    // objects are detached, each text gives way to a group of its untouched
    // glyphs' shapes.
    void DetachWeldPieces();

    std::vector<std::unique_ptr<CQZ_MivoObject>> detachedPieces;
};

// The bridge for a segment and a width in inches, as a new shape in
// internal units: one closed path of four lines through A + g n, B + g n,
// B - g n, A - g n, with g half the width and n the unit normal (d.y, -d.x)
// of d = B - A; all four corners are A when A equals B.
CQZ_MivoObjectShape* BuildStencilBridgeShape(POINT_2D start, POINT_2D end, double width);
