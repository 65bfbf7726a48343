// The whole-file read and write of versions 4 to 6 and the frame elements
// (notes, help, font) they write in their own form.
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/project_document.h"
#include "projectfile/notes/notes_elements.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/v456/mesk_v456.h"
#include "projectfile/v456/object_operations.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Reads and writes whole project files of versions 4 to 6. Read gives ReadMeskWrapper a callback;
// ReadWrapperParts fills the context and opens the file, and ReadWrapperChildren walks the root
// and offers the parts under "vandrel" to the callback, which picks the element method by name.
// Write sets the context and leaves the file itself to WriteFramedFile. The context carries the
// path, modes and file version between these steps, so it has to be set before any element is
// handled. The other template members mostly forward to shared element functions, adding the
// version's form where it matters.
std::u16string NameOf(const CQZ_XmlElement& element) {
    CQZ_String name;
    element.GetName(name);
    return name.ToWString();
}

// Null for a missing document, for one without notes and for notes of another class; Read then
// passes over the notes element.
PROJECT_NOTES* NotesOf(PROJECT_DOCUMENT* document) {
    return document ? dynamic_cast<PROJECT_NOTES*>(document->notes.get()) : nullptr;
}

}  // namespace

std::int32_t MeskV456ReadMode(MESK_READ_FLAGS readFlags) {
    return MeskContextReadMode(readFlags);
}

std::int32_t MeskV456WriteMode(const MESK_V456_FORM& form, MESK_WRITE_FLAGS writeFlags) {
    // Built up from zero, so only the flags translated here reach the context. Version 4 drops the
    // relative image request: with both flags set it gets MESK_CONTEXT_WRITE_NO_NOTES alone, while
    // version 5 gets both modes.
    std::int32_t mode = 0;
    if ((writeFlags & MESK_WRITE_NO_NOTES) != 0) mode |= MESK_CONTEXT_WRITE_NO_NOTES;
    if (form.KnowsRelativeImages() && (writeFlags & MESK_WRITE_IMAGE_REL_PATHS) != 0) {
        mode |= MESK_CONTEXT_WRITE_RELATIVE_IMAGES;
    }
    return mode;
}

