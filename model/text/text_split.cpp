// Breaking straight and vertical texts into folders of smaller texts.
#include "model/text/text_split.h"

#include "geometry/units.h"
#include "model/group/group_folder.h"
#include "model/object/object_matrix.h"
#include "model/text/group_text.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

bool IsWhiteSpace(const CQZ_MivoObjectGlyph& glyph) {
    return glyph.code <= 32;
}

// The glyph indexes of each new text, in order.
std::vector<std::vector<int>> PartsOf(CQZ_MivoObjectGroupText& text, TEXT_SPLIT_FLAGS mode) {
    std::vector<std::vector<int>> parts;
    std::vector<int> current;
    const auto flush = [&]() {
        if (!current.empty()) parts.push_back(current);
        current.clear();
    };
    for (int i = 0; i < text.GlyphCount(); ++i) {
        const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        if ((mode & TEXT_SPLIT_LETTERS) != 0) {
            if (!IsWhiteSpace(glyph)) parts.push_back({i});
        } else if ((mode & TEXT_SPLIT_WORDS) != 0) {
            if (IsWhiteSpace(glyph)) {
                flush();
            } else {
                current.push_back(i);
            }
        } else if ((mode & TEXT_SPLIT_LINES) != 0 && glyph.code == GLYPH_CODE_NEW_LINE) {
            flush();
        } else {
            current.push_back(i);
        }
    }
    flush();
    return parts;
}

// Fills the folder with the text's parts; the text is left without glyphs.
// Each part is a copy of the emptied text whose frame is moved by its first
// glyph's distance from the text's first glyph, and its glyphs are moved
// back by the same distance, so that they stay where they were.
void FillTextFolder(CQZ_MivoObjectGroupText& text, const std::vector<std::vector<int>>& parts,
                    CQZ_MivoObject& folder) {
    std::vector<CQZ_MivoObjectGlyph*> glyphs = text.TakeAll();
    const double x0 = GlyphX(*glyphs.front());
    const double y0 = GlyphY(*glyphs.front());
    for (const std::vector<int>& part : parts) {
        auto* piece =
            dynamic_cast<CQZ_MivoObjectGroupText*>(text.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (piece == nullptr) continue;
        const double dx = GlyphX(*glyphs[part.front()]) - x0;
        const double dy = GlyphY(*glyphs[part.front()]) - y0;
        piece->transform = MatrixProduct(TranslationMatrix(dx, dy), text.transform);
        for (int index : part) {
            MoveGlyph(*glyphs[index], -dx / kUnits, -dy / kUnits);
            piece->InsertGlyph(glyphs[index]);
            glyphs[index] = nullptr;
        }
        piece->NameFromGlyphs();
        piece->ShowGlyphs();
        folder.AddChild(piece);
    }
    // The white space and line breaks that no part took.
    for (CQZ_MivoObjectGlyph* left : glyphs) delete left;
}

}  // namespace

std::vector<CQZ_MivoObject*> SplitTextObjects(const std::vector<CQZ_MivoObject*>& objects,
                                              TEXT_SPLIT_FLAGS mode) {
    std::vector<CQZ_MivoObject*> folders;
    for (CQZ_MivoObject* object : objects) {
        auto* text = object != nullptr && object->type == OBJECT_TYPE_TEXT
                         ? dynamic_cast<CQZ_MivoObjectGroupText*>(object)
                         : nullptr;
        if (text == nullptr || text->parent == nullptr) continue;
        if (text->textKind != TEXT_KIND_STRAIGHT && text->textKind != TEXT_KIND_VERTICAL) continue;
        const std::vector<std::vector<int>> parts = PartsOf(*text, mode);
        if (parts.empty()) continue;
        CQZ_MivoObject* parent = text->parent;
        const int index = parent->IndexOfChild(text);
        auto* folder = new CQZ_MivoObjectGroupFolder;
        folder->name.Assign(kTextFolderName);
        if (index < 0 || !parent->InsertChild(folder, index)) {
            delete folder;
            continue;
        }
        FillTextFolder(*text, parts, *folder);
        parent->RemoveChild(text, true, nullptr);
        folders.push_back(folder);
    }
    return folders;
}
