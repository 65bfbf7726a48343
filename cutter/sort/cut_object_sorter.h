#pragma once
// CUT_OBJECT_SORTER: decides in which order the outline paths of one cut job
// reach the cutter, and in which order drawing, cutting and flex-cutting
// follow each other. The device fills one per job, sorts it by the project's
// cut order settings and lets it write every path into its command builder;
// the Cut Order dialog keeps one to preview the order.
//
// Every outline path of every object becomes an entry in the draw, main or
// flexcut list; entries may nest (inner paths first) or keep the paths of one
// object together; each list is then ordered by one of six modes.
//
// Paths that cannot be ordered never stop a sort: a path without nodes or
// with a coordinate that is not a number is left out (nothing could be cut
// from it), and a path that starts where no sweep window reaches goes after
// the others, nearest first. Each such path is listed in `problems` and
// written to the cut log.
#include <cstdint>
#include <vector>

#include "cutter/sort/cut_sorter_list.h"
#include "cutter/sort/test_outline_budget.h"
#include "model/document/cut_order_settings.h"

class CQZ_LogFile;
class CQZ_MivoCutter;
class CQZ_MivoHpglCommandBuilder;
class CQZ_MivoObject;
struct PROJECT_DOCUMENT;

struct CUT_OBJECT_SORTER {
    // Counts the test outlines the nesting keeps; first, so that it outlives
    // the entries of the lists.
    TEST_OUTLINE_BUDGET outlineBudget;
    // The objects to sort, in the order the caller appended them; not owned,
    // and they must outlive the sorter's entries.
    std::vector<CQZ_MivoObject*> objects;
    int mode = SORT_MODE_ROWS_UP;  // of the last sort
    CUT_SORT_FLAGS flags = SORT_NONE;
    CUT_SORTER_LIST mainList;
    CUT_SORTER_LIST drawList;
    CUT_SORTER_LIST flexcutList;
    double step = 3.0;  // inches
    // Plain path entries carry the cutter's copy of their object's preset.
    std::uint8_t useMaterialPresets = 0;
    CQZ_MivoCutter* cutter = nullptr;
    PROJECT_DOCUMENT* document = nullptr;
    CQZ_LogFile* log = nullptr;
    // The paths the last sort left out or could not reach.
    std::vector<CUT_SORT_PROBLEM> problems;
};

// Empty lists and object list, step 3.0, material presets off, no log.
void InitCutObjectSorter(CUT_OBJECT_SORTER& sorter, PROJECT_DOCUMENT* document,
                         CQZ_MivoCutter* cutter);
// The mode and option bits the settings ask for (added to flags, which
// callers start at SORT_NONE), and the roller threshold as the step unless
// it is negative or not a number.
void GetCutSortDirection(CUT_OBJECT_SORTER& sorter, const CUT_ORDER_SETTINGS& settings, int& mode,
                         CUT_SORT_FLAGS& flags);
// Builds every entry from the object list and orders every list.
void SortCutObjects(CUT_OBJECT_SORTER& sorter, int mode, CUT_SORT_FLAGS flags);
// The same, after the user changed an option.
void ResortCutObjects(CUT_OBJECT_SORTER& sorter, int mode, CUT_SORT_FLAGS flags);
// The draw list (when not empty), the main list, then the flexcut list (when
// not empty) into the builder. True.
bool EmitSortedCutObjects(CUT_OBJECT_SORTER& sorter, CQZ_MivoCutter* cutter,
                          CQZ_MivoHpglCommandBuilder* builder);
// Deletes every entry and empties the object list.
void DestroyCutObjectSorter(CUT_OBJECT_SORTER& sorter);
