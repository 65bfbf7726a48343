// File > "Rure2Zur...": the paper sizes in the document's unit, the warp
// against ImageMagick's perspective distortion, the page marks at the
// picture's corners or at custom marks, the refusals of OK, a scan from
// SANE's test device and the private pictures of each dialog.
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "dialogs/scancut/scan_cut_dialog.h"
#include "model/object/object_types.h"
#include "platform/winsys/file_chooser.h"
#include "raster/media/media_importer_registry.h"
#include "raster/scan/scan_warp_module.h"
#include "resources/resource_ids.h"
#include "platform/text/utf.h"
#include "support/env_guard.h"
#include "support/sane_test_backend.h"
#include "support/thread_c_locale.h"
#include "ui/color/color_control_class.h"
#include "support/temp_dir.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/raster/raster_tool_support.h"

namespace {

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using raster_test::Q;
using raster_test::RunTool;
using platform::IDOK;

// The photographed piece's corners in the fixture photo: TL, TR, BL, BR.
constexpr double kPieceCorners[4][2] = {{60, 40}, {340, 70}, {50, 230}, {320, 260}};

class ScanCutDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        InstallMediaImporters();
        SetScanWarpModuleFile(ZV_SCAN_WARP_MODULE);
    }
    void TearDown() override {
        platform::headless::SetFileDialogHandler(nullptr);
        DialogsTest::TearDown();
    }
    // A photo of a blue quadrilateral with a red spot near its top-left
    // corner, on noise.
    std::filesystem::path Photo() {
        const std::filesystem::path photo = dir_ / "photo.png";
        EXPECT_TRUE(RunTool(std::string(raster_test::kConvert) +
                            " -size 400x300 xc:gray +noise Random -seed 7 -fill '#3070c0' -draw "
                            "'polygon 60,40 340,70 320,260 50,230' -fill '#e02020' -draw "
                            "'circle 110,90 125,90'" +
                            raster_test::kPlainPng + Q(photo)));
        return photo;
    }
    // "Load Image..." with the file chooser answering the file.
    static void LoadImage(DialogDriver& dialog, const std::filesystem::path& file) {
        platform::headless::SetFileDialogHandler(
            [file](const platform::FILE_CHOOSER_REQUEST&) -> std::optional<platform::FILE_CHOOSER_RESULT> {
                platform::FILE_CHOOSER_RESULT result;
                result.paths.push_back(platform::Utf8ToUtf16(file.string()));
                return result;
            });
        dialog.Click(res::IDC_SCAN_CUT_LOAD_IMAGE);
    }
    static CQZ_MivoScanCutDialog& Of(DialogDriver& dialog) {
        auto* preview = PickerControlOf<CQZ_MivoControlScanCutPreview>(
            dialog.Item(res::IDC_SCAN_CUT_PREVIEW));
        EXPECT_NE(preview, nullptr);
        return *static_cast<CQZ_MivoScanCutDialog*>(preview->dialog);
    }
    static void SetCorners(CQZ_MivoScanCutDialog& scan, int step, const double corners[4][2]) {
        for (int i = 0; i < 4; ++i) {
            scan.points[step][i][0] = corners[i][0];
            scan.points[step][i][1] = corners[i][1];
        }
    }
    int Images() {
        int count = 0;
        for (CQZ_MivoObject* object : Page().root->children)
            if (object->type == OBJECT_TYPE_IMAGE) ++count;
        return count;
    }

    testing_support::TempDir dir_;
};

TEST_F(ScanCutDialogTest, PassesTheDialogChecks) {
    // 489 x 290 dialog units that only grow: at scale 2 wider than the
    // small monitor, so its fit there is left out.
    dialog_harness::DIALOG_CHECKS checks{"scan_cut", [&] { window_->RunScanCut(); },
                                         [&] { return State(); }, res::IDC_SCAN_CUT_WIDTH, u"4.5"};
    checks.fitsAtScaleOneOnly = true;
    // OK waits for a picture: Enter leaves the empty dialog open.
    checks.enterKeepsOpen = true;
    // The first hint page from the source tree (the tests have no hint pages
    // beside them).
    checks.prepare = [](DialogDriver& dialog) {
        CQZ_MivoScanCutDialog& scan = Of(dialog);
        const std::filesystem::path hints =
            testing_support::dataFile("../../setup/Hints/hpgl/ScanCut");
        scan.hintsFolder.SetPath(platform::Utf8ToUtf16(hints.lexically_normal().string()));
        scan.ShowHintPage(u"intro");
    };
    dialog_harness::DialogChecks(checks);
}

