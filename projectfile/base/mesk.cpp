#include "projectfile/base/mesk.h"

#include <memory>

#include "foundation/files/safe_file_write.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/notes/project_notes.h"
#include "projectfile/preview/project_preview.h"

// Gives a document without pages one new page and makes it current; a null document or one that
// has pages is left as it is. currentPage only points at the page, which `pages` owns.
void KeepOnePage(PROJECT_DOCUMENT* document) {
    if (document == nullptr || !document->pages.empty()) return;
    document->pages.push_back(std::make_unique<PAGE_DATA>(document));
    document->currentPage = document->pages.back().get();
}

CQZ_MivoMesk::CQZ_MivoMesk() = default;

CQZ_MivoMesk::~CQZ_MivoMesk() = default;

bool CQZ_MivoMesk::Read(const CQZ_FilePath&, PROJECT_DOCUMENT*, MESK_READ_FLAGS) {
    return false;
}

// Touches no file and still answers true, whereas Read above answers false.
bool CQZ_MivoMesk::Write(const CQZ_FilePath&, PROJECT_DOCUMENT*, MESK_WRITE_FLAGS) {
    return true;
}

void CQZ_MivoMesk::OnHeaderElementEnd(const char*) {}

bool CQZ_MivoMesk::WriteFramedFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                                   MESK_WRITE_FLAGS writeFlags, const MESK_ROOT_TAG& root,
                                   bool spoolData) {
    // Cleared first, so a code found afterwards belongs to this write.
    errorCode = MESK_ERROR_NONE;
    PROJECT_PREVIEW_FILE preview;
    if ((writeFlags & MESK_WRITE_NO_PREVIEW) == 0 &&
        !MakeProjectPreview(document, writeFlags, preview)) {
        // Not fatal: the file is still written and the method can answer true with this code set,
        // so a caller that cares about the preview must look at errorCode as well. A later open or
        // write failure replaces the code.
        errorCode = MESK_ERROR_PREVIEW;
    }
    // A save of this file killed midway left its temporary file behind.
    CQZ_SafeFileWrite::RemoveStaleTemporaries(path);
    CQZ_MivoMeskXmlWriter writer;
    XML_WRITE_OPTIONS options;
    if (!writer.Open(path, &options, true)) {
        errorCode = MESK_ERROR_OPEN_OUTPUT;
        return false;
    }
    writer << "<vandrel version_major=\"";
    // Major 3 and minor 1 give version_major="3" version_minor="1".
    writer.AddInt32(root.versionMajor) << "\" version_minor=\"";
    writer.AddInt32(root.versionMinor) << "\" product=\"" << root.product << "\">\n";
    // Spool data, notes, preview and help all go before the document data. FindFirstElement reads
    // only up to the element it wants, so a scan for one of these ends before the bulk of the
    // file; moving WriteData up would make it read through everything.
    if (spoolData) WriteSpoolData(document, writer);
    // A null document, missing notes or notes of another type all give null here, and both notes
    // elements are then left out. WriteData is still called, with the null document.
    auto* notes = document ? dynamic_cast<PROJECT_NOTES*>(document->notes.get()) : nullptr;
    const bool withNotes = (writeFlags & MESK_WRITE_NO_NOTES) == 0 && notes != nullptr;
    if (withNotes) WriteProjectNotes(*notes, writer);
    if ((writeFlags & MESK_WRITE_NO_PREVIEW) == 0) WritePreviewElement(preview, writer);
    // Help comes from the same notes object, so MESK_WRITE_NO_NOTES drops it too.
    if (withNotes) WriteProjectHelp(*notes, writer);
    WriteData(document, writer);
    writer << "</vandrel>\n";
    // The write counts as done only once Close succeeds; a failure here turns the whole call into
    // false.
    if (!writer.Close()) {
        errorCode = MESK_ERROR_WRITE_FAILED;
        return false;
    }
    return true;
}

