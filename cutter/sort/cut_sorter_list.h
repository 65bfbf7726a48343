#pragma once
// CUT_SORTER_LIST: one list of the cut order sorter (the draw, main or
// flexcut list, or the members nested in one entry): its entries in their
// current order, how new entries nest among them, and the sort passes that
// order them. The list owns its entries, and each entry its member list
// (made when the first member comes).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/sort/sorter_box_index.h"
#include "platform/core/flag_enum.h"

class BEZIER_PATH;
class CQZ_LogFile;
class CQZ_MivoCutObjectSorterEntry;
class CQZ_MivoCutObjectSorterEntryCompound;
class CQZ_MivoCutter;
class CQZ_MivoHpglCommandBuilder;

// Option bits of a sort run.
enum CUT_SORT_FLAGS : unsigned {
    SORT_NONE = 0,
    SORT_INNER_FIRST = 0x01,    // paths nest in the paths around them and go first
    SORT_KEEP_COMPOUND = 0x02,  // the paths of one object stay together
    SORT_SEPARATE_DRAW = 0x20,  // draw paths have a list of their own
    SORT_ROLLER_BANDS = 0x40,   // the sweeps work in bands of the step
    SORT_FROM_FARTHEST = 0x80,  // the sweeps start at the far side
};
template <>
inline constexpr bool kIsFlagEnum<CUT_SORT_FLAGS> = true;

// The sort modes: four sweeps from a side of the mat, two paint orders.
enum CUT_SORT_MODE : int {
    SORT_MODE_ROWS_UP = 0,
    SORT_MODE_ROWS_DOWN = 1,
    SORT_MODE_COLUMNS_RIGHT = 2,
    SORT_MODE_COLUMNS_LEFT = 3,
    SORT_MODE_BACK_TO_FRONT = 4,
    SORT_MODE_FRONT_TO_BACK = 5,
};

// Why a path of the job was not ordered with the others.
enum CUT_SORT_PROBLEM_KIND : int {
    SORT_PROBLEM_NO_NODES = 0,      // a path without nodes: left out, nothing to cut
    SORT_PROBLEM_NOT_FINITE = 1,    // a coordinate that is not a number: left out
    SORT_PROBLEM_OUT_OF_REACH = 2,  // its start lies where no sweep window reaches:
                                    // cut after the others, nearest first
};

struct CUT_SORT_PROBLEM {
    CUT_SORT_PROBLEM_KIND kind;
    const BEZIER_PATH* path;
};

// What one sort of a list needs besides its entries.
struct CUT_SORT_CONTEXT {
    int mode = SORT_MODE_ROWS_UP;
    CUT_SORT_FLAGS flags = SORT_NONE;
    double step = 3.0;              // inches
    std::int32_t matWidth = 12000;  // thousandths of an inch
    std::int32_t matHeight = 12000;
    std::int32_t orientation = 0;   // 1: width and height exchanged
    std::int32_t originCorner = 0;  // the cutter's origin corner, 0 to 3
    // Entries a sweep could not reach are recorded here when given.
    std::vector<CUT_SORT_PROBLEM>* problems = nullptr;
};

class CUT_SORTER_LIST {
public:
    using ENTRY = CQZ_MivoCutObjectSorterEntry;

    CUT_SORTER_LIST();
    // Deletes the entries with everything nested in them.
    ~CUT_SORTER_LIST();
    CUT_SORTER_LIST(const CUT_SORTER_LIST&) = delete;
    CUT_SORTER_LIST& operator=(const CUT_SORTER_LIST&) = delete;

    // --- The container ----------------------------------------------------------
    // Deletes every entry, members and all, however deep they nest.
    void Clear();
    // Takes the entry, which stands in no list, and appends it.
    void Append(ENTRY* entry);
    // Takes the entry out; the caller owns it then.
    void Take(ENTRY* entry);
    // The entries in their order (Take leaves gaps until the next compaction).
    const std::vector<ENTRY*>& Entries();
    std::size_t Count() const { return entries.size() - gaps; }
    bool IsEmpty() const { return Count() == 0; }
    // Moves every entry of the other list to the end of this one.
    void TakeAllFrom(CUT_SORTER_LIST& other);

