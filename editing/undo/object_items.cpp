// The undo items that change existing objects in place (types 7 to 10, 14).
#include "editing/undo/object_items.h"

#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "projectfile/base/mesk.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// The undo files are written and read as version 5 writes and reads them.
constexpr MESK_V456_FORM kForm{5};

// The nine names run through the matrix row by row: "a" is row 0, column 0, "d" is row 1, column
// 0, "i" is row 2, column 2. The plain names hold the state before the edit, the ones ending in 2
// the state after it.
constexpr const char* kMatrixNames[9] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
constexpr const char* kMatrixNames2[9] = {"a2", "b2", "c2", "d2", "e2", "f2", "g2", "h2", "i2"};
// The gradient matrix shares one element with the object's own matrix, so its names need the
// leading g to stay distinct.
constexpr const char* kGradientNames[9] = {"ga", "gb", "gc", "gd", "ge", "gf", "gg", "gh", "gi"};
constexpr const char* kGradientNames2[9] = {"ga2", "gb2", "gc2", "gd2", "ge2",
                                            "gf2", "gg2", "gh2", "gi2"};
// The endpoint names mark the other side: a trailing R means before the edit, the bare name means
// after it. Their order has to match the order in which EndpointsOf fills its arrays.
constexpr const char* kLinearBefore[4] = {"gx1R", "gy1R", "gx2R", "gy2R"};
constexpr const char* kLinearAfter[4] = {"gx1", "gy1", "gx2", "gy2"};
constexpr const char* kRadialBefore[4] = {"grx1R", "gry1R", "grx2R", "gry2R"};
constexpr const char* kRadialAfter[4] = {"grx1", "gry1", "grx2", "gry2"};

void WriteMatrix(CQZ_XmlWriter& writer, const char* const (&names)[9], const MATRIX_3X3& matrix) {
    // Entry 5, for example, goes to row 5 / 3 = 1, column 5 % 3 = 2, under the sixth name.
    // ReadMatrix uses the same mapping, so the two must change together.
    for (int i = 0; i < 9; ++i) WriteUndoDouble(writer, names[i], matrix.m[i / 3][i % 3]);
}

void WriteFour(CQZ_XmlWriter& writer, const char* const (&names)[4], const double (&values)[4]) {
    for (int i = 0; i < 4; ++i) WriteUndoDouble(writer, names[i], values[i]);
}

// Each entry's present value is passed as the fallback, so what the caller left in the matrix
// matters. A fresh TRANSFORM_STATE starts with identity matrices and zero endpoints.
void ReadMatrix(const CQZ_XmlElement& element, const char* const (&names)[9], MATRIX_3X3& matrix) {
    for (int i = 0; i < 9; ++i) {
        matrix.m[i / 3][i % 3] = ReadUndoDouble(element, names[i], matrix.m[i / 3][i % 3]);
    }
}

void ReadFour(const CQZ_XmlElement& element, const char* const (&names)[4], double (&values)[4]) {
    for (int i = 0; i < 4; ++i) values[i] = ReadUndoDouble(element, names[i], values[i]);
}

// Nine entries of -1 stand for the identity.
void MendUnset(MATRIX_3X3& matrix) {
    // The comparison is exact and one other entry is enough to keep the matrix. A half turn with
    // -1, -1, 1 on the diagonal has zeros beside them and stays as it is.
    for (const auto& row : matrix.m) {
        for (double value : row) {
            if (value != -1.0) return;
        }
    }
    matrix = MATRIX_3X3::Identity();
}

// Flattens the points in the order of the name tables: linear[2] is the end point's x and is
// written as "gx2R" or "gx2". ApplyTransformState unpacks the arrays by the same positions.
void EndpointsOf(const GRADIENT_POINTS& points, double (&linear)[4], double (&radial)[4]) {
    linear[0] = points.start.x;
    linear[1] = points.start.y;
    linear[2] = points.end.x;
    linear[3] = points.end.y;
    radial[0] = points.radius1.x;
    radial[1] = points.radius1.y;
    radial[2] = points.radius2.x;
    radial[3] = points.radius2.y;
}

