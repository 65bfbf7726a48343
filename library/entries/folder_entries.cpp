/*
 * Gives each folder entry its subKind at construction and lets IsVirtualFolder answer from that
 * alone. Plain and named folders take their texts in the constructor, while shortcut and font
 * folders start without and get theirs in SetPath and SetFont. A font folder borrows its
 * FONT_INFO, so SetFont has to run before the preview and content id calls can give a useful
 * answer.
 */
#include "library/entries/folder_entries.h"

#include "library/container/digi_file.h"
#include "library/entries/entry_drawing.h"
#include "model/text/font_info.h"

CQZ_MivoFileEntryFolder::CQZ_MivoFileEntryFolder(const char16_t* text)
    : CQZ_MivoFileEntryFolder(MIVO_FOLDER_PLAIN, text) {}

CQZ_MivoFileEntryFolder::CQZ_MivoFileEntryFolder(std::int32_t folderKind, const char16_t* text) {
    kind = MIVO_ENTRY_FOLDER;
    subKind = folderKind;
    if (text != nullptr) {
        name.Assign(text);
        title.Assign(text);
    }
}

bool CQZ_MivoFileEntryFolder::SetPath(const CQZ_FilePath& newPath, std::uint32_t flags) {
    return CQZ_MivoFileEntry::SetPath(newPath, flags);
}

bool CQZ_MivoFileEntryFolder::UnloadContent() {
    for (CQZ_MivoFileEntry* file : files) file->UnloadContent();
    return true;
}

bool CQZ_MivoFileEntryFolder::IsVirtualFolder() {
    switch (subKind) {
    case MIVO_FOLDER_FAVORITES:
    case MIVO_FOLDER_VIRTUAL_5:
    case MIVO_FOLDER_VIRTUAL_8:
    case MIVO_FOLDER_BUNDLE:
    case MIVO_FOLDER_BUNDLE_CANVAS:
    case MIVO_FOLDER_BUNDLE_20:
    case MIVO_FOLDER_BUNDLE_21: return true;
    default: return false;
    }
}

CQZ_MivoFileEntryFolderFavorites::CQZ_MivoFileEntryFolderFavorites()
    : CQZ_MivoFileEntryFolder(MIVO_FOLDER_FAVORITES, u"Favorites") {}

CQZ_MivoFileEntryFolderFavorites::~CQZ_MivoFileEntryFolderFavorites() {
    // The listed entries belong to their own folders.
    ClearLists(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS | ENTRY_CLEAR_KEEP_ENTRIES);
}

void CQZ_MivoFileEntryFolderFavorites::ClearChildren(std::uint32_t flags) {
    // ENTRY_CLEAR_KEEP_ENTRIES covers a whole ClearLists call, so files and folders go in separate
    // calls; joining them would keep the sub-folders alive too.
    if (flags & ENTRY_CLEAR_FILES) ClearLists(ENTRY_CLEAR_FILES | ENTRY_CLEAR_KEEP_ENTRIES);
    if (flags & ENTRY_CLEAR_FOLDERS) ClearLists(ENTRY_CLEAR_FOLDERS);
}

bool CQZ_MivoFileEntryFolderShortcut::SetPath(const CQZ_FilePath& linkPath, std::uint32_t flags) {
    // Stored before the link is resolved, so a broken link is still remembered when this returns
    // false.
    link = linkPath;
    CQZ_FilePath target;
    if (!linkPath.ResolveShortcut(target) || target.IsEmpty()) return false;
    // A relative link names its target from the link's own folder.
    if (target.GetPath().front() != u'/') {
        // A link in /a/b with the target ../c gives /a/b/../c; the dots are not collapsed here.
        // The slash is added only where the folder text lacks one.
        std::u16string joined = linkPath.GetFolder();
        if (!joined.empty() && joined.back() != u'/') joined += u'/';
        target.SetPath(joined + target.GetPath());
    }
    if (!CQZ_MivoFileEntryFolder::SetPath(target, flags)) return false;
    // Set after the base call, which is given the target path, so that the link's own name is the
    // title that stands.
    title.Assign(linkPath.GetFileName());
    return true;
}

CQZ_MivoFileEntryFolderFont::~CQZ_MivoFileEntryFolderFont() = default;

bool CQZ_MivoFileEntryFolderFont::SetFont(FONT_INFO* newFont, int /*ignored*/) {
    font = newFont;
    // Null detaches the font but leaves the earlier name, title and contentId_ in place, which is
    // why GetContentId checks the font first.
    if (font == nullptr) return false;
    contentId_ = 0;
    if (font->kind == FONT_KIND_CONTENT) {
        artist.AssignString(font->artist);
        category.AssignString(font->category);
        CQZ_MivoDigiFile header;
        // An unreadable container leaves the id at 0, and the font is still accepted.
        if (header.ReadQuickHeader(font->filePath)) {
            contentId_ = static_cast<std::int32_t>(header.contentId);
        }
    }
    name.AssignString(font->name);
    title.AssignString(name);
    return true;
}

bool CQZ_MivoFileEntryFolderFont::EnsurePreview(void* contentContext, bool useFontRanges) {
    if (font == nullptr) return false;
    if (font->previewSet == nullptr) font->EnsurePreview(contentContext, useFontRanges);
    previewMade = 1;
    return true;
}

bool CQZ_MivoFileEntryFolderFont::IsContentFont() const {
    return font != nullptr && font->kind == FONT_KIND_CONTENT;
}

bool CQZ_MivoFileEntryFolderFont::UnloadContent() {
    // The preview set hangs on the shared FONT_INFO, so it is dropped only when previewMade says
    // that EnsurePreview ran for this entry.
    if (font != nullptr && previewMade && font->previewSet != nullptr) font->DropPreview();
    previewMade = 0;
    return true;
}

std::int32_t CQZ_MivoFileEntryFolderFont::GetContentId() {
    return font != nullptr ? contentId_ : 0;
}

bool CQZ_MivoFileEntryFolderFont::DrawFontSample(DRAW_SURFACE* /*surface*/,
                                                 const platform::RECT& /*rectangle*/) {
    return true;
}

platform::HBITMAP CQZ_MivoFileEntryFolderFont::GetPreviewBitmap(int width, int height) {
    return MakeEntryBitmap(width, height, [this](DRAW_SURFACE* surface, const platform::RECT& rect) {
        // DrawFontSample is virtual, so a derived class changes this bitmap by overriding that
        // method alone.
        DrawFontSample(surface, rect);
    });
}
