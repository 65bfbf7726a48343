#pragma once
// The settings file of one cutter: a "cutter_prefs" element naming the
// cutter's company and current model, with one "model" element per machine
// model. Written whole through a temporary file; read as outside input.
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"

class CQZ_MivoCutterSettings;

// Writes every model's settings in the given order.
bool WriteCutterSettingsFile(const CQZ_FilePath& file, const CQZ_String& company,
                             const CQZ_String& currentModel,
                             const std::vector<CQZ_MivoCutterSettings*>& models);

// Reads the first "cutter_prefs" of the company (exact) into the models of
// the same name; models the file names but the list lacks are skipped.
// `currentModel` receives a non-empty "m". False when the file is missing,
// unreadable or has no such element; the settings then keep their values.
bool ReadCutterSettingsFile(const CQZ_FilePath& file, const CQZ_String& company,
                            const std::vector<CQZ_MivoCutterSettings*>& models,
                            CQZ_String* currentModel);
