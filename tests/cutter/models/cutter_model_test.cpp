// Cutter models: the build's own cutter and its settings file, the design
// to device conversion with the registration calibration, the machine
// orientation, the speed display, and the reset of the build's settings.
#include "cutter/models/brantle.h"

#include <gtest/gtest.h>

#include "cutter/models/cutter_device_mapping.h"
#include "cutter/models/output_rotation.h"
#include "cutter/regmarks/regmark_calibration.h"
#include "platform/text/utf.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// A cutter of one plain model at 1,016 steps per inch.
class PlainCutter : public CQZ_MivoCutter {
public:
    // The constructor body runs after the settings member is built, so the model list receives a
    // pointer to a finished object inside this same cutter.
    PlainCutter() { AddModel(&settings); }
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    CQZ_MivoCutterSettings settings{this, u"Plain"};
};

// The rotation and the registration correction are shared by the whole process, so a test that
// sets them would change the results of later tests. The destructor also runs when an ASSERT
// leaves the test early, which a reset on the last line would not.
struct RotationGuard {
    ~RotationGuard() {
        SetOutputRotation(0, 0, 0);
        ResetRegistrationCorrection();
    }
};

std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

}  // namespace

TEST(BrantleCutter, SettingsFileNamesTheModelAndItsThreeMarkLayout) {
    TempDir dir;
    CQZ_MivoCutter_Brantle cutter;
    cutter.SetSettingsFolder(PathOf(dir.path()));
    ASSERT_TRUE(cutter.SavePrefs());
    const std::string text = dir.read("Brantle.dat");
    EXPECT_NE(text.find("c=\"brantle\""), std::string::npos) << text;
    EXPECT_NE(text.find("<model n=\"Brantle\""), std::string::npos) << text;
    EXPECT_NE(text.find("<regmarks t=\"3t\""), std::string::npos) << text;

    // Read back into a fresh cutter: the values the user changed come back.
    cutter.settings.regMarks.SetSize(12.5);
    // 700 differs from the 682 a new cutter starts with, so the second cutter can pass the check
    // below only by reading the file.
    cutter.settings.sensorOffsetX = 700;
    ASSERT_TRUE(cutter.SavePrefs());
    CQZ_MivoCutter_Brantle other;
    other.SetSettingsFolder(PathOf(dir.path()));
    ASSERT_TRUE(other.LoadPrefs(false));
    EXPECT_TRUE(other.prefsLoaded);
    EXPECT_EQ(other.settings.sensorOffsetX, 700);
    EXPECT_DOUBLE_EQ(other.settings.regMarks.GetSize(), 12.5);
    EXPECT_EQ(other.settings.regMarks.GetLayout(), REGMARK_LAYOUT_3T);
}

TEST(BrantleCutter, ConstructionGivesItsIdentityAndSettings) {
    CQZ_MivoCutter_Brantle cutter;
    EXPECT_EQ(cutter.kind, 82);
    EXPECT_EQ(N(cutter.id), "Brantle");
    EXPECT_EQ(N(cutter.company), "brantle");
    ASSERT_EQ(cutter.models.size(), 1u);
    CQZ_String name;
    cutter.GetCurrentModelName(name);
    EXPECT_EQ(N(name), "Brantle");
    const CQZ_MivoCutterSettings_Brantle& s = cutter.settings;
    EXPECT_EQ(s.unitsPerInchX, 1000);
    EXPECT_EQ(s.unitsPerInchY, 1000);
    EXPECT_EQ(s.sensorOffsetX, 682);
    EXPECT_EQ(s.sensorOffsetY, 972);
    EXPECT_EQ(s.connectionKinds, 0x43u);
    EXPECT_EQ(s.connectionKind, CONNECTION_PRINTER);
    EXPECT_EQ(s.portSettings.baudRate, 38400u);
    EXPECT_EQ(s.regMarkLayouts, 0x2u);
    EXPECT_TRUE(s.singleCutJob);
    EXPECT_TRUE(s.useSoftwareSpeedForce);
    EXPECT_DOUBLE_EQ(s.regMarks.defaultThickness, 0.7);
    // The address is compared, not the values: GetRegMarks must lead to the marks inside the
    // settings, so that a change made through it reaches them.
    EXPECT_EQ(cutter.GetRegMarks(), &cutter.settings.regMarks);
    std::vector<std::int32_t> types;
    s.GetCutDrawTypes(types);
    EXPECT_EQ(types, (std::vector<std::int32_t>{4, 3, 0}));
}

