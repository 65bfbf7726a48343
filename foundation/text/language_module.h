#pragma once
// The process-wide language resource module: the loaded language bundle whose
// texts take precedence over the program's own, or none.
#include <memory>

#include "platform/resources/resource_module.h"

class CQZ_FilePath;

// Null while no language module is loaded.
const platform::ResourceModule* GetLanguageModule();
// Replaces (and frees) the current module; null unloads it.
void SetLanguageModule(std::unique_ptr<platform::ResourceModule> module);

// Loads a language bundle file as the module. A failed load keeps the
// current module.
bool LoadLanguageModule(const CQZ_FilePath& file);
bool UnloadLanguageModule();