// The "transform" element of the object and, nested, of its children.
void WriteTransformState(CQZ_XmlWriter& writer, CQZ_MivoObject* object) {
    writer << "<transform";
    // Both sides come from the live object at the time of writing. The saved transform must
    // therefore still be the one from the start of this edit, and the current one its result.
    WriteMatrix(writer, kMatrixNames, object->Rare().savedTransform);
    WriteMatrix(writer, kMatrixNames2, object->transform);
    // An object without a gradient writes none of the g attributes. The reader tells the two cases
    // apart by looking for "ga" and "ga2".
    CQZ_MivoGradient* gradient = nullptr;
    object->GetGradient(gradient);
    if (gradient != nullptr) {
        double linearBefore[4], radialBefore[4], linearAfter[4], radialAfter[4];
        EndpointsOf(gradient->savedGeometry.base, linearBefore, radialBefore);
        EndpointsOf(gradient->geometry.base, linearAfter, radialAfter);
        WriteMatrix(writer, kGradientNames, gradient->savedTransform);
        WriteMatrix(writer, kGradientNames2, gradient->transform);
        WriteFour(writer, kLinearBefore, linearBefore);
        WriteFour(writer, kLinearAfter, linearAfter);
        WriteFour(writer, kRadialBefore, radialBefore);
        WriteFour(writer, kRadialAfter, radialAfter);
    }
    writer << " >\n";
    // Children carry no id here, so their order is all that links a nested element to its object.
    // ApplyTransformState pairs them by position.
    for (CQZ_MivoObject* child : object->children) WriteTransformState(writer, child);
    writer << "</transform>\n";
}

// Child "transform" elements nested deeper than this are not read.
constexpr int kMaxTransformNesting = 256;

// Reads one element and its nested ones into a state tree. The outermost element has depth 0.
void ReadTransformState(const CQZ_XmlElement& element, TRANSFORM_STATE& state, int depth) {
    ReadMatrix(element, kMatrixNames, state.before);
    ReadMatrix(element, kMatrixNames2, state.after);
    CQZ_XmlElement value;
    // "ga" stands for the whole group, because the writer puts out the matrix and the endpoints of
    // a side together. Without it the gradient members keep their identity and zeros.
    if (element.GetAttribute("ga", value)) {
        ReadMatrix(element, kGradientNames, state.gradientBefore);
        ReadFour(element, kLinearBefore, state.linearBefore);
        ReadFour(element, kRadialBefore, state.radialBefore);
    }
    if (element.GetAttribute("ga2", value)) {
        ReadMatrix(element, kGradientNames2, state.gradientAfter);
        ReadFour(element, kLinearAfter, state.linearAfter);
        ReadFour(element, kRadialAfter, state.radialAfter);
    }
    // This has to follow all the reads, since it judges the finished matrices. One for which
    // nothing was read is already the identity and does not change.
    for (MATRIX_3X3* matrix :
         {&state.before, &state.after, &state.gradientBefore, &state.gradientAfter}) {
        MendUnset(*matrix);
    }
    // An element at depth 256 still gets its own matrices but no child states. When applied, its
    // count of 0 differs from that of an object with children, so the descent ends there.
    if (depth >= kMaxTransformNesting) return;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // Elements with other names are passed over without adding a state, so they do not shift
        // the pairing by position.
        if (name != u"transform") return;
        auto childState = std::make_unique<TRANSFORM_STATE>();
        ReadTransformState(child, *childState, depth + 1);
        state.children.push_back(std::move(childState));
    });
}

// Puts one side of the state onto the object, its gradient and its children, parent first. The
// caller runs Refresh once afterwards on the top of the tree.
void ApplyTransformState(CQZ_MivoObject* object, const TRANSFORM_STATE& state, bool after) {
    object->transform = after ? state.after : state.before;
    CQZ_MivoGradient* gradient = nullptr;
    object->GetGradient(gradient);
    if (gradient != nullptr) {
        const MATRIX_3X3& matrix = after ? state.gradientAfter : state.gradientBefore;
        const double(&linear)[4] = after ? state.linearAfter : state.linearBefore;
        const double(&radial)[4] = after ? state.radialAfter : state.radialBefore;
        gradient->transform = matrix;
        gradient->savedTransform = matrix;
        // The endpoints are assigned to the saved geometry only; the live geometry is left to
        // RestoreState. That call must come last, when the saved matrix and all four points are in
        // place.
        GRADIENT_POINTS& base = gradient->savedGeometry.base;
        base.start = {linear[0], linear[1]};
        base.end = {linear[2], linear[3]};
        base.radius1 = {radial[0], radial[1]};
        base.radius2 = {radial[2], radial[3]};
        gradient->RestoreState();
    }
    // Position is a sound link only while the counts agree. With three children and two states,
    // none of the three is touched, although the object's own transform above has already been
    // set.
    if (object->children.size() == state.children.size()) {
        for (std::size_t i = 0; i < state.children.size(); ++i) {
            ApplyTransformState(object->children[i], *state.children[i], after);
        }
    }
}

