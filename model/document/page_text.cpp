// Typing a glyph into a page: into the text chosen in the selection, or into
// a new text of the glyph's kind.
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_path.h"
#include "model/services/undo_action.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"

namespace {

CQZ_MivoObjectGroupText* AsText(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return nullptr;
    return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
}

// The one text chosen: the single selected object when it is a text, or the
// text of a single selected group path.
CQZ_MivoObjectGroupText* SingleText(const std::vector<CQZ_MivoObject*>& selected) {
    if (selected.size() != 1) return nullptr;
    if (CQZ_MivoObjectGroupText* text = AsText(selected.front())) return text;
    if (auto* groupPath = dynamic_cast<CQZ_MivoObjectGroupPath*>(selected.front())) {
        CQZ_MivoObject *text = nullptr, *pathGiver = nullptr;
        if (groupPath->FindPair(text, pathGiver)) return AsText(text);
    }
    return nullptr;
}

// The one selected object that can carry a text on a path, given its path
// object; null when the selection holds anything else.
CQZ_MivoObject* PathGiver(const std::vector<CQZ_MivoObject*>& selected) {
    if (selected.size() != 1 || AsText(selected.front())) return nullptr;
    CQZ_MivoObject* object = selected.front();
    if (!object->MakePathObject(false) || !object->Rare().pathObject) return nullptr;
    return object;
}

CQZ_MivoObjectGroupText* NewText(std::int32_t kind) {
    const int justification = DefaultGlyphAttributes().justification;
    CQZ_MivoObjectGroupText* text = nullptr;
    switch (kind) {
    case GLYPH_TYPE_VERTICAL: return new CQZ_MivoObjectGroupTextVertical;
    case GLYPH_TYPE_PATH: return new CQZ_MivoObjectGroupTextPath;
    case GLYPH_TYPE_ARCH: {
        const TEXT_ARCH_DEFAULTS& arch = DefaultArchSettings();
        text = new CQZ_MivoObjectGroupTextArch(arch.radius, arch.type);
        break;
    }
    default: text = new CQZ_MivoObjectGroupText; break;
    }
    text->justification = justification;
    return text;
}

// The object and its text on a path become one group path where the object
// stood.
CQZ_MivoObject* GroupWithPath(CQZ_MivoObjectGroupText* text, CQZ_MivoObject* pathGiver,
                              CQZ_MivoObject* root) {
    CQZ_MivoObject* parent = pathGiver->parent ? pathGiver->parent : root;
    const int index = parent->IndexOfChild(pathGiver);
    auto* groupPath = new CQZ_MivoObjectGroupPath;
    pathGiver->RemoveFromParent();
    text->RemoveFromParent();
    groupPath->AddChild(pathGiver);
    groupPath->AddChild(text);
    parent->InsertChild(groupPath, index < 0 ? static_cast<int>(parent->children.size()) : index);
    return groupPath;
}

}  // namespace

bool PAGE_DATA::AddTypedGlyph(CQZ_MivoObject* object, ADD_OBJECT_FLAGS flags,
                              CQZ_UndoAction* action) {
    auto* glyph = AsGlyph(object);
    if (!glyph) return false;
    const std::vector<CQZ_MivoObject*> selected = SelectedObjects();
    CQZ_MivoObjectGroupText* text = SingleText(selected);
    CQZ_MivoObject* pathGiver = nullptr;
    const bool created = text == nullptr;
    if (created) {
        if (glyph->glyphType == GLYPH_TYPE_PATH && !(pathGiver = PathGiver(selected))) return false;
        text = NewText(glyph->glyphType);
        text->SetPage(this);
        if ((flags & ADD_OBJECT_NEXT_LAYER_COLOR) != 0) TakeNextLayerColor(text);
        root->AddChild(text);
        if (pathGiver) {
            text->EditRare().pathPartner = pathGiver->Rare().pathObject.get();
            pathGiver->Rare().pathObject->textObject = text;
        } else if (document) {
            text->SetPosition(document->textInsertX, document->textInsertY);
        }
        ClearSelection();
        if (selection) selection->Add(text, false, false);
    }
    if (!text->InsertTypedGlyph(glyph, action, 0)) {
        if (created) {
            ClearSelection();
            if (pathGiver) pathGiver->Rare().pathObject->textObject = nullptr;
            text->RemoveFromParent();
            delete text;
        }
        return false;
    }
    text->NameFromGlyphs();
    text->ApplySizeFrom(glyph);
    CQZ_MivoObject* added = text;
    if (pathGiver) {
        added = GroupWithPath(text, pathGiver, root.get());
        ClearSelection();
        if (selection) selection->Add(added, false, false);
    }
    if (text->textKind == TEXT_KIND_PATH) text->Relayout();
    if (CQZ_MivoObject* layer = text->GetLayer()) layer->ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (action) {
        // A new text is recorded itself, also when it now lies in a group
        // path: undoing the glyph must not take the carrying object with it.
        if (created) {
            action->RecordAddLayer(text);
        } else {
            action->RecordAddGlyph(glyph);
        }
    }
    return true;
}
