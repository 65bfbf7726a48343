// Saving in version 2: its pages as the layers its reader takes back, a
// design that reads back object by object, and what the version cannot
// hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "model/document/tool_data.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/object/color_values.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v23/mesk_v23.h"
#include "support/file_path_of.h"
#include "support/xml_lint.h"
#include "tests/model/kinds/image_test_support.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/selection_fake.h"
#include "tests/projectfile/v23/v23_document_fixture.h"

namespace {

using testing_support::PathOf;
using v23_document::NewGlyph;
using v23_document::NewShape;

// Gives each test a temporary folder, the version 2 and 3 classes and a fake selection factory.
// The tests build a design, send it through SaveAndOpen and compare what comes back.
class MeskV2Save : public image_test::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        InstallMeskV23Factory();
    }

    // Saved as version 2 and read back through the reader chosen for it.
    bool SaveAndOpen(PROJECT_DOCUMENT& design, PROJECT_DOCUMENT& opened, const char* name) {
        // The save call is not told a version; the names the tests pass end in mesk2, in small or
        // capital letters. The cast below makes the function return false if the file was not read
        // by the version 2 class.
        const std::filesystem::path file = temp / name;
        // A result of 0 means the file was saved.
        if (SaveProjectFile(PathOf(file), &design, MESK_WRITE_NO_PREVIEW) != 0) return false;
        EXPECT_TRUE(testing_support::XmlLintAccepts(file));
        CQZ_MivoMeskReader reader;
        return reader.Read(PathOf(file), &opened, MESK_READ_NONE) &&
               dynamic_cast<CQZ_MivoMeskV2*>(reader.GetObject()) != nullptr;
    }

    // Declared ahead of services, which keeps a pointer to it: members go in reverse order, so the
    // factory outlives its registration.
    service_fakes::FakeSelectionFactory selections;
    ScopedModelServices services{&MODEL_SERVICES::selectionSetFactory, &selections};
};

// The page added last becomes the current one, and the document owns it.
PAGE_DATA* AddPage(PROJECT_DOCUMENT& document, std::int32_t id, const char16_t* name) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    PAGE_DATA* page = document.pages.back().get();
    page->id = id;
    page->name.Assign(name);
    page->color = ColorFromColorRef(0x203040);
    document.currentPage = page;
    return page;
}

template <class Text>
Text* NewText(std::uint32_t& id, const char16_t* name, const std::u16string& letters) {
    auto* text = new Text;
    text->id = ++id;
    text->name.Assign(name);
    for (char16_t code : letters) text->AddChild(NewGlyph(++id, code));
    return text;
}

// Hands the same object back so that it can be named and coloured inside an AddChild call.
CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name, std::uint32_t colour) {
    object->name.Assign(name);
    object->SetLayerColor(ColorFromColorRef(colour));
    return object;
}