// Called once the new values are completely in place. The transform and appearance items use it;
// the property-holder items do not.
void Refresh(CQZ_MivoObject* object) {
    object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    object->RebuildAllAttachments(REBUILD_NONE);
}

// Copies the copy's properties onto the live object and down the children
// that both have, matched by id.
void CopyPropertyTree(CQZ_MivoObject* copy, CQZ_MivoObject* live) {
    // The walk itself adds and removes no objects. A child of the copy that has no match is
    // skipped with all its descendants, and a live child that the copy lacks keeps its properties.
    copy->CopyPropertiesTo(live, COPY_ALL_PROPERTIES);
    for (CQZ_MivoObject* child : copy->children) {
        if (CQZ_MivoObject* match = live->FindChildById(child->id, nullptr)) {
            CopyPropertyTree(child, match);
        }
    }
}

}  // namespace

// --- Shared ----------------------------------------------------------------------------------

CQZ_UndoObjectItem::CQZ_UndoObjectItem(std::int32_t typeCode, CQZ_MivoObject* live)
    : CQZ_UndoActionItem_Mivo(typeCode), target(live) {
    // Without an object the ids stay unset, which is the state in which an item is made before
    // Read fills it in.
    if (live == nullptr) return;
    pageId = UndoPageIdOf(live);
    objectId = static_cast<std::int32_t>(live->id);
}

// Undo and redo go through this lookup and not through the borrowed pointer, which serves for
// writing. The result is not stored, so each call searches the document as it is at that moment.
CQZ_MivoObject* CQZ_UndoObjectItem::FindTarget(PROJECT_DOCUMENT* document) const {
    return FindUndoObject(FindUndoPage(document, pageId), objectId);
}

// Leaves out "e"; the kinds that carry it write their own start tag.
void CQZ_UndoObjectItem::WriteItemStart(CQZ_XmlWriter& writer) const {
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "i", objectId);
    writer << ">\n";
}

void CQZ_UndoObjectItem::ReadItemStart(const CQZ_XmlElement& element) {
    pageId = ReadUndoInt(element, "pg");
    objectId = ReadUndoInt(element, "i");
}

// --- Type 8 ----------------------------------------------------------------------------------

void CQZ_UndoActionItem_Mivo_EditObjectTransform::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    // An item that was read back has no target and writes nothing. The values come from the live
    // object and not from the state member, which Read fills.
    if (target == nullptr) return;
    WriteItemStart(writer);
    WriteTransformState(writer, target);
    writer << "</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditObjectTransform::Read(const CQZ_XmlElement& element,
                                                       CQZ_MivoMesk&) {
    ReadItemStart(element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // A missing "transform" element is no failure: Read still returns true, hasState stays
        // false and Apply then does nothing.
        if (name != u"transform") return;
        ReadTransformState(child, state, 0);
        hasState = true;
    });
    return true;
}

void CQZ_UndoActionItem_Mivo_EditObjectTransform::Apply(PROJECT_DOCUMENT* document, bool after) {
    CQZ_MivoObject* live = FindTarget(document);
    // The constructor does not fill the state, so an item takes effect here once it has been read
    // back from its written form.
    if (live == nullptr || !hasState) return;
    ApplyTransformState(live, state, after);
    Refresh(live);
}

void CQZ_UndoActionItem_Mivo_EditObjectTransform::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, false);
}

void CQZ_UndoActionItem_Mivo_EditObjectTransform::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, true);
}

// --- Types 9 and 7 ---------------------------------------------------------------------------

CQZ_UndoActionItem_Mivo_EditObjectAppearance::CQZ_UndoActionItem_Mivo_EditObjectAppearance(
    CQZ_MivoObject* live)
    : CQZ_UndoObjectItem(UNDO_ITEM_EDIT_APPEARANCE, live) {
    if (live != nullptr) {
        // The clone must be made before the edit, since it becomes the "before" side. Keeping the
        // ids is essential: CopyPropertyTree matches children by id, and with new ids only the top
        // object would be restored. The item owns the clone.
        before.reset(live->Clone(static_cast<CLONE_FLAGS>(CLONE_OUTLINE | CLONE_KEEP_ID),
                                 COPY_ALL_PROPERTIES));
    }
}

// Defaulted here because unique_ptr needs the complete object type to delete the clones, and this
// file includes it.
CQZ_UndoActionItem_Mivo_EditObjectAppearance::~CQZ_UndoActionItem_Mivo_EditObjectAppearance() =
    default;

