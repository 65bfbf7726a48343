#include "foundation/files/cloud_drive_file_data.h"

namespace {

void FreeText(CQZ_String*& text) {
    delete text;
    text = nullptr;
}

void SetText(CQZ_String*& text, const char16_t* value) {
    if (!text) text = new CQZ_String();
    text->Assign(value);
}

void CopyText(CQZ_String*& text, const CQZ_String* source) {
    if (source) SetText(text, source->c_str());
}

}  // namespace

CQZ_CloudDriveFileData::~CQZ_CloudDriveFileData() {
    ClearBase();
}

void CQZ_CloudDriveFileData::ClearBase() {
    FreeText(identifier);
    FreeText(modificationTime);
    flag = 0;
}

void CQZ_CloudDriveFileData::Clear() {
    ClearBase();
}

void CQZ_CloudDriveFileData::SetId(const char16_t* text) {
    SetText(identifier, text);
}

void CQZ_CloudDriveFileData::SetModifiedTime(const char16_t* text) {
    SetText(modificationTime, text);
}

CQZ_DropBoxFileData::~CQZ_DropBoxFileData() {
    CQZ_DropBoxFileData::Clear();
}

void CQZ_DropBoxFileData::Clear() {
    FreeText(identifier);
    FreeText(revision);
    FreeText(secondText);
    FreeText(modificationTime);
    flag = 0;
}

void CQZ_DropBoxFileData::CopyFrom(const CQZ_DropBoxFileData& other) {
    if (&other == this) return;
    Clear();
    CopyText(identifier, other.identifier);
    CopyText(revision, other.revision);
    CopyText(secondText, other.secondText);
    CopyText(modificationTime, other.modificationTime);
    flag = other.flag;
}

CQZ_DriveItemFileData::~CQZ_DriveItemFileData() {
    CQZ_DriveItemFileData::Clear();
}

void CQZ_DriveItemFileData::Clear() {
    revision = 0;
    FreeText(identifier);
    FreeText(extraText);
    FreeText(modificationTime);
    if (textList) {
        DeleteStringVector(*textList);
        delete textList;
        textList = nullptr;
    }
}

void CQZ_DriveItemFileData::CopyFrom(const CQZ_DriveItemFileData& other) {
    if (&other == this) return;
    Clear();
    revision = other.revision;
    CopyText(identifier, other.identifier);
    CopyText(extraText, other.extraText);
    CopyText(modificationTime, other.modificationTime);
    if (other.textList) {
        textList = new CQZ_StringVector();
        for (const CQZ_String* text : *other.textList) AddToStringVector(*textList, *text);
    }
}
