#pragma once
// The object elements of versions 4 to 6: the choice of an element by type
// code and by element word, the generic "object" element, groups, folders,
// group paths, canvas groups, shapes, rhinestone shapes, glyphs, texts and
// images, with the transform, matrix and lattice elements they carry. Each
// body takes the version class (members are written and read through its
// virtual operations) and the version's form.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "model/object/stored_transform.h"

#include "projectfile/v456/mesk_v456.h"
#include "projectfile/v456/v456_elements.h"

class CQZ_MivoObjectCanvas;
class CQZ_MivoObjectGroupFolder;
class CQZ_MivoObjectRhinestone;
struct LATTICE_SETTINGS;
struct MATRIX_3X3;

// Object elements nested deeper than this are not read (the load error is
// set): a hostile file cannot exhaust the stack.
constexpr std::int32_t kMaxObjectNesting = 128;

// Counts one level of object nesting in the context while it lives. Beyond
// kMaxObjectNesting it is not entered and the load error is set.
class MeskNestingScope {
public:
    explicit MeskNestingScope(MESK_CONTEXT& context) : context_(context) {
        entered_ = context_.objectNesting < kMaxObjectNesting;
        if (entered_) {
            ++context_.objectNesting;
        } else {
            context_.error = 1;
        }
    }
    ~MeskNestingScope() {
        if (entered_) --context_.objectNesting;
    }
    MeskNestingScope(const MeskNestingScope&) = delete;
    MeskNestingScope& operator=(const MeskNestingScope&) = delete;
    bool Entered() const { return entered_; }

private:
    MESK_CONTEXT& context_;
    bool entered_ = false;
};

// --- Transform, matrix and lattice -----------------------------------------------------
// "<word a=... i=... />": the nine matrix values, row by row.
void WriteMatrixElement(const char* word, const MATRIX_3X3& matrix, CQZ_XmlWriter& writer);
// The "transform" element, always written.
void WriteTransformElement(const MATRIX_3X3& matrix, CQZ_XmlWriter& writer);
// Each of "a" to "i" present goes into its entry; the others stay.
void ReadMatrixEntries(MATRIX_3X3& matrix, const CQZ_XmlElement& element);
// ReadMatrixEntries, then nine entries of -1 make the identity. Always true.
bool ReadMatrix(MATRIX_3X3& matrix, const CQZ_XmlElement& element);
// The same into an object's transform.
bool ReadMatrix(CQZ_StoredTransform& transform, const CQZ_XmlElement& element);
// "<lattice ... />" when the object has lattice settings; nothing otherwise.
void WriteLatticeElement(const CQZ_MivoObject& object, CQZ_XmlWriter& writer);
// Present attributes into the settings; the others keep the caller's values.
bool ReadLatticeElement(LATTICE_SETTINGS& settings, const CQZ_XmlElement& element);

// --- Element layout ------------------------------------------------------------------------
// The own attributes follow the appearance attributes, each closing the
// value before it: '" name="'.
void WriteOwnAttributeName(CQZ_XmlWriter& writer, const char* name);
// '" >' and a line break: closes the last value and the start tag.
void EndObjectStartTag(CQZ_XmlWriter& writer);
// An own attribute holding a real number.
void WriteOwnReal(CQZ_XmlWriter& writer, const char* name, double value);

// The word of a value in a table of words; empty for a value outside it.
template <std::size_t N>
const char* MeskWordOf(const char* const (&words)[N], std::int32_t value) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? words[value] : "";
}
// The index of the attribute's whole, case-sensitive word in the table;
// the value stays for an absent attribute or another word.
template <std::size_t N>
void ReadMeskWord(const CQZ_XmlElement& element, const char* name, const char* const (&words)[N],
                  std::int32_t& value) {
    CQZ_XmlElement text;
    if (!element.GetAttribute(name, text)) return;
    const std::string word = text.text.ToUtf8String();
    for (std::size_t i = 0; i < N; ++i) {
        if (word == words[i]) value = static_cast<std::int32_t>(i);
    }
}
// The attachments an outline carries, each only when the object has it:
// rhinestone, lattice, line fill, pierce, pattern fill, gradient fill and
// (versions 5 and 6) the cut material preset.
void WriteOutlineAttachments(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                             CQZ_XmlWriter& writer);
// Reads an attachment child ("rhinestone", "lattice", "linefill",
// "pierce", "pattern_fill", "gradient_fill", and in versions 5 and 6
// "cmpreset") into a temporary and applies it to the object when its reader
// succeeds. False when the word is none of these. Every other child,
// "tolvik_file" and "template_dsrc" among them, is left to the caller, and the
// element readers ignore it.
bool ReadAttachmentChild(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                         const std::u16string& word, const CQZ_XmlElement& child);

