// The appearance and layer attributes that open every object element of
// versions 4 to 6, and the cut/draw words of each version.
#include <memory>

#include "model/group/group.h"
#include "model/object/color_values.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/pen_record.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"
#include "projectfile/context/mesk_context.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/attribute_values.h"

using namespace mesk_attr;

namespace {

// A flag of the object's (a bit field), read as ReadBool reads one.
template <typename Store>
void ReadFlag(const CQZ_XmlElement& element, const char* name, Store store) {
    // A bit field cannot be bound to a reference, so the value lands in this local and `store`
    // copies it over. When ReadBool returns false, `store` is not called and the flag keeps its
    // value.
    bool value = false;
    if (ReadBool(element, name, value)) store(value);
}

// Names and library names this long or longer are not carried by the file.
constexpr std::uint32_t kMaxLayerNameLength = 128;

// A word's position in its table is the number kept in the object, so the order is part of the
// file format: inserting a word in the middle would change the meaning of those after it.
// "gradient", for example, is fill type 3.
constexpr const char* kFillTypeWords[] = {"none", "color", "pattern", "gradient"};
constexpr const char* kStrokeTypeWords[] = {"none", "color", "pen"};
constexpr const char* kCapWords[] = {"b", "r", "s"};
constexpr const char* kJoinWords[] = {"m", "r", "b"};
constexpr const char* kStyleWords[] = {"normal", "shadow", "blackout", "shadow_blackout", "mixed"};
constexpr const char* kShadowWords[] = {"straight", "rounded", "pointed"};
constexpr const char* kRotateWords[] = {"angle", "skew", "mixed"};
constexpr const char* kClipWords[] = {"n", "p", "m"};
// Later versions only add words at the end, which lets CutDrawList cut one table to length for
// each version. "score" has to stay at 2, the number ReadAppearance tests for score conversion.
constexpr const char* kCutDrawWords[] = {
    "cut",     "draw",        "score",    "printcut_cut", "printcut_print", "colorlayerkey_cut",
    "flexcut", "flexcutpexa", "creasing", "none"};
constexpr const char* kDashNames[] = {"stroke_d1", "stroke_g1", "stroke_d2", "stroke_g2",
                                      "stroke_d3", "stroke_g3", "stroke_d4", "stroke_g4"};

constexpr WORD_LIST kFillType{kFillTypeWords, 0};
constexpr WORD_LIST kStrokeType{kStrokeTypeWords, 0};
constexpr WORD_LIST kCap{kCapWords, 0};
constexpr WORD_LIST kJoin{kJoinWords, 0};
constexpr WORD_LIST kStyle{kStyleWords, 0};
constexpr WORD_LIST kShadow{kShadowWords, 0};
constexpr WORD_LIST kRotate{kRotateWords, 0};
constexpr WORD_LIST kClip{kClipWords, 0};

// The cut/draw words a version knows: 0 to 6, to 8, to 9.
WORD_LIST CutDrawList(const MESK_V456_FORM& form) {
    // Version 4 gets 7 words and so ends at "flexcut" (6); version 5 gets 9 and ends at "creasing"
    // (8); any other version gets all 10, with "none" as 9. The count must not exceed the table's
    // size.
    const std::size_t count = form.version == 4 ? 7 : form.version == 5 ? 9 : 10;
    return WORD_LIST{std::span<const char* const>(kCutDrawWords, count), 0};
}

void WriteLayerName(CQZ_XmlWriter& writer, const char* name, const CQZ_String& text) {
    // An overlong text is replaced as a whole, not shortened: 127 characters are written in full,
    // while at 128 a default-made string goes to WriteText instead.
    WriteText(writer, name, text.Length() < kMaxLayerNameLength ? text : CQZ_String());
}

bool IsPcGroup(CQZ_MivoObject& object) {
    // The cast gives null for an object that is not a group, which then counts as no PC group.
    const auto* group = dynamic_cast<const CQZ_MivoObjectGroup*>(&object);
    return group != nullptr && group->IsPcGroup();
}

// The pen is set only when all three attributes are there; a pen that the
// default library does not hold is dropped, never invented.
void ReadPen(CQZ_MivoObject& object, const CQZ_XmlElement& element) {
    CQZ_XmlElement colourValue;
    CQZ_XmlElement nameValue;
    CQZ_XmlElement setValue;
    // If one of the three is missing, the object's pen is left alone and SetPen is not called.
    if (!element.GetAttribute("stroke_pen_color", colourValue) ||
        !element.GetAttribute("stroke_pen_name", nameValue) ||
        !element.GetAttribute("stroke_pen_set_name", setValue)) {
        return;
    }
    // Black is only the starting value, used for the lookup if the attribute's text gives no
    // colour.
    CQZ_Color colour = MakeRgbColor(0.0, 0.0, 0.0);
    ReadColorRef(element, "stroke_pen_color", colour);
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    const CQZ_PenRecord* pen =
        services != nullptr ? services->FindPen(setValue.text, colour, nameValue.text) : nullptr;
    // Called with null as well, when there are no services or the lookup finds nothing, so a pen
    // the object had before does not stay by accident.
    object.SetPen(pen);
}

// A pattern of the user's stroke set equal to the one read; a custom one the
// set lacks is added to it, a built-in one it lacks is dropped.
void ReadCustomStroke(CQZ_MivoObject& object, const CQZ_XmlElement& element) {
    std::int32_t size = 0;
    // The size only decides whether there is a pattern to read. Its number is not copied into the
    // pattern, and all eight lengths are looked for whether it says 2 or 8.
    if (!ReadInt(element, "stroke_sz", size) || size <= 0) return;
    DASH_PATTERN pattern;
    pattern.Normalize();
    ReadBool(element, "stroke_custom", pattern.custom);
    for (int i = 0; i < 8; ++i) ReadDouble(element, kDashNames[i], pattern.lengths[i]);
    // Normalised again now that the lengths are in, and before the lookup, so that Find and Add
    // get the pattern in its normal form.
    pattern.Normalize();
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    DASH_PATTERN* found = set != nullptr ? set->Find(pattern) : nullptr;
    // Add comes only after a failed Find, so reading several objects with the same custom dashes
    // does not add the pattern for each of them.
    if (found == nullptr && pattern.custom != 0 && set != nullptr) found = set->Add(pattern);
    // The object is given the set's own pattern, not the local one, which ends with this call. It
    // is given null when nothing was found or added.
    object.SetCustomStroke(found, false);
}

}  // namespace

