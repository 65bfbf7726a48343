#pragma once
// Which project file class reads or writes a file, chosen by the file's
// extension in any letter case, and the holders that make and keep the
// chosen object. The version classes live in their own folders (and the
// versions 4 to 6 in the later project file library parts); they register
// through CQZ_MeskVersionFactory so that the choice does not depend on them.
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/files/file_path.h"
#include "projectfile/base/mesk.h"

enum class MESK_VERSION { V1 = 1, V2 = 2, V3 = 3, V4 = 4, V5 = 5, V6 = 6 };

// The reader's class: every extension has one (an unknown one, or none, is
// read as version 3).
MESK_VERSION ChooseReaderVersion(const CQZ_FilePath& path);
// The writer's class; none for an extension no version writes (".mesk",
// ".mesk6" and unknown ones).
std::optional<MESK_VERSION> ChooseWriterVersion(const CQZ_FilePath& path);

// Makes the object of one version class (error code 0, generation 1); null
// for a version it does not have.
class CQZ_MeskVersionFactory {
public:
    virtual ~CQZ_MeskVersionFactory() = default;
    virtual std::unique_ptr<CQZ_MivoMesk> Create(MESK_VERSION version) = 0;
};

// The caller keeps the object; null removes it.
void SetMeskVersionFactory(CQZ_MeskVersionFactory* factory);
// The installed factory; null without one.
CQZ_MeskVersionFactory* GetMeskVersionFactory();

// Never null: while no class of the version is installed, a bare base
// object stands in (its Read fails; its header, preview, help and spool
// readers work).
std::unique_ptr<CQZ_MivoMesk> SelectMeskReader(const CQZ_FilePath& path);
// Null when no version writes the extension or its class is not installed.
std::unique_ptr<CQZ_MivoMesk> SelectMeskWriter(const CQZ_FilePath& path);

// What the mat limit did to a read document's mat: whether it cut it, and
// the mat's width and height (inches) as the file gave them and as it is now.
struct MAT_LIMIT {
    bool cut = false;
    double fileWidth = 0, fileHeight = 0;
    double width = 0, height = 0;
};

class CQZ_MivoMeskReader {
public:
    CQZ_MivoMeskReader() = default;
    virtual ~CQZ_MivoMeskReader() = default;
    CQZ_MivoMeskReader(const CQZ_MivoMeskReader&) = delete;
    CQZ_MivoMeskReader& operator=(const CQZ_MivoMeskReader&) = delete;

    // Each call replaces the held object with one chosen for the path.
    virtual bool ParseHeader(const CQZ_FilePath& path);
    // Then limits the mat to 32 x 5.1 inches. After a failure the held
    // object's error code tells why.
    virtual bool Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document, MESK_READ_FLAGS readFlags);
    virtual bool ReadPreview(const CQZ_FilePath& path, CQZ_Image& image);
    virtual bool ReadSpoolData(const CQZ_FilePath& path, SPOOL_INFO& info);

    CQZ_MivoMesk* GetObject() const { return mesk_.get(); }
    // What the last Read's mat limit did.
    const MAT_LIMIT& GetMatLimit() const { return matLimit_; }

private:
    CQZ_MivoMesk& Choose(const CQZ_FilePath& path);

    std::unique_ptr<CQZ_MivoMesk> mesk_;
    MAT_LIMIT matLimit_;
};

class CQZ_MivoMeskWriter {
public:
    CQZ_MivoMeskWriter() = default;
    virtual ~CQZ_MivoMeskWriter() = default;
    CQZ_MivoMeskWriter(const CQZ_MivoMeskWriter&) = delete;
    CQZ_MivoMeskWriter& operator=(const CQZ_MivoMeskWriter&) = delete;

    // False without a writer for the extension.
    virtual bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                       MESK_WRITE_FLAGS writeFlags);

    CQZ_MivoMesk* GetObject() const { return mesk_.get(); }

private:
    std::unique_ptr<CQZ_MivoMesk> mesk_;
};

// The save road's result: 0 on success, the object's error code on failure,
// MESK_ERROR_NO_WRITER without a writer for the extension.
std::int32_t SaveProjectFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
                             MESK_WRITE_FLAGS writeFlags);

// Cuts a mat larger than 32 x 5.1 inches down to that (the material too).
MAT_LIMIT LimitMatSize(PROJECT_DOCUMENT* document);
