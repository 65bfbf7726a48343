// The appearance attribute set of the object elements of versions 2 and 3:
// id, name and library (version 2; version 3 has the layer attribute set),
// fill, stroke and pen, cut/draw type, style and shadow, the flags, the
// custom stroke and the z id list.
//
// Files of these versions keep the shadow size scaled up: version 2 by 72
// (by 360 on a glyph), version 3 by 20. The reader divides, and the writer
// scales up by the same factor, so that a file written and read again keeps
// its shadows.
#include <algorithm>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/group_path.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/pen_record.h"
#include "model/services/model_services.h"
#include "model/services/pen_library.h"
#include "model/services/user_stroke_set.h"
#include "projectfile/v23/v23_elements.h"

namespace {

// Translates an object's appearance between its fields and the attributes of one XML element. The
// write and read functions mirror each other and share the word tables, where a word's position is
// the stored number; the form decides which words, attributes and shadow factor apply. Pens and
// dash patterns are looked up in shared services. When reading, the score conversion comes last,
// because it needs the final cut type and replaces the stroke.
constexpr const char* kFillTypes[] = {"none", "color", "pattern", "gradient"};
constexpr const char* kStrokeTypes[] = {"none", "color", "pen"};
// The last word must stay last: a form that does not know it passes 5 as the known count, which
// cuts the table from its end. kCutDrawScore is the position of "score" here.
constexpr const char* kCutDrawTypes[] = {"cut",          "draw",           "score",
                                         "printcut_cut", "printcut_print", "colorlayerkey_cut"};
constexpr const char* kStyles[] = {"normal", "shadow", "blackout", "shadow_blackout", "mixed"};
constexpr const char* kShadowTypes[] = {"straight", "rounded", "pointed"};
constexpr const char* kRotateTypes[] = {"angle", "skew", "mixed"};
// Entry k names pattern.lengths[k], so this order is also the layout of the eight lengths.
constexpr const char* kStrokeLengths[] = {"stroke_d1", "stroke_g1", "stroke_d2", "stroke_g2",
                                          "stroke_d3", "stroke_g3", "stroke_d4", "stroke_g4"};
constexpr int kCutDrawScore = 2;
constexpr std::int32_t kMaxZIds = 65535;

template <std::size_t N>
const char* WordOf(const char* const (&words)[N], std::int32_t value, std::size_t known = N) {
    // A value at or past the known count gives null even when the table has a word for it: with 3
    // known fill words, fill type 3 is not written as "gradient". The count must not exceed the
    // table size.
    return value >= 0 && static_cast<std::size_t>(value) < known ? words[value] : nullptr;
}

// The index of the word, compared exactly; -1 for none.
template <std::size_t N>
int IndexOfWord(const char* const (&words)[N], const CQZ_String& text, std::size_t known = N) {
    const std::string word = text.ToUtf8String();
    // The same limit holds for reading, so "gradient" counts as unknown in a form without gradient
    // fills.
    for (std::size_t k = 0; k < known; ++k) {
        if (word == words[k]) return static_cast<int>(k);
    }
    return -1;
}

// What a file's shadow size is divided by when read (and multiplied by when
// written).
double ShadowSizeScale(const MESK_V23_FORM& form, const CQZ_MivoObject& object) {
    // The version is tested first, so a version 3 glyph uses 20 like any other object. A shadow of
    // 0.5 is stored as 10 in version 3, and in version 2 as 180 on a glyph and 36 elsewhere.
    if (form.IsVersion3()) return 20.0;
    return object.type == OBJECT_TYPE_GLYPH ? 360.0 : 72.0;
}

// Closes the value before and opens the next, so it may be called only while a value is open, and
// it leaves one open in turn.
void Attribute(CQZ_XmlWriter& writer, const char* name) {
    writer << "\" " << name << "=\"";
}

void WriteWord(CQZ_XmlWriter& writer, const char* name, const char* word) {
    Attribute(writer, name);
    // A null word leaves the attribute present but empty; it must not reach the stream operator.
    if (word != nullptr) writer << word;
}

void WriteBool(CQZ_XmlWriter& writer, const char* name, bool value) {
    WriteWord(writer, name, value ? "true" : "false");
}

void WriteText(CQZ_XmlWriter& writer, const char* name, const CQZ_String& text) {
    Attribute(writer, name);
    writer.WriteEscapedString(text);
}

void WriteColorNumber(CQZ_XmlWriter& writer, const char* name, const CQZ_Color& color) {
    Attribute(writer, name);
    writer.WriteUInt32(MeskColorNumber(color));
}

// The word's value when the element has the attribute and the word is known.
template <std::size_t N>
bool ReadWord(const CQZ_XmlElement& element, const char* name, const char* const (&words)[N],
              int& value, std::size_t known = N) {
    // On failure the value is left untouched, which lets the caller reuse one variable for several
    // attributes as long as it tests the result each time.
    CQZ_XmlElement text;
    if (!element.GetAttribute(name, text)) return false;
    const int index = IndexOfWord(words, text.text, known);
    if (index < 0) return false;
    value = index;
    return true;
}

void ReadPen(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    CQZ_XmlElement color;
    CQZ_XmlElement penName;
    CQZ_XmlElement setName;
    // The pen is looked up by set, color and name together, so all three are needed; if one is
    // missing, the object keeps its pen. With all three but no library, the pen is set to null.
    if (!element.GetAttribute("stroke_pen_color", color) ||
        !element.GetAttribute("stroke_pen_name", penName) ||
        !element.GetAttribute("stroke_pen_set_name", setName)) {
        return;
    }
    CQZ_PenLibrary* library = ModelServices().defaultPenLibrary;
    const CQZ_PenRecord* pen =
        library != nullptr
            ? library->FindPen(setName.text.ToWString(), MeskColorFromNumber(color.GetUInt()),
                               penName.text.ToWString())
            : nullptr;
    object->SetPen(pen);
}

void ReadCustomStroke(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    // The count serves only as a gate and is not copied into the pattern. Missing, zero or
    // negative, it leaves the object's stroke as it is.
    if (!element.GetAttribute("stroke_sz", value) || value.GetInt(0) <= 0) return;
    DASH_PATTERN pattern;
    pattern.custom = element.GetAttribute("stroke_custom", value) && value.GetBool() ? 1 : 0;
    // A missing length keeps the value a new DASH_PATTERN starts with.
    for (int k = 0; k < 8; ++k) {
        if (element.GetAttribute(kStrokeLengths[k], value))
            pattern.lengths[k] = value.GetDouble(0.0);
    }
    // Has to come before Find and Add, so that the pattern searched for and the one stored have
    // the same form.
    pattern.Normalize();
    CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
    if (set == nullptr) return;  // no set to share a pattern from: the stroke stays
    DASH_PATTERN* found = set->Find(pattern);
    // A pattern already in the set is shared. One that is not found is added only when it is
    // marked custom; otherwise the object's custom stroke becomes null.
    if (found != nullptr || pattern.custom == 0) {
        object->SetCustomStroke(found, false);
    } else {
        object->SetCustomStroke(set->Add(pattern), false);
    }
}

void ReadZIds(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    // The old ids go even when the element has no "z", so reading replaces the list and does not
    // add to it.
    if (!object->ZIds().empty()) object->EditZIds().clear();
    CQZ_XmlElement value;
    if (!element.GetAttribute("z", value)) return;
    // The count comes from the file: no more numbered attributes are looked
    // up than an element can sensibly carry.
    const std::int32_t count = std::min(value.GetInt(0), kMaxZIds);
    // Names start at "z1", as the writer numbers them. A negative count adds nothing, and a gap is
    // skipped: with z 3 and no "z2", the ids of "z1" and "z3" are added.
    for (std::int32_t k = 1; k <= count; ++k) {
        const std::string name = "z" + std::to_string(k);
        if (element.GetAttribute(name.c_str(), value)) object->AddZId(value.GetUInt(), true);
    }
}

}  // namespace

