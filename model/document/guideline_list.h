#pragma once
// GUIDELINE_LIST: the guidelines of one page, the one the mat view is
// dragging, and the snapping state that the editing code keeps beside them.
// The page creates the list empty and destroys it with every guideline.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/document/guideline.h"
#include "model/document/snap_line.h"

struct GUIDELINE_LIST {
    GUIDELINE_LIST();

    // Appends the guideline unless its list already holds one with the same
    // direction and exactly the same x and y. On true the list has taken the
    // guideline (the pointer is left empty); on false it stays with the
    // caller, untouched.
    bool Add(std::unique_ptr<CQZ_MivoGuideline>& guideline);
    // Add for each guideline in turn, with the same result and order, in
    // time linear in both lists (a file may hold very many): the ones taken
    // are left empty, duplicates stay with the caller. How many were taken.
    std::size_t AddAll(std::vector<std::unique_ptr<CQZ_MivoGuideline>>& guidelines);
    // Destroys this very guideline (compared by identity); false when it is
    // in neither list.
    bool Remove(const CQZ_MivoGuideline* guideline);
    void ClearHorizontal();
    void ClearVertical();

    // Snapping state, read and written only by the snapping of the editing
    // code: the object lines sorted by position, and the grid and guideline
    // hit lines.
    std::vector<std::unique_ptr<SNAP_LINE>> verticalSnapLines;
    std::vector<std::unique_ptr<SNAP_LINE>> horizontalSnapLines;
    SNAP_LINE xSnapResult;
    SNAP_LINE ySnapResult;

    // In the order they were added; the files write the horizontal list first.
    std::vector<std::unique_ptr<CQZ_MivoGuideline>> horizontal;
    std::vector<std::unique_ptr<CQZ_MivoGuideline>> vertical;
    // The guideline being dragged, one of the entries above, or null. Removal
    // and clearing reset it when they destroy it, so it never dangles.
    CQZ_MivoGuideline* active = nullptr;

private:
    std::vector<std::unique_ptr<CQZ_MivoGuideline>>& ListFor(const CQZ_MivoGuideline& guideline);
    void Clear(std::vector<std::unique_ptr<CQZ_MivoGuideline>>& list);
};
