#pragma once
// What the real-file tables share: the fonts the imports find, and the
// measure of one imported file against the reference program's picture.
#include <memory>
#include <string>
#include <vector>

#include "model/services/model_services.h"
#include "model/text/font_cache.h"
#include "tests/support/reference_cache.h"
#include "tests/importexport/installed_fonts_test.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/user_stroke_set_fake.h"

class CQZ_MivoObject;

namespace real_file_tables {

// Pictures keep their pixels in the test's own assets folder; texts find the
// installed fonts; dashed strokes find the user's stroke set, as in the
// program (without one a shape keeps a plain stroke).
class RealFileTableTest : public image_test::InstalledFontsTest {
protected:
    void SetUp() override {
        image_test::InstalledFontsTest::SetUp();
        services_ = std::make_unique<ScopedModelServices>(&MODEL_SERVICES::userStrokeSet, &strokes_);
    }
    void TearDown() override {
        services_.reset();
        image_test::InstalledFontsTest::TearDown();
    }
    service_fakes::FakeUserStrokeSet strokes_;
    std::unique_ptr<ScopedModelServices> services_;
};

// The share of pixels where `root` (owned, deleted here), drawn as the raster
// export draws objects, differs from the picture `reference` (a PNG file)
// at a colour tolerance of 10 %, an edge a part of a pixel apart matching;
// negative, with `error` set, when either picture is missing.
double MeasureImport(CQZ_MivoObject* root, const std::string& reference, const std::string& scratch,
                     std::string& error);

// Makes `target` with the job (kept between runs) unless it exists already;
// false when it fails to make it.
bool MakeOnce(const std::string& target, const testing_support::REFERENCE_JOB& job);


// The first page of the PDF file `pdf`, or the PostScript or EPS file
// `file`, imported and measured as MeasureImport measures it beside
// pdftocairo's or Ghostscript's picture, both drawn into `folder`.
double MeasurePdfFile(const std::string& pdf, const std::string& folder, std::string& error);
double MeasurePsFile(const std::string& file, const std::string& folder, std::string& error);

// A drawing of a fault table: its name and the whole PostScript file.
struct PS_DRAWING {
    std::string name;
    std::string text;
};

// Each drawing written into `folder` and measured as MeasurePsFile measures
// it, its share printed: one of more than 2 % of its pixels apart fails.
void ExpectDrawnAsGhostscriptDraws(const std::vector<PS_DRAWING>& drawings,
                                   const std::string& folder);

}  // namespace real_file_tables
