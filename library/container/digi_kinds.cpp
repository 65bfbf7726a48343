#include "library/container/digi_kinds.h"

#include "library/container/tag_content_font.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_header.h"
#include "model/text/font_info.h"

std::unique_ptr<FONT_INFO> CQZ_MivoDigiFont::TakeFontInfo() {
    CQZ_MivoDigiFile_TagContentFont* tag = GetContentFontTag();
    if (tag == nullptr) return nullptr;
    std::unique_ptr<FONT_INFO> font = tag->TakeFont();
    if (font && HeaderTag() != nullptr) {
        font->artist.AssignString(HeaderTag()->artist);
        font->category.AssignString(HeaderTag()->category);
    }
    return font;
}

// A tag of the kind's own class goes to its slot; any other contents tag to
// the plain contents slot, so that nothing handed over is lost.
void CQZ_MivoDigiCanvas::SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) {
    if (auto* canvas = dynamic_cast<CQZ_MivoDigiFile_TagContentsCanvas*>(tag))
        SetContentsCanvasTag(canvas);
    else
        CQZ_MivoDigiFile::SetContentsTag(tag);
}
CQZ_MivoDigiFile_TagContents* CQZ_MivoDigiCanvas::GetContentsTag() {
    return GetContentsCanvasTag();
}

void CQZ_MivoDigiMonogramFrame::SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) {
    if (auto* frame = dynamic_cast<CQZ_MivoDigiFile_TagContentsMonogramFrame*>(tag))
        SetContentsMonogramFrameTag(frame);
    else
        CQZ_MivoDigiFile::SetContentsTag(tag);
}
CQZ_MivoDigiFile_TagContents* CQZ_MivoDigiMonogramFrame::GetContentsTag() {
    return GetContentsMonogramFrameTag();
}

void CQZ_MivoDigiMonogramText::SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) {
    if (auto* text = dynamic_cast<CQZ_MivoDigiFile_TagContentsMonogramText*>(tag))
        SetContentsMonogramTextTag(text);
    else
        CQZ_MivoDigiFile::SetContentsTag(tag);
}
CQZ_MivoDigiFile_TagContents* CQZ_MivoDigiMonogramText::GetContentsTag() {
    return GetContentsMonogramTextTag();
}
