#pragma once
// CQZ_MivoFileEntryMivo: a design held by a content container, titled and
// tagged from the container's header. The design itself is decoded on
// demand; the thumbnail grid draws the loaded design, the preview the
// picture stored in the container. A bundle part's container lies inside its
// bundle file at the part's offset.
#include <cstdint>
#include <memory>

#include "library/entries/file_entry.h"

class CQZ_MivoDigiFile;
class CQZ_MivoDigiFile_TagContents;

class CQZ_MivoFileEntryMivo : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntryMivo();
    ~CQZ_MivoFileEntryMivo() override;

    bool CopyFrom(CQZ_MivoFileEntry* other, void* contentContext) override;
    bool IsContentLoaded() override { return design_ != nullptr; }
    bool LoadContent(void* contentContext) override;
    bool UnloadContent() override;
    std::int32_t GetContentId() override;
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                     std::uint32_t flags) override;
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;
    bool HasExtraContents() override;
    bool HasInstructions() override;
    bool ExtractInstructions(const CQZ_FilePath& targetFolder) override;
    CQZ_MivoObject* GetContent(void* contentContext) override;

    // Takes the container (also when the answer is false: it stays until the
    // entry is destroyed or given another); false unless it has a header and
    // a design. Then the extension is "mivo" and the path the given one.
    virtual bool SetContent(CQZ_MivoDigiFile* newContainer, const CQZ_FilePath& file);
    // A file holding one design container: true when it has a header and a
    // design. The load status is the container's (DIGI_STATUS); bundles and
    // files of other kinds give false.
    virtual bool LoadFromFile(const CQZ_FilePath& file, std::uint32_t flags, void* contentContext);

    // The items of all the container's further-design sets.
    int CountParts() const;
    CQZ_MivoDigiFile* Container() const { return container_.get(); }

    std::int32_t bundlePart = 0;
    std::uint32_t partOffset = 0;
    std::uint32_t partLength = 0;

protected:
    bool TakeContainer(CQZ_MivoDigiFile* newContainer);
    CQZ_MivoDigiFile_TagContents* ContentsTag() const;

    std::unique_ptr<CQZ_MivoDigiFile> container_;
    std::unique_ptr<CQZ_MivoObject> design_;
};

class CQZ_MivoFileEntryMivoBundlePart : public CQZ_MivoFileEntryMivo {
public:
    CQZ_MivoFileEntryMivoBundlePart() { bundlePart = 1; }
};

// Whether a container's contents tag stands for a design (decoded, or
// stored with the container and decoded on demand).
bool ContentsTagHoldsDesign(const CQZ_MivoDigiFile_TagContents* tag);
