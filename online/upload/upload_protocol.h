#pragma once
// What the upload requests send besides the files: the check payloads, the
// pass phrase that enciphers a design on its way, and the private file that
// holds the enciphered copy while it is sent.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_path.h"

// Added to the account's user number in the upload checks (s1).
constexpr std::uint32_t UPLOAD_USER_NUMBER_OFFSET = 3000;

// "s1@<number + offset>:s2@<mode>:s5@<count>:s6@" with "1" after it in
// selection mode.
std::string BuildUploadCheckPayload(std::uint32_t userNumber, int packagingMode, std::size_t count,
                                    bool selectionMode);
// "s1@<number + offset>:s5@<project text>:s6@" with "1" after it when the
// flag is set.
std::string BuildProjectCheckPayload(std::uint32_t userNumber, std::string_view projectText,
                                     bool flag);

// 16 bytes of the system's random source as 32 lower-case hexadecimal
// characters; nothing when the source fails.
std::optional<std::string> MakeUploadPassPhrase();

// A new empty file of this user only (mode 0600) with a name of its own in
// the private temporary folder; false when none can be made.
bool MakePrivateUploadFile(CQZ_FilePath& file);

// An upload reply's numbers: the pieces between ";" read as decimal ints,
// empty and unreadable pieces skipped.
std::vector<std::int32_t> ParseReplyNumbers(std::string_view reply);
