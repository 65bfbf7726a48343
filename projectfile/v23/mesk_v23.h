#pragma once
// CQZ_MivoMeskV2 and CQZ_MivoMeskV3: the project file classes of format
// versions 2 (".mesk2") and 3 (".mesk3", and every extension the reader
// choice does not know). Each reads two page layouts, its own and an older
// one, and keeps in its generation which one it works with: version 2 reads
// simple pages ("mivo2_data", generation 1) and layered pages ("mivo_data",
// generation 0); version 3 reads layered pages ("mivo2_data", generation 0)
// and object pages ("mivo3_data", generation 1). Version 3 writes the layout
// of its generation. Version 2 has no writer of a page's objects, so it
// refuses to save rather than write a file without them.
#include <cstdint>
#include <vector>

#include "projectfile/base/mesk.h"
#include "projectfile/v23/v23_elements.h"

struct FONT_CACHE;
struct MESK_TILE;

template <std::int32_t Version>
class TQZ_MivoMeskV23 : public CQZ_MivoMesk {
public:
    TQZ_MivoMeskV23() { generation = 1; }

    // The form the element bodies are told: object pages for version 3 in
    // generation 1.
    MESK_V23_FORM Form() const { return MESK_V23_FORM{Version, Version == 3 && generation == 1}; }

    bool Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
              MESK_READ_FLAGS readFlags) override;
    // Version 2 writes its pages as layers (layers_writer.cpp).
    bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
               MESK_WRITE_FLAGS writeFlags) override;

    void WriteFont(const FONT_INFO& font, CQZ_XmlWriter& writer) override;
    bool ReadFont(FONT_INFO& font, const CQZ_XmlElement& element) override;
    void WriteProjectNotes(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer) override;
    bool ReadProjectNotes(PROJECT_NOTES& notes, const CQZ_XmlElement& element) override;
    // Version 3 only; version 2 files have no help.
    void WriteProjectHelp(const PROJECT_NOTES& notes, CQZ_XmlWriter& writer) override;
    bool ReadProjectHelp(PROJECT_NOTES& notes, const CQZ_XmlElement& element) override;

    void WriteData(PROJECT_DOCUMENT* document, CQZ_XmlWriter& writer) override;
    bool ReadData(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) override;
    bool ReadPages(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) override;
    void WritePage(PAGE_DATA* page, CQZ_XmlWriter& writer) override;
    void WriteSelection(CQZ_SelectionSet* selection, CQZ_XmlWriter& writer) override;
    bool ReadPage(PAGE_DATA* page, const CQZ_XmlElement& element) override;
    bool ReadSelection(PAGE_DATA* page, const CQZ_XmlElement& element) override;
    bool ReadLayers(PAGE_DATA* page, const CQZ_XmlElement& element) override;
    bool ReadObjectList(CQZ_MivoObject* parent, const CQZ_XmlElement& element) override;
    bool ReadObjectByType(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    CQZ_MivoObject* CreateObjectForElement(const CQZ_String& elementName,
                                           const CQZ_XmlElement& element) override;
    void WriteObject(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    void WriteAppearance(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    bool ReadAppearance(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    void WriteLayerAttributes(CQZ_MivoObject* object, CQZ_XmlWriter& writer) override;
    bool ReadLayerAttributes(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;

    // The fonts a font element's face name is looked up in; without them,
    // the program's current font cache (g_currentFontCache).
    const FONT_CACHE* fontCache = nullptr;
};

extern template class TQZ_MivoMeskV23<2>;
extern template class TQZ_MivoMeskV23<3>;

using CQZ_MivoMeskV2 = TQZ_MivoMeskV23<2>;
using CQZ_MivoMeskV3 = TQZ_MivoMeskV23<3>;

// Registers both classes with the version choice (CQZ_MeskVersionFactory);
// the versions they are not go to the factory installed before.
void InstallMeskV23Factory();

// --- Data elements (data_elements.cpp) ----------------------------------------------
// The tool words of "tool_type": 0 "arrow" to 9 "draw_bezier"; null outside.
const char* MeskV23ToolWord(std::int32_t tool);
// -1 for a word not in the list.
std::int32_t MeskV23ToolCode(const std::u16string& word);
// "mivo2_data" (layered pages) or, for object pages, "mivo3_data", with the
// single-page "mivo_undo" element before it when the context asks.
void WriteDataV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PROJECT_DOCUMENT* document,
                  CQZ_XmlWriter& writer);
// Layered and object pages; true.
bool ReadDataV23(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);
// Simple pages of version 2, with the older mat settings; true.
bool ReadOldData(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);

// --- Pages (page_elements.cpp) ------------------------------------------------------
// Layered and object pages: every page is placed by the read mode; "current"
// chooses the current page afterwards. True.
bool ReadPagesV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PROJECT_DOCUMENT* document,
                  const CQZ_XmlElement& element);
// Simple pages: each page is appended; the last one read is current. True.
bool ReadOldPages(CQZ_MivoMesk& mesk, PROJECT_DOCUMENT* document, const CQZ_XmlElement& element);
bool ReadPageV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PAGE_DATA* page,
                 const CQZ_XmlElement& element);
bool ReadOldPage(CQZ_MivoMesk& mesk, PAGE_DATA* page, const CQZ_XmlElement& element);
// Version 3: layered pages with "color2", tiles, selection and root, or
// object pages with tiles, selection and "objects".
void WritePageV3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, PAGE_DATA* page,
                 CQZ_XmlWriter& writer);
// Every "select" waits in the load context for its object.
bool ReadSelectionV23(CQZ_MivoMesk& mesk, const CQZ_XmlElement& element);
// "rgb;r;g;b" or "cmyk;c;m;y;k", four decimals.
void WriteColor2(CQZ_XmlWriter& writer, const CQZ_Color& colour);

// Tiles: the "tiles" element is the one of versions 4 to 6
// (projectfile/v456/tiles_canvas_elements.h).

// --- Layers (layer_elements.cpp) ----------------------------------------------------
// One "layer" or "layer_folder" entry's settings as read.
struct LAYER_ENTRY {
    LAYER_SETTINGS settings;
    bool selected = false;  // accepted from the file, never applied
    bool expanded = false;
};
// Fills the entry from the attributes present; absent ones stay.
void ReadLayerSettings(LAYER_ENTRY& entry, const CQZ_XmlElement& element);
// The "layers" element of a page: "current" into the load context, then the
// entries as top-level objects of the page root. True.
bool ReadLayersV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* pageRoot,
                   const CQZ_XmlElement& element);
bool ReadLayer(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
               const CQZ_XmlElement& element);
bool ReadLayerFolder(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                     const CQZ_XmlElement& element);
bool ReadLayerFolderLayers(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                           const CQZ_XmlElement& element);
// The six layer attributes of a version 3 object element, each after a
// blank; the value of "expanded" is left without its closing quote.
void WriteLayerAttributesV3(CQZ_MivoObject* object, CQZ_XmlWriter& writer);
// Each attribute present sets its field directly. True.
bool ReadLayerAttributesV3(CQZ_MivoObject* object, const CQZ_XmlElement& element);