// The design stays within what version 2 can hold, so that a full comparison can pass. The limits
// have a test of their own below.
TEST_F(MeskV2Save, ADesignSavedInVersionTwoReadsBackObjectByObject) {
    PROJECT_DOCUMENT design;
    design.matWidth = 12000;
    design.matHeight = 5000;
    design.displayUnits = 1;
    design.toolData.toolType = 9;
    PAGE_DATA* page = AddPage(design, 7, u"Page \"one\" & <two>");
    std::uint32_t id = 100;

    // A layer folder: a group holding a shape, a group of two shapes and a
    // text; a shape with stones, an upright text and a picture.
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->id = ++id;
    Named(folder, u"Layer 1", 0x0000FF);
    folder->expanded = true;
    // Neither this group nor the inner one gets a name, and this one goes into the folder ahead of
    // the shapes. Version 2 drops the name of a group in a layer folder and moves a folder's
    // groups to the front, so either would show as a difference.
    auto* group = new CQZ_MivoObjectGroup;
    group->id = ++id;
    group->AddChild(Named(NewShape(++id, 3.0, 1.0), u"Member", 0x00FF00));
    auto* inner = new CQZ_MivoObjectGroup;
    inner->id = ++id;
    // Inside a group the order is kept: this inner group comes after the member shape and is
    // expected back in that place.
    inner->AddChild(Named(NewShape(++id, 4.0, 1.5), u"Inner 1", 0x112233));
    inner->AddChild(Named(NewShape(++id, 5.0, 1.5), u"Inner 2", 0x445566));
    group->AddChild(inner);
    group->AddChild(Named(NewText<CQZ_MivoObjectGroupText>(id, u"Grouped text", u"Go"),
                          u"Grouped text", 0x778899));
    folder->AddChild(group);
    CQZ_MivoObject* stones = Named(NewShape(++id, 1.0, 2.0), u"Stones", 0xAA0000);
    stones->EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>();
    stones->Rare().rhinestoneSettings->Init();
    folder->AddChild(stones);
    folder->AddChild(Named(NewText<CQZ_MivoObjectGroupTextVertical>(id, u"Upright", u"Up"),
                           u"Upright", 0x00AAAA));
    auto* image = new CQZ_MivoObjectImage;
    ASSERT_TRUE(image->SetPicture(image_test::Picture(12, 8, 72), SET_PICTURE_STORE));
    image->id = ++id;
    folder->AddChild(Named(image, u"Picture", 0x0A0B0C));
    page->root->AddChild(folder);

    // Objects straight on the page keep their own flags; a folder in a
    // folder.
    CQZ_MivoObject* hidden = Named(NewShape(++id, 6.0, 6.0), u"Hidden & locked", 0x00FF00);
    // These flags are set on an object outside any folder because an object in a layer folder
    // comes back with the folder's flags.
    hidden->SetVisible(false);
    hidden->SetLocked(true);
    page->root->AddChild(hidden);
    page->root->AddChild(Named(NewText<CQZ_MivoObjectGroupText>(id, u"Hi", u"Hi"), u"Hi", 0));
    // Both folders go without an id, which does no harm as folder ids are left out of the
    // comparison.
    auto* outer = new CQZ_MivoObjectGroupFolder;
    Named(outer, u"Outer", 0x808080);
    auto* nested = new CQZ_MivoObjectGroupFolder;
    Named(nested, u"Nested", 0x404040);
    nested->AddChild(Named(NewShape(++id, 2.0, 7.0), u"Deep", 0x010203));
    outer->AddChild(nested);
    page->root->AddChild(outer);

    // This page becomes the current one, so the comparison also needs index 1 to come back, not
    // just the first page.
    PAGE_DATA* second = AddPage(design, 9, u"Second");
    second->root->AddChild(Named(NewShape(++id, 0.5, 0.5), u"Alone", 0x102030));

    PROJECT_DOCUMENT opened;
    ASSERT_TRUE(SaveAndOpen(design, opened, "design.mesk2"));
    v23_document::ExpectSameDocument(design, opened, false);
    // Saved again from what was read: the same once more.
    PROJECT_DOCUMENT again;
    // Saving what was read shows that opened objects hold all the writer needs, and that a second
    // trip loses nothing more.
    ASSERT_TRUE(SaveAndOpen(opened, again, "again.MESK2"));
    v23_document::ExpectSameDocument(opened, again, false);
    // The pages have ids 7 and 9, and the next page id read back is one past the higher.
    EXPECT_EQ(opened.nextPageId, 10);
}

