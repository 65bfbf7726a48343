#pragma once
// The process-wide language resource module: the loaded language bundle whose
// texts take precedence over the program's own, or none.
#include <memory>

#include "platform/resources/resource_module.h"

// Null while no language module is loaded.
const platform::ResourceModule* GetLanguageModule();
// Replaces (and frees) the current module; null unloads it.
void SetLanguageModule(std::unique_ptr<platform::ResourceModule> module);
