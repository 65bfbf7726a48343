// Pictures of the cut preview compared with the expected ones under
// tests/data: every orientation and origin corner, one copy or a grid of
// 3 x 2, plain or mirrored, with and without the machine picture, and the
// head marker of pick mode.
#include <string>

#include "support/image_compare.h"
#include "tests/cutui/cut_preview_fixture.h"

namespace cut_preview_test {

class CutPreviewPictureTest : public CutPreviewTest {
protected:
    void SetUp() override {
        CutPreviewTest::SetUp();
        document.matWidth = 12000;
        document.matHeight = 12000;
        // An L of two squares, so that a mirror shows.
        AddSquare(1.0, 1.0, 1.5);
        AddSquare(1.0, 2.5, 0.5);
        jobs.materialWidth = 12.0;
        jobs.materialLength = 12.0;
        jobs.copiesAcross = 3;
        jobs.copiesDown = 2;
        jobs.columnSpacing = 0.25;
        jobs.rowSpacing = 0.5;
        cutter.GetSettings()->cutMode = CQZ_MivoCutterSettings::CUTMODE_ORIGIN;
    }

    void Expect(CQZ_MivoControlCutPreview& preview, const std::string& name) {
        preview.Render(0);
        ASSERT_NE(preview.surface.surface, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(preview.surface.surface,
                                                          "cut_preview/" + name + ".png"));
    }
};

TEST_F(CutPreviewPictureTest, EveryCornerOrientationCopiesAndMirror) {
    for (const bool machine : {true, false}) {
        for (const std::int32_t orientation : {MAT_HORIZONTAL, MAT_VERTICAL}) {
            for (int corner = 0; corner < 4; ++corner) {
                for (const bool copies : {false, true}) {
                    for (const bool mirror : {false, true}) {
                        // Without the machine the plain single copy is
                        // enough beside the grid mirrored.
                        if (!machine && copies != mirror) continue;
                        const std::string name =
                            std::string(machine ? "machine" : "bare") + "_o" +
                            std::to_string(orientation) + "_c" + std::to_string(corner) +
                            (copies ? "_copies" : "_one") + (mirror ? "_mirror" : "");
                        SCOPED_TRACE(name);
                        // Model kind 200 has a picture and takes its
                        // corner; kind 3 has neither.
                        UseCutter(machine ? 200 : 3, corner);
                        document.orientation = orientation;
                        jobs.copiesEnabled = copies;
                        jobs.mirrorHorizontally = mirror;
                        auto preview = MakePreview(320, 240);
                        preview->OriginCorner = corner;
                        Expect(*preview, name);
                    }
                }
            }
        }
    }
}

TEST_F(CutPreviewPictureTest, PickModeShowsTheHeadInsteadOfThePaths) {
    device.headX = 2.0;
    device.headY = 3.0;
    for (const CQZ_MivoCutterSettings::CUTMODE_TYPE mode :
         {CQZ_MivoCutterSettings::CUTMODE_WYSIWYG, CQZ_MivoCutterSettings::CUTMODE_ORIGIN}) {
        SCOPED_TRACE(mode);
        cutter.GetSettings()->cutMode = mode;
        UseCutter(200, 0);
        document.orientation = MAT_VERTICAL;
        document.displayUnits = UNITS_MILLIMETRES;
        auto preview = MakePreview(320, 240);
        preview->SetMode(1);
        Expect(*preview, "pick_mode" + std::to_string(mode));
    }
}

TEST_F(CutPreviewPictureTest, WithoutDataTheLastFrameStays) {
    UseCutter(3, 0);
    auto preview = MakePreview(200, 150);
    preview->Render(0);
    const auto before = testing_support::PixelAt(preview->surface.surface, 100, 75);
    preview->SetData(nullptr, true);
    document.orientation = MAT_HORIZONTAL;
    preview->Render(0);
    EXPECT_EQ(testing_support::PixelAt(preview->surface.surface, 100, 75), before);
}

}  // namespace cut_preview_test
