// Breaking straight and vertical texts into folders of smaller texts.
#include "model/text/text_split.h"

#include "geometry/units.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/object/object_matrix.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"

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

// An arch text's parts: copies of the emptied text, each given its glyphs and
// then turned round the circle until its first glyph has the angle it had.
void FillArchFolder(CQZ_MivoObjectGroupTextArch& text, const std::vector<std::vector<int>>& parts,
                    CQZ_MivoObject& folder) {
    const bool inner =
        text.archType == TEXT_ARCH_INNER_BOTTOM || text.archType == TEXT_ARCH_INNER_TOP;
    std::vector<CQZ_MivoObjectGlyph*> glyphs = text.TakeAll();
    for (const std::vector<int>& part : parts) {
        auto* piece = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(
            text.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (piece == nullptr) continue;
        const double wanted = glyphs[part.front()]->GlyphFields().angle;
        for (int index : part) {
            piece->InsertGlyph(glyphs[index]);
            glyphs[index] = nullptr;
        }
        // A glyph's turn falls as the arch angle grows (the inner layout
        // shows it the other way round).
        const double turn = piece->GlyphAt(0)->GlyphFields().angle - wanted;
        piece->SetArchAngle(piece->archAngle + (inner ? -turn : turn), true);
        piece->NameFromGlyphs();
        folder.AddChild(piece);
    }
    for (CQZ_MivoObjectGlyph* left : glyphs) delete left;
}

// A text on a path: each part is a copy of the whole group path whose text
// keeps only the part's glyphs and starts further along the path by the
// advances of the glyphs before them.
void FillPathFolder(CQZ_MivoObjectGroupPath& pair, CQZ_MivoObjectGroupTextPath& text,
                    const std::vector<std::vector<int>>& parts, CQZ_MivoObject& folder) {
    for (const std::vector<int>& part : parts) {
        CQZ_MivoObject* copy = pair.Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        CQZ_MivoObject *copiedText = nullptr, *pathGiver = nullptr;
        auto* copyPair = dynamic_cast<CQZ_MivoObjectGroupPath*>(copy);
        auto* piece = copyPair != nullptr && copyPair->FindPair(copiedText, pathGiver)
                          ? dynamic_cast<CQZ_MivoObjectGroupTextPath*>(copiedText)
                          : nullptr;
        if (piece == nullptr || piece->GlyphCount() != text.GlyphCount()) {
            delete copy;
            continue;
        }
        piece->RemoveGlyphs(part.back() + 1, piece->GlyphCount(), nullptr);
        piece->RemoveGlyphs(0, part.front(), nullptr);
        piece->SetCursor(0);
        piece->SetStartLength(text.GetStartLength() + text.GetAdvanceBefore(part.front()));
        piece->Relayout();
        piece->NameFromGlyphs();
        folder.AddChild(copy);
    }
}

// The group path that carries a text on a path, when the object is such a
// text or such a group path.
CQZ_MivoObjectGroupPath* PathPairOf(CQZ_MivoObject* object, CQZ_MivoObjectGroupTextPath*& text) {
    auto* pair = dynamic_cast<CQZ_MivoObjectGroupPath*>(object);
    if (pair == nullptr && object != nullptr) {
        pair = dynamic_cast<CQZ_MivoObjectGroupPath*>(object->parent);
    }
    CQZ_MivoObject *found = nullptr, *pathGiver = nullptr;
    if (pair == nullptr || !pair->FindPair(found, pathGiver)) return nullptr;
    text = dynamic_cast<CQZ_MivoObjectGroupTextPath*>(found);
    if (text == nullptr || (object != pair && object != text)) return nullptr;
    return pair;
}

// A new folder in the object's place in its parent; null (nothing changed)
// when the object lies in no parent.
CQZ_MivoObject* FolderInPlaceOf(CQZ_MivoObject& object) {
    CQZ_MivoObject* parent = object.parent;
    const int index = parent != nullptr ? parent->IndexOfChild(&object) : -1;
    if (index < 0) return nullptr;
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(kTextFolderName);
    if (!parent->InsertChild(folder, index)) {
        delete folder;
        return nullptr;
    }
    return folder;
}

// A text on a path: its group path is replaced by a folder of copies, one
// per part. Line mode leaves it as it is (a path carries one line).
CQZ_MivoObject* SplitTextOnPath(CQZ_MivoObjectGroupPath& pair, CQZ_MivoObjectGroupTextPath& text,
                                TEXT_SPLIT_FLAGS mode) {
    if ((mode & (TEXT_SPLIT_LETTERS | TEXT_SPLIT_WORDS)) == 0 && (mode & TEXT_SPLIT_LINES) != 0)
        return nullptr;
    const std::vector<std::vector<int>> parts = PartsOf(text, mode);
    if (parts.empty()) return nullptr;
    CQZ_MivoObject* folder = FolderInPlaceOf(pair);
    if (folder == nullptr) return nullptr;
    FillPathFolder(pair, text, parts, *folder);
    pair.parent->RemoveChild(&pair, true, nullptr);
    return folder;
}

// An arch text: replaced by a folder of arch texts, one per part. Line mode
// leaves it as it is.
CQZ_MivoObject* SplitArchText(CQZ_MivoObjectGroupTextArch& text, TEXT_SPLIT_FLAGS mode) {
    if ((mode & (TEXT_SPLIT_LETTERS | TEXT_SPLIT_WORDS)) == 0 && (mode & TEXT_SPLIT_LINES) != 0)
        return nullptr;
    const std::vector<std::vector<int>> parts = PartsOf(text, mode);
    if (parts.empty()) return nullptr;
    CQZ_MivoObject* folder = FolderInPlaceOf(text);
    if (folder == nullptr) return nullptr;
    FillArchFolder(text, parts, *folder);
    text.parent->RemoveChild(&text, true, nullptr);
    return folder;
}

// A straight or vertical text: its glyphs go to a folder appended to its
// parent (in front of the other objects); the text stays, emptied.
CQZ_MivoObject* SplitPlainText(CQZ_MivoObjectGroupText& text, TEXT_SPLIT_FLAGS mode) {
    CQZ_MivoObject* parent = text.parent;
    if (parent == nullptr) return nullptr;
    const std::vector<std::vector<int>> parts = PartsOf(text, mode);
    if (parts.empty()) return nullptr;
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(kTextFolderName);
    if (!parent->AddChild(folder)) {
        delete folder;
        return nullptr;
    }
    FillTextFolder(text, parts, *folder);
    text.ShowGlyphs();
    return folder;
}

// Breaks one listed object apart; the folder made, or null.
CQZ_MivoObject* SplitOne(CQZ_MivoObject* object, TEXT_SPLIT_FLAGS mode) {
    CQZ_MivoObjectGroupTextPath* pathText = nullptr;
    if (CQZ_MivoObjectGroupPath* pair = PathPairOf(object, pathText))
        return SplitTextOnPath(*pair, *pathText, mode);
    auto* text = object != nullptr && object->type == OBJECT_TYPE_TEXT
                     ? dynamic_cast<CQZ_MivoObjectGroupText*>(object)
                     : nullptr;
    if (text == nullptr) return nullptr;
    if (text->textKind == TEXT_KIND_ARCH) {
        auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(text);
        return arch != nullptr ? SplitArchText(*arch, mode) : nullptr;
    }
    if (text->textKind != TEXT_KIND_STRAIGHT && text->textKind != TEXT_KIND_VERTICAL)
        return nullptr;
    return SplitPlainText(*text, mode);
}

}  // namespace

std::vector<CQZ_MivoObject*> SplitTexts(const std::vector<CQZ_MivoObject*>& objects,
                                        TEXT_SPLIT_FLAGS mode) {
    std::vector<CQZ_MivoObject*> folders;
    for (CQZ_MivoObject* object : objects) {
        if (CQZ_MivoObject* folder = SplitOne(object, mode)) folders.push_back(folder);
    }
    return folders;
}
