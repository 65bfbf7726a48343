#pragma once
// The kinds of content container: each fixes its magic letter, and the
// three "M" kinds (mat templates, monogram frames and texts) which slot
// holds their main contents tag.
#include <memory>

#include "library/container/digi_file.h"

struct FONT_INFO;

class CQZ_MivoDigiFont : public CQZ_MivoDigiFile {
public:
    char MagicLetter() const override { return 'F'; }
    // The font of the font tag, the caller's; a header tag gives it its
    // artist and category. Null without a font tag or font.
    std::unique_ptr<FONT_INFO> TakeFontInfo();
};

class CQZ_MivoDigiPattern : public CQZ_MivoDigiFile {
public:
    char MagicLetter() const override { return 'P'; }
};

class CQZ_MivoDigiCanvas : public CQZ_MivoDigiFile {
public:
    char MagicLetter() const override { return 'M'; }
    // A contents-canvas tag goes to the contents canvas slot.
    void SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) override;
    CQZ_MivoDigiFile_TagContents* GetContentsTag() override;
};

class CQZ_MivoDigiMonogramFrame : public CQZ_MivoDigiFile {
public:
    char MagicLetter() const override { return 'M'; }
    void SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) override;
    CQZ_MivoDigiFile_TagContents* GetContentsTag() override;
};

class CQZ_MivoDigiMonogramText : public CQZ_MivoDigiFile {
public:
    char MagicLetter() const override { return 'M'; }
    void SetContentsTag(CQZ_MivoDigiFile_TagContents* tag) override;
    CQZ_MivoDigiFile_TagContents* GetContentsTag() override;
};
