/*
 * Builds, resets and destroys the base design object, gives access to its compactly stored fields
 * and chooses which outline callers work on. Seldom-used values live in two side records: readers
 * fall back on shared defaults while a record is absent, and the Edit accessors create it on first
 * write. The three colours follow the same idea, with an absent entry standing for a default that
 * getter and setter must agree on. Changes climb the parent chain through MarkModified, while page
 * and layer colour go down through the children.
 */
#include "model/object/object.h"

#include <bit>

#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/system/shared_colour.h"
#include "model/kinds/path_object.h"
#include "model/kinds/pattern.h"
#include "model/object/bounds_rect.h"
#include "model/object/dash_object.h"
#include "model/object/lattice_settings.h"
#include "model/object/object_counters.h"
#include "model/render/gradient.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/cut_substitute_key.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/pen_record.h"
#include "model/object/tool_data_record.h"
#include "ui/draw/draw_surface.h"

namespace {

// Mid grey (136 in each RGB byte) with the RGB values as the master.
CQZ_Color DefaultAppearanceColour() {
    const double grey = 136.0 / 255.0;
    return CQZ_Color{grey, grey, grey, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
}

// Black. LayerColor and StoreLayerColor must both use this value, because an object without a
// stored colour reads as whatever default is passed in.
CQZ_Color DefaultLayerColour() {
    return CQZ_Color{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
}

// The held colour as 0x00BBGGRR. Reading it refreshes a CMYK master's RGB
// form, which is stored back.
uint32_t RefreshedColourRef(SHARED_COLOUR& held, const CQZ_Color& holderDefault) {
    // Works on a copy, and the order matters: ToColorRef may refresh the copy's RGB values, so Set
    // has to come after it or the refreshed form would be lost.
    CQZ_Color colour = held.Get(holderDefault);
    const uint32_t ref = colour.ToColorRef();
    held.Set(colour, holderDefault);
    return ref;
}

}  // namespace

void CQZ_ThumbnailDeleter::operator()(DRAW_SURFACE* surface) const {
    FreeDrawSurface(surface);
    delete surface;
}

CQZ_MivoObject::CQZ_MivoObject()
    : outline(this),
      id(TakeNextObjectId()),
      keepAspectRatio(GetDefaultKeepAspectRatio()),
      shadowSize(GetDefaultShadowSize()) {}

// Defined here and not in the header, where several types held by unique_ptr are only declared;
// destroying them needs the full types included above.
OBJECT_RARE_FIELDS::OBJECT_RARE_FIELDS() = default;
OBJECT_RARE_FIELDS::~OBJECT_RARE_FIELDS() = default;

// The shared defaults are allocated once and never deleted, so they can still be read while static
// objects are destroyed at exit. A reference obtained before the first EditRare keeps showing the
// defaults afterwards, so fetch it again after a write.
const OBJECT_RARE_FIELDS& CQZ_MivoObject::Rare() const {
    static const OBJECT_RARE_FIELDS* const kDefaults = new OBJECT_RARE_FIELDS;
    return rare_ ? *rare_ : *kDefaults;
}

OBJECT_RARE_FIELDS& CQZ_MivoObject::EditRare() {
    if (!rare_) rare_ = std::make_unique<OBJECT_RARE_FIELDS>();
    return *rare_;
}

const OBJECT_GLYPH_FIELDS& CQZ_MivoObject::GlyphFields() const {
    static const OBJECT_GLYPH_FIELDS* const kDefaults = new OBJECT_GLYPH_FIELDS;
    return glyphFields_ ? *glyphFields_ : *kDefaults;
}

OBJECT_GLYPH_FIELDS& CQZ_MivoObject::EditGlyphFields() {
    if (!glyphFields_) glyphFields_ = std::make_unique<OBJECT_GLYPH_FIELDS>();
    return *glyphFields_;
}

// An empty name is skipped only while there is no record; once one exists it must be written, or
// the previous name would remain.
void CQZ_MivoObject::StoreAltName(const CQZ_String& altName) {
    if (!glyphFields_ && altName.IsEmpty()) return;
    EditGlyphFields().altName = altName;
}

void CQZ_MivoObject::StoreEmWidth(double width) {
    StoreEmValue(&OBJECT_GLYPH_FIELDS::emWidth, width);
}

void CQZ_MivoObject::StoreEmHeight(double height) {
    StoreEmValue(&OBJECT_GLYPH_FIELDS::emHeight, height);
}

void CQZ_MivoObject::StoreEmValue(double OBJECT_GLYPH_FIELDS::*field, double value) {
    // The default, 1 bit for bit, makes no record.
    if (!glyphFields_ && std::bit_cast<uint64_t>(value) == std::bit_cast<uint64_t>(1.0)) return;
    // With a record present even 1.0 is written: after a stored 2.5, skipping it would leave 2.5
    // in force.
    EditGlyphFields().*field = value;
}

const std::vector<uint32_t>& CQZ_MivoObject::ZIds() const {
    return Rare().zIds;
}

const std::vector<uint32_t>& CQZ_MivoObject::Z2Ids() const {
    return Rare().z2Ids;
}

std::vector<uint32_t>& CQZ_MivoObject::EditZIds() {
    return EditRare().zIds;
}

std::vector<uint32_t>& CQZ_MivoObject::EditZ2Ids() {
    return EditRare().z2Ids;
}

// The early return needs both lists empty and no record. With a record, empty lists still go
// through, since they have to replace the ids held before.
void CQZ_MivoObject::SetLibraryIds(std::vector<uint32_t> z, std::vector<uint32_t> z2) {
    if (z.empty() && z2.empty() && !rare_) return;
    // Empty lists give their memory back.
    EditZIds() = std::move(z);
    EditZ2Ids() = std::move(z2);
}

void CQZ_MivoObject::CopyLibraryIdsFrom(const CQZ_MivoObject& other) {
    if (&other == this) return;
    SetLibraryIds(other.ZIds(), other.Z2Ids());
}

// The default is static because the returned reference may refer to it; a local one would dangle.
const CQZ_Color& CQZ_MivoObject::FillColor() const {
    static const CQZ_Color kDefault = DefaultAppearanceColour();
    return fillColor_.Get(kDefault);
}

void CQZ_MivoObject::StoreFillColor(const CQZ_Color& colour) {
    fillColor_.Set(colour, DefaultAppearanceColour());
}

uint32_t CQZ_MivoObject::FillColorRef() {
    return RefreshedColourRef(fillColor_, DefaultAppearanceColour());
}

const CQZ_Color& CQZ_MivoObject::StrokeColor() const {
    static const CQZ_Color kDefault = DefaultAppearanceColour();
    return strokeColor_.Get(kDefault);
}

void CQZ_MivoObject::StoreStrokeColor(const CQZ_Color& colour) {
    strokeColor_.Set(colour, DefaultAppearanceColour());
}

uint32_t CQZ_MivoObject::StrokeColorRef() {
    return RefreshedColourRef(strokeColor_, DefaultAppearanceColour());
}

const CQZ_Color& CQZ_MivoObject::LayerColor() const {
    static const CQZ_Color kDefault = DefaultLayerColour();
    return layerColor_.Get(kDefault);
}

void CQZ_MivoObject::StoreLayerColor(const CQZ_Color& colour) {
    layerColor_.Set(colour, DefaultLayerColour());
}

// The qualified Reset call makes plain that overrides in derived classes do not run here, as their
// parts are already destroyed.
CQZ_MivoObject::~CQZ_MivoObject() {
    RaiseObjectModelSerial();
    CQZ_MivoObject::Reset();
    type = OBJECT_TYPE_BASE;
    // The parent owns its children; they go with it.
    for (CQZ_MivoObject* child : children) {
        delete child;
    }
    children.clear();
    // The outline must not call back into a half-destroyed owner.
    outline.owner = nullptr;
}

void CQZ_MivoObject::Reset() {
    outline.Clear();
    // Tests the record directly so that resetting a plain object does not create one. The record
    // itself stays, with those of its fields that are not listed here.
    if (rare_) {
        rare_->styleObject.reset();
        rare_->pathObject.reset();
        rare_->cutMaterialPreset.reset();
        rare_->rhinestoneObject.reset();
        rare_->rhinestoneSettings.reset();
        rare_->patternObject.reset();
        rare_->latticeObject.reset();
        rare_->lineFillObject.reset();
        rare_->pierceObject.reset();
        rare_->latticeSettings.reset();
        rare_->lineFillSettings.reset();
        rare_->pierceSettings.reset();
        rare_->pen.reset();
        rare_->gradient.reset();
    }
    selected = false;
    transform = MATRIX_3X3::Identity();
}

void CQZ_MivoObject::ResetIf(int /*value*/, bool reset) {
    if (reset) {
        Reset();
    }
}

// Only this object's boxes are emptied; the ancestors keep theirs until a layout update such as
// UpdateParentLayout runs.
void CQZ_MivoObject::ClearOutline() {
    outline.Clear();
    bounds = kEmptyRect;
    outlineBounds = kEmptyRect;
    if (rare_) rare_->styleObject.reset();
}

void CQZ_MivoObject::MarkModified() {
    // A loop rather than recursion: one step per ancestor, however deep.
    for (CQZ_MivoObject* object = this; object != nullptr; object = object->parent) {
        // Counted once per level: a change two levels below the root raises the counter three
        // times.
        CountChange();
        object->thumbnailDirty = true;
    }
}

void CQZ_MivoObject::SetPage(PAGE_DATA* newPage) {
    page = newPage;
    for (CQZ_MivoObject* child : children) {
        child->SetPage(newPage);
    }
}

void CQZ_MivoObject::SetLayerColor(const CQZ_Color& colour) {
    const CQZ_Color& current = LayerColor();
    // The model is compared separately, so a switch of colour model counts as a change even if the
    // components match.
    if (current.model != colour.model || current.IsDifferent(colour)) {
        CountChange();
        StoreLayerColor(colour);
    }
    if (type == OBJECT_TYPE_FOLDER) {
        return;
    }
    // Runs even when this object's own colour was unchanged, because a child may still hold
    // another. A folder met on the way down takes the colour but shields its children.
    for (CQZ_MivoObject* child : children) {
        child->SetLayerColor(colour);
    }
}

void CQZ_MivoObject::FreeThumbnail() {
    thumbnail.reset();
    thumbnailDirty = true;
}

// The first attachment in table order that is both asked for and present wins, then the style
// outline, then the own one. With line-fill and style flags, no line-fill object and style 1, the
// answer is the style object's outline; with style 2 it is the own one. The list stays owned by
// the object that holds it, so the pointer must not outlive that attachment.
CQZ_MivoPathList* CQZ_MivoObject::GetPathList(PATH_LIST_FLAGS flags) {
    // An attachment answers with its own outline, so the choice never recurses.
    const struct {
        int flag;
        CQZ_MivoObject* object;
    } attachments[] = {
        {PATH_LIST_RHINESTONE, Rare().rhinestoneObject.get()},
        {PATH_LIST_LATTICE, Rare().latticeObject.get()},
        {PATH_LIST_LINE_FILL, Rare().lineFillObject.get()},
        {PATH_LIST_PIERCE, Rare().pierceObject.get()},
    };
    for (const auto& attachment : attachments) {
        if ((flags & attachment.flag) != 0 && attachment.object != nullptr) {
            return attachment.object->GetOwnPathList();
        }
    }
    if ((flags & PATH_LIST_STYLE) != 0 && (style == 1 || style == 3) && Rare().styleObject) {
        return Rare().styleObject->GetOwnPathList();
    }
    return &outline;
}

CQZ_MivoPathList* CQZ_MivoObject::GetOwnPathList() {
    return &outline;
}
