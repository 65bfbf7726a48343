// The image-effect dialogs on a real page with real pictures: only the
// selection's images change, as one "FX" step that Undo and Redo walk;
// Cancel leaves no trace; the committed files keep the pictures'
// transparency and every colour the filter left alone; the settings'
// edge values; and each dialog's look with its preview.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "appcontrols/preview/image_fx_preview.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/preferences.h"
#include "model/kinds/image.h"
#include "model/kinds/picture_codec.h"
#include "model/group/group.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/image_fx.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/raster/raster_tool_support.h"

using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
using namespace platform;

namespace {

// A picture of colour ramps; `alpha` for every pixel (255 opaque).
CQZ_Image Ramps(std::uint32_t width, std::uint32_t height, std::uint8_t alpha) {
    CQZ_Image picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 32;
    // Four bytes per pixel, with the width widened first so that the product is not computed in 32
    // bits.
    picture.pixels.resize(std::size_t(width) * height * 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            std::uint8_t* p = &picture.pixels[(std::size_t(y) * width + x) * 4];
            // Red rises with x and green with y, both reaching 255 at the far edge. In a picture
            // 24 wide, x = 1 gives 255 / 23 = 11. The division by width - 1 means that both sides
            // must be at least 2.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width - 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height - 1));
            // The third channel jumps between neighbours, so the pixels are not one smooth ramp: x
            // = 3, y = 2 gives 111 + 182 = 293, which wraps to 37.
            p[2] = static_cast<std::uint8_t>((x * 37 + y * 91) % 256);
            p[3] = alpha;
        }
    }
    return picture;
}

// Puts real picture files on the page and points the assets folder at a temporary directory, so
// that files stored there during a test stay out of the real folder.
class ImageEffectDialogsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        std::filesystem::create_directories(temp_ / "assets");
        savedAssets_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = testing_support::PathOf(temp_ / "assets");
    }
    void TearDown() override {
        DialogsTest::TearDown();
        // Restored after the base class has torn down, so whatever the page still does with its
        // files while closing meets the temporary folder.
        GetAppFolders().folders[APP_FOLDER_ASSETS] = savedAssets_;
    }

    // An image object of the picture, stored as a PNG file first.
    CQZ_MivoObjectImage* MakeImage(const CQZ_Image& picture, const std::string& name) {
        // The picture goes through a PNG file and the object's own loading, so the tests work on a
        // file that they can later decode with another tool or delete.
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(EncodePng(picture, png));
        const std::filesystem::path path =
            temp_.write("pictures/" + name + ".png", std::string(png.begin(), png.end()));
        // Returned as a raw pointer and not freed here; the tests hand it on to Add or AddChild.
        auto* image = new CQZ_MivoObjectImage;
        EXPECT_TRUE(image->LoadFromFile(testing_support::PathOf(path), nullptr));
        return image;
    }
    // The page's images in document order.
    std::vector<CQZ_MivoObjectImage*> Images() {
        // Collected anew on each call. The tests ask again after a command, Undo or Redo instead
        // of keeping pointers, because the page may then hold other objects.
        std::vector<CQZ_MivoObjectImage*> found;
        // The lambda calls itself, which needs a named std::function. A parent comes before its
        // children, so an image in a group is listed at the group's place.
        std::function<void(CQZ_MivoObject*)> walk = [&](CQZ_MivoObject* object) {
            if (auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object)) found.push_back(image);
            for (CQZ_MivoObject* child : object->children) walk(child);
        };
        walk(Page().root.get());
        return found;
    }
    static CQZ_Image Decoded(CQZ_MivoObjectImage* image) {
        CQZ_Image picture;
        EXPECT_TRUE(image->LoadImage(picture));
        return picture;
    }
    // Runs the command's dialog, lets the script work it, then presses OK.
    void RunOk(void (CQZ_MivoWorkspaceUI::*command)(),
               const std::function<void(DialogDriver&)>& script = nullptr) {
        // The command returns only when its dialog has closed, so the script and the final OK are
        // run from inside this call.
        RunDialog([&] { (window_.get()->*command)(); },
                  [&](DialogDriver& dialog) {
                      if (script) script(dialog);
                      dialog.Click(IDOK);
                  });
    }
    // The picture file read by netpbm: colour samples, or with `alpha` the
    // alpha samples.
    raster_test::TOOL_PICTURE ReadWithNetpbm(CQZ_MivoObjectImage* image, bool alpha) {
        raster_test::TOOL_PICTURE picture;
        // Colour and alpha go to different files, so reading one does not overwrite the other.
        const std::filesystem::path out = temp_ / (alpha ? "alpha.pnm" : "colour.pnm");
        // A separate decoder reads the file, so a mistake shared by the program's own PNG writer
        // and reader would still show. One run gives either the colours or the alpha, which is why
        // a test calls this twice for one picture.
        const std::string command = std::string("pngtopnm ") + (alpha ? "-alpha " : "") +
                                    raster_test::Q(image->picturePath.GetPathUtf8()) + " > " +
                                    raster_test::Q(out);
        EXPECT_TRUE(raster_test::RunTool(command)) << command;
        EXPECT_TRUE(raster_test::ParseNetpbm(testing_support::readFile(out), picture));
        return picture;
    }
    // Pixels of the preview control that are not white.
    static int InkedPreviewPixels(DialogDriver& dialog) {
        cairo_surface_t* picture = headless::CaptureWindow(dialog.Item(res::IDC_IMAGE_FX_PREVIEW));
        // A value of -1 fails both kinds of check made on the result, equal to 0 and greater than
        // 0, so a failed capture cannot pass for a blank preview.
        if (picture == nullptr) return -1;
        // Inside the frame.
        const testing_support::PixelArea whole = testing_support::AreaOf(picture);
        // Three pixels come off each side, hence 6 off the width and height, so the frame's own
        // lines do not count as ink.
        const testing_support::PixelArea inside{whole.x + 3, whole.y + 3, whole.width - 6,
                                                whole.height - 6};
        const int inked = testing_support::CountPixels(
            picture, inside,
            [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; });
        cairo_surface_destroy(picture);
        return inked;
    }
    static int SliderAt(DialogDriver& dialog, std::uint32_t id) {
        return static_cast<int>(SendMessageW(dialog.Item(id), TBM_GETPOS, 0, 0));
    }

    CQZ_FilePath savedAssets_;
};