std::uint32_t MeskColorNumber(const CQZ_Color& color) {
    // ToColorRef is called on a copy because the parameter is const.
    CQZ_Color copy = color;
    return copy.ToColorRef();
}

// Red sits in the lowest byte, then green, then blue: 255 is pure red and 0xFF0000 pure blue.
// Higher bits are ignored and alpha becomes 1, so transparency does not survive.
CQZ_Color MeskColorFromNumber(std::uint32_t number) {
    CQZ_Color color{};
    color.alpha = 1.0;
    color.model = COLOR_MODEL_RGB;
    color.SetRgb((number & 0xFF) / 255.0, ((number >> 8) & 0xFF) / 255.0,
                 ((number >> 16) & 0xFF) / 255.0);
    return color;
}

const char* FillTypeWord(const MESK_V23_FORM& form, std::int32_t fillType) {
    // Null for a type the form has no word for; WriteWord then writes an empty value.
    return WordOf(kFillTypes, fillType, form.KnowsGradientFill() ? 4 : 3);
}

const char* CutDrawTypeWord(const MESK_V23_FORM& form, std::int32_t cutDrawType) {
    return WordOf(kCutDrawTypes, cutDrawType, form.KnowsColorLayerKey() ? 6 : 5);
}

// Expects the writer right after the element name, since it starts with a space. Whichever
// attribute comes last is left open, so the caller has to close the quote.
void WriteAppearanceV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                        CQZ_XmlWriter& writer) {
    writer << " id=\"";
    writer.WriteInt32(static_cast<std::int32_t>(object->id));
    if (form.UsesLayerAttributes()) {
        // The id is closed here because the layer writer takes over. It must leave its own last
        // value open, since the fill_type that follows starts by closing one.
        writer << "\"";
        mesk.WriteLayerAttributes(object, writer);
    } else {
        WriteText(writer, "name", object->name);
        WriteText(writer, "library", object->GlyphFields().altName);
    }
    WriteWord(writer, "fill_type", FillTypeWord(form, object->fillType));
    WriteColorNumber(writer, "fill_color", object->FillColor());
    WriteWord(writer, "stroke_type", WordOf(kStrokeTypes, object->strokeType));
    WriteColorNumber(writer, "stroke_color", object->StrokeColor());
    // The three pen attributes are written together or not at all, because ReadPen needs all of
    // them to find the pen.
    if (object->Rare().pen != nullptr) {
        WriteColorNumber(writer, "stroke_pen_color", object->Rare().pen->GetColor());
        WriteText(writer, "stroke_pen_name", CQZ_String(object->Rare().pen->GetName()));
        WriteText(writer, "stroke_pen_set_name", CQZ_String(object->Rare().pen->GetSetName()));
    }
    WriteWord(writer, "cutdraw_type", CutDrawTypeWord(form, object->cutDrawType));
    WriteWord(writer, "style", WordOf(kStyles, object->style));
    WriteWord(writer, "shadow_type", WordOf(kShadowTypes, object->shadowType));
    Attribute(writer, "shadow_size");
    writer.WriteDouble(object->shadowSize * ShadowSizeScale(form, *object));
    WriteBool(writer, "keep_aspect_ratio", object->keepAspectRatio);
    WriteBool(writer, "selected", object->selected);
    if (!form.UsesLayerAttributes()) {
        WriteBool(writer, "visible", object->visible);
        WriteBool(writer, "locked", object->locked);
    }
    WriteBool(writer, "weld", object->weld);
    WriteBool(writer, "perm_group", object->permGroup);
    WriteBool(writer, "path_object", object->Rare().pathObject != nullptr);
    WriteWord(writer, "rotate_type", WordOf(kRotateTypes, object->rotateType));
    if (const DASH_PATTERN* stroke = object->Rare().customStroke) {
        Attribute(writer, "stroke_sz");
        writer.WriteInt32(stroke->count);
        WriteBool(writer, "stroke_custom", stroke->custom != 0);
        // All eight lengths are written whatever the count says, matching the eight the reader
        // looks for.
        for (int k = 0; k < 8; ++k) {
            Attribute(writer, kStrokeLengths[k]);
            writer.WriteDouble(stroke->lengths[k]);
        }
    }
    // An object without ids gets no "z" at all, and ReadZIds then leaves the list empty.
    if (!object->ZIds().empty()) {
        Attribute(writer, "z");
        writer.WriteUInt32(static_cast<std::uint32_t>(object->ZIds().size()));
        for (std::size_t k = 0; k < object->ZIds().size(); ++k) {
            Attribute(writer, ("z" + std::to_string(k + 1)).c_str());
            writer.WriteUInt32(object->ZIds()[k]);
        }
    }
}

