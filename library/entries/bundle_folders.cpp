#include "library/entries/bundle_folders.h"

#include <memory>

#include "library/container/tag_header.h"
#include "library/entries/canvas_entry.h"
#include "library/entries/design_entry.h"

namespace {

constexpr std::uint32_t kLibraryLoadFlags = 3;

// The containers of a bundle that failed part-way belong to nobody yet.
void DropReadParts(CQZ_MivoDigiBundle& bundle) {
    for (const auto& part : bundle.parts) {
        delete part->container;
        part->container = nullptr;
    }
    bundle.ClearParts();
}

// Reads the bundle and gives each part's container to a new part entry of
// type Part; parts that do not take it are dropped, a header-only part
// names the folder.
template <class Part>
bool LoadParts(CQZ_MivoFileEntryFolder& folder, CQZ_MivoDigiBundle& bundle,
               const CQZ_FilePath& file, void* contentContext) {
    folder.SetPath(file, 1);
    if (file.IsEmpty() || !file.Exists()) return false;
    if (!bundle.Read(file, kLibraryLoadFlags, contentContext)) {
        DropReadParts(bundle);
        return false;
    }
    const CQZ_String today = TodayDateText();
    for (const auto& record : bundle.parts) {
        auto part = std::make_unique<Part>();
        part->locked = 1;
        part->partOffset = record->offset;
        part->partLength = record->length;
        CQZ_MivoDigiFile* container = record->container;
        record->container = nullptr;  // the part entry owns it from here
        if (part->SetContent(container, file)) {
            part->date = today;
            folder.AddChild(part.release(), 0);
            continue;
        }
        if (CQZ_MivoDigiFile* kept = part->Container()) {
            if (CQZ_MivoDigiFile_TagHeader* header = kept->HeaderTag()) {
                folder.title.AssignString(header->title);
            }
        }
    }
    return true;
}

}  // namespace

CQZ_MivoFileEntryFolderMivoBundle::~CQZ_MivoFileEntryFolderMivoBundle() { bundle.ClearParts(); }

bool CQZ_MivoFileEntryFolderMivoBundle::LoadBundle(const CQZ_FilePath& file,
                                                   void* contentContext) {
    return LoadParts<CQZ_MivoFileEntryMivoBundlePart>(*this, bundle, file, contentContext);
}

CQZ_MivoFileEntryFolderMivoBundleCanvas::~CQZ_MivoFileEntryFolderMivoBundleCanvas() {
    bundle.ClearParts();
}

bool CQZ_MivoFileEntryFolderMivoBundleCanvas::LoadBundle(const CQZ_FilePath& file,
                                                         void* contentContext) {
    return LoadParts<CQZ_MivoFileEntryMivoBundleCanvasPart>(*this, bundle, file, contentContext);
}