const char* MeskCutDrawWord(const MESK_V456_FORM& form, std::int32_t type) {
    return CutDrawList(form).WordOf(type);
}

void WriteLayerAttributes(CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    WriteLayerName(writer, "name", object.name);
    // The library name is kept in the glyph fields as the alternative name; ReadLayerAttributes
    // puts it back through StoreAltName.
    WriteLayerName(writer, "library", object.GlyphFields().altName);
    WriteColorRef(writer, "layer_color", object.LayerColor());
    WriteBool(writer, "visible", object.visible);
    WriteBool(writer, "locked", object.locked);
    WriteBool(writer, "expanded", object.expanded);
}

bool ReadLayerAttributes(CQZ_MivoObject& object, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    // The limit is the writer's. A name of 128 or more characters is ignored and the object keeps
    // the name it has.
    if (element.GetAttribute("name", value) && value.text.Length() < kMaxLayerNameLength) {
        object.name.AssignString(value.text);
    }
    if (element.GetAttribute("library", value) && value.text.Length() < kMaxLayerNameLength) {
        object.StoreAltName(value.text);
    }
    // Starts from the present colour and is stored only if the attribute was read, so an object
    // without one is not given a colour.
    CQZ_Color layerColour = object.LayerColor();
    if (ReadColorRef(element, "layer_color", layerColour)) object.StoreLayerColor(layerColour);
    ReadFlag(element, "visible", [&](bool v) { object.visible = v; });
    ReadFlag(element, "locked", [&](bool v) { object.locked = v; });
    ReadFlag(element, "expanded", [&](bool v) { object.expanded = v; });
    return true;
}

