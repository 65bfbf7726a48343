// The undo items of whole texts (types 13 and 15).
#include "editing/undo/text_items.h"

#include <cmath>
#include <string>

#include "editing/undo/glyph_items.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/project_document.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "projectfile/base/mesk.h"
#include "projectfile/v456/v456_elements.h"

// --- EditText --------------------------------------------------------------------------------

namespace {

// One name for both Write and Read; files already written are read back by it.
constexpr const char* kStartLength = "start_length";

// Null for a null object, for an object that is no text and for a text that does not lie on a
// path, so callers use the result itself as the test for a path text.
CQZ_MivoObjectGroupText* PathTextOf(CQZ_MivoObject* object) {
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object);
    return text != nullptr && text->textKind == TEXT_KIND_PATH ? text : nullptr;
}

}  // namespace

CQZ_UndoActionItem_Mivo_EditText::CQZ_UndoActionItem_Mivo_EditText(CQZ_MivoObject* liveText)
    : CQZ_UndoObjectItem(UNDO_ITEM_EDIT_TEXT, liveText) {
    if (liveText != nullptr) {
        before.reset(liveText->Clone(static_cast<CLONE_FLAGS>(CLONE_OUTLINE | CLONE_KEEP_ID),
                                     COPY_ALL_PROPERTIES));
    }
    // PathTextOf accepts null, so this needs no check of its own. For other texts
    // beforeStartLength stays 0.0 and is normally not written.
    if (CQZ_MivoObjectGroupText* pathText = PathTextOf(liveText)) {
        beforeStartLength = pathText->GetStartLength();
    }
}

CQZ_UndoActionItem_Mivo_EditText::~CQZ_UndoActionItem_Mivo_EditText() = default;

void CQZ_UndoActionItem_Mivo_EditText::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk& mesk) {
    // Checked before anything is written: an item without its text or its copy leaves no half
    // element in the file.
    if (target == nullptr || !before) return;
    CQZ_MivoObjectGroupText* pathText = PathTextOf(target);
    WriteItemStart(writer);
    // The start tag stays open until the start length, if there is one, has been added as an
    // attribute.
    writer << "<attr0";
    if (pathText != nullptr) WriteUndoDouble(writer, kStartLength, beforeStartLength);
    writer << ">\n";
    mesk.WriteObject(before.get(), writer);
    writer << "</attr0>\n<attr1";
    if (pathText != nullptr) WriteUndoDouble(writer, kStartLength, pathText->GetStartLength());
    writer << ">\n";
    // The after side is the live text as it stands now, so Write has to run after the edit and
    // while the borrowed target still exists.
    mesk.WriteObject(target, writer);
    writer << "</attr1>\n</item>\n";
}

// Unlike the other items of this file, this one changes the document while it is read. It returns
// true even when the text is gone, because a false would make ReadItemsElement give up the rest of
// the step.
bool CQZ_UndoActionItem_Mivo_EditText::Read(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    // The ids have to be in place before a side is applied: the lookup below goes by pageId and
    // objectId.
    ReadItemStart(element);
    // ReadItem sets replayDirection before it calls Read. Direction 1 picks "attr1"; any other
    // value picks "attr0".
    const std::u16string wanted = replayDirection == 1 ? u"attr1" : u"attr0";
    ForEachChildElement(element, [&](const std::u16string& side, const CQZ_XmlElement& attr) {
        if (side != wanted) return;
        CQZ_MivoObjectGroupText* text = FindUndoText(mesk.context.document, pageId, objectId);
        if (text == nullptr) return;
        // With everything selected, the one deletion empties the text. Without it the content read
        // below would be added to the old content.
        text->SelectAll();
        text->DeleteAtCursor(TEXT_DELETE_BACKSPACE, nullptr);
        // Set while the text is empty; the text reader then lays the glyphs
        // out along the path from there. A length the text refuses (negative,
        // not a number) leaves the one it has.
        CQZ_XmlElement value;
        if (PathTextOf(text) != nullptr && attr.GetAttribute(kStartLength, value)) {
            text->SetStartLength(value.GetDouble(text->GetStartLength()));
        }
        // The child is read into the existing text object, whatever the child's name, so the text
        // keeps its place in the tree.
        ForEachChildElement(attr, [&](const std::u16string&, const CQZ_XmlElement& child) {
            mesk.ReadObjectByType(text, child);
        });
    });
    return true;
}

// --- EditTextArchProperties ------------------------------------------------------------------

