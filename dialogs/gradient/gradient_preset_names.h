#pragma once
// The names of user gradient presets: each is kept as "<name>.grad" in the
// Gradients folder, so a name must make one plain file name there.
#include <string_view>

#include "foundation/files/file_path.h"

struct GRADIENT_PRESETS;

enum GRADIENT_NAME_CHECK {
    GRADIENT_NAME_OK,
    GRADIENT_NAME_INVALID,  // empty, or no plain file name in the folder
    GRADIENT_NAME_TAKEN,    // a user preset has it (or its file), in any case
};

// False for an empty name, one with a path separator, "..", a control
// character, or whose file name would be empty or longer than a file
// system's 255 bytes.
bool IsUsableGradientPresetName(std::u16string_view name);
// The preset file of the name: the folder joined with the name, whatever
// follows its last dot replaced by the extension "grad" ("a.b" -> "a.grad").
CQZ_FilePath GradientPresetPath(const CQZ_FilePath& folder, std::u16string_view name);
// The name against the store's user presets (the built-ins are not
// compared): their names and their files, without regard to case.
GRADIENT_NAME_CHECK CheckGradientPresetName(const GRADIENT_PRESETS* store,
                                            const CQZ_FilePath& folder, std::u16string_view name);
