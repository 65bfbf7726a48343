#pragma once
// The page's selection as the object model's pickers fill it. The selection
// of the editing subsystem (SELECTION_SET) implements it.
#include <memory>
#include <vector>

class CQZ_MivoObject;
struct PAGE_DATA;

class CQZ_SelectionSet {
public:
    virtual ~CQZ_SelectionSet() = default;

    // Adds an object unless it is locked or not selectable; with toggle an
    // object already selected is removed instead. Marks it selected and
    // removes its selected descendants.
    virtual void Add(CQZ_MivoObject* object, bool toggle, bool force) = 0;
    // Removes every descendant of the object from the selection.
    virtual void RemoveDescendants(CQZ_MivoObject* object) = 0;
    // Unmarks the object and removes it; true when it was selected.
    virtual bool Remove(CQZ_MivoObject* object) = 0;
    // Empties the node selection, unmarks every selected object (unless this
    // is a scratch set) and empties the list.
    virtual void Clear() = 0;
    // The no-mark flag: a scratch set collects objects without marking them.
    virtual bool IsScratch() const = 0;
    // The selected objects in selection order.
    virtual std::vector<CQZ_MivoObject*>& GetObjects() = 0;
};

// Makes the selection of each new page. The editing subsystem installs its
// factory at start-up; a page made without one has no selection, and its
// selection operations find nothing selected.
class CQZ_SelectionSetFactory {
public:
    virtual ~CQZ_SelectionSetFactory() = default;
    // The page's own selection: owned by the page, marking what it selects.
    virtual std::unique_ptr<CQZ_SelectionSet> CreateSelectionSet(PAGE_DATA* page) = 0;
};
