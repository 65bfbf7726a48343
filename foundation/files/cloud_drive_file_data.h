#pragma once
// What a cloud drive says about one file: its identifier, modification-time
// text, revision and a few drive-specific texts. A file reference standing
// for a cloud entry owns one of these.
#include <cstdint>

#include "foundation/text/wide_string.h"

class CQZ_CloudDriveFileData {
public:
    CQZ_CloudDriveFileData() = default;
    virtual ~CQZ_CloudDriveFileData();
    CQZ_CloudDriveFileData(const CQZ_CloudDriveFileData&) = delete;
    CQZ_CloudDriveFileData& operator=(const CQZ_CloudDriveFileData&) = delete;

    // Frees the identifier and the modification time; flag 0.
    virtual void Clear();
    virtual CQZ_String* GetId() const { return identifier; }
    virtual void SetId(const char16_t* text);
    virtual CQZ_String* GetModifiedTime() const { return modificationTime; }
    virtual void SetModifiedTime(const char16_t* text);
    virtual void SetFlag(std::int32_t value) { flag = value; }
    virtual std::int32_t GetFlag() const { return flag; }

    CQZ_String* identifier = nullptr;        // "id"
    CQZ_String* modificationTime = nullptr;  // "mt"
    std::int32_t flag = 0;

protected:
    void ClearBase();
};

class CQZ_DropBoxFileData : public CQZ_CloudDriveFileData {
public:
    ~CQZ_DropBoxFileData() override;
    void Clear() override;
    // Clears this object, then copies every text the other has and the flag.
    void CopyFrom(const CQZ_DropBoxFileData& other);

    CQZ_String* revision = nullptr;    // "rv"
    CQZ_String* secondText = nullptr;  // "lw"
};

// Shared by Google Drive and SkyDrive entries.
class CQZ_DriveItemFileData : public CQZ_CloudDriveFileData {
public:
    ~CQZ_DriveItemFileData() override;
    // Revision 0, texts and the text list freed; the flag stays.
    void Clear() override;
    // Clears this object and copies the revision and what the other has;
    // the flag is not copied.
    void CopyFrom(const CQZ_DriveItemFileData& other);

    std::int32_t revision = 0;  // "rv"
    CQZ_String* extraText = nullptr;
    CQZ_StringVector* textList = nullptr;
};

class CQZ_GoogleDriveFileData : public CQZ_DriveItemFileData {
public:
    void CopyFrom(const CQZ_GoogleDriveFileData& other) { CQZ_DriveItemFileData::CopyFrom(other); }
};

class CQZ_SkyDriveFileData : public CQZ_DriveItemFileData {
public:
    void CopyFrom(const CQZ_SkyDriveFileData& other) { CQZ_DriveItemFileData::CopyFrom(other); }
};
