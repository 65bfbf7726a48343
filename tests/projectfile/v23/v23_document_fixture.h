/*
 * Builds sample pages and checks that two documents hold the same content, so that a test can save
 * a design, open it again and compare. AddDesignPage appends a page, fills it through NewShape and
 * NewGlyph with ids counted up from the page's own, and makes it current. ExpectSameDocument pairs
 * the pages by index and starts ExpectSameObject at each root, which then walks the children in
 * step. Differences are reported as test failures and not returned. MemoryTilingService registers
 * itself as the tiling service, so it must be alive while documents are saved or read.
 */
#pragma once
// Shared by the whole-document tests of versions 2 and 3 and their
// benchmark: a tiling service that keeps each page's tiling in memory, a
// design with every object kind, and an object-by-object comparison of two
// documents.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "projectfile/v456/page_tiling.h"

namespace v23_document {

// Pages never tiled answer the reset settings without tiles.
class MemoryTilingService : public CQZ_MeskTilingService {
public:
    // Registration lasts as long as the object. The destructor sets the service to null and does
    // not bring back an earlier one, so keep one instance at a time.
    MemoryTilingService() { SetMeskTilingService(this); }
    ~MemoryTilingService() override { SetMeskTilingService(nullptr); }
    bool GetTiling(PAGE_DATA& page, MESK_TILING& tiling) override {
        // Looks up with find so that asking about a page adds no entry. The answer is true for an
        // untiled page too.
        auto found = tilings.find(&page);
        tiling = found != tilings.end() ? found->second : MESK_TILING{};
        return true;
    }
    void SetTiling(PAGE_DATA& page, const MESK_TILING& tiling) override {
        tilings[&page] = tiling;
    }
    // Keyed by the page's address, not its id: a page read back from a file is a different key,
    // and an entry means something only while its page lives.
    std::map<const PAGE_DATA*, MESK_TILING> tilings;
};

// The corner values in use are multiples of a quarter and therefore exact in binary: x 3 and y 1
// give a box from 3, 1 to 4.25, 1.5. That lets ExpectSameObject compare nodes with plain equality.
inline CQZ_MivoObject* NewShape(std::uint32_t id, double x, double y) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->id = id;
    shape->outline.AddRectangle(BOX_2D{x, y, x + 1.25, y + 0.5});
    return shape;
}

inline CQZ_MivoObjectGlyph* NewGlyph(std::uint32_t id, char16_t code) {
    auto* glyph = new CQZ_MivoObjectGlyph;
    glyph->id = id;
    glyph->code = code;
    glyph->name.Assign(std::u16string(1, code));
    glyph->outline.AddRectangle(BOX_2D{0.0, 0.0, 40.5, 70.25});
    glyph->advance = 0.5;
    glyph->fontSize = 1.5;
    glyph->em = 2048;
    return glyph;
}

// A page of every object kind: a shape with stones, a group, a folder, a
// text, a picture (when `picture` has pixels), each a layer with its own
// name and colour.
inline PAGE_DATA* AddDesignPage(PROJECT_DOCUMENT& document, std::uint32_t firstId,
                                const CQZ_Image* picture) {
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    // The page lives on the heap behind a unique_ptr, so this pointer stays good when later pages
    // make the vector grow.
    PAGE_DATA* page = document.pages.back().get();
    // The page takes firstId and the objects follow. With firstId 100 the stones are 101, the
    // group 102 to 104, the folder 105 and 106, the text 107 to 109, the picture 110 and the
    // hidden shape 111. A second page needs a firstId beyond that to keep ids unique.
    page->id = static_cast<std::int32_t>(firstId);
    // Quotes, ampersand and angle brackets need escaping in an attribute. So does the tab, since
    // an XML parser turns a raw one into a blank.
    page->name.Assign(u"Page \"one\" & <two>\tthree");
    page->color = ColorFromColorRef(0x123456);
    std::uint32_t id = firstId;

    CQZ_MivoObject* shape = NewShape(++id, 1.0, 2.0);
    shape->name.Assign(u"Stones");
    shape->EditRare().rhinestoneSettings = std::make_unique<RHINESTONE_SETTINGS>();
    shape->Rare().rhinestoneSettings->Init();
    page->root->AddChild(shape);

    auto* group = new CQZ_MivoObjectGroup;
    group->id = ++id;
    group->name.Assign(u"Group");
    group->AddChild(NewShape(++id, 3.0, 1.0));
    group->AddChild(NewShape(++id, 4.0, 1.5));
    page->root->AddChild(group);

    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->id = ++id;
    folder->name.Assign(u"Folder");
    folder->expanded = true;
    folder->AddChild(NewShape(++id, 0.5, 0.5));
    page->root->AddChild(folder);

    auto* text = new CQZ_MivoObjectGroupText;
    text->id = ++id;
    text->name.Assign(u"Text");
    for (char16_t code : {u'H', u'i'}) text->AddChild(NewGlyph(++id, code));
    page->root->AddChild(text);

    // Without a picture no id is used up either, so the hidden shape then takes the id the picture
    // would have had.
    if (picture != nullptr && picture->HasPixels()) {
        auto* image = new CQZ_MivoObjectImage;
        EXPECT_TRUE(image->SetPicture(*picture, SET_PICTURE_STORE));
        image->id = ++id;
        image->name.Assign(u"Picture");
        page->root->AddChild(image);
    }
    CQZ_MivoObject* hidden = NewShape(++id, 6.0, 6.0);
    hidden->name.Assign(u"Hidden");
    hidden->StoreLayerColor(ColorFromColorRef(0x00FF00));
    hidden->visible = false;
    page->root->AddChild(hidden);
    document.currentPage = page;
    return page;
}

