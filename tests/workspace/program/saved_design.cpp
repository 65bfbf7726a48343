/*
 * Builds project files for the tests to open and turns saved ones back into plain values that can
 * be compared. WriteProject fills a one-page document and saves it; ReadDesign goes the other way,
 * loading through ReadSavedProject and copying each object into a DESIGN_ITEM with Describe. Those
 * items hold no pointers into the document, so they outlive it, and ExpectSameDesign compares two
 * such lists by position.
 */
#include "saved_design.h"

#include <gtest/gtest.h>

#include <memory>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "workspace/startup/program_services.h"

namespace program_driver {

namespace {

DESIGN_ITEM Describe(CQZ_MivoObject* object) {
    DESIGN_ITEM item;
    item.type = object->type;
    // Inches, as the user dragged them.
    const BOX_2D& bounds = object->GetBounds();
    item.bounds = {bounds.x0 / INTERNAL_UNITS_PER_INCH, bounds.y0 / INTERNAL_UNITS_PER_INCH,
                   bounds.x1 / INTERNAL_UNITS_PER_INCH, bounds.y1 / INTERNAL_UNITS_PER_INCH};
    // Text is settled before the group check, so a text object's own children are never listed.
    if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
        text->GetText(item.text, 0, false);
        return item;
    }
    if (item.type != OBJECT_TYPE_GROUP) return item;
    for (CQZ_MivoObject* child : object->children) item.children.push_back(Describe(child));
    return item;
}

}  // namespace

bool WriteProject(const std::filesystem::path& file, std::int32_t matWidth, std::int32_t matHeight,
                  bool upright, const std::vector<CQZ_MivoObject*>& objects) {
    InstallProgramServices();
    PROJECT_DOCUMENT document;
    document.matWidth = document.materialWidth = matWidth;
    document.matHeight = document.materialHeight = matHeight;
    document.orientation = upright ? MAT_VERTICAL : MAT_HORIZONTAL;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages.back().get();
    bool added = true;
    for (CQZ_MivoObject* object : objects)
        added = document.currentPage->AddObject(object, ADD_OBJECT_NONE, nullptr) && added;
    return added && SaveProjectFile(testing_support::PathOf(file), &document,
                                    MESK_WRITE_NO_PREVIEW) == MESK_ERROR_NONE;
}

// InchSquare(2, 3) spans 2 to 3 inches across and 3 to 4 down, scaled to internal units.
CQZ_MivoObjectShape* InchSquare(double x, double y) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH,
                                       (x + 1) * INTERNAL_UNITS_PER_INCH,
                                       (y + 1) * INTERNAL_UNITS_PER_INCH});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

bool ReadSavedProject(const std::filesystem::path& file, PROJECT_DOCUMENT& document) {
    InstallMeskV456Factory();
    CQZ_MivoMeskReader reader;
    const bool read = reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE);
    // The factory is cleared whether or not the read succeeded, so it is set only during the read.
    SetMeskVersionFactory(nullptr);
    return read && document.currentPage != nullptr && document.currentPage->root != nullptr;
}

bool ReadDesign(const std::filesystem::path& file, std::vector<DESIGN_ITEM>& items) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    std::vector<CQZ_MivoObject*> pending(document.currentPage->root->children.begin(),
                                         document.currentPage->root->children.end());
    // The list grows while it is walked, hence an index: insert may reallocate and would
    // invalidate iterators. A folder's contents go to the end, so a folder of A and B followed by
    // C yields C, A, B.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        CQZ_MivoObject* object = pending[i];
        if (object->type == OBJECT_TYPE_FOLDER) {
            pending.insert(pending.end(), object->children.begin(), object->children.end());
            continue;
        }
        items.push_back(Describe(object));
    }
    return true;
}

void ExpectSameDesign(const std::vector<DESIGN_ITEM>& a, const std::vector<DESIGN_ITEM>& b) {
    // Stops this call on unequal sizes, before b[i] could run past its end; in a nested call the
    // outer loop still goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_NEAR(a[i].bounds.x0, b[i].bounds.x0, 1e-6);
        EXPECT_NEAR(a[i].bounds.y0, b[i].bounds.y0, 1e-6);
        EXPECT_NEAR(a[i].bounds.x1, b[i].bounds.x1, 1e-6);
        EXPECT_NEAR(a[i].bounds.y1, b[i].bounds.y1, 1e-6);
        EXPECT_EQ(a[i].text, b[i].text);
        ExpectSameDesign(a[i].children, b[i].children);
    }
}

}  // namespace program_driver
