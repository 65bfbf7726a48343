// The whole-file read and write of versions 2 and 3, the element operations
// that hand over to the element bodies of this folder, and the factory that
// makes both classes for the version choice.
#include "projectfile/v23/mesk_v23.h"

#include <memory>
#include <optional>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/notes/notes_elements.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Gives null for a null document, for one without notes, and for notes of another class, since
// dynamic_cast on a pointer gives null when the class does not match. The caller has to test the
// result.
PROJECT_NOTES* NotesOf(PROJECT_DOCUMENT* document) {
    return document ? dynamic_cast<PROJECT_NOTES*>(document->notes.get()) : nullptr;
}

constexpr MESK_NOTES_FORM NotesForm(std::int32_t version) {
    return version == 3 ? MESK_NOTES_FORM::Version3 : MESK_NOTES_FORM::Version2;
}

}  // namespace

// The lambda answers for one named part at a time. A data part gives true or false, while the
// notes and names that belong to the other version give nullopt. The name alone picks the page
// layout, so "mivo2_data" means simple pages in version 2 but layered pages in version 3.
template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                                    MESK_READ_FLAGS readFlags) {
    return ReadMeskWrapper(
        *this, path, document, readFlags,
        [&](const std::u16string& name, const CQZ_XmlElement& part) -> std::optional<bool> {
            bool read = true;
            if (name == u"project_notes") {
                if (PROJECT_NOTES* notes = NotesOf(document)) {
                    ReadProjectNotes(*notes, part);
                    // Taken after the notes are read, because the id comes from them; without a
                    // notes object the context keeps the project id it had.
                    context.projectId = static_cast<std::int32_t>(notes->id);
                }
                // The same answer as for an unknown name, so neither the notes nor a failed read
                // of them settles the result of the file.
                return std::nullopt;
            } else if (Version == 2 && name == u"mivo2_data") {
                generation = 1;
                read = ReadOldData(*this, document, part);
            } else if (Version == 2 && name == u"mivo_data") {
                generation = 0;
                ReadData(document, part);  // the result stays true whatever it gives
            } else if (Version == 3 && (name == u"mivo2_data" || name == u"mivo3_data")) {
                // Has to be set before ReadData. That call passes no form, and the page and object
                // overrides below build Form() anew from generation each time. "mivo3_data" gives
                // 1 and so object pages; "mivo2_data" gives 0 and so layered pages.
                generation = name == u"mivo3_data" ? 1 : 0;
                read = ReadData(document, part);
            } else {
                return std::nullopt;
            }
            // Copied only for a part that failed; a data part that read well leaves errorCode as
            // it was.
            if (!read) errorCode = context.error;
            return read;
        });
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                                     MESK_WRITE_FLAGS writeFlags) {
    // Clears flags left in the context by an earlier use. WriteGroupV23 tests
    // MESK_CONTEXT_WRITE_FULL_MEMBERS here, and with it still set a version 2 group would carry
    // its members whole instead of naming them by id.
    context.writeFlags = 0;
    return WriteFramedFile(path, document, writeFlags, MESK_ROOT_TAG{}, false);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer) {
    WriteFontElement(font, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadFont(FONT_INFO& font, const CQZ_XmlElement& element) {
    return ReadFontElement(font, element, NotesForm(Version), fontCache);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteProjectNotes(const PROJECT_NOTES& notes,
                                                 CQZ_XmlWriter& writer) {
    WriteProjectNotesElement(notes, writer, NotesForm(Version));
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadProjectNotes(PROJECT_NOTES& notes,
                                                const CQZ_XmlElement& element) {
    return ReadProjectNotesElement(notes, element, NotesForm(Version));
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteProjectHelp(const PROJECT_NOTES& notes,
                                                CQZ_XmlWriter& writer) {
    // Version is a template constant, so in the version 2 class this call writes nothing and a
    // caller needs no version test of its own.
    if (Version == 3) WriteProjectHelpElement(notes, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadProjectHelp(PROJECT_NOTES& notes,
                                               const CQZ_XmlElement& element) {
    return ReadProjectHelpElement(notes, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer) {
    WriteDataV23(*this, Form(), document, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadData(PROJECT_DOCUMENT* document,
                                        const CQZ_XmlElement& element) {
    return ReadDataV23(*this, document, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadPages(PROJECT_DOCUMENT* document,
                                         const CQZ_XmlElement& element) {
    return ReadPagesV23(*this, Form(), document, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WritePage(PAGE_DATA* page, CQZ_XmlWriter& writer) {
    WritePageV3(*this, Form(), page, writer);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteSelection(CQZ_SelectionSet* selection,
                                              CQZ_XmlWriter& writer) {
    WriteSelectionElement(selection, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadPage(PAGE_DATA* page, const CQZ_XmlElement& element) {
    return ReadPageV23(*this, Form(), page, element);
}

// The page parameter stays unnamed because the selected ids go to the load context through the
// mesk, where they wait for their objects.
template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadSelection(PAGE_DATA*, const CQZ_XmlElement& element) {
    return ReadSelectionV23(*this, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadLayers(PAGE_DATA* page, const CQZ_XmlElement& element) {
    // Without a page root there is nowhere to put the entries, so the element is passed over and
    // still counts as read.
    if (page == nullptr || page->root == nullptr) return true;
    return ReadLayersV23(*this, Form(), page->root.get(), element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadObjectList(CQZ_MivoObject* parent,
                                              const CQZ_XmlElement& element) {
    return ReadObjectList3(*this, Form(), parent, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadObjectByType(CQZ_MivoObject* object,
                                                const CQZ_XmlElement& element) {
    return ReadObjectByTypeV23(*this, Form(), object, element);
}

template <std::int32_t Version>
CQZ_MivoObject* TQZ_MivoMeskV23<Version>::CreateObjectForElement(const CQZ_String& elementName,
                                                                 const CQZ_XmlElement& element) {
    // The caller owns the returned object. Null means that its read failed, not that the element
    // name was unknown.
    return CreateObjectForElementV23(*this, Form(), elementName.ToWString(), element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteObject(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    // WriteObjectV23 looks at the object's type at once, so null has to be stopped here; it writes
    // nothing.
    if (object != nullptr) WriteObjectV23(*this, Form(), object, writer);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteAppearance(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    WriteAppearanceV23(*this, Form(), object, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadAppearance(CQZ_MivoObject* object,
                                              const CQZ_XmlElement& element) {
    return ReadAppearanceV23(*this, Form(), object, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV23<Version>::WriteLayerAttributes(CQZ_MivoObject* object,
                                                    CQZ_XmlWriter& writer) {
    WriteLayerAttributesV3(object, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV23<Version>::ReadLayerAttributes(CQZ_MivoObject* object,
                                                   const CQZ_XmlElement& element) {
    return ReadLayerAttributesV3(object, element);
}

// The member bodies stand in this source file and the header declares both instantiations extern,
// so these two lines are what other sources link against. Another version number would need its
// own line here and in the header.
template class TQZ_MivoMeskV23<2>;
template class TQZ_MivoMeskV23<3>;

namespace {

class MeskV23Factory : public CQZ_MeskVersionFactory {
public:
    std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) override {
        switch (version) {
        case MESK_VERSION::V2: return std::make_unique<CQZ_MivoMeskV2>();
        case MESK_VERSION::V3: return std::make_unique<CQZ_MivoMeskV3>();
        // Any version but V2 and V3 goes down the chain to the factory installed before; with none
        // there the result is null.
        default: return older ? older->Create(version) : nullptr;
        }
    }

    // Not owned: the earlier factory has to outlive this one. Null until InstallMeskV23Factory
    // finds a factory already in place.
    CQZ_MeskVersionFactory* older = nullptr;
};

}  // namespace

void InstallMeskV23Factory() {
    // A local static, built on the first call and kept to the end of the program, because its
    // address is handed out below.
    static MeskV23Factory factory;
    CQZ_MeskVersionFactory* current = GetMeskVersionFactory();
    // On a second call in a row the current factory is this one. Storing it as its own older
    // factory would make Create call itself without end for any version but V2 and V3.
    if (current != &factory) factory.older = current;
    SetMeskVersionFactory(&factory);
}
