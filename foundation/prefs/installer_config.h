#pragma once
// "Installer.xml" beside the program: which OEM bundle the program was
// installed as and which measuring units it starts with. Without the file
// the program runs as the plain build (bundle 0).
#include <cstdint>

#include "foundation/files/file_path.h"

// Set to 0 when reading begins; 1 "pexa" .. 8 (see the table in the source).
extern std::int32_t InstallerBundleNumber;
// 0 inches, 1 millimetres, 2 centimetres; changed only by a "units" attribute.
extern std::int32_t InstallerDefaultUnits;

// The installation's default mat in thousandths of an inch: 16540 x 11690
// after a "mat" attribute "a3"; 0 x 0 (none) otherwise.
extern std::int32_t InstallerDefaultMatWidth;
extern std::int32_t InstallerDefaultMatHeight;
// Set by an "about" attribute "n".
extern bool InstallerAboutFlag;

// True when the file was read and has a root element, with or without a
// "mivo_install" element; false (bundle 0) when the path is empty, the file
// is missing or cannot be parsed.
bool ReadInstallerConfiguration(const CQZ_FilePath& file);