// Element readers and writers: the base has none.
void CQZ_MivoMesk::WriteFont(const FONT_INFO&, CQZ_XmlWriter&) {}
// False tells the caller that nothing was read; the structure passed in stays unchanged.
bool CQZ_MivoMesk::ReadFont(FONT_INFO&, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteProjectNotes(const PROJECT_NOTES&, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadProjectNotes(PROJECT_NOTES&, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteProjectHelp(const PROJECT_NOTES&, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadProjectHelp(PROJECT_NOTES&, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteData(PROJECT_DOCUMENT*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadData(PROJECT_DOCUMENT*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadPages(PROJECT_DOCUMENT*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WritePage(PAGE_DATA*, CQZ_XmlWriter&) {}
void CQZ_MivoMesk::WriteSelection(CQZ_SelectionSet*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadPage(PAGE_DATA*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadSelection(PAGE_DATA*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadLayers(PAGE_DATA*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadObjectList(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadObjectByType(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
// Null means that no object was made for the element, so a caller has to check before using it.
CQZ_MivoObject* CQZ_MivoMesk::CreateObjectForElement(const CQZ_String&, const CQZ_XmlElement&) {
    return nullptr;
}
void CQZ_MivoMesk::WriteObject(CQZ_MivoObject*, CQZ_XmlWriter&) {}
void CQZ_MivoMesk::WriteObjectElement(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadObjectElement(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteGroup(CQZ_MivoObjectGroup*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadGroup(CQZ_MivoObjectGroup*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::ReadGroupMemberId(CQZ_MivoObjectGroup*, const CQZ_XmlElement&) {}
void CQZ_MivoMesk::WriteObjectShape(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadObjectShape(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteGlyph(CQZ_MivoObjectGlyph*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadGlyph(CQZ_MivoObjectGlyph*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadGlyphTransform(CQZ_MivoObjectGlyph*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadHiliteBox(CQZ_MivoObjectHiliteBox*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteText(CQZ_MivoObjectGroupText*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadText(CQZ_MivoObjectGroupText*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteGroupPath(CQZ_MivoObjectGroupPath*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadGroupPath(CQZ_MivoObjectGroupPath*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteImage(CQZ_MivoObjectImage*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadImage(CQZ_MivoObjectImage*, const CQZ_XmlElement&) {
    return false;
}
// This reader has no writer beside it, unlike ReadImage; the same holds for ReadPatternFillOld.
bool CQZ_MivoMesk::ReadImageOld(CQZ_MivoObjectImage*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteAppearance(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadAppearance(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteLayerAttributes(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadLayerAttributes(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteTransform(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadTransform(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WritePathList(CQZ_MivoObject*, CQZ_XmlWriter&) {}
// The "outlines" reader versions 1 to 3 share: the em values, then every
// "path" child through the class's own ReadPath.
bool CQZ_MivoMesk::ReadPathList(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    // A null object is the only case that answers false; an element without attributes or paths
    // still gives true.
    if (object == nullptr) return false;
    CQZ_XmlElement value;
    // A missing "emw" or "emh" leaves the object's present value alone, while a missing "emx"
    // counts as 0.
    if (element.GetAttribute("emw", value)) object->StoreEmWidth(value.GetDouble(0.0));
    if (element.GetAttribute("emh", value)) object->StoreEmHeight(value.GetDouble(0.0));
    // Read as unsigned and then made signed, so 4294967295 becomes -1.
    const auto emx =
        static_cast<std::int32_t>(element.GetAttribute("emx", value) ? value.GetUInt() : 0);
    // Children of other names are skipped. The result of ReadPath is not looked at, so a path that
    // gives null does not stop the ones after it.
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"path") ReadPath(object, child, emx);
    });
    // Done once after the loop, when all the paths are in place, instead of after each one.
    object->UpdateBounds();
    return true;
}
// With this version in place, ReadPathList still stores the em values and answers true but gets no
// paths.
BEZIER_PATH* CQZ_MivoMesk::ReadPath(CQZ_MivoObject*, const CQZ_XmlElement&, std::int32_t) {
    return nullptr;
}
PATH_NODE* CQZ_MivoMesk::ReadPathPoint(CQZ_MivoObject*, const CQZ_XmlElement&,
                                       const std::int32_t*) {
    return nullptr;
}
void CQZ_MivoMesk::WriteRhinestone(CQZ_MivoObject*, CQZ_XmlWriter&) {}
// Fills a settings structure, where WriteRhinestone takes the whole object, so the caller has to
// supply the structure.
bool CQZ_MivoMesk::ReadRhinestone(RHINESTONE_SETTINGS*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteLattice(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadLattice(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteLineFill(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadLineFill(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WritePierce(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadPierce(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WritePatternFill(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadPatternFill(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
bool CQZ_MivoMesk::ReadPatternFillOld(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteGradientFill(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadGradientFill(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
void CQZ_MivoMesk::WriteCutMaterialPreset(CQZ_MivoObject*, CQZ_XmlWriter&) {}
bool CQZ_MivoMesk::ReadCutMaterialPreset(CQZ_MivoObject*, const CQZ_XmlElement&) {
    return false;
}
