#pragma once
// The undo action of the editing protocol as the document records into it.
// The editing subsystem's CQZ_UndoAction_Mivo implements it; recording an
// item appends it to the action's item list.
#include <memory>

struct PAGE_DATA;

class CQZ_UndoAction {
public:
    virtual ~CQZ_UndoAction() = default;
    // An item (type 1) for an added page; its undo deletes the page by index.
    virtual void RecordAddPage(PAGE_DATA* page) = 0;
    // An item (type 2) that keeps a removed page; the item owns it from now on.
    virtual void RecordDeletePage(std::unique_ptr<PAGE_DATA> page) = 0;
};