TEST(BrantleCutter, ResetKeepsThePrinterPortAndAlwaysChoosesThePrinter) {
    CQZ_MivoCutter_Brantle cutter;
    CQZ_MivoCutterSettings_Brantle& s = cutter.settings;
    s.PortRecord(PORT_RECORD_PRINTER).name.Assign(u"Office");
    s.PortRecord(PORT_RECORD_USB).name.Assign(u"usb-1");
    // These values are first moved off their defaults to show what Reset touches. Reset(0) puts
    // back both connection fields though no group is named, and leaves the 500 and the USB port's
    // name alone.
    s.connectionKinds = 0x1;
    s.connectionKind = CONNECTION_USB;
    s.unitsPerInchX = 500;
    s.Reset(0);
    EXPECT_EQ(s.connectionKinds, 0x43u);
    EXPECT_EQ(s.connectionKind, CONNECTION_PRINTER);
    EXPECT_EQ(s.unitsPerInchX, 500);  // no group asked for
    EXPECT_EQ(N(s.PortRecord(PORT_RECORD_USB).name), "usb-1");
    // The port group empties the USB record but carries the printer's name over, so a reset does
    // not lose the chosen printer.
    s.Reset(RESET_PORTS);
    EXPECT_EQ(N(s.PortRecord(PORT_RECORD_PRINTER).name), "Office");
    EXPECT_EQ(N(s.PortRecord(PORT_RECORD_USB).name), "");
}

