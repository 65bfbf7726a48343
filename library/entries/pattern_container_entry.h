#pragma once
// CQZ_MivoFileEntryMivoPattern: a pattern fill held by a content container
// (".mivopat"). Unloading drops the container, so the entry draws nothing
// until it is given one again.
#include <memory>

#include "library/entries/file_entry.h"
#include "model/kinds/picture.h"

class CQZ_MivoDigiFile;
class CQZ_MivoDigiFile_TagContentPattern;

class CQZ_MivoFileEntryMivoPattern : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntryMivoPattern();
    ~CQZ_MivoFileEntryMivoPattern() override;

    bool UnloadContent() override;
    std::int32_t GetContentId() override;
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;

    // Takes the container whatever the answer; false unless it has a
    // pattern and a header. Then the extension is "pattern" and the path the
    // given one.
    virtual bool SetContent(CQZ_MivoDigiFile* newContainer, const CQZ_FilePath& file);
    virtual bool LoadFromFile(const CQZ_FilePath& file, std::uint32_t flags, void* contentContext);

    // The pattern's thumbnail picture for the caller; null without one.
    std::unique_ptr<CQZ_Image> TakeImage();
    CQZ_MivoDigiFile* Container() const { return container_.get(); }

private:
    CQZ_MivoDigiFile_TagContentPattern* PatternTag() const;

    std::unique_ptr<CQZ_MivoDigiFile> container_;
};
