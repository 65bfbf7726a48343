// The cut of a print: the page's cut jobs prepared without a cut run, and cut
// into one file that the printing hands to the label printer.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cut/cut_host.h"
#include "cutui/cut/cut_ui.h"
#include "device/devices/mivo_device.h"

bool CQZ_MivoCutUI::PrepareJobs(CQZ_MivoCutter* forCutter) {
    if (runActive || forCutter == nullptr) return false;
    ConfigureForCutter(forCutter);
    document = host.GetCurrentDocument();
    if (!MakeDevice()) return false;
    host.PrepareCutJobs(*forCutter, jobList);
    const CUT_JOB_OPTIONS options;
    jobList.BuildJobs(options, forCutter);
    return jobList.HasCutPaths();
}

bool CQZ_MivoCutUI::WriteCutFile(const CQZ_FilePath& path) {
    const std::string target = path.GetPathUtf8();
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    CQZ_MivoCutterSettings* settings = Settings();
    if (!device || settings == nullptr) return static_cast<bool>(out);
    // Each job into a folder of its own, appended in cutting order: the
    // device names its output file after the job and starts it afresh per cut.
    const std::filesystem::path folder = target + ".jobs";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!std::filesystem::create_directory(folder, ignored)) return false;
    CQZ_FilePath partPath;
    partPath.SetPathUtf8((folder / "pt.plt").string());
    for (std::size_t i = 0; i < jobList.jobs.size(); ++i) {
        settings->cutDocument = document;
        settings->cutJobList = &jobList;
        settings->cutIndex = static_cast<std::int32_t>(i);
        settings->cutCount = static_cast<std::int32_t>(jobList.jobs.size());
        device->SetOutputFile(&partPath);
        const bool cut = device->Cut(settings, nullptr);
        std::vector<std::filesystem::path> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            if (entry.is_regular_file(ignored)) written.push_back(entry.path());
        std::sort(written.begin(), written.end());
        for (const std::filesystem::path& file : written) {
            if (cut) {
                std::ifstream in(file, std::ios::binary);
                const std::string bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            }
            std::filesystem::remove(file, ignored);
        }
    }
    std::filesystem::remove_all(folder, ignored);
    device->SetOutputFile(nullptr);
    ClearCutRequest();
    out.flush();
    return static_cast<bool>(out);
}
