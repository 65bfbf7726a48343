/*
 * Prepares objects for cut-file export and writes the finished bytes. CutExportOptions supplies
 * the settings and area that ProcessCutExportObjects passes to the cut-path processor;
 * WriteCutExportFile then stores what an exporter made.
 */
#include "importexport/cutexport/cut_export_objects.h"

#include "foundation/files/file_path.h"
#include "foundation/files/safe_file_write.h"
#include "model/document/project_document.h"
#include "model/object/object.h"

CUT_PATH_OPTIONS CutExportOptions(const PROJECT_DOCUMENT* document, bool material) {
    CUT_PATH_OPTIONS options;
    options.simplifyThreshold = 0.1;
    options.weldPass = 1;
    options.cropPass = 1;
    options.dashPass = 1;
    options.includeImages = 0;
    if (document == nullptr) return options;
    // Document measures are divided by 1000 to give inches, so a materialWidth of 12000 counts as
    // 12.0. The far corner is the sum of origin and size, divided afterwards.
    BOX_2D area = material ? document->MatBoxOnPage(
                                 BOX_2D{document->materialX / 1000.0, document->materialY / 1000.0,
                                        (document->materialX + document->materialWidth) / 1000.0,
                                        (document->materialY + document->materialHeight) / 1000.0})
                           : document->CutAreaOnPage();
    // A document whose cutter left no cut area yet cuts on the whole mat.
    if (area.x1 <= area.x0 || area.y1 <= area.y0)
        area = document->MatBoxOnPage(
            BOX_2D{0.0, 0.0, document->matWidth / 1000.0, document->matHeight / 1000.0});
    options.SetArea(area);
    return options;
}

// The processor is initialised before the root is checked, so a null root still resets it and
// gives an empty answer. The pointers come from processor.results, so running the same processor
// again may invalidate an earlier answer.
std::vector<CQZ_MivoObject*> ProcessCutExportObjects(CUT_PATH_PROCESSOR& processor,
                                                     CQZ_MivoObject* root,
                                                     const CUT_PATH_OPTIONS& options) {
    std::vector<CQZ_MivoObject*> visible;
    InitCutPathProcessor(processor);
    if (root == nullptr) return visible;
    std::vector<CQZ_MivoObject*> cuttable;
    root->CollectCutObjects(cuttable);
    AddCutPathObjects(processor, cuttable);
    ProcessCutPaths(processor, options);
    for (CQZ_MivoObject* object : processor.results)
        if (object != nullptr && object->IsVisible()) visible.push_back(object);
    return visible;
}

// True is returned only if Commit succeeds; an empty path is refused before any write begins.
bool WriteCutExportFile(const CQZ_FilePath& path, std::string_view bytes) {
    if (path.GetPathUtf8().empty()) return false;
    CQZ_SafeFileWrite file;
    if (!file.Begin(path, true)) return false;
    if (!file.Write(bytes.data(), bytes.size())) return false;
    return file.Commit();
}
