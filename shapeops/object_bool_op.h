#pragma once
// CQZ_MivoObjectUtilsBoolOp: the boolean operations of the Path menu on the
// added objects, done through the Clipper bridge: closed outlines combine as
// areas (each outline by the even-odd rule) and open paths stay lines, cut
// by the areas. Union welds every outline into one shape; Intersection,
// Exclude, Front Minus Back and Back Minus Front take exactly two leaves, the
// front one being the higher in paint order (the page numbers its objects
// first: RenumberObjects).
#include <cstdint>

#include "shapeops/object_utils_base.h"

// Flags of the run functions.
enum BOOL_OP_FLAGS : std::uint32_t {
    BOOL_OP_NONE = 0,
    BOOL_OP_REPLACE_SOURCES = 0x01,  // the result takes the sources' place; they are deleted
    BOOL_OP_SIMPLIFY = 0x02,         // results re-fitted with curves at tolerance 0.1
    BOOL_OP_OPEN_LINES = 0x08,       // SubtractFromEach: outlines cut as open lines
    BOOL_OP_GROUP = 0x10,            // Intersection, Back Minus Front: a group, not a folder
    BOOL_OP_ANCHOR_NAME = 0x20,      // Union: named like the anchor source
    BOOL_OP_SINGLE_COPY = 0x40,      // Union of one outline: its plain outline copy, not placed
    BOOL_OP_FRONT_STYLE = 0x80,      // Intersection: pieces look like the front operand
};

class CQZ_MivoObjectUtilsBoolOp : public CQZ_MivoObjectUtilsBase {
public:
    // The union of every outline below the sources, named "<Union>", with
    // the look of the backmost; null with fewer than two outlines, except
    // that BOOL_OP_SINGLE_COPY turns a lone outline into a new plain shape of
    // it (no look, no name) that is never placed.
    CQZ_MivoObject* Union(std::uint32_t flags);
    // A folder "<Intersection>" of the back operand's pieces cut to the
    // front's area, each with its piece's look.
    CQZ_MivoObject* Intersection(std::uint32_t flags);
    // One shape "<Exclude>": the area of exactly one of the two, with the
    // front's look.
    CQZ_MivoObject* Exclude(std::uint32_t flags);
    // A folder "<F-B>" of the front's pieces less the back's area.
    CQZ_MivoObject* FrontMinusBack(std::uint32_t flags);
    // A folder "<B-F>" of the back's pieces less the front's area.
    CQZ_MivoObject* BackMinusFront(std::uint32_t flags);
    // The eraser's cut: the front of the first two leaves (the cutter)
    // subtracted from every other leaf. A leaf of several outlines gives a
    // folder named like it; each result takes its piece's look and name. With
    // BOOL_OP_REPLACE_SOURCES each result takes its leaf's place and a leaf
    // left with nothing is deleted (null is returned); otherwise an unnamed
    // folder of the results. A leaf the cutter does not reach is left as it
    // is (and out of the folder). errorCode 3 with fewer than two leaves.
    CQZ_MivoObject* SubtractFromEach(std::uint32_t flags);

    CQZ_MivoObject* GetFirstSource() override { return anchorSource; }

    // The source whose place the result takes.
    CQZ_MivoObject* anchorSource = nullptr;
};

// A new shape uniting every outline object below and including the object
// (the first one's fill and stroke); null with fewer than two of them.
CQZ_MivoObject* UnionOfObject(CQZ_MivoObject* object);