    // --- Filling ----------------------------------------------------------------
    // A plain entry: with SORT_INNER_FIRST it goes into the first entry that
    // contains it, and takes in the entries it contains; a holder's box grows
    // by it.
    void AddEntry(ENTRY* entry, ENTRY* holder, CUT_SORT_FLAGS flags);
    // A compound: nests in the first compound whose box holds it, and takes in
    // the compounds its box holds, whatever the flags.
    void AddCompound(ENTRY* compound);

    // --- Sorting and output -----------------------------------------------------
    // Clears the visited mark of every entry and of every member below it.
    void ResetVisited();
    // Frees the polylines the containment tests kept and the box indexes,
    // here and in every nested list: nesting is done.
    void ReleaseTestOutlines();
    // Orders the list (and, as the flags and mode ask, its members) by the
    // context's mode; depth 0 is a list of the sorter itself.
    void Sort(int depth, const CUT_SORT_CONTEXT& context);
    // Every entry in order, its members first, each with the cut log.
    bool Emit(CQZ_MivoCutter* cutter, CQZ_MivoHpglCommandBuilder* builder, CQZ_LogFile* log);

    // The entry whose member list this is; null for the sorter's own lists.
    ENTRY* owner = nullptr;

private:
    friend class CQZ_MivoCutObjectSorterEntry;
    friend class CQZ_MivoCutObjectSorterEntryCompound;

    // Puts the entry (which may stand in no list yet) into this list or, when
    // nesting, into the deepest entry below that contains it.
    void Nest(ENTRY* entry, ENTRY* holder, bool nest, bool compoundsOnly);
    // The first entry of the list, in order, that contains the entry.
    ENTRY* FindFirstHolder(ENTRY* entry, bool compoundsOnly);
    // Moves into the entry's members, in list order, every other entry of the
    // list that it contains; true when any moved.
    bool MoveHeldInto(ENTRY* entry, bool compoundsOnly);
    // Candidates in list order, less the entry itself and those its
    // containment test surely turns down: with the box index only those it
    // names.
    void Candidates(ENTRY* entry, bool holders, std::vector<ENTRY*>& out);
    void Compact();
    // With the indexes made: files the entry under its boxes as they are
    // now, or takes it out from under the boxes it was filed under.
    void FileInIndexes(ENTRY* entry);
    void TakeFromIndexes(ENTRY* entry);
    // Each entry's slot after a reordering.
    void Renumber();
    void SortByPaintOrder(bool descending);
    void MoveCompoundsFirst();

    // Numbers the entries again from 0 in the order they came, when the
    // next number would not fit.
    void RenumberSequences();

    std::vector<ENTRY*> entries;
    // Its counts fit 32 bits, and the pair fills one word.
    std::uint32_t gaps = 0;
    std::uint32_t nextSequence = 0;
    // The candidates of the last nesting query, kept so that filling a long
    // list does not allocate for each entry; freed with the test outlines.
    // Behind a pointer, made on first use: most member lists are never asked.
    struct NESTING_SCRATCH {
        std::vector<ENTRY*> candidates;
        // The entries by holder box, answering who may hold an entry, and
        // by held box, answering whom it may hold: made once the list is
        // long, never for most member lists.
        std::unique_ptr<CUT_SORTER_BOX_INDEX> holderIndex;
        std::unique_ptr<CUT_SORTER_BOX_INDEX> heldIndex;
    };
    bool HasIndexes() const;
    void DropIndexes();
    NESTING_SCRATCH& Scratch();
    std::unique_ptr<NESTING_SCRATCH> scratch;
};

// Where a path's start point lies; false for a path without nodes.
bool GetPathStart(const BEZIER_PATH* path, double& x, double& y);
