#include "cutui/cut/job_output_name.h"

#include <string>

#include "device/devices/job_file_name.h"

CQZ_FilePath JobOutputFile(const CQZ_FilePath& chosen, std::uint32_t jobNumber) {
    // Only the name part changes: the folder is the chosen one whatever the
    // name holds, and a dot in the folder's name is not taken for the
    // extension's.
    const std::u16string fileName = chosen.GetFileName();
    const std::u16string extension = chosen.GetExtension();
    std::u16string number;
    for (char c : std::to_string(jobNumber)) number += static_cast<char16_t>(c);
    std::u16string name = BuildJobFileName(fileName, u"J" + number, true);
    name.resize(name.size() - 4);  // the ".plt" BuildJobFileName gives
    if (!extension.empty()) name += u"." + extension;
    CQZ_FilePath file(chosen);
    file.SetFileName(name.c_str());
    return file;
}
