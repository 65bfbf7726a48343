/*
 * Converts a list of SVG files to FCM, one after the other. RunBatchFcmConversion brackets the run
 * with the begin and end callbacks and counts failures; ConvertFileToFcm takes one file through
 * import, output path and export; MakeMirroredOutputPath picks and creates the target folder. The
 * job's settings and their callbacks are optional, so they are tested for null before use, and one
 * failed file does not stop the rest.
 */
#include "importexport/wrappers/batch_fcm.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "importexport/fcm/fcm_exporter.h"
#include "importexport/svg/svg_importer.h"
#include "model/object/object.h"

namespace {

namespace fs = std::filesystem;

fs::path BatchFsPath(const CQZ_FilePath& path) {
    return fs::path(path.GetPathUtf8());
}

// Changes A to Z only, so "SVGZ" becomes "svgz" and other letters stay as they are. The text is
// taken by value, which leaves the caller's string alone.
std::u16string LowerAscii(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

void ReportBatchFailure(const BATCH_CONVERT_JOB& job, int index, const CQZ_FilePath& path,
                        const std::u16string& reason) {
    if (job.settings != nullptr && job.settings->failed != nullptr)
        job.settings->failed(index, path, reason, job.settings->user);
}

}  // namespace

// With root /in and output folder /out, /in/a/b.svg goes to /out/a/b.svg, while /other/c.svg has
// the relative path ../other/c.svg and so goes to /out/c.svg. The output is set on success only.
bool MakeMirroredOutputPath(const BATCH_CONVERT_JOB& job, const CQZ_FilePath& sourceRoot,
                            const CQZ_FilePath& source, CQZ_FilePath& output) {
    const fs::path folder = BatchFsPath(job.outputFolder);
    const fs::path file = BatchFsPath(source);
    fs::path relative = file.filename();
    if (!sourceRoot.GetPathUtf8().empty()) {
        // Only a source below the root keeps its folders; anything else
        // (another drive, "..") would land outside the output folder.
        const fs::path below =
            file.lexically_normal().lexically_relative(BatchFsPath(sourceRoot).lexically_normal());
        // An empty result means that no relative path exists between the two.
        bool inside = !below.empty() && below.is_relative();
        for (const fs::path& part : below)
            if (part == "..") inside = false;
        if (inside) relative = below;
    }
    const fs::path target = folder / relative;
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    // The return value of create_directories is false for a folder that already exists, so success
    // is judged by the error code and by the folder being there.
    if (error || !fs::is_directory(target.parent_path())) return false;
    output.SetPathUtf8(target.string());
    return true;
}

bool ConvertFileToFcm(BATCH_CONVERT_JOB& job, const CQZ_FilePath& source, int index) {
    // Announced before the checks, so rejected files reach this callback as well.
    if (job.settings != nullptr && job.settings->file != nullptr)
        job.settings->file(index, source, job.settings->user, index);
    const std::u16string extension = LowerAscii(source.GetExtension());
    if (extension != u"svg" && extension != u"svgz") {
        ReportBatchFailure(job, index, source, u"not an SVG file");
        return false;
    }
    std::unique_ptr<CQZ_MivoObject> design;
    {
        CQZ_MivoObjectImporterSvg importer;
        design.reset(importer.ImportFile(source, 0));
    }
    if (!design) {
        ReportBatchFailure(job, index, source, u"no design could be read");
        return false;
    }
    EXPORTER_OPTIONS options;
    options.resolution = 72.0;
    CQZ_FilePath output;
    const bool keep = job.settings != nullptr && job.settings->keepFolders != 0;
    // An empty root makes MakeMirroredOutputPath use the bare file name.
    const CQZ_FilePath root = keep ? job.settings->sourceRoot : CQZ_FilePath();
    if (!MakeMirroredOutputPath(job, root, source, output)) {
        ReportBatchFailure(job, index, source, u"the output folder could not be made");
        return false;
    }
    output.SetExtension(u"fcm");
    CQZ_MivoObjectExporterFcm exporter;
    if (!exporter.ExportObject(design.get(), output, options)) {
        // This failure reports the output path, unlike the earlier ones, which report the source.
        ReportBatchFailure(job, index, output, u"the FCM file could not be written");
        return false;
    }
    return true;
}

int RunBatchFcmConversion(BATCH_CONVERT_JOB& job, const std::vector<CQZ_FilePath>& files) {
    if (files.empty() || job.outputFolder.GetPathUtf8().empty()) return 0;
    std::uint8_t flag = 0;
    BATCH_CONVERT_SETTINGS* settings = job.settings;
    if (settings != nullptr && settings->begin != nullptr)
        settings->begin(static_cast<int>(files.size()), &flag, settings->user);
    int failures = 0;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!ConvertFileToFcm(job, files[i], static_cast<int>(i))) ++failures;
    if (settings != nullptr && settings->end != nullptr) settings->end(settings->user);
    return failures;
}
