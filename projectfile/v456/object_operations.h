/*
 * Connects the virtual operations, through which the shared bodies call back for nested objects,
 * to those bodies for each version. On reading, ReadObjectByType counts a nesting level and passes
 * an existing object to ReadObject, while CreateObjectForElement makes the object from the
 * element's word; on writing, WriteObject is the entry for layers and members. The operations
 * share the instance's context, which carries the load error and nesting depth, and its form. Most
 * only forward, but ReadObjectByType guards the depth and ReadLattice makes sure there are
 * settings to read into.
 */
#pragma once
// The object element operations of the version classes: each hands its
// element to the shared body of object_elements.h with the version's form.
// Included once, by mesk_v456_frame.cpp, where the classes are instantiated.
#include <memory>

#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "projectfile/v456/object_elements.h"

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadObjectByType(CQZ_MivoObject* object,
                                                 const CQZ_XmlElement& element) {
    // Lives until the return, so the level stays counted while ReadObject runs and is given back
    // on every way out. At a depth of 127 the object is read as level 128; at 128 it is refused,
    // untouched, with the load error set.
    MeskNestingScope nesting(context);
    if (!nesting.Entered()) return false;
    return ReadObject(*this, form, object, element);
}

// The caller receives a raw pointer and must take ownership; ReadObjectListElement puts it in a
// unique_ptr and skips a null result. The name is converted because the element words are compared
// as UTF-16 strings.
template <std::int32_t Version>
CQZ_MivoObject* TQZ_MivoMeskV456<Version>::CreateObjectForElement(const CQZ_String& elementName,
                                                                  const CQZ_XmlElement& element) {
    return CreateObjectFromElement(*this, form, elementName.ToWString(), element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteObject(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteObjectV456(*this, form, object, writer);
}

// Writes the generic element whatever the object's type is, whereas WriteObject chooses the
// element by type code.
template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteObjectElement(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteGenericObjectElement(*this, form, object, writer);
}

// Counts no nesting level of its own; the members it meets are counted when they come back through
// ReadObjectByType.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadObjectElement(CQZ_MivoObject* object,
                                                  const CQZ_XmlElement& element) {
    return ReadGenericObjectElement(*this, form, object, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteGroup(CQZ_MivoObjectGroup* group, CQZ_XmlWriter& writer) {
    WriteGroupElement(*this, form, group, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadGroup(CQZ_MivoObjectGroup* group,
                                          const CQZ_XmlElement& element) {
    return ReadGroupElement(*this, form, group, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteObjectShape(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WritePlainShape(*this, form, object, writer);
}

// The result matters here: false means that the outline could not be read, while glyph and image
// reading always give true.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadObjectShape(CQZ_MivoObject* object,
                                                const CQZ_XmlElement& element) {
    return ReadPlainShape(*this, form, object, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_XmlWriter& writer) {
    WriteGlyphElement(*this, form, glyph, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadGlyph(CQZ_MivoObjectGlyph* glyph,
                                          const CQZ_XmlElement& element) {
    return ReadGlyphElement(*this, form, glyph, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadHiliteBox(CQZ_MivoObjectHiliteBox* box,
                                              const CQZ_XmlElement& element) {
    return ReadHiliteBoxElement(*this, form, box, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteText(CQZ_MivoObjectGroupText* text, CQZ_XmlWriter& writer) {
    WriteTextGroup(*this, form, text, writer);
}

// A false result can mean a dropped text, not only a damaged element, and the object still exists
// then; whoever made it has to deal with it.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadText(CQZ_MivoObjectGroupText* text,
                                         const CQZ_XmlElement& element) {
    return ReadTextGroup(*this, form, text, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteGroupPath(CQZ_MivoObjectGroupPath* groupPath,
                                               CQZ_XmlWriter& writer) {
    WriteGroupPathElement(*this, form, groupPath, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadGroupPath(CQZ_MivoObjectGroupPath* groupPath,
                                              const CQZ_XmlElement& element) {
    return ReadGroupPathElement(*this, form, groupPath, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteImage(CQZ_MivoObjectImage* image, CQZ_XmlWriter& writer) {
    WriteImageElement(*this, form, image, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadImage(CQZ_MivoObjectImage* image,
                                          const CQZ_XmlElement& element) {
    return ReadImageElement(*this, form, image, element);
}

// Nothing here tests the layout: the caller must have chosen between this and ReadImage before
// calling.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadImageOld(CQZ_MivoObjectImage* image,
                                             const CQZ_XmlElement& element) {
    return ReadLegacyImage(*this, form, image, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteTransform(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteTransformElement(object->transform, writer);
}

// Only stores the entries, without calling SetTransform. The generic reader makes that call itself
// after its children; other callers must see to it themselves.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadTransform(CQZ_MivoObject* object,
                                              const CQZ_XmlElement& element) {
    return ReadMatrix(object->transform, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteLattice(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteLatticeElement(*object, writer);
}

// Reads into the object's own settings, unlike ReadAttachmentChild, which fills a temporary and
// applies it on success. An element with a single attribute therefore changes one value and keeps
// the rest, and settings created here remain even when the reader fails.
template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadLattice(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    // Only missing settings are created; replacing existing ones would lose the values that absent
    // attributes must keep. The block also ensures that the pointer dereferenced below is not
    // null.
    if (object->Rare().latticeSettings == nullptr) {
        object->EditRare().latticeSettings = std::make_unique<LATTICE_SETTINGS>();
    }
    return ReadLatticeElement(*object->Rare().latticeSettings, element);
}
