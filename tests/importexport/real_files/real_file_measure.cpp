#include "tests/importexport/real_files/real_file_measure.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "model/object/object.h"
#include "tests/importexport/real_file_pictures.h"
#include "tests/support/run_command.h"

namespace real_file_tables {

using testing_support::runCommand;
using testing_support::shellQuote;

void RealFileTableTest::SetUp() {
    AssetFolderTest::SetUp();
    ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
    savedFonts_ = g_currentFontCache;
    g_currentFontCache = &fonts_;
}

void RealFileTableTest::TearDown() {
    g_currentFontCache = savedFonts_;
    AssetFolderTest::TearDown();
}

double MeasureImport(CQZ_MivoObject* root, const std::string& reference,
                     const std::string& scratch, std::string& error) {
    // The raster export's page owns the object while it draws.
    const bool drawn = real_file_pictures::RenderImport(root, scratch);
    real_file_pictures::PICTURE ours, theirs;
    if (!drawn || !real_file_pictures::ReadPng(scratch, ours)) {
        error = "the import could not be drawn";
        return -1;
    }
    std::remove(scratch.c_str());
    if (!real_file_pictures::ReadPng(reference, theirs)) {
        error = "no reference picture " + reference;
        return -1;
    }
    // A tenth of the colour range: what a reader of the picture would call
    // the same colour.
    return real_file_pictures::Difference(ours, theirs, 26);
}

bool MakeOnce(const std::string& target, const std::string& command) {
    if (std::filesystem::exists(target)) return true;
    // Made under a name of its own, then moved into place whole.
    const std::string partial = target + ".part" + std::to_string(::getpid());
    std::string line = command;
    for (std::size_t at = line.find("@OUT@"); at != std::string::npos; at = line.find("@OUT@"))
        line.replace(at, 5, shellQuote(partial));
    if (runCommand(line).exitCode != 0 || !std::filesystem::exists(partial)) {
        std::remove(partial.c_str());
        return false;
    }
    return std::rename(partial.c_str(), target.c_str()) == 0;
}

}  // namespace real_file_tables
