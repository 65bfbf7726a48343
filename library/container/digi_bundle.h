#pragma once
// CQZ_MivoDigiBundle: several complete containers in one file, behind a
// table of their positions. The packager writes a collection's items as one
// bundle; the library reads each part as an entry of its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "library/container/digi_file.h"

struct DIGI_BUNDLE_PART {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    CQZ_MivoDigiFile* container = nullptr;  // not owned: a reader takes it over
    CQZ_FilePath path;                      // for parts added by path
    bool ownsFile = false;                  // the file is a temporary part to delete once copied
};

class CQZ_MivoDigiBundle {
public:
    CQZ_MivoDigiBundle() = default;
    virtual ~CQZ_MivoDigiBundle();
    CQZ_MivoDigiBundle(const CQZ_MivoDigiBundle&) = delete;
    CQZ_MivoDigiBundle& operator=(const CQZ_MivoDigiBundle&) = delete;

    virtual std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const;

    // A part that refers to a container file; false when the path is empty
    // or names no file. With `ownsFile` the file is the bundle's temporary
    // part and is deleted once it has been copied into a written bundle;
    // without it the file is left alone.
    bool AddPart(const CQZ_FilePath& path, bool ownsFile = false);
    // A part holding a container (not owned), written into the bundle.
    void AddContainerPart(CQZ_MivoDigiFile* container);
    // Deletes the part records (not their containers).
    void ClearParts();

    // Reads the bundle and loads every part; the caller takes the parts'
    // containers over. False (parts read so far kept) at the first part that
    // does not load.
    bool Read(const CQZ_FilePath& bundle, std::uint32_t loadFlags, void* contentContext);
    // Writes the bundle; the file is replaced only when every part was
    // copied. Owned part files are deleted after a successful write.
    bool Write(const CQZ_FilePath& bundle, std::uint32_t writeFlags);

    std::vector<std::unique_ptr<DIGI_BUNDLE_PART>> parts;
    std::uint16_t version = 1;
    std::uint16_t secondVersion = 0;
    std::uint32_t headerSize = 0;
    std::uint16_t tableByteSize = 0;
    std::uint16_t partCount = 0;
    std::uint32_t reserved = 0;
    std::uint32_t flags = 0;  // bit 0: the first part is the collection's main item
    std::uint32_t reserved2 = 0, reserved3 = 0;
    std::uint8_t mode = 0;
};

class CQZ_MivoDigiBundleCanvas : public CQZ_MivoDigiBundle {
public:
    std::unique_ptr<CQZ_MivoDigiFile> CreateContainer() const override;
};

// Bytes of a bundle's fixed header, before its table.
constexpr std::uint32_t kBundleHeaderBytes = 26;
