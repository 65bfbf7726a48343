#pragma once
// CONTENT_PACKAGER: turns the items of a PUBLISH_BATCH into content
// containers: one package per selected item, a folder of packages for a
// collection, or one bundle; optionally zipped into an upload archive. The
// packaging state (produced files, archive path, result code) lives in the
// batch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_MivoDigiFile;
class CQZ_MivoPublishProgress;
struct PUBLISH_BATCH;
struct PUBLISH_ITEM;

// Flags of CONTENT_PACKAGER::Run.
enum : std::uint32_t {
    PACKAGE_TEST_NAMES = 0x01,
    PACKAGE_BUNDLE = 0x02,
    PACKAGE_UPLOAD_ARCHIVE = 0x04,
    PACKAGE_WRITER_MODE_1 = 0x08,
    PACKAGE_WRITER_MODE_2 = 0x10,
    PACKAGE_CALLER_FLAG = 0x20,  // passed by the callers, not read here
};

// The result code of a run whose package could not be written or named.
constexpr int PUBLISH_WRITE_FAILED = 6;

struct CONTENT_PACKAGER {
    // Empties the produced files and sets result code 0, then packages by the
    // batch's mode. `list` replaces the batch's items on the bundle path.
    static bool Run(PUBLISH_BATCH& batch, const CQZ_FilePath& folder, std::uint32_t flags,
                    const std::vector<PUBLISH_ITEM*>* list, CQZ_MivoPublishProgress* progress);
    // Every selected item into the folder; written packages are listed.
    static bool PackageSelectedItems(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                                     std::uint32_t flags, const std::vector<PUBLISH_ITEM*>* list,
                                     CQZ_MivoPublishProgress* progress);
    // Every item into a sub-folder named after the current item.
    static bool PackageCollection(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                                  std::uint32_t flags, const std::vector<PUBLISH_ITEM*>* list,
                                  CQZ_MivoPublishProgress* progress);
    // Bundle mode 0 (selected items), 1 or 2 (a collection around the
    // current item).
    static bool PackageBundle(PUBLISH_BATCH& batch, const CQZ_FilePath& folder,
                              std::uint32_t flags, int bundleMode,
                              const std::vector<PUBLISH_ITEM*>* list,
                              CQZ_MivoPublishProgress* progress);
    // False when the container cannot be built, named or written.
    static bool WriteItemPackage(PUBLISH_ITEM& item, const CQZ_FilePath& folder,
                                 std::uint32_t flags);
    // Null when the item's check fails (its result code says why).
    static std::unique_ptr<CQZ_MivoDigiFile> BuildContainer(PUBLISH_ITEM& item,
                                                            std::uint32_t flags);
    // The package's file name; empty when the title names no file.
    static std::u16string PackageFileName(const PUBLISH_ITEM& item, std::uint32_t flags);
};

// A title as one file or folder name: path separators and control
// characters become "_"; "." and ".." (and the empty text) give empty.
std::u16string FileNameFromTitle(std::u16string_view title);

// The writer mode of bundle parts the flags ask for (0 to 3).
int BundleWriterMode(std::uint32_t flags);