namespace {

bool ReadWrapperChildren(const CQZ_XmlElement& wrapper, PROJECT_DOCUMENT* document,
                         MESK_READ_FLAGS readFlags, const MESK_PART_READER& readPart,
                         MESK_CONTEXT& context);

bool ReadWrapperParts(CQZ_MivoMesk& mesk, const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                      MESK_READ_FLAGS readFlags, const MESK_PART_READER& readPart) {
    // The context belongs to the mesk and outlives one read, so path, flags, document and error
    // code are all set anew before the first element is read.
    MESK_CONTEXT& context = mesk.context;
    context.filePath = path;
    mesk.errorCode = MESK_ERROR_NONE;
    context.readFlags = MeskV456ReadMode(readFlags);
    context.document = document;

    // A project read into a document of its own is built while the file is
    // still being read; one read into an open document is read whole first,
    // so that a broken file leaves that document as it was.
    const bool streamed =
        (readFlags & (MESK_READ_IMPORT | MESK_READ_APPEND | MESK_READ_REPLACE_PAGES)) == 0;
    CQZ_XmlReader reader;
    CQZ_XmlElement wrapper;
    // A file that does not open and one without a root element end alike, with the parse error and
    // before anything in the document is changed.
    if (!(streamed ? reader.OpenFileStreamed(path) : reader.OpenFile(path)) ||
        !reader.GetRootElement(wrapper)) {
        mesk.errorCode = MESK_ERROR_PARSE;
        return false;
    }
    // Set once the file is known to open and before its parts are read, so that the suffix is
    // there for the pages to come; a file named "cards" with any extension gives " (cards)".
    if ((readFlags & MESK_READ_IMPORT) != 0 && document != nullptr) {
        document->importedPageSuffix =
            CQZ_String(u" (" + path.GetFileName(FILE_NAME_NO_EXTENSION) + u")");
    }
    // The result is held back until Finish has run, since a broken tail overrides it: a streamed
    // file whose data was read in full still fails if what follows is malformed, and by then the
    // document has already been filled.
    const bool read = ReadWrapperChildren(wrapper, document, readFlags, readPart, context);
    // The rest of a streamed file must be well formed too.
    if (!reader.Finish()) {
        mesk.errorCode = MESK_ERROR_PARSE;
        return false;
    }
    return read;
}

// Answers true once a "vandrel" or "mivo2_data" element has been met, unless a part reader ends
// the walk with its own answer. A well formed root with neither gives false without a parse error
// being set here.
bool ReadWrapperChildren(const CQZ_XmlElement& wrapper, PROJECT_DOCUMENT* document,
                         MESK_READ_FLAGS readFlags, const MESK_PART_READER& readPart,
                         MESK_CONTEXT& context) {
    bool result = false;
    // Both undo values outlive the loop step that sets them, because "mivo_undo" describes a
    // sibling: it has an effect only when it comes before "mivo2_data".
    bool undoWithoutPage = false;
    std::int32_t undoPageIndex = 0;
    XML_CHILD_LIST children;
    wrapper.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        const std::u16string name = NameOf(child);
        CQZ_XmlElement value;
        if (name == u"vandrel") {
            // A missing attribute gives 0 rather than leaving the version numbers of a file read
            // earlier.
            context.fileVersionMajor =
                child.GetAttribute("version_major", value) ? value.GetInt(0) : 0;
            context.fileVersionMinor =
                child.GetAttribute("version_minor", value) ? value.GetInt(0) : 0;
            // Set before the parts are looked at, so an element without a data part still counts
            // as read and ReadMeskWrapper can give the document its page.
            result = true;
            XML_CHILD_LIST parts;
            child.GetChildList(parts);
            CQZ_XmlElement part;
            for (std::uint32_t k = 0; parts.GetChild(k, part); ++k) {
                // An empty optional moves on to the next part; a value ends the whole walk,
                // including the remaining children of the root.
                if (const std::optional<bool> read = readPart(NameOf(part), part)) return *read;
            }
        } else if (name == u"mivo_undo") {
            if (child.GetAttribute("page_index", value)) undoPageIndex = value.GetInt(0);
            if (!child.GetAttribute("page", value)) undoWithoutPage = true;
        } else if (name == u"mivo2_data") {
            // The document is emptied only when an earlier undo element had no "page" attribute.
            if (undoWithoutPage && document != nullptr) document->ClearForLoad();
            // Comes after the clearing above, so the page number set here is not lost to it. An
            // index of 3 makes nextPageNumber 3; a missing, zero or negative index leaves the
            // number alone. Nothing after this element is visited.
            if ((readFlags & MESK_READ_REPLACE_BY_ID) != 0) {
                if (undoPageIndex > 0 && document != nullptr) {
                    document->nextPageNumber = undoPageIndex;
                }
                return true;
            }
            result = true;
        }
    }
    return result;
}

}  // namespace

