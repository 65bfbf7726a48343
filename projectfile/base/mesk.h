#pragma once
// CQZ_MivoMesk: the base of the project file classes. Each format version is
// a class derived from it that overrides the element readers and writers it
// has; this base holds what all versions share: the header check, the
// repair of an old malformed header, the spool data, the preview and the
// project help extraction, and the frame of a written file (root element,
// notes, preview, help, data) with its safe replacement of the old file.
//
// Files are outside input: the header check and the streaming readers stop
// at the first parse error, and every value is checked before it is used.
#include <cstdint>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "projectfile/base/mesk_codes.h"
#include "projectfile/base/spool_info.h"
#include "projectfile/context/mesk_context.h"

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoObjectGlyph;
class CQZ_MivoObjectGroup;
class CQZ_MivoObjectGroupPath;
class CQZ_MivoObjectGroupText;
class CQZ_MivoObjectHiliteBox;
class CQZ_MivoObjectImage;
class CQZ_SelectionSet;
class CQZ_XmlWriter;
class CQZ_Image;
struct CQZ_XmlElement;
struct FONT_INFO;
struct PAGE_DATA;
struct PATH_NODE;
struct PROJECT_DOCUMENT;
struct PROJECT_NOTES;
struct RHINESTONE_SETTINGS;

// The numbers of the root start tag a version writes.
struct MESK_ROOT_TAG {
    std::int32_t versionMajor = 1;
    std::int32_t versionMinor = 31;
    const char* product = "zevadezode";
};

// A document a successful read left without pages gets one empty page as
// its current page: the mat always has a page to show and to draw on.
void KeepOnePage(PROJECT_DOCUMENT* document);

class CQZ_MivoMesk {
public:
    // Error code 0, generation -1 (a bare base object); the version classes
    // set their generation.
    CQZ_MivoMesk();
    virtual ~CQZ_MivoMesk();
    CQZ_MivoMesk(const CQZ_MivoMesk&) = delete;
    CQZ_MivoMesk& operator=(const CQZ_MivoMesk&) = delete;

