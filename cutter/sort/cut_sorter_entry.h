#pragma once
// The entries of the cut order sorter. A plain entry is one path to cut with
// the tool data and material preset of its object; a compound keeps the paths
// of one object together and has no path of its own. Either may hold members:
// the entries nested inside it, which are cut before it.
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/sort/cut_sorter_list.h"
#include "cutter/sort/outline_bands.h"
#include "cutter/sort/outline_extent.h"
#include "geometry/math/float_box.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"
#include "geometry/path/enclosure_bounds.h"

class BEZIER_PATH;
class CQZ_LogFile;
class CQZ_MivoCutMaterialPreset;
class CQZ_MivoCutter;
class CQZ_MivoHpglCommandBuilder;
class CQZ_ToolDataRecord;
class TEST_OUTLINE_BUDGET;

// What GetKind answers.
enum CUT_SORTER_ENTRY_TYPE : int {
    SORTER_ENTRY_PLAIN = 0,
    SORTER_ENTRY_COMPOUND = 1,
};

// The kind of work of an entry, from its object's cut/draw type.
enum CUT_WORK_KIND : int {
    CUT_KIND_CUT = 0,
    CUT_KIND_DRAW = 1,
    CUT_KIND_SCORE = 2,
    CUT_KIND_FLEXCUT_SUMMA = 4,
    CUT_KIND_FLEXCUT_PEXA = 5,
    CUT_KIND_CREASING = 6,
};

class CQZ_MivoCutObjectSorterEntry {
public:
    CQZ_MivoCutObjectSorterEntry();
    // Lets go of the test outline first, leaving its budget.
    virtual ~CQZ_MivoCutObjectSorterEntry();
    CQZ_MivoCutObjectSorterEntry(const CQZ_MivoCutObjectSorterEntry&) = delete;
    CQZ_MivoCutObjectSorterEntry& operator=(const CQZ_MivoCutObjectSorterEntry&) = delete;

    virtual int GetKind() const { return SORTER_ENTRY_PLAIN; }
    // Both have paths and the other's path lies inside this one's (which
    // marks it as an inner path).
    virtual bool Contains(CQZ_MivoCutObjectSorterEntry* other);
    // False only where Contains is surely false, settled from what is at
    // hand (what the nodes settled about the test polylines when the paths
    // were set, the boxes of polylines already made) without reading either
    // path and without marking anything.
    bool MayContain(const CQZ_MivoCutObjectSorterEntry& other) const;
    // Nests the other entry in the deepest member that contains it, or among
    // the members, taking in the members it contains. False when this entry
    // does not contain it.
    virtual bool InsertChild(CQZ_MivoCutObjectSorterEntry* other);
    // The members first (the innermost come out first), then the entry's own
    // commands, each with the cut log. True.
    virtual bool EmitCommands(CQZ_MivoCutter* cutter, CQZ_MivoHpglCommandBuilder* builder,
                              CQZ_LogFile* log);

    // The path and its exact bounds as the box; false, keeping nothing, for null.
    bool SetPath(BEZIER_PATH* newPath);
    // The own path, else the first path among the members, depth first.
    BEZIER_PATH* GetStartPath();
    // Where that path starts, as it was when it was set; false when no path
    // has a node.
    bool GetStartPoint(double& x, double& y);
    // Kind, tool data, preset, box, visited mark and members go to the target.
    void MoveInto(CQZ_MivoCutObjectSorterEntry& target);
    // The box becomes the union of the direct members' boxes.
    void RecomputeBounds();
    // The box, and the entry's place in its list's box indexes with it.
    void SetBox(const BOX_2D& newBox);
    // The name of the object the path belongs to; empty without one.
    void GetObjectName(CQZ_String& text) const;
    // Frees the path's polyline that the containment tests keep.
    void ReleaseTestOutline();

    // The entries nested in this one, made on first use: most entries never
    // hold any, and pay a word for the list instead of the whole.
    CUT_SORTER_LIST& Members();
    // Its members in their order; empty, and nothing made, without any.
    const std::vector<CQZ_MivoCutObjectSorterEntry*>& MemberEntries();
    bool HasMemberList() const { return memberList != nullptr; }

    BEZIER_PATH* path = nullptr;      // the object's
    CUT_SORTER_LIST* list = nullptr;  // where the entry stands
    CQZ_MivoCutMaterialPreset* materialPreset = nullptr;
    CQZ_ToolDataRecord* toolData = nullptr;
    // Empty until a path or members give it one. Changed through SetBox
    // while the entry stands in a list: the indexes file it under the box.
    BOX_2D box{999999999.0, 999999999.0, -999999999.0, -99999999999.0};
    std::uint8_t kind = CUT_KIND_CUT;  // a CUT_WORK_KIND
    std::uint8_t visited = 0;
    bool pathHasStart = false;  // read with the path: see pathStart
private:
    // With a path: the indexes filed it as held under a box that is not one,
    // as its reach did not lie inside its box then.
    bool filedHeldUnsettled = false;

public:
    std::int32_t paintOrder = 0;

private:
    // Its slot in its list (lists hold fewer entries than 32 bits count).
    std::uint32_t slot = 0;

protected:
    // The commands of this entry alone.
    virtual void EmitOwnCommands(CQZ_MivoCutter* cutter, CQZ_MivoHpglCommandBuilder* builder,
                                 CQZ_LogFile* log);

private:
    friend class CUT_SORTER_LIST;
    friend class TEST_OUTLINE_BUDGET;

