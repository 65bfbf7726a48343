#include "tests/importexport/real_files/real_file_measure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/importers/ps_importer.h"
#include "model/object/object.h"
#include "tests/importexport/real_file_pictures.h"

namespace real_file_tables {

namespace {

using real_file_pictures::PICTURE;

// The share of the ink boxes' pixels (the two pictures aligned at their ink)
// whose colour lies outside the range of colours the other picture has
// within one pixel, widened by `tolerance`: an edge that falls a part of a
// pixel apart still matches, a glyph of another shape does not.
double RangeDifference(const PICTURE& ours, const PICTURE& theirs, int tolerance) {
    const real_file_pictures::INK_BOX a = real_file_pictures::InkBox(ours);
    const real_file_pictures::INK_BOX b = real_file_pictures::InkBox(theirs);
    if (a.x1 < 0 || b.x1 < 0) return a.x1 < 0 && b.x1 < 0 ? 0.0 : 1.0;
    const int width = std::max(a.Width(), b.Width()), height = std::max(a.Height(), b.Height());
    static const std::uint8_t kWhite[3] = {255, 255, 255};
    const auto pixel = [](const PICTURE& p, const real_file_pictures::INK_BOX& box, int x, int y) {
        x += box.x0, y += box.y0;
        return x >= 0 && y >= 0 && x < p.width && y < p.height ? p.At(x, y) : kWhite;
    };
    const auto matched = [&](const PICTURE& p, const real_file_pictures::INK_BOX& pb,
                             const PICTURE& q, const real_file_pictures::INK_BOX& qb, int x,
                             int y) {
        const std::uint8_t* want = pixel(p, pb, x, y);
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int v = pixel(q, qb, x + dx, y + dy)[c];
                    low = std::min(low, v), high = std::max(high, v);
                }
            if (want[c] < low - tolerance || want[c] > high + tolerance) return false;
        }
        return true;
    };
    std::size_t differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!matched(ours, a, theirs, b, x, y) || !matched(theirs, b, ours, a, x, y))
                ++differing;
    return double(differing) / (double(width) * height);
}

}  // namespace

double MeasureImport(CQZ_MivoObject* root, const std::string& reference, const std::string& scratch,
                     std::string& error) {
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
    return RangeDifference(ours, theirs, 26);
}

bool MakeOnce(const std::string& target, const testing_support::REFERENCE_JOB& job) {
    if (std::filesystem::exists(target)) return true;
    return testing_support::MakeReference(job, target);
}

double MeasurePdfFile(const std::string& pdf, const std::string& folder, std::string& error) {
    const std::string reference = folder + "/pdftocairo.png";
    if (!testing_support::MakeReference(
            {testing_support::kPdftocairoVersion,
             {pdf},
             "pdftocairo -png -singlefile -r " + std::to_string(real_file_pictures::kDpi) +
                 " @IN@ - > @OUT@",
             {}},
            reference)) {
        error = "pdftocairo could not draw the page";
        return -1;
    }
    CQZ_MivoObjectImporterPdf importer;
    // In this process: the guard child's time limit is no measure of a
    // sanitized build on a busy machine.
    importer.guardInChild = false;
    CQZ_FilePath path;
    path.SetPathUtf8(pdf);
    CQZ_MivoObject* root = importer.ImportFilePage(path, 0, 0);
    if (!root) {
        error = "the page did not import";
        return -1;
    }
    return MeasureImport(root, reference, folder + "/ours.png", error);
}

double MeasurePsFile(const std::string& file, const std::string& folder, std::string& error) {
    const std::string reference = folder + "/gs.png";
    // Edges smoothed as the raster export smooths them (and as the table
    // of real files draws them).
    if (!testing_support::MakeReference({testing_support::kGhostscriptVersion,
                                         {file},
                                         "gs -q -dSAFER -dBATCH -dNOPAUSE -dEPSCrop "
                                         "-dTextAlphaBits=4 -dGraphicsAlphaBits=4 "
                                         "-sDEVICE=png16m -r" +
                                             std::to_string(real_file_pictures::kDpi) +
                                             " -sOutputFile=@OUT@ @IN@ >/dev/null 2>&1",
                                         {}},
                                        reference)) {
        error = "Ghostscript could not draw the file";
        return -1;
    }
    CQZ_MivoObjectImporterPs importer;
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    CQZ_MivoObject* root = importer.ImportFile(path, 0);
    if (!root) {
        error = "the file did not import";
        return -1;
    }
    return MeasureImport(root, reference, folder + "/ours.png", error);
}

void ExpectDrawnAsGhostscriptDraws(const std::vector<PS_DRAWING>& drawings,
                                   const std::string& folder) {
    const std::string file = folder + "/drawing.eps";
    for (const PS_DRAWING& drawing : drawings) {
        SCOPED_TRACE(drawing.name);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << drawing.text;
            ASSERT_TRUE(out.good()) << "cannot write " << file;
        }
        std::string error;
        const double share = MeasurePsFile(file, folder, error);
        ASSERT_GE(share, 0) << error;
        std::printf("  %.4f  %s\n", share, drawing.name.c_str());
        EXPECT_LE(share, 0.02);
    }
}

}  // namespace real_file_tables
