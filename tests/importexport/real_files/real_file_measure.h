#pragma once
// What the real-file tables share: the fonts the imports find, and the
// measure of one imported file against the reference program's picture.
#include <string>
#include <vector>

#include "model/text/font_cache.h"
#include "tests/model/kinds/image_test_support.h"

class CQZ_MivoObject;

namespace real_file_tables {

// Pictures keep their pixels in the test's own assets folder; texts find the
// installed fonts.
class RealFileTableTest : public image_test::AssetFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    FONT_CACHE fonts_;
    FONT_CACHE* savedFonts_ = nullptr;
};

// The share of pixels where `root` (owned, deleted here), drawn as the raster
// export draws objects, differs from the picture `reference` (a PNG file)
// at a colour tolerance of 10 %, an edge a part of a pixel apart matching;
// negative, with `error` set, when either picture is missing.
double MeasureImport(CQZ_MivoObject* root, const std::string& reference,
                     const std::string& scratch, std::string& error);

// Runs `command` (which writes `target`) unless `target` exists already;
// false when it fails to make it.
bool MakeOnce(const std::string& target, const std::string& command);

// A PDF file of the objects (numbered from 1, the first the catalog) with
// its cross-reference table.
std::string PdfOfObjects(const std::vector<std::string>& objects);

// A one-page PDF file of `width` x `height` points whose page draws
// `content` with the resources `resources` (a dictionary) and the objects
// `more` (numbered from 5).
std::string OnePagePdf(double width, double height, const std::string& content,
                       const std::string& resources = "<< >>",
                       const std::vector<std::string>& more = {});

}  // namespace real_file_tables