bool ReadAppearanceV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                       const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    MESK_CONTEXT& context = mesk.context;
    if (element.GetAttribute("id", value)) {
        context.TakeObjectId(*object, value.GetInt(0));
    }
    if (form.UsesLayerAttributes()) {
        mesk.ReadLayerAttributes(object, element);
    } else {
        if (element.GetAttribute("name", value)) object->name.AssignString(value.text);
        if (element.GetAttribute("library", value)) object->StoreAltName(value.text);
    }
    // Shared by the word attributes below; it is used only where ReadWord returned true, since it
    // otherwise still holds an earlier word.
    int word = 0;
    if (ReadWord(element, "fill_type", kFillTypes, word, form.KnowsGradientFill() ? 4 : 3)) {
        object->SetFillType(word);
    }
    if (element.GetAttribute("fill_color", value)) {
        object->SetFillColor(MeskColorFromNumber(value.GetUInt()));
    }
    if (ReadWord(element, "stroke_type", kStrokeTypes, word)) object->SetStrokeType(word);
    if (element.GetAttribute("stroke_color", value)) {
        object->SetStrokeColor(MeskColorFromNumber(value.GetUInt()));
    }
    ReadPen(object, element);
    if (ReadWord(element, "cutdraw_type", kCutDrawTypes, word, form.KnowsColorLayerKey() ? 6 : 5)) {
        object->SetCutDrawType(word);
    }
    if (ReadWord(element, "style", kStyles, word)) object->SetStyle(word, false);
    if (ReadWord(element, "shadow_type", kShadowTypes, word)) object->SetShadowType(word, false);
    if (ReadWord(element, "rotate_type", kRotateTypes, word)) object->SetRotateType(word);
    if (element.GetAttribute("shadow_size", value)) {
        // The factor depends on the object's type, so the object must already be of its final kind
        // when this runs.
        object->SetShadowSize(value.GetDouble(0.0) / ShadowSizeScale(form, *object));
    }
    if (element.GetAttribute("keep_aspect_ratio", value)) {
        object->SetKeepAspectRatio(value.GetBool());
    }
    // The page's selection element selects again what was selected.
    if (element.GetAttribute("selected", value)) object->selected = false;
    // The writer leaves these two out under the same condition.
    if (!form.UsesLayerAttributes()) {
        if (element.GetAttribute("visible", value)) object->visible = value.GetBool();
        if (element.GetAttribute("locked", value)) object->locked = value.GetBool();
    }
    if (element.GetAttribute("weld", value)) object->SetWeld(value.GetBool() ? 1 : 0);
    if (element.GetAttribute("perm_group", value)) object->permGroup = value.GetBool();
    ReadCustomStroke(object, element);
    // The type test is what makes the cast valid. "start_length" counts only beside "stroke_sz",
    // and there a missing one resets the length to 0.
    if (object->type == OBJECT_TYPE_GROUP_PATH && element.GetAttribute("stroke_sz", value)) {
        auto* groupPath = static_cast<CQZ_MivoObjectGroupPath*>(object);
        groupPath->startLength =
            element.GetAttribute("start_length", value) ? value.GetDouble(0.0) : 0.0;
    }
    ReadZIds(object, element);
    if (form.IsVersion3() && !object->Z2Ids().empty()) object->EditZ2Ids().clear();
    // Version 2 converts in every case, version 3 only when the context asks for it.
    const bool convertScore = !form.IsVersion3() || context.scoreConversion;
    // A score line becomes type 0, "cut", drawn with pattern 1 of the stroke set, or with no
    // custom stroke when there is no set. This must follow ReadCustomStroke, which could otherwise
    // put the element's own pattern back.
    if (convertScore && object->cutDrawType == kCutDrawScore) {
        object->SetCutDrawType(0);
        CQZ_UserStrokeSet* set = ModelServices().userStrokeSet;
        object->SetCustomStroke(set != nullptr ? set->PatternAt(1) : nullptr, false);
    }
    return true;
}