// What version 2 cannot hold, each shown on a small page.
TEST_F(MeskV2Save, WhatVersionTwoCannotHoldIsLeftOrChangedAsNamed) {
    struct Case {
        const char* name;
        std::function<void(PAGE_DATA&)> make;
        // The checks run as lambdas, so a failed ASSERT inside one ends that check only and the
        // remaining cases still run.
        std::function<void(const CQZ_MivoObject& root)> check;
    } cases[] = {
        {"a group straight on the page comes in a layer folder of its own",
         [](PAGE_DATA& page) {
             auto* group = new CQZ_MivoObjectGroup;
             group->id = 11;
             group->name.Assign(u"Pair");
             group->AddChild(NewShape(12, 1, 1));
             group->AddChild(NewShape(13, 2, 1));
             page.root->AddChild(group);
         },
         [](const CQZ_MivoObject& root) {
             // The page's one child is now a folder that was not in the design. It carries the
             // name Pair, and the group sits inside with its id 11 and both members.
             ASSERT_EQ(root.children.size(), 1u);
             const CQZ_MivoObject& folder = *root.children[0];
             EXPECT_EQ(folder.type, OBJECT_TYPE_FOLDER);
             EXPECT_EQ(folder.name.ToWString(), u"Pair");
             ASSERT_EQ(folder.children.size(), 1u);
             EXPECT_EQ(folder.children[0]->type, OBJECT_TYPE_GROUP);
             EXPECT_EQ(folder.children[0]->id, 11u);
             EXPECT_EQ(folder.children[0]->children.size(), 2u);
         }},
        {"a group in a layer folder keeps no name of its own",
         [](PAGE_DATA& page) {
             auto* folder = new CQZ_MivoObjectGroupFolder;
             auto* group = new CQZ_MivoObjectGroup;
             group->id = 11;
             group->name.Assign(u"Pair");
             group->AddChild(NewShape(12, 1, 1));
             folder->AddChild(group);
             page.root->AddChild(folder);
         },
         [](const CQZ_MivoObject& root) {
             ASSERT_EQ(root.children.size(), 1u);
             ASSERT_EQ(root.children[0]->children.size(), 1u);
             EXPECT_EQ(root.children[0]->children[0]->name.ToWString(), u"");
         }},
        {"an object in a layer folder takes the folder's visible and locked flags",
         [](PAGE_DATA& page) {
             auto* folder = new CQZ_MivoObjectGroupFolder;
             CQZ_MivoObject* shape = NewShape(12, 1, 1);
             // The folder keeps its initial flags, so the shape's hidden and locked state has
             // nothing to hold it and comes back as visible and unlocked.
             shape->SetVisible(false);
             shape->SetLocked(true);
             folder->AddChild(shape);
             page.root->AddChild(folder);
         },
         [](const CQZ_MivoObject& root) {
             ASSERT_EQ(root.children.size(), 1u);
             ASSERT_EQ(root.children[0]->children.size(), 1u);
             EXPECT_TRUE(root.children[0]->children[0]->visible);
             EXPECT_FALSE(root.children[0]->children[0]->locked);
         }},
        {"a folder's groups come ahead of its other objects",
         [](PAGE_DATA& page) {
             auto* folder = new CQZ_MivoObjectGroupFolder;
             // The shape goes in first on purpose: added as 12, 13, the children come back as 13,
             // 12.
             folder->AddChild(NewShape(12, 1, 1));
             auto* group = new CQZ_MivoObjectGroup;
             group->id = 13;
             group->AddChild(NewShape(14, 2, 2));
             folder->AddChild(group);
             page.root->AddChild(folder);
         },
         [](const CQZ_MivoObject& root) {
             ASSERT_EQ(root.children.size(), 1u);
             const CQZ_MivoObject& folder = *root.children[0];
             ASSERT_EQ(folder.children.size(), 2u);
             EXPECT_EQ(folder.children[0]->id, 13u);
             EXPECT_EQ(folder.children[1]->id, 12u);
         }},
        {"a text on a path keeps its path only",
         [](PAGE_DATA& page) {
             auto* pair = new CQZ_MivoObjectGroupPath;
             pair->id = 30;
             pair->AddChild(NewShape(31, 1, 1));
             std::uint32_t id = 32;
             pair->AddChild(NewText<CQZ_MivoObjectGroupTextPath>(id, u"Along", u"Al"));
             page.root->AddChild(pair);
         },
         [](const CQZ_MivoObject& root) {
             ASSERT_EQ(root.children.size(), 1u);
             // Neither the pair nor its text returns. The shape with id 31 stands straight on the
             // page, with no folder or group around it.
             EXPECT_EQ(root.children[0]->type, OBJECT_TYPE_SHAPE);
             EXPECT_EQ(root.children[0]->id, 31u);
         }},
        {"an arch text comes back straight",
         [](PAGE_DATA& page) {
             std::uint32_t id = 20;
             auto* text = NewText<CQZ_MivoObjectGroupText>(id, u"Arch", u"Ab");
             // Only the kind is changed, on an ordinary text object. It comes back straight, with
             // both letters still there.
             text->textKind = TEXT_KIND_ARCH;
             page.root->AddChild(text);
         },
         [](const CQZ_MivoObject& root) {
             ASSERT_EQ(root.children.size(), 1u);
             const auto* text = dynamic_cast<const CQZ_MivoObjectGroupText*>(root.children[0]);
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(text->textKind, TEXT_KIND_STRAIGHT);
             EXPECT_EQ(text->children.size(), 2u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT design;
        c.make(*AddPage(design, 1, u"Page"));
        // Selects the object so that there is a selection to lose; otherwise the empty result at
        // the end would prove nothing. Each case must therefore put at least one object on the
        // page.
        design.pages[0]->selection->Add(design.pages[0]->root->children[0], false, false);
        PROJECT_DOCUMENT opened;
        ASSERT_TRUE(SaveAndOpen(design, opened, "small.mesk2"));
        // Stops before the index below is used on a document without pages.
        ASSERT_EQ(opened.pages.size(), 1u);
        c.check(*opened.pages[0]->root);
        // Nor does it keep a page's selection.
        EXPECT_TRUE(v23_document::SelectedIds(*opened.pages[0]).empty());
    }
}

}  // namespace
