#pragma once
// CQZ_MivoFileEntryMesk: a project file of the library. Its title, help and
// online content id come from the project's notes; its picture is the
// preview stored in the file, kept on a surface of the entry's own until the
// entry is unloaded. A project without a preview shows an empty 32 x 32
// picture.
#include <cstdint>

#include "library/entries/file_entry.h"
#include "ui/draw/draw_surface.h"

// SetPath flags.
enum : std::uint32_t { PROJECT_ENTRY_READ_NOTES = 1 };

class CQZ_MivoFileEntryMesk : public CQZ_MivoFileEntry {
public:
    CQZ_MivoFileEntryMesk();
    ~CQZ_MivoFileEntryMesk() override;

    // With PROJECT_ENTRY_READ_NOTES the notes are read (false when the file
    // has none); otherwise the preview is made.
    bool SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) override;
    bool CopyFrom(CQZ_MivoFileEntry* other, void* contentContext) override;
    bool UnloadContent() override;
    std::int32_t GetContentId() override { return contentId; }
    bool DrawThumbnail(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                       std::uint32_t flags) override;
    bool DrawPreview(DRAW_SURFACE* surface, const platform::RECT& rectangle,
                     std::uint32_t flags) override;
    bool HasInstructions() override { return hasHelp != 0; }
    // The project's help pages written into the folder.
    bool ExtractInstructions(const CQZ_FilePath& targetFolder) override;

    // The stored preview (shrunk to fit the rectangle when one is given and
    // the picture is larger), or the empty picture; always true.
    bool MakePreview(const platform::RECT* rectangle);
    const DRAW_SURFACE& Preview() const { return preview_; }

    std::uint8_t hasHelp = 0;
    std::int32_t contentId = 0;

private:
    bool ReadNotes();

    DRAW_SURFACE preview_;
};
