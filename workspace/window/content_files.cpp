// Content container files: the design library reads them through the
// factory the program installs.
#include "model/object/object.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The pointer lives in a function-local static, so it is null from the first call on, even when an
// installer runs during the static initialization of another source file.
ContentFilesFactory& InstalledContentFilesFactory() {
    static ContentFilesFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetContentFilesFactory(ContentFilesFactory factory) {
    InstalledContentFilesFactory() = factory;
}

std::unique_ptr<CQZ_ContentFiles> MakeContentFiles() {
    const ContentFilesFactory factory = InstalledContentFilesFactory();
    // Without an installed factory the result is null, and OpenContentFile then gives up without a
    // message.
    return factory != nullptr ? factory() : nullptr;
}

CQZ_MivoObject* CQZ_MivoWorkspaceUI::OpenContentFile(const CQZ_FilePath& file) {
    std::unique_ptr<CQZ_ContentFiles> contentFiles = MakeContentFiles();
    if (!contentFiles) return nullptr;
    std::u16string problem;
    std::unique_ptr<CQZ_MivoObject> design = contentFiles->LoadDesign(file, problem);
    if (!design) {
        // Bought store items stay closed; the user learns why.
        auto* dialog = dynamic_cast<CQZ_MivoWorkspaceDialog*>(this);
        CQZ_String caption;
        // The box needs a workspace that really is the dialog window, a reason from the loader and
        // a loaded caption. If one is lacking, the caller just gets null.
        if (dialog != nullptr && !problem.empty() && caption.LoadResource(res::IDS_ERROR))
            dialog->ShowErrorBox(caption.c_str(), problem.c_str());
        return nullptr;
    }
    if (!AddObjectToPage(design.get(), PAGE_INSERT_AT_QUARTER, 0.0, 0.0)) return nullptr;
    // Ownership is let go only after the page accepted the object. On the failed insert above, the
    // unique_ptr still holds the design and deletes it.
    return design.release();
}
