#pragma once
// The undo manager of a document as the main window's commands use it.
#include "editing/undo/undo_manager.h"
#include "model/document/project_document.h"

// Null without a document or when its manager is of another kind.
inline CQZ_UndoManager_Mivo* DocumentUndoManager(PROJECT_DOCUMENT* document) {
    return document != nullptr ? dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get())
                               : nullptr;
}
