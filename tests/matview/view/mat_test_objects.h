#pragma once
// Objects and an undo manager for the mat view's tests: plain rectangles in
// inches, and a document undo manager whose folder lies in a private
// temporary folder of the test.
#include <filesystem>
#include <memory>

#include "editing/undo/undo_manager.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

// A closed rectangle from (x0, y0) to (x1, y1) in inches.
inline CQZ_MivoObjectShape* MatRectShape(double x0, double y0, double x1, double y1) {
    constexpr double kUnits = 96.0;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Gives the document an undo manager over a private folder of the test.
struct MatUndoFolder {
    explicit MatUndoFolder(PROJECT_DOCUMENT& document) {
        std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
        env.Set("XDG_RUNTIME_DIR", temp.path().string());
        document.undoManager = std::make_unique<CQZ_UndoManager_Mivo>(&document, 0);
    }
    static CQZ_UndoManager_Mivo& Manager(PROJECT_DOCUMENT& document) {
        return *dynamic_cast<CQZ_UndoManager_Mivo*>(document.undoManager.get());
    }

    testing_support::TempDir temp;
    testing_support::EnvGuard env;
};
