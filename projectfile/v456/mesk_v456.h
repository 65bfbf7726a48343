#pragma once
// CQZ_MivoMeskV4, CQZ_MivoMeskV5, CQZ_MivoMeskV6: the project file classes
// of format versions 4 to 6. Each derives from CQZ_MivoMesk alone; the
// element bodies they share are the free functions of this folder, which
// take the version's form (MESK_V456_FORM). Version 5 writes every ordinary
// save; version 6 files are read (its Write, when called directly, writes
// like version 5 with its own additions).
#include <cstdint>

#include "projectfile/base/mesk.h"

struct FONT_CACHE;

// What tells the three versions apart in the elements of this folder.
struct MESK_V456_FORM {
    std::int32_t version = 5;  // 4, 5 or 6

    // "mivo4_data" in version 4, "mivo5_data" in versions 5 and 6.
    const char* DataElementName() const { return version == 4 ? "mivo4_data" : "mivo5_data"; }
    bool ReadsLayerPresets() const { return version >= 5; }
    bool ReadsTemplateSources() const { return version == 6; }
    bool HonoursScoreToCut() const { return version == 5; }
    bool WritesSpoolData() const { return version >= 5; }
    bool WritesNotesId() const { return version >= 5; }
    bool KnowsRelativeImages() const { return version >= 5; }
    bool KnowsArrowShapeTool() const { return version == 6; }
};

// The version class of one format version; the three are instances of this
// template, each derived from CQZ_MivoMesk alone.
template <std::int32_t Version>
class TQZ_MivoMeskV456 : public CQZ_MivoMesk {
public:
    static constexpr MESK_V456_FORM form{Version};

    TQZ_MivoMeskV456() { generation = 1; }

    bool Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
              MESK_READ_FLAGS readFlags) override;
    bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
               MESK_WRITE_FLAGS writeFlags) override;
    bool ReadFont(FONT_INFO& font, const CQZ_XmlElement& element) override;
    void WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer) override;
    void WriteProjectNotes(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer) override;
    bool ReadProjectNotes(PROJECT_NOTES& notes, const CQZ_XmlElement& element) override;
    void WriteProjectHelp(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer) override;
    bool ReadProjectHelp(PROJECT_NOTES& notes, const CQZ_XmlElement& element) override;
    void WriteData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer) override;
    bool ReadData(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) override;
    bool ReadPages(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) override;
    void WritePage(PAGE_DATA* page, CQZ_XmlWriter& writer) override;
    void WriteSelection(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer) override;
    bool ReadPage(PAGE_DATA* page, const CQZ_XmlElement& element) override;
    bool ReadSelection(PAGE_DATA* page, const CQZ_XmlElement& element) override;
    bool ReadObjectList(CQZ_MivoObject* parent, const CQZ_XmlElement& element) override;

    // Object elements (object_elements.h): by type code, by element word,
    // the generic element and the element of each kind.
    bool ReadObjectByType(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    CQZ_MivoObject* CreateObjectForElement(const CQZ_String& elementName,
                                           const CQZ_XmlElement& element) override;
    void WriteObject(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    void WriteObjectElement(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    bool ReadObjectElement(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    void WriteGroup(CQZ_MivoObjectGroup* group, CQZ_XmlWriter& writer) override;
    bool ReadGroup(CQZ_MivoObjectGroup* group, const CQZ_XmlElement& element) override;
    // The "shape" element.
    void WriteObjectShape(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    bool ReadObjectShape(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    void WriteGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_XmlWriter& writer) override;
    bool ReadGlyph(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element) override;
    bool ReadHiliteBox(CQZ_MivoObjectHiliteBox* box, const CQZ_XmlElement& element) override;
    // The text group elements.
    void WriteText(CQZ_MivoObjectGroupText* text, CQZ_XmlWriter& writer) override;
    bool ReadText(CQZ_MivoObjectGroupText* text, const CQZ_XmlElement& element) override;
    void WriteGroupPath(CQZ_MivoObjectGroupPath* groupPath, CQZ_XmlWriter& writer) override;
    bool ReadGroupPath(CQZ_MivoObjectGroupPath* groupPath, const CQZ_XmlElement& element) override;
    void WriteImage(CQZ_MivoObjectImage* image, CQZ_XmlWriter& writer) override;
    bool ReadImage(CQZ_MivoObjectImage* image, const CQZ_XmlElement& element) override;
    // An image element of the older layout.
    bool ReadImageOld(CQZ_MivoObjectImage* image, const CQZ_XmlElement& element) override;
    void WriteTransform(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    bool ReadTransform(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    void WriteLattice(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    // Into the object's lattice settings (made with their defaults when it
    // has none).
    bool ReadLattice(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;

    // Both take nothing from the element and answer true.
    bool ReadLayerPresets(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);
    bool ReadTemplateSourceList(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);

    // The fonts a font element's face name is looked up in; without them,
    // the program's current font cache (g_currentFontCache).
    const FONT_CACHE* fontCache = nullptr;
};

extern template class TQZ_MivoMeskV456<4>;
extern template class TQZ_MivoMeskV456<5>;
extern template class TQZ_MivoMeskV456<6>;

using CQZ_MivoMeskV4 = TQZ_MivoMeskV456<4>;
using CQZ_MivoMeskV5 = TQZ_MivoMeskV456<5>;
using CQZ_MivoMeskV6 = TQZ_MivoMeskV456<6>;

// Registers the three classes with the version choice (CQZ_MeskVersionFactory).
// Versions 1 to 3 are made by the factory installed before, when there is one.
void InstallMeskV456Factory();
