#pragma once
// The folders a bundle file becomes: one part entry per container of the
// bundle, designs or mat templates. The folder's path is the bundle file;
// its title is the file name, or the title of a header-only item of the
// bundle.
#include "library/container/digi_bundle.h"
#include "library/entries/folder_entries.h"

class CQZ_MivoFileEntryFolderMivoBundle : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMivoBundle() : CQZ_MivoFileEntryFolder(MIVO_FOLDER_BUNDLE, nullptr) {}
    ~CQZ_MivoFileEntryFolderMivoBundle() override;
    // False for a missing file or a bundle that does not read.
    bool LoadBundle(const CQZ_FilePath& file, void* contentContext);

    CQZ_MivoDigiBundle bundle;
};

class CQZ_MivoFileEntryFolderMivoBundleCanvas : public CQZ_MivoFileEntryFolder {
public:
    CQZ_MivoFileEntryFolderMivoBundleCanvas()
        : CQZ_MivoFileEntryFolder(MIVO_FOLDER_BUNDLE_CANVAS, nullptr) {}
    ~CQZ_MivoFileEntryFolderMivoBundleCanvas() override;
    bool LoadBundle(const CQZ_FilePath& file, void* contentContext);

    CQZ_MivoDigiBundleCanvas bundle;
};