TEST_F(ScanCutDialogTest, PaperSizesShowInTheDocumentUnitAndLockTheBoxes) {
    document_->displayUnits = UNITS_MILLIMETRES;
    const auto run = RunDialog([&] { window_->RunScanCut(); }, [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Rure2Zur");
        // Opened on "Custom" with the boxes free and no picture for OK.
        EXPECT_TRUE(dialog.Enabled(res::IDC_SCAN_CUT_WIDTH));
        EXPECT_FALSE(dialog.Enabled(IDOK));
        EXPECT_FALSE(dialog.Enabled(res::IDC_SCAN_CUT_PREVIOUS));
        EXPECT_EQ(dialog.Text(IDOK), u"Next");
        dialog.Select(res::IDC_SCAN_CUT_PAPER, 4);
        EXPECT_EQ(dialog.Text(res::IDC_SCAN_CUT_WIDTH), u"210.000 mm");
        EXPECT_EQ(dialog.Text(res::IDC_SCAN_CUT_HEIGHT), u"297.000 mm");
        EXPECT_FALSE(dialog.Enabled(res::IDC_SCAN_CUT_WIDTH));
        EXPECT_FALSE(dialog.Enabled(res::IDC_SCAN_CUT_HEIGHT));
        dialog.Select(res::IDC_SCAN_CUT_PAPER, 5);
        EXPECT_TRUE(dialog.Enabled(res::IDC_SCAN_CUT_WIDTH));
        EXPECT_TRUE(dialog.Enabled(res::IDC_SCAN_CUT_HEIGHT));
        EXPECT_EQ(dialog.Text(res::IDC_SCAN_CUT_WIDTH), u"210.000 mm");
        // The intro hint page from the program's hints folder.
        const std::string page = Of(dialog).ShownHintPage().GetPathUtf8();
        EXPECT_NE(page.find("/Hints/hpgl/ScanCut/intro.html"), std::string::npos) << page;
        // Unticking the custom marks makes the step's button OK.
        dialog.Click(res::IDC_SCAN_CUT_CUSTOM_MARKS);
        EXPECT_EQ(dialog.Text(IDOK), u"OK");
    });
    EXPECT_EQ(run.dialogs, 1);
}