// Appends to a start tag the caller has opened and returns in the middle of a value, at one of
// three places: "rotate_type" or "stroke_g4" for version 4, "pc_group" for the later ones. The
// caller must write the closing quote first in each case. The object is not const because a custom
// stroke may be taken off it on the way.
void WriteAppearance(const MESK_V456_FORM& form, CQZ_MivoObject& object, CQZ_XmlWriter& writer) {
    // Written as whole attributes except the last, whose value the caller
    // closes.
    writer << " id=\"";
    writer.AddInt32(static_cast<std::int32_t>(object.id)) << "\"";
    WriteLayerAttributes(object, writer);
    WriteWord(writer, "fill_type", kFillType, object.fillType);
    WriteColorRef(writer, "fill_color", object.FillColor());
    WriteDouble(writer, "fill_alpha", object.fillAlpha);
    WriteWord(writer, "stroke_type", kStrokeType, object.strokeType);
    WriteColorRef(writer, "stroke_color", object.StrokeColor());
    WriteDouble(writer, "stroke_alpha", object.strokeAlpha);
    WriteDouble(writer, "stroke_width", object.strokeWidth);
    WriteDouble(writer, "stroke_miter", object.strokeMiter);
    WriteWord(writer, "stroke_cap", kCap, object.strokeCap);
    WriteWord(writer, "stroke_join", kJoin, object.strokeJoin);
    // The three pen attributes are written together or not at all, as ReadPen ignores an
    // incomplete set.
    if (object.Rare().pen != nullptr) {
        CQZ_String penName;
        CQZ_String setName;
        if (CQZ_MeskAttributeServices* services = GetMeskAttributeServices()) {
            services->DescribePen(*object.Rare().pen, penName, setName);
        }
        WriteColorRef(writer, "stroke_pen_color", object.Rare().pen->GetColor());
        WriteText(writer, "stroke_pen_name", penName);
        WriteText(writer, "stroke_pen_set_name", setName);
    }
    // The word comes from the list of the version being written, so a type such as 8 has the word
    // "creasing" in version 5 but none in version 4.
    WriteWord(writer, "cutdraw_type", CutDrawList(form), object.cutDrawType);
    WriteWord(writer, "style", kStyle, object.style);
    WriteWord(writer, "shadow_type", kShadow, object.shadowType);
    WriteDouble(writer, "shadow_size", object.shadowSize);
    WriteBool(writer, "keep_aspect_ratio", object.keepAspectRatio);
    WriteBool(writer, "selected", object.selected);
    WriteBool(writer, "weld", object.weld);
    WriteInt(writer, "tool", object.toolIndex);
    WriteBool(writer, "perm_group", object.permGroup);
    WriteBool(writer, "path_object", object.Rare().pathObject != nullptr);
    // For version 5 a custom stroke without dashes is removed from the object itself, not just
    // left out of the file. This has to happen before `pattern` is taken below, which would
    // otherwise still point to it.
    if (form.version == 5 && object.Rare().customStroke != nullptr &&
        object.Rare().customStroke->count <= 0) {
        object.SetCustomStroke(nullptr, false);
    }
    const DASH_PATTERN* pattern = object.Rare().customStroke;
    // Without a dash pattern, "rotate_type" is the last attribute of version 4 and must be left
    // open; in the other cases more attributes follow, so it is written whole.
    const bool lastIsRotate = pattern == nullptr && form.version == 4;
    if (lastIsRotate) {
        const char* word = kRotate.WordOf(object.rotateType);
        // The word may be null for a number outside the list, and a null must not reach the writer
        // as text.
        writer << " rotate_type=\"" << (word != nullptr ? word : "");
        return;  // the caller closes the value
    }
    WriteWord(writer, "rotate_type", kRotate, object.rotateType);
    if (pattern != nullptr) {
        WriteInt(writer, "stroke_sz", pattern->count);
        WriteBool(writer, "stroke_custom", pattern->custom != 0);
        // For version 4 the loop covers indexes 0 to 6, "stroke_d1" to "stroke_d4", and index 7 is
        // written by hand below so that its quote stays open. Later versions write all 8 here and
        // go on to "clip".
        const int written = form.version == 4 ? 7 : 8;  // version 4 ends inside "stroke_g4"
        for (int i = 0; i < written; ++i) WriteDouble(writer, kDashNames[i], pattern->lengths[i]);
        if (form.version == 4) {
            writer << " " << kDashNames[7] << "=\"";
            writer.WriteDouble(pattern->lengths[7]);
            return;
        }
    }
    // Version 4 has returned by now, with or without a pattern, so these two attributes appear
    // only in later versions.
    WriteWord(writer, "clip", kClip, object.clipMode);
    writer << " pc_group=\"" << (IsPcGroup(object) ? "true" : "false");
}