// Black and white as the filter's rule gives it: a grey above the threshold
// is white.
bool IsBlackWhiteOf(const CQZ_Image& result, const CQZ_Image& source, int threshold) {
    if (result.width != source.width || result.height != source.height) return false;
    // Each picture's pixel step comes from its own depth, so a result stored without alpha can be
    // compared with a source that has it.
    const int inBytes = source.bitsPerPixel / 8, outBytes = result.bitsPerPixel / 8;
    for (std::size_t i = 0; i < std::size_t(source.width) * source.height; ++i) {
        const std::uint8_t* s = &source.pixels[i * inBytes];
        const std::uint8_t* r = &result.pixels[i * outBytes];
        // The average is cut to a whole number before it is compared. With threshold 128, a sum of
        // 386 gives 128 and stays black, while 387 gives 129 and turns white.
        const int expected = (s[0] + s[1] + s[2]) / 3 > threshold ? 255 : 0;
        if (r[0] != expected || r[1] != expected || r[2] != expected) return false;
    }
    return true;
}

TEST_F(ImageEffectDialogsTest, OnlyTheImagesChangeAsOneStepThatUndoAndRedoWalk) {
    CQZ_MivoObjectImage* loose = MakeImage(Ramps(24, 16, 255), "loose");
    auto* group = new CQZ_MivoObjectGroup;
    // The group mixes an image with a rectangle, so the filter has to reach into groups and still
    // leave the shapes alone.
    group->AddChild(MakeImage(Ramps(10, 30, 255), "inner"));
    group->AddChild(undo_test::Rect(4, 4, 5, 5));
    Add({loose, undo_test::Rect(1, 1, 2, 2), group});
    // Document order makes the loose image entry 0 and the grouped one entry 1, here and in every
    // comparison below.
    const std::vector<CQZ_Image> originals = {Decoded(Images()[0]), Decoded(Images()[1])};
    // The text from the word "steps" on changes with the new undo step, so the later comparison
    // uses only what stands before it.
    const std::string before = State();
    // A global preference that another test may have left off, so it is set here and not assumed.
    CQZ_Preferences::Global().fx_auto_update = true;
    RunOk(&CQZ_MivoWorkspaceUI::ImageBlackAndWhite, [&](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Black & White");
        EXPECT_EQ(dialog.Text(res::IDC_IMAGE_FX_THRESHOLD), u"128");
        EXPECT_EQ(SliderAt(dialog, res::IDC_IMAGE_FX_THRESHOLD_SLIDER), 128);
        // Auto preview: the filtered pictures are in the preview at once.
        EXPECT_GT(InkedPreviewPixels(dialog), 0);
    });
    EXPECT_EQ(LastActionName(), u"FX");
    // Places, sizes and shapes stay; the pictures are black and white.
    EXPECT_EQ(State().substr(0, State().rfind("steps")), before.substr(0, before.rfind("steps")));
    ASSERT_EQ(Images().size(), 2u);
    // Kept from right after the commit, so Redo can be compared with these very pixels and not
    // just with the black-and-white rule.
    std::vector<CQZ_Image> filtered;
    for (std::size_t i = 0; i < 2; ++i) {
        filtered.push_back(Decoded(Images()[i]));
        EXPECT_TRUE(IsBlackWhiteOf(filtered[i], originals[i], 128)) << i;
    }
    Undo();
    ASSERT_EQ(Images().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Decoded(Images()[i]).pixels, originals[i].pixels) << i;
    window_->OnEditRedo();
    ASSERT_EQ(Images().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(Decoded(Images()[i]).pixels, filtered[i].pixels) << i;
}

TEST_F(ImageEffectDialogsTest, CancelAfterPreviewsAndAMissingFileLeaveThePicturesAlone) {
    Add({MakeImage(Ramps(12, 12, 255), "kept"), MakeImage(Ramps(12, 12, 255), "missing")});
    // Both images hold the same ramps, so this one copy serves to check both.
    const CQZ_Image original = Decoded(Images()[0]);
    CQZ_Preferences::Global().fx_auto_update = true;
    const std::string before = State();
    RunDialog([&] { window_->ImageGrayscale(); },
              [&](DialogDriver& dialog) {
                  // With auto preview on, each choice may already filter for the preview, and
                  // Update Preview asks for it once more. None of that may reach the page.
                  for (int method : {1, 4, 6}) dialog.Select(res::IDC_IMAGE_FX_METHOD, method);
                  dialog.Click(res::IDC_IMAGE_FX_UPDATE_PREVIEW);
                  dialog.Click(IDCANCEL);
              });
    // The state is compared whole here, steps included, because Cancel must not record one.
    EXPECT_EQ(State(), before);
    ASSERT_EQ(Images().size(), 2u);
    EXPECT_EQ(Decoded(Images()[0]).pixels, original.pixels);
    EXPECT_EQ(Decoded(Images()[1]).pixels, original.pixels);

    // An image whose file is gone keeps its picture; the other one changes.
    const CQZ_FilePath lostFile = Images()[1]->picturePath;
    const int keptWidth = Images()[1]->displayWidth;
    // The object stays on the page while its file goes, so the filter finds nothing to load for
    // it. Its path and width were noted beforehand.
    std::filesystem::remove(lostFile.GetPathUtf8());
    RunOk(&CQZ_MivoWorkspaceUI::ImageHalftone);
    EXPECT_EQ(LastActionName(), u"FX");
    ASSERT_EQ(Images().size(), 2u);
    // The image still names its old file, so it was skipped and not given an empty result.
    EXPECT_EQ(Images()[1]->picturePath.GetPathUtf8(), lostFile.GetPathUtf8());
    EXPECT_EQ(Images()[1]->displayWidth, keptWidth);
    EXPECT_NE(Decoded(Images()[0]).pixels, original.pixels);
}

TEST_F(ImageEffectDialogsTest, CommittedFilesKeepTheTransparencyAndTheUnchangedColours) {
    // Half-transparent throughout, so alpha that was dropped would show in the samples, and so
    // would colours multiplied by it: a red of 200 would come out near 100.
    const CQZ_Image source = Ramps(20, 14, 128);
    struct CASE {
        const char* name;
        void (CQZ_MivoWorkspaceUI::*command)();
        bool colourKept;  // false: grey of the average
    };
    // Each dialog gets OK without any change, so its defaults decide the result: the brightness
    // defaults must leave every colour as it was, and the two others must give greys.
    for (const CASE& c : {CASE{"brightness 0", &CQZ_MivoWorkspaceUI::ImageBrightnessContrast, true},
                          CASE{"grayscale", &CQZ_MivoWorkspaceUI::ImageGrayscale, false},
                          CASE{"halftone", &CQZ_MivoWorkspaceUI::ImageHalftone, false}}) {
        SCOPED_TRACE(c.name);
        // The selection may still hold the previous case's image, so it is cleared before the page
        // is emptied. An empty page makes Images()[0] this case's picture.
        Page().ClearSelection();
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children.back(), nullptr, nullptr);
        Add({MakeImage(source, "half")});
        RunOk(c.command);
        ASSERT_EQ(Images().size(), 1u);
        const raster_test::TOOL_PICTURE alpha = ReadWithNetpbm(Images()[0], true);
        const raster_test::TOOL_PICTURE colour = ReadWithNetpbm(Images()[0], false);
        ASSERT_EQ(alpha.width, 20);
        ASSERT_EQ(colour.height, 14);
        // The first wrong sample ends the test, which avoids up to 280 failures with the same
        // cause.
        for (int sample : alpha.samples) ASSERT_EQ(sample, 128);
        for (std::size_t i = 0; i < 20 * 14; ++i) {
            // The source has four bytes per pixel and the netpbm colour samples three, hence the
            // two different steps.
            const std::uint8_t* s = &source.pixels[i * 4];
            const int* r = &colour.samples[i * 3];
            if (c.colourKept) {
                ASSERT_EQ(r[0], s[0]) << i;
                ASSERT_EQ(r[1], s[1]) << i;
                ASSERT_EQ(r[2], s[2]) << i;
            } else {
                // Only equal channels are asked for; the exact grey depends on the filter and is
                // not checked here.
                ASSERT_EQ(r[0], r[1]) << i;
                ASSERT_EQ(r[1], r[2]) << i;
            }
        }
    }
}

