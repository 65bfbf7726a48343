#pragma once
// One queued file of a store order: its store attributes, the downloaded
// file, its state and progress. State and progress are read by the window's
// thread while a download thread changes them.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "foundation/files/file_path.h"

struct CQZ_XmlElement;
class CQZ_MivoDownloadManager;

enum : std::int32_t {
    DOWNLOAD_WAITING = 0,
    DOWNLOAD_DOWNLOADING = 1,
    DOWNLOAD_FINISHED = 2,
    DOWNLOAD_FAILED = 3,
    DOWNLOAD_CANCELLED = 4,
};

class CQZ_MivoDownloadManagerItem {
public:
    explicit CQZ_MivoDownloadManagerItem(CQZ_MivoDownloadManager* owner = nullptr)
        : manager(owner) {}

    // The attributes "i", "k", "s", "ft", "c" and "n" (required, in this
    // order), then "a" and "cn"; false for a missing one or id 0.
    bool ReadXml(const CQZ_XmlElement& element);
    // "id:k:size:type:name" (the name in UTF-8); false for id 0 or no name.
    bool ParseText(const std::string& text);

    std::uint32_t GetId() const { return id; }
    void SetId(std::uint32_t value) { id = value; }
    std::int32_t GetK() const { return k; }
    void SetK(std::int32_t value) { k = value; }
    std::int32_t GetSize() const { return size; }
    void SetSize(std::int32_t value) { size = value; }
    const std::u16string& GetName() const { return name; }
    // Also sets the extension to the text after the name's last dot.
    void SetName(const std::u16string& value);
    void SetFilePath(const CQZ_FilePath& path);
    CQZ_FilePath GetFilePath() const;
    // Also sets the extension (empty without a dot).
    void SetServerFileName(const std::u16string& value);
    const std::u16string& GetExtension() const { return extension; }
    const std::u16string& GetFileType() const { return fileType; }
    void SetFileType(const std::u16string& value) { fileType = value; }
    const std::u16string& GetC() const { return c; }
    void SetC(const std::u16string& value) { c = value; }
    // "cn (a)": the sub-folder a design of a collection is filed into.
    std::u16string FormatFolderName() const;
    const std::u16string& GetCn() const { return cn; }
    void SetCn(const std::u16string& value) { cn = value; }
    const std::u16string& GetA() const { return a; }
    void SetA(const std::u16string& value) { a = value; }
    std::int32_t GetProgress() const { return progress; }
    // The bar the download list shows: the transfer's progress while the
    // item downloads, full once it is finished, empty otherwise (a failed
    // transfer may have received every byte of a reply that was refused).
    std::int32_t GetShownProgress() const;
    // Capped at 100; a change is reported to the manager.
    void SetProgress(std::int32_t percent);
    bool GetFlagA() const { return flagA; }
    bool GetFlagB() const { return flagB; }
    void SetFlagB(bool value) { flagB = value; }
    std::int32_t GetState() const { return state; }
    void SetState(std::int32_t value) { state = value; }
    CQZ_MivoDownloadManager* GetManager() const { return manager; }
    void SetManager(CQZ_MivoDownloadManager* owner) { manager = owner; }
    // Why the item failed, in a few words the list shows ("cut off",
    // "damaged: ...", the store's own refusal); empty while it has not.
    std::u16string GetFailureReason() const;
    void SetFailureReason(const std::u16string& reason);
    void SetKept(bool value) { kept = value; }
    bool IsKept() const { return kept; }

private:
    std::uint32_t id = 0;
    std::int32_t k = 0;
    std::int32_t size = 0;
    std::u16string name;
    std::u16string extension;
    std::u16string fileType;
    std::u16string c;
    std::u16string cn;
    std::u16string a;
    std::u16string serverFileName;
    mutable std::mutex fileLock;  // the file is set on the download thread
    CQZ_FilePath file;
    std::u16string failureReason;  // under fileLock too
    std::atomic<std::int32_t> progress{0};
    CQZ_MivoDownloadManager* manager;
    bool kept = true;
    bool flagA = false;
    bool flagB = false;
    std::atomic<std::int32_t> state{DOWNLOAD_WAITING};
};

// True for a name that can stand for one entry in a folder: not empty, not
// "." or "..", without separators or control characters.
bool IsSafeEntryName(const std::u16string& name);
