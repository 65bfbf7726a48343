#pragma once
// CQZ_MivoFileEntryMivoCanvas: a mat template held by a content container.
// Besides the entry's fields it lists the template's mats (the items of its
// sets, or the template itself) and, through the object model's entry, the
// sizes the mats database offers for it. Its CQZ_MatTemplateEntry name (the
// database key) follows the title.
#include <cstdint>
#include <memory>
#include <vector>

#include "library/entries/file_entry.h"
#include "model/document/mat_template_entry.h"

class CQZ_MivoDigiCanvas;
class CQZ_MivoDigiFile;
class CQZ_MivoDigiFile_TagContents;

// One mat of a template: its name and its index within its set.
struct MAT_RECORD {
    CQZ_String name;
    std::int32_t index = 0;
};

class CQZ_MivoFileEntryMivoCanvas : public CQZ_MivoFileEntry, public CQZ_MatTemplateEntry {
public:
    CQZ_MivoFileEntryMivoCanvas();
    ~CQZ_MivoFileEntryMivoCanvas() override;

    bool IsContentLoaded() override { return matObject_ != nullptr; }
    bool LoadContent(void* contentContext) override;
    bool UnloadContent() override;
    std::int32_t GetContentId() override;
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                     std::uint32_t flags) override;
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;
    CQZ_MivoObject* GetContent(void* contentContext) override;

    // Takes the container whatever the answer; false unless it is a mat
    // template with a header and a design. Then the extension is "mivomat"
    // and the path the given one.
    virtual bool SetContent(CQZ_MivoDigiFile* newContainer, const CQZ_FilePath& file);
    virtual bool LoadFromFile(const CQZ_FilePath& file, std::uint32_t flags, void* contentContext);
    // The mat at the index of the first set, the caller's; null without sets
    // or for an index outside them.
    virtual CQZ_MivoObject* GetMatObject(int index, void* contentContext);

    bool ListMats();
    bool AddMat(MAT_RECORD* record);        // takes it; false for null
    bool AddMatSize(MAT_SIZE* record);      // takes it; false for null
    void ClearMats() { mats.clear(); }
    void ClearMatSizes() { matSizes.clear(); }
    // The first mat of that name, else the first mat; null without mats.
    MAT_RECORD* FindMat(const CQZ_String& wanted) const;
    CQZ_MivoDigiFile* Container() const { return container_.get(); }

    std::vector<std::unique_ptr<MAT_RECORD>> mats;
    std::int32_t bundlePart = 0;
    std::uint32_t partOffset = 0;
    std::uint32_t partLength = 0;

private:
    CQZ_MivoDigiFile_TagContents* CanvasTag() const;

    std::unique_ptr<CQZ_MivoDigiFile> container_;
    std::unique_ptr<CQZ_MivoObject> matObject_;
};

class CQZ_MivoFileEntryMivoBundleCanvasPart : public CQZ_MivoFileEntryMivoCanvas {
public:
    CQZ_MivoFileEntryMivoBundleCanvasPart() { bundlePart = 1; }
};