namespace {

CQZ_UndoActionItem_Mivo_EditTextArchProperties::ArchValues ArchValuesOf(
    const CQZ_MivoObject* object) {
    CQZ_UndoActionItem_Mivo_EditTextArchProperties::ArchValues values;
    if (const auto* arch = dynamic_cast<const CQZ_MivoObjectGroupTextArch*>(object)) {
        values.radius = arch->archRadius;
        values.angle = arch->archAngle;
        values.type = arch->archType;
    }
    return values;
}

// `side` names the element, "attr0" for the values before and "attr1" for those after. The
// attribute names have to match the ones in ReadArchValues.
void WriteArchValues(CQZ_XmlWriter& writer, const char* side,
                     const CQZ_UndoActionItem_Mivo_EditTextArchProperties::ArchValues& values) {
    writer << "<" << side;
    WriteUndoDouble(writer, "r", values.radius);
    WriteUndoDouble(writer, "a", values.angle);
    WriteUndoInt(writer, "p", values.type);
    writer << " />\n";
}

// "r" and "a" are reals (0 when present but empty); "p" an integer.
void ReadArchValues(const CQZ_XmlElement& element,
                    CQZ_UndoActionItem_Mivo_EditTextArchProperties::ArchValues& values) {
    // The value already held is handed in as the fallback, so a freshly made item starts from
    // radius 1.0 and angle 0.0.
    values.radius = ReadUndoDouble(element, "r", values.radius);
    values.angle = ReadUndoDouble(element, "a", values.angle);
    values.type = ReadUndoInt(element, "p");
}

}  // namespace

// Only the before side is captured here; afterValues keeps its defaults until Write or Read fills
// it.
CQZ_UndoActionItem_Mivo_EditTextArchProperties::CQZ_UndoActionItem_Mivo_EditTextArchProperties(
    CQZ_MivoObject* liveText)
    : CQZ_UndoObjectItem(UNDO_ITEM_EDIT_TEXT_ARCH, liveText),
      beforeValues(ArchValuesOf(liveText)) {}

void CQZ_UndoActionItem_Mivo_EditTextArchProperties::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    if (target == nullptr) return;
    WriteItemStart(writer);
    WriteArchValues(writer, "attr0", beforeValues);
    // Taken anew on each Write: a step written first to the temporary file and later to its own
    // file gets the values of the later moment.
    afterValues = ArchValuesOf(target);
    WriteArchValues(writer, "attr1", afterValues);
    writer << "</item>\n";
}

// Both sides are kept and the document is not touched; Undo and Redo choose between them
// afterwards.
bool CQZ_UndoActionItem_Mivo_EditTextArchProperties::Read(const CQZ_XmlElement& element,
                                                          CQZ_MivoMesk&) {
    ReadItemStart(element);
    ForEachChildElement(element, [&](const std::u16string& side, const CQZ_XmlElement& attr) {
        if (side == u"attr0") ReadArchValues(attr, beforeValues);
        if (side == u"attr1") ReadArchValues(attr, afterValues);
    });
    return true;
}

void CQZ_UndoActionItem_Mivo_EditTextArchProperties::Undo(PROJECT_DOCUMENT* document,
                                                          CQZ_MivoMesk&) {
    Apply(document, beforeValues);
}

void CQZ_UndoActionItem_Mivo_EditTextArchProperties::Redo(PROJECT_DOCUMENT* document,
                                                          CQZ_MivoMesk&) {
    Apply(document, afterValues);
}

void CQZ_UndoActionItem_Mivo_EditTextArchProperties::Apply(PROJECT_DOCUMENT* document,
                                                           const ArchValues& values) {
    CQZ_MivoObjectGroupText* text = FindUndoText(document, pageId, objectId);
    auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(text);
    // A text that is gone gives null through the cast as well, so a missing text and one of
    // another kind both end here with nothing changed.
    if (arch == nullptr || arch->textKind != TEXT_KIND_ARCH) return;
    arch->SetArchRadius(values.radius, false);
    arch->SetArchAngle(values.angle, false);
    // The type is a plain field without a setter call here, so the change is marked by hand, and
    // only when the value really differs.
    if (arch->archType != values.type) {
        arch->MarkModified();
        arch->archType = values.type;
    }
    // The layout comes last because it has to see the new radius, angle and type together. Type 0
    // runs LayoutArchOb and type 1 LayoutArchIb; any other type runs neither.
    if (arch->archType == 0) arch->LayoutArchOb();
    if (arch->archType == 1) arch->LayoutArchIb();
}

// --- EditTextJustify -------------------------------------------------------------------------

namespace {

// Null, or an object that is no text, gives justification 0 and a default record.
CQZ_UndoActionItem_Mivo_EditTextJustify::JustifyValues JustifyValuesOf(CQZ_MivoObject* object) {
    CQZ_UndoActionItem_Mivo_EditTextJustify::JustifyValues values;
    if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
        values.justification = text->GetJustification();
        values.format = text->GetJustifyFormat();
    }
    return values;
}