// The part reader decides what each part means: it returns nothing to go on, or a final answer to
// stop. A failed read returns without adding a page.
bool ReadMeskWrapper(CQZ_MivoMesk& mesk, const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                     MESK_READ_FLAGS readFlags, const MESK_PART_READER& readPart) {
    // A file without data (or with an empty one) still leaves a page.
    const bool read = ReadWrapperParts(mesk, path, document, readFlags, readPart);
    if (read) KeepOnePage(document);
    return read;
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                                     MESK_READ_FLAGS readFlags) {
    // Has to be set before the parts are read. Versions 4 and 6 ignore the flag and leave
    // scoreConversion untouched.
    if (form.HonoursScoreToCut()) {
        context.scoreConversion = (readFlags & MESK_READ_SCORE_TO_CUT) != 0;
    }
    // Converted once, outside the callback, to compare directly with element names: "mivo4_data"
    // for version 4, "mivo5_data" for 5 and 6.
    const std::u16string dataName = CQZ_String::FromUtf8(form.DataElementName()).ToWString();
    return ReadMeskWrapper(
        *this, path, document, readFlags,
        [&](const std::u16string& name, const CQZ_XmlElement& part) -> std::optional<bool> {
            if (name == u"project_notes") {
                if (PROJECT_NOTES* notes = NotesOf(document)) ReadProjectNotes(*notes, part);
            } else if (name == u"layer_presets" && form.ReadsLayerPresets()) {
                ReadLayerPresets(document, part);
            } else if (name == u"template_dsrc_list" && form.ReadsTemplateSources()) {
                ReadTemplateSourceList(document, part);
            } else if (name == dataName) {
                ReadData(document, part);
                // Ends the walk, so notes, presets and template sources are taken only when they
                // stand before the data.
                return true;
            }
            return std::nullopt;
        });
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                                      MESK_WRITE_FLAGS writeFlags) {
    // Set before WriteFramedFile runs, so that the elements are written with this call's modes and
    // not those of an earlier write.
    context.writeFlags = MeskV456WriteMode(form, writeFlags);
    // Linked pictures are named relative to the file written.
    context.filePath = path;
    // Needs both the caller's flag and the version; version 4 writes no spool data even when
    // asked.
    const bool spoolData = form.WritesSpoolData() && (writeFlags & MESK_WRITE_SPOOL_DATA) != 0;
    // Returning here keeps the error code of the failed write, which is reset only after success.
    if (!WriteFramedFile(path, document, writeFlags, MESK_ROOT_TAG{}, spoolData)) return false;
    // A preview that could not be made leaves the project file complete.
    errorCode = MESK_ERROR_NONE;
    return true;
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadFont(FONT_INFO& font, const CQZ_XmlElement& element) {
    return ReadFontElementWithFallback(font, element, fontCache);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer) {
    WriteFontElement(font, writer);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteProjectNotes(const PROJECT_NOTES& notes,
                                                  CQZ_XmlWriter& writer) {
    // Version 4 writes the Version3 form of the notes; 5 and 6 write the Version5 form.
    WriteProjectNotesElement(
        notes, writer,
        form.WritesNotesId() ? MESK_NOTES_FORM::Version5 : MESK_NOTES_FORM::Version3);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadProjectNotes(PROJECT_NOTES& notes,
                                                 const CQZ_XmlElement& element) {
    return ReadProjectNotesElement(notes, element, MESK_NOTES_FORM::Version3);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteProjectHelp(const PROJECT_NOTES& notes,
                                                 CQZ_XmlWriter& writer) {
    WriteProjectHelpElement(notes, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadProjectHelp(PROJECT_NOTES& notes,
                                                const CQZ_XmlElement& element) {
    return ReadProjectHelpElement(notes, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer) {
    // Passing the mesk and its form lets one shared function serve all three versions.
    WriteDataElement(*this, form, document, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadData(PROJECT_DOCUMENT* document,
                                         const CQZ_XmlElement& element) {
    return ReadDataElement(*this, form, document, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadPages(PROJECT_DOCUMENT* document,
                                          const CQZ_XmlElement& element) {
    return ReadPagesElement(*this, form, document, element);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WritePage(PAGE_DATA* page, CQZ_XmlWriter& writer) {
    WritePageElement(*this, form, page, writer);
}

template <std::int32_t Version>
void TQZ_MivoMeskV456<Version>::WriteSelection(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer) {
    WriteSelectionElement(selection, writer);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadPage(PAGE_DATA* page, const CQZ_XmlElement& element) {
    return ReadPageElement(*this, form, page, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadSelection(PAGE_DATA* page, const CQZ_XmlElement& element) {
    return ReadSelectionElement(*this, form, page, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadObjectList(CQZ_MivoObject* parent,
                                               const CQZ_XmlElement& element) {
    return ReadObjectListElement(*this, parent, element);
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadLayerPresets(PROJECT_DOCUMENT*, const CQZ_XmlElement&) {
    return true;
}

template <std::int32_t Version>
bool TQZ_MivoMeskV456<Version>::ReadTemplateSourceList(PROJECT_DOCUMENT*, const CQZ_XmlElement&) {
    return true;
}

// Instantiates the members defined above. The header's extern template declarations keep other
// files from doing so themselves, so a version without its line here would not link.
template class TQZ_MivoMeskV456<4>;
template class TQZ_MivoMeskV456<5>;
template class TQZ_MivoMeskV456<6>;
