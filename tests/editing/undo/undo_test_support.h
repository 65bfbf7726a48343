#pragma once
// A document with a private undo folder for the undo tests, the editing
// protocol as one call, and a description of the model, object by object,
// that two states of a document are compared by.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/selection/selection_set_factory.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "tests/model/services/scoped_model_services.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace undo_test {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// A closed rectangle from (x0, y0) to (x1, y1), inches.
inline CQZ_MivoObjectShape* Rect(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

inline CQZ_Color Colour(int red, int green, int blue) {
    CQZ_Color colour{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    colour.SetRgb(red / 255.0, green / 255.0, blue / 255.0);
    return colour;
}

inline std::string Number(double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.5f", std::fabs(value) < 5e-6 ? 0.0 : value);
    return text;
}

inline void DescribeObject(CQZ_MivoObject* object, const std::string& path,
                           std::vector<std::string>& out) {
    std::string line = path + " type " + std::to_string(object->type) + " id " +
                       std::to_string(object->id) + " name '" + object->name.ToUtf8String() +
                       "' fill " + std::to_string(object->FillColorRef()) + " visible " +
                       std::to_string(object->visible) + " locked " +
                       std::to_string(object->locked) + " matrix";
    for (const auto& row : object->transform.Get().m) {
        for (double value : row) line += " " + Number(value);
    }
    const BOX_2D& bounds = object->GetBounds();
    line += " bounds " + Number(bounds.x0) + " " + Number(bounds.y0) + " " + Number(bounds.x1) +
            " " + Number(bounds.y1);
    out.push_back(line);
    for (std::size_t i = 0; i < object->children.size(); ++i) {
        DescribeObject(object->children[i], path + "/" + std::to_string(i), out);
    }
}

// One line per page and per object, in document order.
inline std::vector<std::string> Describe(const PROJECT_DOCUMENT& document) {
    std::vector<std::string> out;
    for (const auto& page : document.pages) {
        out.push_back("page " + std::to_string(page->id) + " '" + page->name.ToUtf8String() + "'" +
                      (page.get() == document.currentPage ? " current" : ""));
        for (std::size_t i = 0; i < page->root->children.size(); ++i) {
            DescribeObject(page->root->children[i], std::to_string(i), out);
        }
    }
    return out;
}

// Installs the selection sets and undo managers, points the private
// temporary folder at a folder of the test, and makes a document with one
// page.
class UndoTest : public ::testing::Test {
protected:
    UndoTest() {
        std::filesystem::permissions(temp.path(), std::filesystem::perms::owner_all);
        env.Set("XDG_RUNTIME_DIR", temp.path().string());
        InstallSelectionSetFactory();
        InstallUndoManagerFactory();
        document = std::make_unique<PROJECT_DOCUMENT>();
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
    }

    CQZ_UndoManager_Mivo& Manager() {
        return *dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get());
    }
    PAGE_DATA* Page() { return document->currentPage; }
    std::filesystem::path Folder() { return Manager().GetFolder().GetPathUtf8(); }

    std::unique_ptr<CQZ_UndoAction_Mivo> NewAction(const char* name) {
        return std::make_unique<CQZ_UndoAction_Mivo>(document.get(), CQZ_String::FromUtf8(name),
                                                     Manager().GetFolder(), 0);
    }

    // The editing protocol: BeginEdit, the edit (which records its items),
    // CommitItems in item mode, EndEdit, and the manager takes the action.
    CQZ_UndoAction_Mivo* Edit(const char* name, std::int32_t flags,
                              const std::function<void(CQZ_UndoAction_Mivo&)>& edit) {
        auto action = NewAction(name);
        EXPECT_TRUE(action->BeginEdit(flags)) << name;
        edit(*action);
        if (flags == UNDO_EDIT_ITEMS) {
            EXPECT_TRUE(action->CommitItems()) << name;
        }
        EXPECT_TRUE(action->EndEdit(flags)) << name;
        EXPECT_TRUE(action->FilesWritten()) << name;
        CQZ_UndoAction_Mivo* kept = action.get();
        Manager().AddAction(std::move(action));
        return kept;
    }

    // The names of the folder's files.
    std::vector<std::string> FileNames() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempDir temp;
    testing_support::EnvGuard env;
    ScopedModelServices services;
    std::unique_ptr<PROJECT_DOCUMENT> document;
};

}  // namespace undo_test