// Afterwards Write skips the item, and undo and redo hand a null copy to Apply, which returns at
// once.
void CQZ_UndoActionItem_Mivo_EditObjectAppearance::ReleaseSnapshots() {
    before.reset();
    after.reset();
}

void CQZ_UndoActionItem_Mivo_EditObjectAppearance::Write(CQZ_XmlWriter& writer,
                                                         CQZ_MivoMesk& mesk) {
    // Only the "before" clone is needed, because the "after" side is the live target itself. The
    // item must be written before a later edit changes that object again.
    if (target == nullptr || !before) return;
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    // Type 7 is written without "e"; on reading, the fallback 0 takes its place.
    if (type == UNDO_ITEM_EDIT_APPEARANCE) WriteUndoInt(writer, "e", extra);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "i", objectId);
    writer << ">\n<attr0>\n";
    mesk.WriteObject(before.get(), writer);
    writer << "</attr0>\n<attr1>\n";
    mesk.WriteObject(target, writer);
    writer << "</attr1>\n</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditObjectAppearance::Read(const CQZ_XmlElement& element,
                                                        CQZ_MivoMesk& mesk) {
    pageId = ReadUndoInt(element, "pg");
    extra = ReadUndoInt(element, "e", 0);
    objectId = ReadUndoInt(element, "i");
    ForEachChildElement(element, [&](const std::u16string& side, const CQZ_XmlElement& attr) {
        // Selects the side that the element fills; any other name gives null and is skipped.
        std::unique_ptr<CQZ_MivoObject>* copy = side == u"attr0"   ? &before
                                                : side == u"attr1" ? &after
                                                                   : nullptr;
        if (copy == nullptr) return;
        // Every object element the writer writes is read back: images, group
        // paths, folders and plain objects included.
        ForEachChildElement(attr, [&](const std::u16string& name, const CQZ_XmlElement& child) {
            // The first object that can be made fills the side. If the factory returns null, the
            // side stays empty and the next child element gets its turn.
            if (*copy) return;
            // Type 7 takes only these two element kinds, while type 9 offers each child element to
            // the factory.
            if (type == UNDO_ITEM_EDIT_OBJECT && name != u"shape" && name != u"group") return;
            copy->reset(mesk.CreateObjectForElement(CQZ_String(name), child));
        });
    });
    // A side that stayed empty is not reported. The step in that direction then has no copy and
    // changes nothing.
    return true;
}

void CQZ_UndoActionItem_Mivo_EditObjectAppearance::Apply(PROJECT_DOCUMENT* document,
                                                         CQZ_MivoObject* copy) {
    CQZ_MivoObject* live = FindTarget(document);
    if (live == nullptr || copy == nullptr) return;
    CopyPropertyTree(copy, live);
    CQZ_MivoObject* top = CQZ_MivoObject::FindTopObject(live);
    // The rebuild starts at the top object, so that what encloses the changed object is refreshed
    // with it. Without a top object the changed one serves.
    Refresh(top != nullptr ? top : live);
}

void CQZ_UndoActionItem_Mivo_EditObjectAppearance::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, before.get());
}

void CQZ_UndoActionItem_Mivo_EditObjectAppearance::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, after.get());
}

// --- Types 10 and 14 -------------------------------------------------------------------------

CQZ_UndoHolderItem::CQZ_UndoHolderItem(std::int32_t typeCode, CQZ_MivoObject* live,
                                       std::int32_t flags)
    : CQZ_UndoObjectItem(typeCode, live) {
    // The flags are kept as given; CopyFlags turns them into copy flags when a step is undone or
    // redone.
    extra = flags;
    if (live != nullptr) {
        before = std::make_unique<CQZ_MivoObject>();
        // All properties are captured, though a step restores just one selection of them. The
        // holder is a plain object, so neither outline nor children are kept.
        live->CopyPropertiesTo(before.get(), COPY_ALL_PROPERTIES);
    }
}

CQZ_UndoHolderItem::~CQZ_UndoHolderItem() = default;

void CQZ_UndoHolderItem::ReleaseSnapshots() {
    before.reset();
    after.reset();
}

void CQZ_UndoHolderItem::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    CQZ_MivoObject* live = FindTarget(document);
    // Limiting the flags leaves other properties alone: an item of type 10 with mode 1 puts back
    // the fill and does not touch the stroke.
    if (live != nullptr && before)
        before->CopyPropertiesTo(live, static_cast<COPY_FLAGS>(CopyFlags()));
}