    // The boxes the list's indexes file the entry under. An entry can hold
    // another only where its holder box holds the other's held box: for a
    // path, the cover and the reach of its test polyline (a held box also
    // inside the entry's box, which a compound's test reads); for an entry
    // without one, its box. A box that is not one (an entry whose nodes
    // settle nothing) is answered to every query.
    BOX_2D HolderBox() const;
    BOX_2D HeldBox() const;
    // The boxes as the indexes filed them, to find the entry again under
    // them: a path's cover and reach, noting whether its held box (which
    // reads its box) was settled then; without a path, its box, which
    // changes only through SetBox while it is filed.
    void NoteFiledBoxes();
    BOX_2D FiledHolderBox() const;
    BOX_2D FiledHeldBox() const;
    // The reach as a box of doubles: the floats kept, widened to hold the
    // path's start, which the reach always holds (a reach narrower than a
    // float's step, such as a hairline's, stays a box); a box that is not
    // one where the nodes settle nothing.
    BOX_2D ReachBox() const;
    // Whether this path's cover holds the other's reach, or either cannot
    // tell: false only where the containment test is surely false.
    bool MayHoldByBounds(const CQZ_MivoCutObjectSorterEntry& other) const;
    // The path's polyline for the containment tests, made on first use: an
    // entry among many overlapping ones is tested against each of them.
    const std::vector<POINT_2D>& TestOutline();
    // What answers the point tests of the paths this one may hold: the
    // polyline walked whole for the first few points, then bands over it.
    const OUTLINE_BANDS& TestBands();

    // Its place in its list: the order it came in (and its slot above); the
    // list numbers its entries again before the count would overflow.
    std::uint32_t sequence = 0;
    // With a path, what its nodes settle about its test polyline, read when
    // the path was set (ENCLOSURE_BOUNDS; a box that is not one where they
    // settle nothing, and a reach of not-a-number). In floats: the cover
    // rounded outwards and the reach inwards, so that each still is what it
    // says (the cover holds the polyline, the polyline reaches each side of
    // the reach) and every test of one holding the other passes where it
    // did before. Unused without a path: such an entry is filed under its box.
    FLOAT_BOX cover{};
    FLOAT_BOX reach{};
    // The own path's first node, read when the path was set: a sweep asks
    // every entry for it, and the reach holds it.
    POINT_2D pathStart{0.0, 0.0};
    // What the containment tests made of the path: its polyline, the
    // polyline's extent and the bands over it. Only entries whose boxes meet
    // are tested, and the end of the nesting frees it: behind a pointer, an
    // entry pays a word for it instead of the whole while it has none. Made
    // while a budget is in use, it counts there (and the budget must outlive
    // the entry); made while none is, it is kept until the nesting ends.
    struct TEST_GEOMETRY {
        std::vector<POINT_2D> outline;
        OUTLINE_EXTENT extent;
        OUTLINE_BANDS bands;
        bool bandsMade = false;
        // Points of other paths tested against the outline so far.
        std::size_t pointsTested = 0;
        // The budget that counts it, and its neighbours in the budget's
        // order of use.
        TEST_OUTLINE_BUDGET* budget = nullptr;
        CQZ_MivoCutObjectSorterEntry* newer = nullptr;
        CQZ_MivoCutObjectSorterEntry* older = nullptr;
    };
    std::unique_ptr<TEST_GEOMETRY> test;          // made on first use
    std::unique_ptr<CUT_SORTER_LIST> memberList;  // made on first use
};

class CQZ_MivoCutObjectSorterEntryCompound : public CQZ_MivoCutObjectSorterEntry {
public:
    int GetKind() const override { return SORTER_ENTRY_COMPOUND; }
    // The other's box lies inside this box, sides included.
    bool Contains(CQZ_MivoCutObjectSorterEntry* other) override;
    // A compound inside this one's box goes to the deepest compound member
    // that holds it, taking in the compound members its box holds.
    bool InsertCompound(CQZ_MivoCutObjectSorterEntry* other);

protected:
    void EmitOwnCommands(CQZ_MivoCutter* cutter, CQZ_MivoHpglCommandBuilder* builder,
                         CQZ_LogFile* log) override;
};
