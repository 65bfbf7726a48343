#pragma once
// What the cut-file exporters write: the page's cuttable objects after the
// cut-path processor (welds, crops to the material, dashes), and the one
// way they replace the target file.
#include <cstdint>
#include <string_view>
#include <vector>

#include "cutter/paths/cut_path_processor.h"

class CQZ_FilePath;
class CQZ_MivoObject;
struct PROJECT_DOCUMENT;
struct PAGE_DATA;

// The cutting area from the document's cut area (material: false) or its
// material rectangle (true), inches, the ranges exchanged on a vertical mat.
CUT_PATH_OPTIONS CutExportOptions(const PROJECT_DOCUMENT* document, bool material);

// Runs the root's cuttable objects through the processor and answers the
// visible results in order. The processor keeps what it made: the answer
// lives as long as the processor.
std::vector<CQZ_MivoObject*> ProcessCutExportObjects(CUT_PATH_PROCESSOR& processor,
                                                     CQZ_MivoObject* root,
                                                     const CUT_PATH_OPTIONS& options);

// Replaces the file with the bytes only once all were written; the old
// file stays as it was on failure.
bool WriteCutExportFile(const CQZ_FilePath& path, std::string_view bytes);
