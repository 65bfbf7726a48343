#pragma once
// The output file of one job of a cut that writes each job to a file of its
// own: the chosen file's name with "_J" and the job's number, in the chosen
// file's folder and with its extension. The device adds the job's name.
#include <cstdint>

#include "foundation/files/file_path.h"

CQZ_FilePath JobOutputFile(const CQZ_FilePath& chosen, std::uint32_t jobNumber);