TEST_F(ScanCutDialogTest, WithoutCustomMarksOkPlacesThePictureAndMarksItsCorners) {
    const std::filesystem::path photo = Photo();
    const int before = Actions();
    std::string folder;
    RunDialog([&] { window_->RunScanCut(); }, [&](DialogDriver& dialog) {
        CQZ_MivoScanCutDialog& scan = Of(dialog);
        folder = scan.WorkFolder().GetPathUtf8();
        LoadImage(dialog, photo);
        EXPECT_TRUE(dialog.Enabled(IDOK));
        // The handles start a quarter of the smaller side inside the edges.
        const double start[4][2] = {{75, 75}, {325, 75}, {75, 225}, {325, 225}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scan.points[0][i][0], start[i][0]);
            EXPECT_EQ(scan.points[0][i][1], start[i][1]);
        }
        SetCorners(scan, 0, kPieceCorners);
        dialog.Check(res::IDC_SCAN_CUT_CUSTOM_MARKS, false);
        // A width of 0 or less: OK does nothing.
        for (const char16_t* refused : {u"0", u"-2"}) {
            dialog.SetText(res::IDC_SCAN_CUT_WIDTH, refused);
            dialog.Click(IDOK);
            EXPECT_TRUE(platform::IsWindow(dialog.window));
            EXPECT_EQ(scan.step, 0);
        }
        EXPECT_EQ(Images(), 0);
        dialog.SetText(res::IDC_SCAN_CUT_WIDTH, u"4");
        dialog.SetText(res::IDC_SCAN_CUT_HEIGHT, u"3");
        dialog.Click(IDOK);
    });
    ASSERT_EQ(Images(), 1);
    const BOX_2D size = Inches(Page().root->children.back());
    EXPECT_NEAR(size.x1 - size.x0, 4.0, 1e-6);
    EXPECT_NEAR(size.y1 - size.y0, 3.0, 1e-6);
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(Page().registrationMarkKind, REGISTRATION_MARKS_CORNERS);
    const double corners[8] = {0, 0, 4, 0, 4, 3, 0, 3};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(Page().markCorners[i], corners[i]) << i;
    const double box[4] = {0, 4, 0, 3};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Page().markDistances[i], box[i]) << i;
    // The dialog's pictures went with it.
    ASSERT_FALSE(folder.empty());
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(ScanCutDialogTest, TheStraightenedPictureMatchesImageMagickAndCustomMarksAreStoredInInches) {
    const std::filesystem::path photo = Photo();
    const std::filesystem::path ours = dir_ / "ours.jpg";
    RunDialog([&] { window_->RunScanCut(); }, [&](DialogDriver& dialog) {
        CQZ_MivoScanCutDialog& scan = Of(dialog);
        LoadImage(dialog, photo);
        // "Previous" in the first step stays there.
        platform::SendMessageW(dialog.window, platform::WM_COMMAND, res::IDC_SCAN_CUT_PREVIOUS, 0);
        EXPECT_EQ(scan.step, 0);
        SetCorners(scan, 0, kPieceCorners);
        dialog.SetText(res::IDC_SCAN_CUT_WIDTH, u"4");
        dialog.SetText(res::IDC_SCAN_CUT_HEIGHT, u"3");
        dialog.Click(IDOK);
        ASSERT_EQ(scan.step, 1);
        EXPECT_EQ(dialog.Text(IDOK), u"OK");
        EXPECT_TRUE(dialog.Enabled(res::IDC_SCAN_CUT_PREVIOUS));
        EXPECT_FALSE(dialog.Enabled(res::IDC_SCAN_CUT_WIDTH));
        EXPECT_NE(scan.ShownHintPage().GetPathUtf8().find("/ScanCut/marks.html"),
                  std::string::npos);
        // The straightened picture lies in the dialog's own folder.
        const std::filesystem::path warped = scan.warpedPath.GetPathUtf8();
        EXPECT_EQ(warped.parent_path().string(), scan.WorkFolder().GetPathUtf8());
        std::filesystem::copy_file(warped, ours);
        const double marks[4][2] = {{36, 36}, {252, 30}, {40, 180}, {250, 190}};
        SetCorners(scan, 1, marks);
        dialog.Click(IDOK);
    });
    ASSERT_EQ(Images(), 1);
    // 4 x 3 inches at 72 pixels per inch.
    std::string size;
    ASSERT_TRUE(RunTool("identify -format '%w %h' " + Q(ours), &size));
    EXPECT_EQ(size, "288 216");
    // ImageMagick maps the same corners (pixel centres at +0.5).
    const std::filesystem::path theirs = dir_ / "theirs.png";
    char points[512];
    {
        const testing_support::ThreadCLocale c_numbers;  // ImageMagick reads "0.5", never "0,5"
        std::snprintf(points, sizeof points,
                      "%g,%g 0.5,0.5 %g,%g 288.5,0.5 %g,%g 288.5,216.5 %g,%g 0.5,216.5",
                      kPieceCorners[0][0] + 0.5, kPieceCorners[0][1] + 0.5, kPieceCorners[1][0] + 0.5,
                      kPieceCorners[1][1] + 0.5, kPieceCorners[3][0] + 0.5, kPieceCorners[3][1] + 0.5,
                      kPieceCorners[2][0] + 0.5, kPieceCorners[2][1] + 0.5);
    }
    ASSERT_TRUE(RunTool(std::string(raster_test::kConvert) + " " + Q(photo) +
                        " -virtual-pixel black -interpolate bilinear -filter point"
                        " -define distort:viewport=288x216+0+0 -distort Perspective '" +
                        points + "' " + Q(theirs)));
    const cv::Mat a = cv::imread(ours.string(), cv::IMREAD_COLOR);
    const cv::Mat b = cv::imread(theirs.string(), cv::IMREAD_COLOR);
    ASSERT_EQ(a.size(), cv::Size(288, 216));
    ASSERT_EQ(b.size(), cv::Size(288, 216));
    // Noise compressed as JPEG: compare the mean over 8 x 8 blocks, where
    // the piece's colour and the red spot must agree.
    double worst = 0.0;
    for (int y = 0; y + 8 <= 216; y += 8)
        for (int x = 0; x + 8 <= 288; x += 8) {
            const cv::Rect block(x, y, 8, 8);
            const cv::Scalar ma = cv::mean(a(block)), mb = cv::mean(b(block));
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::fabs(ma[c] - mb[c]));
        }
    EXPECT_LT(worst, 12.0);
    // The piece fills the picture: its blue is everywhere but at the spot.
    const cv::Vec3b centre = a.at<cv::Vec3b>(150, 200);
    EXPECT_GT(centre[0], 150);  // blue
    EXPECT_LT(centre[2], 90);   // red
    // The custom marks in inches, clockwise, with their box.
    EXPECT_EQ(Page().registrationMarkKind, REGISTRATION_MARKS_CORNERS);
    const double corners[8] = {0.5, 0.5, 3.5, 30 / 72.0, 250 / 72.0, 190 / 72.0, 40 / 72.0, 2.5};
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(Page().markCorners[i], corners[i]) << i;
    const double box[4] = {0.5, 3.5, 30 / 72.0, 190 / 72.0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Page().markDistances[i], box[i]) << i;
}

