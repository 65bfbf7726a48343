/*
 * Asks the user for files to import and has the publishing services package chosen files into
 * containers. Both packaging functions return an empty list when there are no services or no
 * input, so a caller cannot tell these cases apart by the result.
 */
#include "library/browser/library_file_import.h"

#include <memory>

#include "dialogs/library_import/publish_seam.h"
#include "foundation/files/program_folders.h"
#include "resources/resource_ids.h"
#include "ui/file_dialog/choose_files.h"
#include "ui/file_dialog/file_dialog.h"

std::vector<CQZ_FilePath> ChooseLibraryFilesToImport(platform::HWND owner, bool projects) {
    auto request = std::make_unique<FILE_DIALOG_REQUEST>();
    request->flags = FDR_FILTERS | FDR_MULTIPLE | FDR_TITLE;
    request->title.LoadResource(res::IDS_CHOOSE_SVG_TO_IMPORT);
    if (projects) {
        request->filters.AddGroup(u"Vandrel Projects (*.mesk, *.mesk2, *.mesk3, *.mesk4, *.mesk5",
                                  {u"*.mesk", u"*.mesk2", u"*.mesk3", u"*.mesk6", u"*.mesk4", u"*.mesk5"});
    } else {
        request->filters.AddGroup(u"All Readable Files", {u"*.svg", u"*.svgz"});
        request->filters.AddGroup(u"All Scalable Vector Graphic (*.svg, *.svgz)", {u"*.svg", u"*.svgz"});
    }
    // The request is handed over with its ownership and must not be used after this call.
    return ChooseFilesToOpen(std::move(request), owner);
}

std::vector<CQZ_FilePath> PackageMatTemplateFiles(const std::vector<CQZ_FilePath>& files,
                                                  const CQZ_String& artist) {
    CQZ_PublishServices* services = GetPublishServices();
    // Tested before the work folder is made, so a call with nothing to package leaves no folder
    // behind.
    if (services == nullptr || files.empty()) return {};
    CQZ_FilePath work;
    // A folder that cannot be made leaves the packager to report each file.
    if (MakeTempFilePath(work, u"_ex", true)) work.CreateFolder();
    return services->PackageLibraryFiles(files, work, artist, true);
}

std::vector<CQZ_FilePath> PackagePatternFiles(const std::vector<CQZ_FilePath>& pictures,
                                              const CQZ_FilePath& folder,
                                              const CQZ_String& artist) {
    CQZ_PublishServices* services = GetPublishServices();
    if (services == nullptr || pictures.empty()) return {};
    // Unlike the mat templates, patterns need no work folder: the caller's folder is passed on
    // directly, and the last argument is false instead of true.
    return services->PackageLibraryFiles(pictures, folder, artist, false);
}
