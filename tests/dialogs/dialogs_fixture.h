#pragma once
// The main window of the page commands' tests with the dialogs installed:
// its Object and Layer commands open them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/install/dialog_factory.h"
#include "geometry/units.h"
#include "model/text/glyph_attributes.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "workspace/window/workspace_dialogs.h"

class DialogsTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        InstallWorkspaceDialogs();
        // Selecting a text makes its format the current one: each test
        // starts from the same current format and leaves it as it was.
        savedAttributes_.CopyFrom(DefaultGlyphAttributes());
    }
    void TearDown() override {
        DefaultGlyphAttributes().CopyFrom(savedAttributes_);
        InstallWorkspaceDialogFactory(nullptr);
        PageCommandsTest::TearDown();
    }
    // Adds the objects to the page outside the history and selects them.
    void Add(const std::vector<CQZ_MivoObject*>& objects, PAGE_DATA* page = nullptr) {
        PAGE_DATA& target = page != nullptr ? *page : Page();
        for (CQZ_MivoObject* object : objects)
            EXPECT_TRUE(target.AddObject(object, ADD_OBJECT_NONE, nullptr));
        target.ClearSelection();
        for (CQZ_MivoObject* object : objects) GetPageSelection(&target)->Add(object, false, false);
    }
    // The object's bounds in inches.
    static BOX_2D Inches(CQZ_MivoObject* object) {
        const BOX_2D& box = object->GetBounds();
        return {box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
    }
    std::string State() {
        std::string out;
        for (const std::string& line : undo_test::Describe(*document_)) out += line + "\n";
        return out + "steps " + std::to_string(Actions());
    }
    // A second page named `name` after the others.
    PAGE_DATA* AddPage(const char16_t* name) {
        document_->pages.push_back(std::make_unique<PAGE_DATA>(document_));
        document_->pages.back()->name = CQZ_String(name);
        return document_->pages.back().get();
    }

private:
    GLYPH_ATTRIBUTES savedAttributes_;
};
