// The table of object kinds by type code and sub-type.
#include "model/object/object_factory.h"

#include <algorithm>

#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/group/hilite_box.h"
#include "model/kinds/image.h"
#include "model/kinds/path_object.h"
#include "model/kinds/pierce.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/shape.h"
#include "model/object/dash_object.h"
#include "model/object/object.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"

namespace {

template <class Kind>
std::unique_ptr<CQZ_MivoObject> Make() {
    return std::make_unique<Kind>();
}

// An arched text starts from the built-in radius and arch type, not from the
// user's current defaults: what a reader makes must not depend on them.
std::unique_ptr<CQZ_MivoObject> MakeArchText() {
    const TEXT_ARCH_DEFAULTS builtIn;
    return std::make_unique<CQZ_MivoObjectGroupTextArch>(builtIn.radius, builtIn.type);
}

// Adding an object kind means adding one entry here, with the type code and
// sub-type its constructor gives it; the factory test walks this table.
//
// Left out on purpose: kinds whose codes an entry already has, which a code
// therefore cannot choose and whose owners make them (pattern tiles report an
// image's codes; Livarot scratch objects, weed boxes and freehand strokes a
// shape's); the page root (18), which only a page makes, so that no read code
// plants a second root in a tree; the nesting part code (9000), which no
// class has.
constexpr OBJECT_FACTORY_ENTRY kEntries[] = {
    {OBJECT_TYPE_BASE, 0, Make<CQZ_MivoObject>},
    {OBJECT_TYPE_GROUP, 0, Make<CQZ_MivoObjectGroup>},
    {OBJECT_TYPE_SHAPE, 0, Make<CQZ_MivoObjectShape>},
    {OBJECT_TYPE_GLYPH, 0, Make<CQZ_MivoObjectGlyph>},
    {OBJECT_TYPE_HILITE_BOX, 0, Make<CQZ_MivoObjectHiliteBox>},
    {OBJECT_TYPE_TEXT, TEXT_KIND_STRAIGHT, Make<CQZ_MivoObjectGroupText>},
    {OBJECT_TYPE_TEXT, TEXT_KIND_VERTICAL, Make<CQZ_MivoObjectGroupTextVertical>},
    {OBJECT_TYPE_TEXT, TEXT_KIND_PATH, Make<CQZ_MivoObjectGroupTextPath>},
    {OBJECT_TYPE_TEXT, TEXT_KIND_ARCH, MakeArchText},
    {OBJECT_TYPE_PATH, 0, Make<CQZ_MivoObjectPath>},
    {OBJECT_TYPE_RHINESTONE, 0, Make<CQZ_MivoObjectRhinestone>},
    {OBJECT_TYPE_IMAGE, 0, Make<CQZ_MivoObjectImage>},
    {OBJECT_TYPE_FOLDER, 0, Make<CQZ_MivoObjectGroupFolder>},
    {OBJECT_TYPE_GROUP_PATH, 0, Make<CQZ_MivoObjectGroupPath>},
    {OBJECT_TYPE_PIERCE, 0, Make<CQZ_MivoObjectPierce>},
    {OBJECT_TYPE_DASH, 0, Make<CQZ_MivoObjectDash>},
    {OBJECT_TYPE_CANVAS, 0, Make<CQZ_MivoObjectCanvas>},
};

}  // namespace

std::span<const OBJECT_FACTORY_ENTRY> ObjectFactoryEntries() {
    return kEntries;
}

std::unique_ptr<CQZ_MivoObject> CreateObject(std::int32_t type, std::int32_t subType) {
    const auto* entry = std::ranges::find_if(kEntries, [&](const OBJECT_FACTORY_ENTRY& e) {
        return e.type == type && e.subType == subType;
    });
    return entry != std::ranges::end(kEntries) ? entry->make() : nullptr;
}

std::int32_t ObjectSubType(const CQZ_MivoObject& object) {
    const auto* text = dynamic_cast<const CQZ_MivoObjectGroupText*>(&object);
    return text ? text->textKind : 0;
}