// --- Dispatch --------------------------------------------------------------------------------
void WriteObjectV456(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                     CQZ_XmlWriter& writer);
bool ReadObject(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                const CQZ_XmlElement& element);
// The object an element word names (a shape for a word the version does not
// know), read from the element; null when its reader refused it.
CQZ_MivoObject* CreateObjectFromElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                                        const std::u16string& word, const CQZ_XmlElement& element);
// A member made from a direct "shape" or "group" child: read and returned
// also when its reading failed. Null for other words.
CQZ_MivoObject* ReadDirectMember(CQZ_MivoMesk& mesk, const std::u16string& word,
                                 const CQZ_XmlElement& child);

// --- The generic element, the highlight box -------------------------------------------
void WriteGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                               CQZ_MivoObject* object, CQZ_XmlWriter& writer);
bool ReadGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                              CQZ_MivoObject* object, const CQZ_XmlElement& element);
bool ReadHiliteBoxElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectHiliteBox* box, const CQZ_XmlElement& element);

// --- Groups ---------------------------------------------------------------------------------
void WriteGroupElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroup* group,
                       CQZ_XmlWriter& writer);
bool ReadGroupElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroup* group,
                      const CQZ_XmlElement& element);
void WriteGroupFolder(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                      CQZ_MivoObjectGroupFolder* folder, CQZ_XmlWriter& writer);
bool ReadGroupFolder(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                     CQZ_MivoObjectGroupFolder* folder, const CQZ_XmlElement& element);
void WriteGroupPathElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                           CQZ_MivoObjectGroupPath* groupPath, CQZ_XmlWriter& writer);
bool ReadGroupPathElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectGroupPath* groupPath, const CQZ_XmlElement& element);
void WriteCanvasGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectCanvas* canvas,
                      CQZ_XmlWriter& writer);
bool ReadCanvasGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectCanvas* canvas,
                     const CQZ_XmlElement& element);

// --- Shapes ----------------------------------------------------------------------------------
void WritePlainShape(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* shape,
                     CQZ_XmlWriter& writer);
// False (and the load error set) when the outline could not be read.
bool ReadPlainShape(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* shape,
                    const CQZ_XmlElement& element);
// Version 6 "shape_rhinestone".
void WriteRhinestoneObject(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                           CQZ_MivoObjectRhinestone* object, CQZ_XmlWriter& writer);
bool ReadRhinestoneObject(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectRhinestone* object, const CQZ_XmlElement& element);

// --- Glyphs and texts ------------------------------------------------------------------------
void WriteGlyphElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGlyph* glyph,
                       CQZ_XmlWriter& writer);
// Always true.
bool ReadGlyphElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGlyph* glyph,
                      const CQZ_XmlElement& element);
void WriteTextGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroupText* text,
                    CQZ_XmlWriter& writer);
// False, with the load error 1, for a text that is dropped: no glyph, not
// on a path, and not read with MESK_CONTEXT_READ_EMPTY_TEXT.
bool ReadTextGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroupText* text,
                   const CQZ_XmlElement& element);

// --- Images ----------------------------------------------------------------------------------
void WriteImageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                       CQZ_XmlWriter& writer);
// Always true: a picture that cannot be had becomes a one-pixel placeholder.
bool ReadImageElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                      const CQZ_XmlElement& element);
// An image element of the older layout ("img_src", raw pixels).
bool ReadLegacyImage(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectImage* image,
                     const CQZ_XmlElement& element);