    // True when the file's start tags, read as far as the project root,
    // parse and include a "vandrel" element.
    virtual bool ParseHeader(const CQZ_FilePath& path);
    virtual bool Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                      MESK_READ_FLAGS readFlags);
    // The picture of the file's "preview" element.
    virtual bool ReadPreview(const CQZ_FilePath& path, CQZ_Image& image);
    // Puts the file's project help into the folder (projectfile/notes/).
    virtual bool ReadHelpFromFile(const CQZ_FilePath& path, const CQZ_FilePath& folder,
                                  PROJECT_NOTES& notes);
    virtual bool ReadSpoolData(const CQZ_FilePath& path, SPOOL_INFO& info);
    // The base writes nothing and answers true.
    virtual bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                       MESK_WRITE_FLAGS writeFlags);
    // Called for every start tag of the header check; `attributes` alternate
    // name and value and end with a null name.
    virtual void OnHeaderElement(const char* name, const char** attributes);
    virtual void OnHeaderElementEnd(const char* name);
    // Mends the second line of an old edition's file; false when the file
    // does not have that fault or cannot be rewritten. The file is replaced
    // as a whole, never rewritten in place.
    virtual bool RewriteOldHeader(const CQZ_FilePath& path);
    virtual void WriteSpoolData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer);

    // Element readers and writers of the version classes: the base reads
    // nothing (false) and writes nothing.
    virtual void WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer);
    virtual bool ReadFont(FONT_INFO& font, const CQZ_XmlElement& element);
    virtual void WriteProjectNotes(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer);
    virtual bool ReadProjectNotes(PROJECT_NOTES& notes, const CQZ_XmlElement& element);
    virtual void WriteProjectHelp(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer);
    virtual bool ReadProjectHelp(PROJECT_NOTES& notes, const CQZ_XmlElement& element);
    virtual void WriteData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer);
    virtual bool ReadData(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);
    virtual bool ReadPages(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);
    virtual void WritePage(PAGE_DATA* page, CQZ_XmlWriter& writer);
    virtual void WriteSelection(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer);
    virtual bool ReadPage(PAGE_DATA* page, const CQZ_XmlElement& element);
    virtual bool ReadSelection(PAGE_DATA* page, const CQZ_XmlElement& element);
    virtual bool ReadLayers(PAGE_DATA* page, const CQZ_XmlElement& element);
    virtual bool ReadObjectList(CQZ_MivoObject* parent, const CQZ_XmlElement& element);
    virtual bool ReadObjectByType(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual CQZ_MivoObject* CreateObjectForElement(const CQZ_String& elementName,
                                                   const CQZ_XmlElement& element);
    virtual void WriteObject(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual void WriteObjectElement(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadObjectElement(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteGroup(CQZ_MivoObjectGroup* group, CQZ_XmlWriter& writer);
    virtual bool ReadGroup(CQZ_MivoObjectGroup* group, const CQZ_XmlElement& element);
    virtual void ReadGroupMemberId(CQZ_MivoObjectGroup* group, const CQZ_XmlElement& element);
    virtual void WriteObjectShape(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadObjectShape(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_XmlWriter& writer);
    virtual bool ReadGlyph(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element);
    virtual bool ReadGlyphTransform(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element);
    virtual bool ReadHiliteBox(CQZ_MivoObjectHiliteBox* box, const CQZ_XmlElement& element);
    virtual void WriteText(CQZ_MivoObjectGroupText* text, CQZ_XmlWriter& writer);
    virtual bool ReadText(CQZ_MivoObjectGroupText* text, const CQZ_XmlElement& element);
    virtual void WriteGroupPath(CQZ_MivoObjectGroupPath* groupPath, CQZ_XmlWriter& writer);
    virtual bool ReadGroupPath(CQZ_MivoObjectGroupPath* groupPath, const CQZ_XmlElement& element);
    virtual void WriteImage(CQZ_MivoObjectImage* image, CQZ_XmlWriter& writer);
    virtual bool ReadImage(CQZ_MivoObjectImage* image, const CQZ_XmlElement& element);
    virtual bool ReadImageOld(CQZ_MivoObjectImage* image, const CQZ_XmlElement& element);
    virtual void WriteAppearance(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadAppearance(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteLayerAttributes(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadLayerAttributes(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteTransform(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadTransform(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WritePathList(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadPathList(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual BEZIER_PATH* ReadPath(CQZ_MivoObject* object, const CQZ_XmlElement& element,
                                  std::int32_t hiding);
    virtual PATH_NODE* ReadPathPoint(CQZ_MivoObject* object, const CQZ_XmlElement& element,
                                     const std::int32_t* hiding);
    virtual void WriteRhinestone(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadRhinestone(RHINESTONE_SETTINGS* settings, const CQZ_XmlElement& element);
    virtual void WriteLattice(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadLattice(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteLineFill(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadLineFill(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WritePierce(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadPierce(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WritePatternFill(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadPatternFill(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual bool ReadPatternFillOld(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteGradientFill(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadGradientFill(CQZ_MivoObject* object, const CQZ_XmlElement& element);
    virtual void WriteCutMaterialPreset(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
    virtual bool ReadCutMaterialPreset(CQZ_MivoObject* object, const CQZ_XmlElement& element);

    MESK_CONTEXT context;
    bool headerAccepted = false;
    std::int32_t headerVersionMajor = 0;
    std::int32_t headerVersionMinor = 0;
    std::int32_t productCode = 0;
    std::int32_t errorCode = MESK_ERROR_NONE;
    // 1 for the class's own newest data layout, 0 for the older one it also
    // reads, -1 in a bare base object.
    std::int32_t generation = -1;

protected:
    // The whole-file write the version classes share: the preview picture
    // (unless MESK_WRITE_NO_PREVIEW), then into a new file beside the target
    // the root start tag, the spool data when asked, the notes, the preview,
    // the help (unless MESK_WRITE_NO_NOTES) and WriteData, and the closing
    // text. The target is replaced only when every byte was written and
    // flushed: false with MESK_ERROR_OPEN_OUTPUT or MESK_ERROR_WRITE_FAILED
    // otherwise, the old file untouched. A preview that could not be saved
    // leaves MESK_ERROR_PREVIEW and the write goes on.
    bool WriteFramedFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                         MESK_WRITE_FLAGS writeFlags, const MESK_ROOT_TAG& root, bool spoolData);
};