void CQZ_UndoHolderItem::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    CQZ_MivoObject* live = FindTarget(document);
    // The constructor fills "before" alone; "after" comes from Read, so redo needs an item that
    // was read back.
    if (live != nullptr && after)
        after->CopyPropertiesTo(live, static_cast<COPY_FLAGS>(CopyFlags()));
}

// The same start tag as WriteItemStart with "e" added, without which a reader could not tell which
// properties to restore.
void CQZ_UndoHolderItem::WriteHead(CQZ_XmlWriter& writer) const {
    writer << "<item";
    WriteUndoInt(writer, "t", type);
    WriteUndoInt(writer, "e", extra);
    WriteUndoInt(writer, "pg", pageId);
    WriteUndoInt(writer, "i", objectId);
    writer << ">\n";
}

void CQZ_UndoHolderItem::ReadHead(const CQZ_XmlElement& element) {
    pageId = ReadUndoInt(element, "pg");
    extra = ReadUndoInt(element, "e", 0);
    objectId = ReadUndoInt(element, "i");
}

void CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple::Write(CQZ_XmlWriter& writer,
                                                               CQZ_MivoMesk& mesk) {
    if (target == nullptr || !before) return;
    WriteHead(writer);
    const char* sides[2] = {"attr0", "attr1"};
    // The first side is the holder taken before the edit, the second the live object as it is now.
    CQZ_MivoObject* states[2] = {before.get(), target};
    for (int i = 0; i < 2; ++i) {
        writer << "<" << sides[i];
        WriteAppearance(kForm, *states[i], writer);
        // The appearance writer leaves its last attribute value open, so the closing quote belongs
        // here. The layer-attribute writer used further down closes its own.
        writer << "\" >\n";
        // The fills and the preset are child elements and can only follow once the start tag is
        // closed.
        WritePatternFill(kForm, mesk.context, *states[i], writer);
        WriteGradientFill(kForm, *states[i], writer);
        WriteCutMaterialPreset(kForm, *states[i], writer);
        writer << "</" << sides[i] << ">\n";
    }
    writer << "</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple::Read(const CQZ_XmlElement& element,
                                                              CQZ_MivoMesk& mesk) {
    ReadHead(element);
    ReadUndoHolders(
        element, before, after, [&](CQZ_MivoObject& holder, const CQZ_XmlElement& attr) {
            ReadAppearance(kForm, mesk.context, holder, attr);
            // A fill or preset that does not read is not set on the holder.
            ForEachChildElement(attr, [&](const std::u16string& name, const CQZ_XmlElement& child) {
                if (name == u"pattern_fill" || name == u"gradient_fill" || name == u"cmpreset") {
                    ReadAttachmentChild(mesk, kForm, &holder, name, child);
                }
            });
        });
    return true;
}

int CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple::CopyFlags() const {
    // Modes are plain numbers and not bits: 7 selects the cut preset alone, not a mix of 1, 2 and
    // 4.
    switch (extra) {
    case 1: return COPY_FILL;
    case 2: return COPY_STROKE;
    case 7: return COPY_CUT_PRESET;
    default: return COPY_NONE;
    }
}

void CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes::Write(CQZ_XmlWriter& writer,
                                                              CQZ_MivoMesk&) {
    if (target == nullptr || !before) return;
    WriteHead(writer);
    writer << "<attr0";
    // The layer-attribute writer closes its last value itself.
    WriteLayerAttributes(*before, writer);
    writer << " >\n</attr0>\n<attr1";
    WriteLayerAttributes(*target, writer);
    writer << " >\n</attr1>\n</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes::Read(const CQZ_XmlElement& element,
                                                             CQZ_MivoMesk&) {
    ReadHead(element);
    ReadUndoHolders(element, before, after, [](CQZ_MivoObject& holder, const CQZ_XmlElement& attr) {
        ReadLayerAttributes(holder, attr);
    });
    return true;
}

int CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes::CopyFlags() const {
    int flags = COPY_NONE;
    // 0xE covers bits 1 to 3, and any of them selects the same copy flag. A value of 4 gives
    // COPY_VISIBILITY, 5 adds COPY_NAMES for bit 0, 1 gives COPY_NAMES alone and 0 copies nothing.
    if ((extra & 0xE) != 0) {
        flags = COPY_VISIBILITY;
        if ((extra & 1) != 0) flags |= COPY_NAMES;
    } else if ((extra & 1) != 0) {
        flags = COPY_NAMES;
    }
    return flags;
}
