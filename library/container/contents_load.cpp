// Loading a contents tag's design again from its container: the kind each
// tag opens, and the loads by path and by offset in a bundle file.
#include "library/container/container_parameters.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_contents.h"
#include "model/object/object.h"
#include "platform/files/outside_file.h"

namespace {

constexpr std::uint32_t kGroupCodeHidesPieces = 23;
// The first flag limits which tag types are read, the second has the design itself decoded; a
// design load needs both.
constexpr std::uint32_t kDesignLoadFlags = DIGI_LOAD_CONTENT_ONLY | DIGI_LOAD_OBJECTS;

// Both loads end here. Their container is destroyed when they return, so the design has to be
// taken out of its tag first. Null when the container has no contents tag or the tag holds no
// design.
CQZ_MivoObject* TakeLoadedDesign(CQZ_MivoDigiFile& container) {
    CQZ_MivoDigiFile_TagContents* tag = container.GetContentsTag();
    CQZ_MivoObject* design = tag != nullptr ? tag->TakeDesign() : nullptr;
    if (design != nullptr) design->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return design;
}

}  // namespace

// The loads below are written once in this class and call this virtual method for the container; a
// derived tag changes what they open by overriding it.
std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiFile_TagContents::CreateContainer() const {
    return std::make_unique<CQZ_MivoDigiFile>();
}
std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiFile_TagContentsCanvas::CreateContainer() const {
    return std::make_unique<CQZ_MivoDigiCanvas>();
}
std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiFile_TagContentsMonogramFrame::CreateContainer()
    const {
    return std::make_unique<CQZ_MivoDigiMonogramFrame>();
}
std::unique_ptr<CQZ_MivoDigiFile> CQZ_MivoDigiFile_TagContentsMonogramText::CreateContainer()
    const {
    return std::make_unique<CQZ_MivoDigiMonogramText>();
}

CQZ_MivoObject* CQZ_MivoDigiFile_TagContents::LoadDesign(const CQZ_FilePath& container,
                                                         void* contentContext) {
    std::unique_ptr<CQZ_MivoDigiFile> file = CreateContainer();
    if (!file->LoadFromFile(container, kDesignLoadFlags, contentContext)) return nullptr;
    CQZ_MivoObject* design = TakeLoadedDesign(*file);
    // Checked after the load, when the container's own group code is known.
    if (design != nullptr && file->groupCode == kGroupCodeHidesPieces) design->HidePieceLayers();
    return design;
}

// Loads a container embedded in a larger file: the stream is placed at the offset and the
// container is told its length, so it need not start or end with the file. A failed seek or load
// gives null, and the stream is closed either way.
CQZ_MivoObject* CQZ_MivoDigiFile_TagContents::LoadDesignAt(const CQZ_FilePath& path,
                                                           std::uint32_t offset,
                                                           std::uint32_t length,
                                                           void* contentContext) {
    platform::OutsideFile input;
    if (path.IsEmpty() || input.Open(path.GetPathUtf8(), ~0ull) != 0) return nullptr;
    // The stream now belongs to this method, which must close it itself.
    std::FILE* stream = input.ReleaseStream();
    if (stream == nullptr) return nullptr;
    CQZ_MivoObject* design = nullptr;
    std::unique_ptr<CQZ_MivoDigiFile> file = CreateContainer();
    // LoadFromOpenFile receives a stream without a name, so the path is recorded by hand.
    file->Context().containerPath.Assign(path);
    if (std::fseek(stream, static_cast<long>(offset), SEEK_SET) == 0 &&
        file->LoadFromOpenFile(stream, length, kDesignLoadFlags, contentContext))
        design = TakeLoadedDesign(*file);
    std::fclose(stream);
    return design;
}

// A plain contents tag has no extra items to offer; the canvas tag overrides this.
CQZ_MivoObject* CQZ_MivoDigiFile_TagContents::LoadItem(int, const CQZ_FilePath&, std::uint32_t,
                                                       void*) {
    return nullptr;
}

CQZ_MivoObject* CQZ_MivoDigiFile_TagContentsCanvas::LoadItem(int index, const CQZ_FilePath& file,
                                                             std::uint32_t startOffset,
                                                             void* contentContext) {
    // A temporary canvas container does the loading, so this tag's own state plays no part in the
    // result.
    CQZ_MivoDigiCanvas canvas;
    return canvas.LoadExtraItem(index, file, startOffset, contentContext, false);
}
