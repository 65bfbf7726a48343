#pragma once
// Shared by the object element tests: the version classes by number, a page
// with one layer to put objects on, a whole document written and read back
// (the written file checked by xmllint), and one element read from text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "geometry/path/bezier_path.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "model/text/font_cache.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

namespace object_test {

using testing_support::PathOf;
using testing_support::TempDir;

inline std::unique_ptr<CQZ_MivoMesk> MakeVersion(int version) {
    switch (version) {
    case 4: return std::make_unique<CQZ_MivoMeskV4>();
    case 6: return std::make_unique<CQZ_MivoMeskV6>();
    default: return std::make_unique<CQZ_MivoMeskV5>();
    }
}

// The fonts a reader looks glyph fonts up in.
inline void SetFontCache(CQZ_MivoMesk& mesk, const FONT_CACHE* fonts) {
    if (auto* v4 = dynamic_cast<CQZ_MivoMeskV4*>(&mesk)) v4->fontCache = fonts;
    if (auto* v5 = dynamic_cast<CQZ_MivoMeskV5*>(&mesk)) v5->fontCache = fonts;
    if (auto* v6 = dynamic_cast<CQZ_MivoMeskV6*>(&mesk)) v6->fontCache = fonts;
}

// A document of one page whose root holds one layer (a folder).
struct LayerDocument {
    LayerDocument() {
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
        layer = new CQZ_MivoObjectGroupFolder();
        page->root->AddChild(layer);
    }
    // Takes the object.
    CQZ_MivoObject* Add(CQZ_MivoObject* object) {
        layer->AddChild(object);
        return object;
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
    CQZ_MivoObject* layer = nullptr;
};

// The layer's members of the first page of a document read back.
inline std::vector<CQZ_MivoObject*> LayerMembers(const PROJECT_DOCUMENT& document) {
    if (document.pages.empty() || document.pages[0]->root == nullptr ||
        document.pages[0]->root->children.empty()) {
        return {};
    }
    return document.pages[0]->root->children[0]->children.ToVector();
}

// Writes the document with the version into a file of the folder, checks
// it with xmllint and reads it into `read`; the file's text.
inline std::string RoundTrip(int version, PROJECT_DOCUMENT& document, PROJECT_DOCUMENT& read,
                             TempDir& dir, MESK_WRITE_FLAGS flags = MESK_WRITE_NONE,
                             const FONT_CACHE* fonts = nullptr) {
    const auto file = dir / ("p.mesk" + std::to_string(version));
    auto writer = MakeVersion(version);
    EXPECT_TRUE(writer->Write(PathOf(file), &document,
                              flags | MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES));
    EXPECT_TRUE(testing_support::XmlLintAccepts(file));
    auto reader = MakeVersion(version);
    SetFontCache(*reader, fonts);
    EXPECT_TRUE(reader->Read(PathOf(file), &read, MESK_READ_NONE));
    return dir.read(file.filename().string());
}

// A closed square path (internal units).
inline BEZIER_PATH* Square(double x, double y, double size) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x, y);
    path->LineTo(x + size, y);
    path->LineTo(x + size, y + size);
    path->LineTo(x, y + size);
    path->Close();
    return path;
}

// Every node's stored position, path by path.
inline std::vector<double> StoredNodes(const CQZ_MivoObject& object) {
    std::vector<double> values;
    for (const BEZIER_PATH* path : object.outline.paths) {
        for (const PATH_NODE* node : path->nodes) {
            values.push_back(node->storedX);
            values.push_back(node->storedY);
        }
        values.push_back(-1e300);  // path separator
    }
    return values;
}

// The element cursor of the root of a text.
struct OneElement {
    explicit OneElement(const std::string& text) {
        ok = reader.OpenMemory(text.data(), text.size()) && reader.GetRootElement(element);
    }
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    bool ok = false;
};

}  // namespace object_test