TEST_F(ScanCutDialogTest, EachDialogKeepsItsPicturesInAFolderOfItsOwn) {
    std::string first, second;
    {
        CQZ_MivoScanCutDialog one(window_.get(), &Page());
        CQZ_MivoScanCutDialog two(window_.get(), &Page());
        first = one.WorkFolder().GetPathUtf8();
        second = two.WorkFolder().GetPathUtf8();
        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        EXPECT_NE(one.warpedPath.GetPathUtf8(), two.warpedPath.GetPathUtf8());
        EXPECT_EQ(std::filesystem::status(first).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all);
        // A picture left in the folder goes with the dialog.
        std::filesystem::copy_file(Photo(), one.warpedPath.GetPathUtf8());
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
}

TEST_F(ScanCutDialogTest, AScanFromSanesTestDevicePutsThePictureIntoThePreview) {
    testing_support::KeepSaneTestBackendLoaded();
    testing_support::TempDir config;
    config.write("dll.conf", "test\n");
    testing_support::EnvGuard env;
    env.Set("SANE_CONFIG_DIR", config.path().string());
    std::string pnm;
    ASSERT_TRUE(RunTool("SANE_CONFIG_DIR=" + Q(config.path()) +
                            " scanimage -d test:0 --format=pnm | pamtopnm",
                        &pnm));
    raster_test::TOOL_PICTURE tool;
    ASSERT_TRUE(raster_test::ParseNetpbm(pnm, tool));
    RunDialog([&] { window_->RunScanCut(); }, [&](DialogDriver& dialog) {
        CQZ_MivoScanCutDialog& scan = Of(dialog);
        // "Scan..." stays hidden; its command runs all the same.
        EXPECT_FALSE(dialog.Visible(res::IDC_SCAN_CUT_SCAN));
        platform::SendMessageW(dialog.window, platform::WM_COMMAND, res::IDC_SCAN_CUT_SCAN, 0);
        ASSERT_TRUE(platform::headless::PumpUntil(
            [&] { return scan.preview.ImageWidth() > 0; }, 60000))
            << (scan.scanner ? scan.scanner->LastError() : "no scanner");
        EXPECT_EQ(scan.preview.ImageWidth(), tool.width);
        EXPECT_EQ(scan.preview.ImageHeight(), tool.height);
        EXPECT_TRUE(dialog.Enabled(IDOK));
        const std::filesystem::path source = scan.sourcePath.GetPathUtf8();
        EXPECT_EQ(source.parent_path().string(), scan.WorkFolder().GetPathUtf8());
    });
}

}  // namespace
