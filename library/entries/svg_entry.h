#pragma once
// CQZ_MivoFileEntrySvg: an SVG file of the library. Its title is the file
// name without extension, or what its "mivo_meta" element says; its drawing
// is imported on demand and drawn fitted into the cell.
#include <memory>

#include "library/entries/file_entry.h"
#include "library/entries/svg_metadata.h"

// SetPath flags.
enum : std::uint32_t {
    SVG_ENTRY_READ_METADATA = 1,
    SVG_ENTRY_IMPORT_PREVIEW = 2,
};

class CQZ_MivoFileEntrySvg : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntrySvg();
    ~CQZ_MivoFileEntrySvg() override;

    bool SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) override;
    // Writes the entry's file with its "mivo_meta" element replaced to the
    // target, every other byte kept; the target is replaced only once the
    // whole file is written.
    bool SaveMetadata(const CQZ_FilePath& target) override;
    bool IsContentLoaded() override { return design_ != nullptr; }
    bool LoadContent(void* contentContext) override;
    bool UnloadContent() override;
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                     std::uint32_t flags) override;
    platform::HBITMAP GetPreviewBitmap(int width, int height) override;
    CQZ_MivoObject* GetContent(void* contentContext) override;

    // Title, artist, category, description and keywords from the file's
    // "mivo_meta" element; true also when it has none.
    bool ReadMetadata();
    bool ImportPreview();

private:
    SVG_METADATA CurrentMetadata() const;

    std::unique_ptr<CQZ_MivoObject> design_;
};