TEST(BrantleCutter, SpeedsShowInMillimetresPerSecond) {
    CQZ_MivoCutter_Brantle cutter;
    // The pairs fit two straight lines. Up to 9 the shown value is speed + 1, as 9 gives 10; from
    // 10 on it is 15 + 5 * (speed - 10), as 11 gives 20 and 167 gives 15 + 785 = 800. Both
    // directions are checked, so the two methods have to change together.
    const struct {
        std::int32_t speed, shown;
    } cases[] = {{1, 2}, {9, 10}, {10, 15}, {11, 20}, {167, 800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_EQ(cutter.SpeedToDisplay(c.speed), c.shown);
        EXPECT_EQ(cutter.DisplayToSpeed(c.shown), c.speed);
    }
    EXPECT_EQ(cutter.DisplayToSpeed(10), 9);
    CQZ_String text;
    cutter.FormatSpeed(10, text);
    EXPECT_EQ(N(text), "15mm/s");
    std::int32_t min = 0, max = 0;
    cutter.GetSpeedRange(min, max);
    EXPECT_EQ(max, 167);
    cutter.GetPressureRange(min, max);
    EXPECT_EQ(max, 255);
    PlainCutter plain;
    // The base class shows the raw speed with no unit. The string still holds "15mm/s" here, so
    // FormatSpeed must replace the text, not add to it.
    plain.FormatSpeed(10, text);
    EXPECT_EQ(N(text), "10");
}

TEST(CutterModel, DesignToDeviceAppliesTheCalibration) {
    RotationGuard guard;
    PlainCutter plain;               // 1,016 steps per inch
    CQZ_MivoCutter_Brantle brantle;  // 1,000
    // A design value is divided by 96 units per inch and multiplied by the cutter's steps per
    // inch: 192 units are 2 inches, or 2,000 steps at 1,000 per inch. The correction's centre and
    // offsets are in inches, so a centre of 1 lies at 1,000 steps.
    const struct {
        const char* name;
        CQZ_MivoCutter* cutter;
        // The rows give the two scales, the centre, the angle and the two offsets by position, so
        // reordering the struct's fields would change their meaning. Empty braces leave both
        // scales at 1, which the identity rows rely on.
        REGISTRATION_CORRECTION calibration;
        double x, y;  // internal units
        double outX, outY;
    } cases[] = {
        {"identity", &plain, {}, 96, 0, 1016, 0},
        {"identity, both axes", &brantle, {}, 192, 48, 2000, 500},
        // 9.6 units are 100 steps; turned by 90 degrees about the origin.
        {"angle 90", &brantle, {1, 1, 0, 0, 90, 0, 0}, 9.6, 0, 0, -100},
        // (2000, 1000) about the centre (1000, 1000): dx 1000 scaled by 2, plus 500 offset.
        {"scale, centre, offset", &brantle, {2, 1, 1, 1, 0, 0.5, 0}, 192, 96, 3500, 1000},
        // dy 1000 scaled by 0.5 about the centre (0, 0), offset by -0.25 inch.
        {"scale y, offset y", &brantle, {1, 0.5, 0, 0, 0, 0, -0.25}, 0, 96, 0, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetRegistrationCorrection() = c.calibration;
        double x = 0, y = 0;
        c.cutter->DesignToDevice(c.x, c.y, x, y);
        EXPECT_NEAR(x, c.outX, 1e-9);
        EXPECT_NEAR(y, c.outY, 1e-9);
    }
}

// A path's nodes mapped in one call land exactly where the two calls a
// point put them, through the calibration and the machine's orientation.
TEST(CutterModel, DeviceMappingOfManyPointsIsThatOfEachPoint) {
    // A model built on the build's cutter with conversions of its own.
    class ShiftedCutter : public CQZ_MivoCutter_Brantle {
    public:
        // The extra 7 steps, and the flipped y below, make this model's results differ from the
        // build's cutter. A bulk mapping that skipped the overrides while the single-point calls
        // used them would be caught.
        void DesignToDevice(double x, double y, double& outX, double& outY) override {
            CQZ_MivoCutter_Brantle::DesignToDevice(x, y, outX, outY);
            outX += 7;
        }
        void ApplyMachineOrientation(double&, double& y) override { y = -y; }
    };
    RotationGuard guard;
    PlainCutter plain;
    CQZ_MivoCutter_Brantle brantle;
    ShiftedCutter shifted;
    const struct {
        const char* name;
        CQZ_MivoCutter* cutter;
        REGISTRATION_CORRECTION calibration;
        std::int32_t angle;
    } cases[] = {
        {"plain, no calibration", &plain, {}, 0},
        {"plain, turned mat", &plain, {1.01, 0.99, 0.5, 0.25, 1.5, 0.1, -0.2}, 90},
        {"build's cutter", &brantle, {}, 0},
        {"build's cutter, calibrated, turned mat", &brantle, {0.98, 1.02, 1, 2, -0.7, 0, 0.3}, 90},
        {"a model of its own", &shifted, {0.98, 1.02, 1, 2, -0.7, 0, 0.3}, 90},
    };
    std::vector<POINT_2D> design;
    // The nodes run from (-40, 1000) to about (318.19, -86.33), so both signs and fractional
    // values are covered.
    for (int i = 0; i < 50; ++i) design.push_back({i * 7.31 - 40.0, 1000.0 / (i + 1) - i * 2.17});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GetRegistrationCorrection() = c.calibration;
        SetOutputRotation(c.angle, 12, 24);
        // Built after the calibration and the rotation are set, so the comparison holds whether
        // the mapping reads them here or at each call.
        CQZ_MivoCutterDeviceMapping mapping(*c.cutter);
        std::vector<POINT_2D> mapped = design;
        mapping.ToOrientedDevicePoints(mapped.data(), mapped.size());
        ASSERT_EQ(mapped.size(), design.size());
        for (std::size_t i = 0; i < design.size(); ++i) {
            double x = 0, y = 0;
            mapping.ToDeviceCoordinates(design[i].x, design[i].y, x, y);
            mapping.OrientDeviceCoordinates(x, y);
            // The comparison is exact, with no tolerance: a bulk path that did the same arithmetic
            // in another order could differ in the last bit and fail here.
            EXPECT_EQ(mapped[i].x, x) << i;
            EXPECT_EQ(mapped[i].y, y) << i;
        }
    }
}

TEST(CutterModel, MachineOrientationOfTheBaseAndTheBuildsCutter) {
    RotationGuard guard;
    PlainCutter plain;
    CQZ_MivoCutter_Brantle brantle;
    // The mat sizes are in inches and become steps at the cutter's own resolution: 12 * 1,016 =
    // 12,192 and 10 * 1,016 = 10,160 for the base, 10 * 1,000 = 10,000 for the build's cutter. At
    // 90 degrees both swap the axes; the base subtracts both values from a mat size, the build's
    // cutter just the new x.
    const struct {
        const char* name;
        CQZ_MivoCutter* cutter;
        std::int32_t angle;
        double matWidth, matHeight;
        double x, y, outX, outY;
    } cases[] = {
        {"base, angle 0 mirrors x", &plain, 0, 12, 10, 0, 5, 12192, 5},
        {"base, angle 90", &plain, 90, 12, 10, 100, 200, 12192 - 200, 10160 - 100},
        {"build's, angle 0 unchanged", &brantle, 0, 12, 10, 100, 200, 100, 200},
        {"build's, angle 90", &brantle, 90, 12, 10, 100, 200, 10000 - 200, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetOutputRotation(c.angle, c.matWidth, c.matHeight);
        double x = c.x, y = c.y;
        c.cutter->ApplyMachineOrientation(x, y);
        EXPECT_DOUBLE_EQ(x, c.outX);
        EXPECT_DOUBLE_EQ(y, c.outY);
    }
}

TEST(CutterModel, ModelLookupsAndTheCutterElement) {
    PlainCutter plain;
    EXPECT_EQ(plain.FindModelIndex(u"Plain"), 0);
    EXPECT_EQ(plain.FindModelIndex(u"plain"), -1);  // names compare exactly
    EXPECT_EQ(plain.FindModelSettings(u"Other"), nullptr);
    // An unknown name leaves the selection at 0 and does not store the -1 that FindModelIndex
    // gives.
    plain.SelectModelByName(u"Other");
    EXPECT_EQ(plain.GetCurrentModel(), 0);
    // Index 5 lies past the one model. The name then comes back empty, replacing the "x" put in
    // beforehand.
    plain.SetCurrentModel(5);
    CQZ_String name(u"x");
    plain.GetCurrentModelName(name);
    EXPECT_TRUE(name.IsEmpty());
    // The stale entry shows that FillModelList replaces the list's contents and does not append.
    std::vector<CQZ_String> list{CQZ_String(u"stale")};
    plain.FillModelList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(N(list[0]), "Plain");
}
