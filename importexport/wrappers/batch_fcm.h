#pragma once
// SVG and SVGZ files converted to FCM cut files one by one, into an output
// folder, optionally keeping their folders below a source root.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"

struct BATCH_CONVERT_SETTINGS {
    std::uint8_t keepFolders = 0;
    CQZ_FilePath sourceRoot;
    void (*begin)(int fileCount, std::uint8_t* flag, void* user) = nullptr;
    void (*file)(int index, const CQZ_FilePath& path, void* user, int sameIndex) = nullptr;
    void (*end)(void* user) = nullptr;
    // Each file that could not be converted, with why.
    void (*failed)(int index, const CQZ_FilePath& path, const std::u16string& reason,
                   void* user) = nullptr;
    void* user = nullptr;
};

struct BATCH_CONVERT_JOB {
    BATCH_CONVERT_SETTINGS* settings = nullptr;
    CQZ_FilePath outputFolder;
};

// The output file for a source, extension not yet changed: with keep-folders
// the source's place below the root, under the output folder; a source that
// is not below the root goes to the output folder itself. Makes the whole
// folder chain; false when it cannot be made.
bool MakeMirroredOutputPath(const BATCH_CONVERT_JOB& job, const CQZ_FilePath& sourceRoot,
                            const CQZ_FilePath& source, CQZ_FilePath& output);

// One file: false when it is not SVG/SVGZ, yields no design, or its FCM file
// cannot be written (the reason goes to the failed callback).
bool ConvertFileToFcm(BATCH_CONVERT_JOB& job, const CQZ_FilePath& source, int index);

// Every file in order between the begin and end callbacks; the number that
// failed. Nothing happens for an empty list or without an output folder.
int RunBatchFcmConversion(BATCH_CONVERT_JOB& job, const std::vector<CQZ_FilePath>& files);