// Missing attributes do not make the read fail; the result is true in every case. The order
// matters in places: the pen comes after the stroke colour, and score conversion after both the
// cut/draw type and the custom stroke.
bool ReadAppearance(const MESK_V456_FORM& form, MESK_CONTEXT& context, CQZ_MivoObject& object,
                    const CQZ_XmlElement& element) {
    std::int32_t id = 0;
    // The id goes through the load context rather than straight into the object; an element
    // without one makes no such call.
    if (ReadInt(element, "id", id)) context.TakeObjectId(object, id);
    ReadLayerAttributes(object, element);

    ReadWord(element, "fill_type", kFillType, object.fillType);
    CQZ_Color fill = object.FillColor();
    if (ReadColorRef(element, "fill_color", fill)) object.StoreFillColor(fill);
    ReadWord(element, "stroke_type", kStrokeType, object.strokeType);
    ReadDouble(element, "fill_alpha", object.fillAlpha);
    // Unlike the fill colour, this one is stored whether or not the attribute was read, which is
    // why it starts from the object's present colour.
    CQZ_Color stroke = object.StrokeColor();
    ReadColorRef(element, "stroke_color", stroke);
    object.StoreStrokeColor(stroke);
    ReadDouble(element, "stroke_alpha", object.strokeAlpha);
    ReadDouble(element, "stroke_width", object.strokeWidth);
    ReadDouble(element, "stroke_miter", object.strokeMiter);
    ReadWord(element, "stroke_cap", kCap, object.strokeCap);
    ReadWord(element, "stroke_join", kJoin, object.strokeJoin);
    ReadPen(object, element);  // a pen found overrides "stroke_color"

    ReadWord(element, "cutdraw_type", CutDrawList(form), object.cutDrawType);
    ReadWord(element, "style", kStyle, object.style);
    ReadWord(element, "shadow_type", kShadow, object.shadowType);
    ReadWord(element, "rotate_type", kRotate, object.rotateType);
    ReadDouble(element, "shadow_size", object.shadowSize);
    ReadFlag(element, "keep_aspect_ratio", [&](bool v) { object.keepAspectRatio = v; });
    // Objects come back selected only through the page's selection element.
    CQZ_XmlElement value;
    // Only the attribute's presence counts: selected="true" clears the flag just as "false" does.
    if (element.GetAttribute("selected", value)) object.selected = false;
    ReadFlag(element, "weld", [&](bool v) { object.weld = v; });
    ReadInt(element, "tool", object.toolIndex);
    ReadFlag(element, "perm_group", [&](bool v) { object.permGroup = v; });
    // Must run before the score conversion below, whose pattern is meant to replace the one read
    // here.
    ReadCustomStroke(object, element);

    if (form.version >= 5) {
        // Read into a copy so that the change goes through SetClipMode, and only when a known word
        // was found.
        std::int32_t clip = object.clipMode;
        if (ReadWord(element, "clip", kClip, clip)) object.SetClipMode(clip);
    }
    // With conversion on, a "score" object (2) becomes "cut" (0) and takes the pattern at index 1
    // of the user's stroke set, or null without a set. Its own dashes from the file are given up;
    // objects of other types keep theirs.
    if (object.cutDrawType == 2 && context.scoreConversion) {
        object.cutDrawType = 0;
        CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
        object.SetCustomStroke(set != nullptr ? set->PatternAt(1) : nullptr, false);
    }
    if (form.version >= 5 && element.GetAttribute("pc_group", value)) {
        // The writer puts "pc_group" on objects of every type, so on one that is not a group the
        // attribute is simply passed over.
        if (auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(&object)) {
            group->SetPcGroup(value.GetBool());
        }
    }
    return true;
}