TEST_F(ImageEffectDialogsTest, EdgeValuesOfTheSettings) {
    const CQZ_Image source = Ramps(16, 16, 255);
    Add({MakeImage(source, "edges")});
    // Off for every dialog in this test, which the last part relies on to find an empty preview.
    CQZ_Preferences::Global().fx_auto_update = false;
    // 300 moves the slider to its end and keeps the threshold (128).
    RunOk(&CQZ_MivoWorkspaceUI::ImageBlackAndWhite, [&](DialogDriver& dialog) {
        dialog.Type(res::IDC_IMAGE_FX_THRESHOLD, u"300");
        EXPECT_EQ(SliderAt(dialog, res::IDC_IMAGE_FX_THRESHOLD_SLIDER), 255);
    });
    EXPECT_TRUE(IsBlackWhiteOf(Decoded(Images()[0]), source, 128));
    // Brings the original picture back, because the next result is again compared with the
    // unfiltered source.
    Undo();
    // A slider moved shows its position and becomes the threshold.
    RunOk(&CQZ_MivoWorkspaceUI::ImageBlackAndWhite, [&](DialogDriver& dialog) {
        // TBM_SETPOS moves the slider without telling its parent. The WM_HSCROLL that a dragged
        // slider would cause is therefore sent by hand, with the slider's handle in lParam so the
        // dialog knows which one moved.
        SendMessageW(dialog.Item(res::IDC_IMAGE_FX_THRESHOLD_SLIDER), TBM_SETPOS, 1, 40);
        SendMessageW(dialog.window, WM_HSCROLL, 0,
                     reinterpret_cast<LPARAM>(dialog.Item(res::IDC_IMAGE_FX_THRESHOLD_SLIDER)));
        EXPECT_EQ(dialog.Text(res::IDC_IMAGE_FX_THRESHOLD), u"40");
    });
    EXPECT_TRUE(IsBlackWhiteOf(Decoded(Images()[0]), source, 40));
    Undo();
    // -150 puts the brightness back; 60 is taken and moves its slider.
    RunDialog([&] { window_->ImageBrightnessContrast(); },
              [&](DialogDriver& dialog) {
                  // The entry is out of range, so the box goes back to the value in force and text
                  // and slider agree on 0.
                  dialog.Type(res::IDC_IMAGE_FX_BRIGHTNESS, u"-150");
                  EXPECT_EQ(dialog.Text(res::IDC_IMAGE_FX_BRIGHTNESS), u"0");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_IMAGE_FX_BRIGHTNESS_SLIDER), 0);
                  dialog.Type(res::IDC_IMAGE_FX_CONTRAST, u"60");
                  EXPECT_EQ(SliderAt(dialog, res::IDC_IMAGE_FX_CONTRAST_SLIDER), 60);
                  dialog.Click(IDCANCEL);
              });
    // "Ordered" shows the matrix and pattern lists, "Floyd" hides them.
    RunDialog([&] { window_->ImageGrayscale(); },
              [&](DialogDriver& dialog) {
                  EXPECT_FALSE(dialog.Visible(res::IDC_IMAGE_FX_MATRIX));
                  // Rows are chosen by index, here 1 for "Ordered" and below 2 for "Floyd". Labels
                  // are checked with their lists, since one left visible alone would name nothing.
                  dialog.Select(res::IDC_IMAGE_FX_DITHER, 1);
                  for (std::uint32_t id :
                       {res::IDC_IMAGE_FX_MATRIX, res::IDC_IMAGE_FX_MATRIX_LABEL,
                        res::IDC_IMAGE_FX_PATTERN, res::IDC_IMAGE_FX_PATTERN_LABEL})
                      EXPECT_TRUE(dialog.Visible(id)) << id;
                  // The default size 8 has its row.
                  EXPECT_EQ(SendMessageW(dialog.Item(res::IDC_IMAGE_FX_MATRIX), CB_GETCURSEL, 0, 0),
                            2);
                  dialog.Select(res::IDC_IMAGE_FX_DITHER, 2);
                  for (std::uint32_t id :
                       {res::IDC_IMAGE_FX_MATRIX, res::IDC_IMAGE_FX_MATRIX_LABEL,
                        res::IDC_IMAGE_FX_PATTERN, res::IDC_IMAGE_FX_PATTERN_LABEL})
                      EXPECT_FALSE(dialog.Visible(id)) << id;
                  dialog.Click(IDCANCEL);
              });
    // Halftone: dithering shows matrix and pattern, error diffusion the kernel.
    RunDialog([&] { window_->ImageHalftone(); },
              [&](DialogDriver& dialog) {
                  // The dialog opens on dithering, so the matrix shows and the kernel list does
                  // not; method 1 swaps them.
                  EXPECT_FALSE(dialog.Visible(res::IDC_IMAGE_FX_DIFFUSION));
                  EXPECT_TRUE(dialog.Visible(res::IDC_IMAGE_FX_HALFTONE_MATRIX));
                  dialog.Select(res::IDC_IMAGE_FX_METHOD, 1);
                  EXPECT_TRUE(dialog.Visible(res::IDC_IMAGE_FX_DIFFUSION_LABEL));
                  EXPECT_FALSE(dialog.Visible(res::IDC_IMAGE_FX_HALFTONE_PATTERN));
                  dialog.Click(IDCANCEL);
              });
    // Auto preview off: nothing is filtered until "Update Preview".
    RunDialog([&] { window_->ImageBlackAndWhite(); },
              [&](DialogDriver& dialog) {
                  // Exactly 0 means that the control was captured and is blank.
                  EXPECT_EQ(InkedPreviewPixels(dialog), 0);
                  dialog.Type(res::IDC_IMAGE_FX_THRESHOLD, u"90");
                  // A changed setting alone must not start the filter while auto preview is off.
                  EXPECT_EQ(InkedPreviewPixels(dialog), 0);
                  dialog.Click(res::IDC_IMAGE_FX_UPDATE_PREVIEW);
                  EXPECT_GT(InkedPreviewPixels(dialog), 0);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(ImageEffectDialogsTest, ThePreviewShowsTheResultsWhereTheImagesAre) {
    CQZ_MivoObjectImage* image = MakeImage(Ramps(30, 20, 255), "placed");
    Add({image});
    // The place is off the origin and differs in x and y, so an offset that was dropped or swapped
    // would show in the checks below.
    ASSERT_TRUE(Selection().MoveTo(0.5, 0.25));
    CQZ_MivoImageFxBrightness effect;
    // The effect is driven without its dialog: SetSource gathers an entry for the selected image,
    // the settings are changed, and after Apply the entry holds the filtered picture and an object
    // to draw it with.
    effect.SetSource(&Selection(), 1);
    ASSERT_EQ(effect.entryCount, 1u);
    effect.settings.brightness = 40;
    ASSERT_TRUE(effect.Apply());
    const IMAGE_FX_ENTRY& entry = *effect.entries.begin()->second;
    ASSERT_NE(entry.picture, nullptr);
    ASSERT_NE(entry.previewObject, nullptr);
    // The preview draws with its own object, so all nine matrix values must match the page's
    // image, or the result would appear in another place or size.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(entry.previewObject->imageMatrix.m[row][column],
                        image->imageMatrix.m[row][column], 1e-9);
    // Brighter than the source, same size.
    const CQZ_Image source = Decoded(image);
    EXPECT_EQ(entry.picture->width, source.width);
    // The first byte is the red of the top left pixel, which the ramps set to 0, so there is room
    // for it to rise.
    EXPECT_GT(entry.picture->pixels[0], source.pixels[0]);

    // A click on the preview names the point of the page under it, in
    // inches, also when zoomed and scrolled.
    CQZ_MivoControlImageFxPreview preview;
    // The preview is used here without a window, so the client size is set by hand before the zoom
    // is fitted.
    preview.clientWidth = 200;
    preview.clientHeight = 150;
    preview.SetEffect(&effect);
    // The handler is a lambda without captures, turned into a function pointer by the plus sign,
    // so it can reach this vector only if it is static. A static keeps its contents between runs,
    // hence the clear.
    static std::vector<CQZ_Point<double>> picked;
    picked.clear();
    preview.pointPicked.AddHandler(+[](CQZ_Point<double> point) { picked.push_back(point); });
    preview.Zoom(IMAGE_FX_ZOOM_FIT, 0.0);
    preview.Zoom(IMAGE_FX_ZOOM_IN, 2.0);
    preview.ScrollTo(30, 10);
    // Read back and not assumed, because the zoom in starts from whatever the fit gave.
    const double zoom = preview.zoom;
    preview.OnClick(20, 40);
    ASSERT_EQ(picked.size(), 1u);
    // Click plus scroll is a position in the zoomed drawing. Dividing by the zoom gives unzoomed
    // pixels, 10 of them are the margin, and 96 make an inch. At a zoom of 2, for example, (20 +
    // 30) / 2 - 10 = 15 pixels, or 0.15625 inch from the pictures' left edge.
    EXPECT_NEAR(picked[0].x, effect.sourceBounds.x0 + ((20 + 30) / zoom - 10) / 96.0, 1e-9);
    EXPECT_NEAR(picked[0].y, effect.sourceBounds.y0 + ((40 + 10) / zoom - 10) / 96.0, 1e-9);
    // The page's top left corner of the pictures is where the margin ends.
    preview.ScrollTo(0, 0);
    // The cast to int can lose almost a whole screen pixel, which is 1 / 96 / zoom inch on the
    // page; the tolerance below allows for that.
    preview.OnClick(static_cast<int>(10 * zoom), static_cast<int>(10 * zoom));
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_NEAR(picked[1].x, effect.sourceBounds.x0, 1.0 / 96.0 / zoom + 1e-9);
    EXPECT_NEAR(picked[1].y, effect.sourceBounds.y0, 1.0 / 96.0 / zoom + 1e-9);
    // The bounds are checked against the MoveTo above as well, because the click checks only
    // measure from them and would pass with a wrong origin.
    EXPECT_NEAR(effect.sourceBounds.x0, 0.5, 1e-9);
    EXPECT_NEAR(effect.sourceBounds.y0, 0.25, 1e-9);
}

TEST_F(ImageEffectDialogsTest, AWiderDialogWidensThePreviewAndMovesItsVerticalBar) {
    Add({MakeImage(Ramps(40, 30, 255), "sized")});
    RunDialog([&] { window_->ImageGrayscale(); },
              [&](DialogDriver& dialog) {
                  auto box = [&](std::uint32_t id) {
                      // These are screen coordinates; they can be compared before and after
                      // because the window is resized without being moved.
                      RECT r{};
                      GetWindowRect(dialog.Item(id), &r);
                      return r;
                  };
                  const RECT preview = box(res::IDC_IMAGE_FX_PREVIEW);
                  const RECT bar = box(res::IDC_IMAGE_FX_VSCROLL);
                  const RECT ok = box(IDOK);
                  RECT window{};
                  GetWindowRect(dialog.window, &window);
                  // SWP_NOMOVE makes the two zeros for the position count for nothing. The growth
                  // differs by direction, 120 across and 80 down, so swapped axes would show.
                  SetWindowPos(dialog.window, nullptr, 0, 0, window.right - window.left + 120,
                               window.bottom - window.top + 80, SWP_NOMOVE | SWP_NOZORDER);
                  EXPECT_EQ(RectWidth(box(res::IDC_IMAGE_FX_PREVIEW)), RectWidth(preview) + 120);
                  EXPECT_EQ(RectHeight(box(res::IDC_IMAGE_FX_PREVIEW)), RectHeight(preview) + 80);
                  EXPECT_EQ(box(res::IDC_IMAGE_FX_VSCROLL).left, bar.left + 120);
                  // The preview takes up the added height, and OK is not pushed down by it.
                  EXPECT_EQ(box(IDOK).top, ok.top);
                  dialog.Click(IDCANCEL);
              });
}

TEST_F(ImageEffectDialogsTest, EachDialogLooksAsExpectedWithItsPreview) {
    CQZ_MivoObjectImage* image = MakeImage(Ramps(96, 64, 255), "look");
    Add({image});
    // With auto preview on, the dialog already shows the filtered picture when it is captured,
    // without a click on Update Preview.
    CQZ_Preferences::Global().fx_auto_update = true;
    struct CASE {
        const char* name;
        void (CQZ_MivoWorkspaceUI::*command)();
    };
    const CASE cases[] = {{"image_fx_black_white", &CQZ_MivoWorkspaceUI::ImageBlackAndWhite},
                          {"image_fx_brightness", &CQZ_MivoWorkspaceUI::ImageBrightnessContrast},
                          {"image_fx_grayscale", &CQZ_MivoWorkspaceUI::ImageGrayscale},
                          {"image_fx_halftone", &CQZ_MivoWorkspaceUI::ImageHalftone}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        RunDialog([&] { (window_.get()->*c.command)(); },
                  [&](DialogDriver& dialog) {
                      // Paints whatever is still pending, so the capture shows the finished
                      // dialog.
                      UpdateWindow(dialog.window);
                      cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
                      ASSERT_NE(picture, nullptr);
                      // The case name is also the name of the expected picture, such as
                      // dialogs/image_fx_grayscale.png, so renaming a case means renaming its
                      // file.
                      EXPECT_TRUE(testing_support::MatchesExpectedImage(
                          picture, std::string("dialogs/") + c.name + ".png"));
                      // The captured surface belongs to the caller and is released once the
                      // comparison is done.
                      cairo_surface_destroy(picture);
                      dialog.Click(IDCANCEL);
                  });
    }
}

}  // namespace