// Type, id, names, flags, colours, matrix, outline nodes, glyph codes and
// children, recursively; folders' ids only with `folderIds` (version 2
// keeps none).
inline void ExpectSameObject(const CQZ_MivoObject& a, const CQZ_MivoObject& b,
                             const std::string& where, bool folderIds = true) {
    SCOPED_TRACE(where);
    EXPECT_EQ(a.type, b.type);
    if (folderIds || a.type != OBJECT_TYPE_FOLDER) EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.name.ToWString(), b.name.ToWString());
    EXPECT_EQ(a.GlyphFields().altName.ToWString(), b.GlyphFields().altName.ToWString());
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.locked, b.locked);
    EXPECT_EQ(a.expanded, b.expanded);
    // Compared as packed colour values, so a difference that ToColorRef does not carry goes
    // unnoticed.
    EXPECT_EQ(CQZ_Color(a.LayerColor()).ToColorRef(), CQZ_Color(b.LayerColor()).ToColorRef());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(a.transform.Get().m[r][c], b.transform.Get().m[r][c]);
    }
    // Only the presence of settings is compared, not their values.
    EXPECT_EQ(a.Rare().rhinestoneSettings != nullptr, b.Rare().rhinestoneSettings != nullptr);
    // A type mismatch above is reported but does not stop the function, so both types are tested
    // before the casts.
    if (a.type == OBJECT_TYPE_GLYPH && b.type == OBJECT_TYPE_GLYPH) {
        EXPECT_EQ(static_cast<const CQZ_MivoObjectGlyph&>(a).code,
                  static_cast<const CQZ_MivoObjectGlyph&>(b).code);
    }
    if (a.type == OBJECT_TYPE_IMAGE && b.type == OBJECT_TYPE_IMAGE) {
        EXPECT_EQ(static_cast<const CQZ_MivoObjectImage&>(a).pictureWidth,
                  static_cast<const CQZ_MivoObjectImage&>(b).pictureWidth);
    }
    // A failed ASSERT leaves only this call, which keeps the loops below from running past the
    // shorter list. The caller goes on with the next sibling.
    ASSERT_EQ(a.outline.paths.size(), b.outline.paths.size());
    for (std::size_t p = 0; p < a.outline.paths.size(); ++p) {
        const auto& na = a.outline.paths[p]->nodes;
        const auto& nb = b.outline.paths[p]->nodes;
        ASSERT_EQ(na.size(), nb.size());
        for (std::size_t k = 0; k < na.size(); ++k) {
            EXPECT_EQ(na[k]->storedX, nb[k]->storedX);
            EXPECT_EQ(na[k]->storedY, nb[k]->storedY);
        }
    }
    ASSERT_EQ(a.children.size(), b.children.size());
    for (std::size_t k = 0; k < a.children.size(); ++k) {
        // The trace grows into a path: "page 0/2/1" is the second child of the third child of the
        // first page's root.
        ExpectSameObject(*a.children[k], *b.children[k], where + "/" + std::to_string(k),
                         folderIds);
    }
}

inline std::vector<std::uint32_t> SelectedIds(const PAGE_DATA& page) {
    std::vector<std::uint32_t> ids;
    // A page without a selection set counts as one with nothing selected, so the two compare
    // equal.
    if (page.selection == nullptr) return ids;
    for (CQZ_MivoObject* object : page.selection->GetObjects()) ids.push_back(object->id);
    return ids;
}

inline void ExpectSameDocument(const PROJECT_DOCUMENT& a, const PROJECT_DOCUMENT& b,
                               bool folderIds = true) {
    EXPECT_EQ(a.matWidth, b.matWidth);
    EXPECT_EQ(a.matHeight, b.matHeight);
    EXPECT_EQ(a.orientation, b.orientation);
    EXPECT_EQ(a.displayUnits, b.displayUnits);
    EXPECT_EQ(a.toolData.toolType, b.toolData.toolType);
    EXPECT_EQ(a.GetCurrentPageIndex(), b.GetCurrentPageIndex());
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (std::size_t p = 0; p < a.pages.size(); ++p) {
        const PAGE_DATA& pa = *a.pages[p];
        const PAGE_DATA& pb = *b.pages[p];
        SCOPED_TRACE(p);
        EXPECT_EQ(pa.id, pb.id);
        EXPECT_EQ(pa.name.ToWString(), pb.name.ToWString());
        EXPECT_EQ(const_cast<CQZ_Color&>(pa.color).ToColorRef(),
                  const_cast<CQZ_Color&>(pb.color).ToColorRef());
        // The ids are compared in list order, so the same objects selected in another order count
        // as a difference.
        EXPECT_EQ(SelectedIds(pa), SelectedIds(pb));
        ExpectSameObject(*pa.root, *pb.root, "page " + std::to_string(p), folderIds);
    }
}

}  // namespace v23_document
