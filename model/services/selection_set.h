#pragma once
// The page's selection as the object model's pickers fill it. The selection
// of the editing subsystem (SELECTION_SET) implements it.
#include <vector>

class CQZ_MivoObject;

class CQZ_SelectionSet {
public:
    virtual ~CQZ_SelectionSet() = default;

    // Adds an object unless it is locked or not selectable; with toggle an
    // object already selected is removed instead. Marks it selected and
    // removes its selected descendants.
    virtual void Add(CQZ_MivoObject* object, bool toggle, bool force) = 0;
    // Removes every descendant of the object from the selection.
    virtual void RemoveDescendants(CQZ_MivoObject* object) = 0;
    // The no-mark flag: a scratch set collects objects without marking them.
    virtual bool IsScratch() const = 0;
    // The selected objects in selection order.
    virtual std::vector<CQZ_MivoObject*>& GetObjects() = 0;
};
