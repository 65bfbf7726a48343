#pragma once
// The undo manager each document owns (the editing subsystem's
// CQZ_UndoManager_Mivo). The editing subsystem installs the factory that
// makes one per document at start-up; without it documents have none.
#include <cstdint>
#include <memory>

#include "foundation/files/file_path.h"

struct PROJECT_DOCUMENT;

class CQZ_DocumentUndoManager {
public:
    virtual ~CQZ_DocumentUndoManager() = default;
    // The per-process folder of the undo files.
    virtual const CQZ_FilePath& GetFolder() const = 0;
    // How many actions are kept.
    virtual void SetActionLimit(int32_t count) = 0;
};