// These are the justification and four fields of the record. A further field has to be added here,
// in ReadJustifyValues and in Apply, or a replay leaves it out.
void WriteJustifyValues(CQZ_XmlWriter& writer, const char* side,
                        const CQZ_UndoActionItem_Mivo_EditTextJustify::JustifyValues& values) {
    writer << "<" << side;
    WriteUndoInt(writer, "j", values.justification);
    WriteUndoInt(writer, "f", values.format.fillMethod);
    WriteUndoInt(writer, "w", values.format.widthMode);
    WriteUndoInt(writer, "l", values.format.lastLineAlignment);
    WriteUndoDouble(writer, "c", values.format.customWidth);
    writer << " />\n";
}

// Values outside their ranges (a damaged file) keep the ones read before.
void ReadJustifyValues(const CQZ_XmlElement& element,
                       CQZ_UndoActionItem_Mivo_EditTextJustify::JustifyValues& values) {
    // `last` is still allowed: for "l", with last 3, a 3 is taken, while 4 and -1 leave the value
    // alone.
    const auto readIn = [&](const char* name, std::int32_t last, std::int32_t& value) {
        const std::int32_t read = ReadUndoInt(element, name);
        if (read >= 0 && read <= last) value = read;
    };
    readIn("j", TEXT_JUSTIFY_FULL, values.justification);
    readIn("f", TEXT_FILL_CHAR_SIZE, values.format.fillMethod);
    readIn("w", TEXT_WIDTH_LONGEST_LINE, values.format.widthMode);
    readIn("l", 3, values.format.lastLineAlignment);
    const double width = ReadUndoDouble(element, "c", values.format.customWidth);
    // Zero, negative, infinite and not-a-number widths are dropped; 0.5 is taken.
    if (std::isfinite(width) && width > 0.0) values.format.customWidth = width;
}

}  // namespace

CQZ_UndoActionItem_Mivo_EditTextJustify::CQZ_UndoActionItem_Mivo_EditTextJustify(
    CQZ_MivoObject* liveText)
    : CQZ_UndoObjectItem(UNDO_ITEM_EDIT_TEXT_JUSTIFY, liveText),
      beforeValues(JustifyValuesOf(liveText)) {}

void CQZ_UndoActionItem_Mivo_EditTextJustify::Write(CQZ_XmlWriter& writer, CQZ_MivoMesk&) {
    if (target == nullptr) return;
    WriteItemStart(writer);
    WriteJustifyValues(writer, "attr0", beforeValues);
    // Read from the live text at this moment, so the edit has to be finished before the item is
    // written.
    afterValues = JustifyValuesOf(target);
    WriteJustifyValues(writer, "attr1", afterValues);
    writer << "</item>\n";
}

bool CQZ_UndoActionItem_Mivo_EditTextJustify::Read(const CQZ_XmlElement& element, CQZ_MivoMesk&) {
    ReadItemStart(element);
    // The sides go into separate members, so their order in the element does not matter, and a
    // missing side keeps the default values.
    ForEachChildElement(element, [&](const std::u16string& side, const CQZ_XmlElement& attr) {
        if (side == u"attr0") ReadJustifyValues(attr, beforeValues);
        if (side == u"attr1") ReadJustifyValues(attr, afterValues);
    });
    return true;
}

void CQZ_UndoActionItem_Mivo_EditTextJustify::Undo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, beforeValues);
}

void CQZ_UndoActionItem_Mivo_EditTextJustify::Redo(PROJECT_DOCUMENT* document, CQZ_MivoMesk&) {
    Apply(document, afterValues);
}

void CQZ_UndoActionItem_Mivo_EditTextJustify::Apply(PROJECT_DOCUMENT* document,
                                                    const JustifyValues& values) {
    CQZ_MivoObjectGroupText* text = FindUndoText(document, pageId, objectId);
    // A text deleted in the meantime is passed over without an error.
    if (text == nullptr) return;
    // The record first: the justification then lays the text out with it.
    TEXT_JUSTIFY_FORMAT format = text->GetJustifyFormat();
    // Only these four fields are replaced in the text's current record, so whatever else the
    // record holds keeps its present value.
    format.fillMethod = values.format.fillMethod;
    format.widthMode = values.format.widthMode;
    format.lastLineAlignment = values.format.lastLineAlignment;
    format.customWidth = values.format.customWidth;
    text->SetJustifyFormat(format);
    text->SetJustification(values.justification);
}
