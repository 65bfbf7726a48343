#pragma once
// CQZ_MivoDataList: the open documents of the main window. It owns them,
// knows the current one, names new ones ("Untitled-%d") and keeps the
// workspace's font cache and printer. A process-wide registry holds the lists; the main
// window's is the first of kind 0, through which text groups find the
// current document.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "model/document/printer_record.h"
#include "model/document/project_document.h"
#include "model/object/cut_material_preset_record.h"
#include "model/text/font_cache.h"

class CQZ_MivoObject;

class CQZ_MivoDataList {
public:
    // The main window's list (kind 0), appended to the registry; null when
    // the registry already holds one.
    static CQZ_MivoDataList* Create();
    virtual ~CQZ_MivoDataList();
    CQZ_MivoDataList(const CQZ_MivoDataList&) = delete;
    CQZ_MivoDataList& operator=(const CQZ_MivoDataList&) = delete;

    virtual CQZ_PrinterRecord* GetPrinter();

    // Takes the document, moves its auto-save file into its undo folder,
    // keeps 500 undo actions and makes it current. False for none.
    bool AddDocument(std::unique_ptr<PROJECT_DOCUMENT> document);
    // Destroys the document with the number; the one before it (or the new
    // first one) becomes current. False when no document has the number.
    bool CloseDocument(int32_t documentNumber);
    // The first document saved under exactly this path (one trailing '/'
    // aside; letter case counts), made current; null when none is.
    PROJECT_DOCUMENT* FindDocumentByPath(const CQZ_FilePath& path);
    bool MoveDocument(int from, int to);
    // "Untitled-%d" with the smallest positive number that no open
    // document's name carries after "Untitled-".
    void NextUntitledName(CQZ_String& out) const;
    // After the user edited a material preset: every object of every open
    // page that carries an equal preset (same action and name) takes its
    // values. Nothing when either is null.
    void ApplyPresetToAll(const CQZ_MivoObject* owner, const CQZ_CutMaterialPresetRecord* preset);

    PROJECT_DOCUMENT* currentDocument = nullptr;
    std::vector<std::unique_ptr<PROJECT_DOCUMENT>> documents;  // shown in this order
    FONT_CACHE fontCache;  // the main window makes it the current font cache
    std::unique_ptr<CQZ_PrinterRecord> printer;
    int32_t kind = 0;

private:
    CQZ_MivoDataList();
};

// The first list of kind 0 in the registry, or null.
CQZ_MivoDataList* FindMainDataList();
// Frees every list and its documents (at exit).
void DestroyDataLists();
