// One cut job: clones, copies, bounds, per-object tool data, preset counts,
// the colour swatch and pen jobs.
#include "cutter/jobs/cut_job.h"

#include <gtest/gtest.h>

#include "cutter/jobs/job_fixture.h"
#include "model/kinds/picture.h"
#include "model/object/appearance_fakes.h"
#include "model/services/pen_library_fake.h"
#include "model/services/scoped_model_services.h"

namespace {

using appearance_fakes::FakePen;
using appearance_fakes::Rgb;

// Value-initialised options, so these jobs are built with the defaults of CUT_JOB_OPTIONS. Tests
// that group by material set byMaterial on options of their own.
CUT_JOB_OPTIONS Standard() {
    return CUT_JOB_OPTIONS{};
}

// Answers -1 when the object has no tool data or data of another type: dynamic_cast turns both
// into null. No speed in these tests is negative, so -1 can't be mistaken for one.
int SpeedOf(CQZ_MivoObject* object) {
    auto* tool = dynamic_cast<CQZ_MivoCutterSettingsToolData*>(object->GetToolData());
    return tool != nullptr ? tool->cutSpeed : -1;
}

}  // namespace

// Every part of the source differs from what a new cut job holds, so each figure in the text shows
// whether that part was taken or left alone.
TEST(CutJob, CopyFromTakesThePartsOfTheMask) {
    CUT_JOB source(CUT_JOB_TYPE_DRAW);
    source.flags = CUT_JOB_COLOR;
    source.penSlotNumber = 4;
    source.colour = Rgb(0, 1, 0);
    const CQZ_MivoCutMaterialPreset preset(u"Card", 7, 70, PRESET_TYPE_CUT);
    source.SetMaterialPreset(&preset);
    // Set after the preset, whose own speed is 7, so 33 in the expected text can only be the job's
    // tool data, whatever SetMaterialPreset does to it.
    source.toolData0.cutSpeed = 33;
    const FakePen pen(9, Rgb(0, 0, 1));
    // The pen is blue while the job's colour is green. The first case expects green 1, so giving a
    // job a pen must leave the job's colour as it was.
    source.SetPen(&pen);
    source.name.Assign(u"Job");
    const struct {
        CUT_JOB_COPY mask;
        std::string expected;  // type flags slot green preset speed pen name
    } cases[] = {
        {CUT_JOB_COPY_ALL_BUT_PEN, "1 1 4 1 Card 33 0 Job"},
        {CUT_JOB_COPY_PEN | CUT_JOB_COPY_NAME, "0 0 0 0 - 0 9 Job"},
        {CUT_JOB_COPY_TYPE | CUT_JOB_COPY_TOOL_DATA, "1 0 0 0 - 33 0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mask));
        // Starts as a cut job, so a type of 1 in the text must have been copied. With the type and
        // tool data mask the result is "1 0 0 0 - 33 0 ", ending in a space because the name stays
        // empty.
        CUT_JOB job(CUT_JOB_TYPE_CUT);
        job.CopyFrom(source, c.mask);
        // A missing preset prints as "-" and a missing pen as 0, so neither null pointer is
        // followed.
        const std::string text =
            std::to_string(job.type) + " " + std::to_string(job.flags) + " " +
            std::to_string(job.penSlotNumber) + " " + std::to_string(static_cast<int>(job.colour.green)) +
            " " + (job.materialPreset ? job.materialPreset->name.ToUtf8String() : "-") + " " +
            std::to_string(job.toolData0.cutSpeed) + " " +
            std::to_string(job.pen ? job.pen->GetUniqueId() : 0) + " " + job.name.ToUtf8String();
        EXPECT_EQ(text, c.expected);
    }
}

// The tool number picks the holder and the cut type picks its cut or draw data: tool 0 with a cut
// gives 10, tool 1 with a draw gives 21. Both rectangles have the same red fill, so one job holds
// them in spite of their different tools.
TEST(CutJob, EachCutObjectGetsTheToolDataOfItsHolder) {
    JobCutter cutter(2);
    JobPage design;
    CQZ_MivoObject* blade = design.Add(1, 1, 2, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoObject* pen = design.Add(3, 1, 4, 2, 0xFF0000, 1, CUT_DRAW_TYPE_DRAW);
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.BuildJobs(Standard(), &cutter), 1);
    std::vector<CQZ_MivoObject*> cut;
    // Besides filling the vector, this call with the tool data flag is what puts tool data on the
    // page's objects; the speeds below are read from those.
    GetCutJobPaths(*list.jobs[0], cut, CUT_PATHS_WITH_TOOL_DATA);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(SpeedOf(blade), 10);
    EXPECT_EQ(SpeedOf(pen), 21);

    // A clone has no owner: it hands out the same cut objects and attaches nothing.
    blade->ClearToolData();
    // The blade's data was cleared first. Otherwise the null check at the end would see what the
    // original job had attached and prove nothing about the clone.
    std::unique_ptr<CUT_JOB> clone = CloneCutJob(*list.jobs[0]);
    EXPECT_EQ(clone->owner, nullptr);
    EXPECT_EQ(clone->toolData0.settings, nullptr);
    EXPECT_EQ(clone->flags, list.jobs[0]->flags);
    std::vector<CQZ_MivoObject*> cloneCut;
    GetCutJobPaths(*clone, cloneCut, CUT_PATHS_WITH_TOOL_DATA);
    // Compares pointers, so the clone must hand out the very same cut objects in the same order,
    // not equal copies.
    EXPECT_EQ(cloneCut, cut);
    EXPECT_EQ(blade->GetToolData(), nullptr);
}

// The objects of one job on one holder with one preset are cut with equal
// tool data and share one record; another holder or preset has its own, and
// the record outlives any one object that lets it go.
TEST(CutJob, ObjectsCutAlikeShareOneToolRecord) {
    JobCutter cutter(2);
    JobPage design;
    CQZ_MivoObject* first = design.Add(1, 1, 2, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoObject* second = design.Add(3, 1, 4, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoObject* pen = design.Add(5, 1, 6, 2, 0xFF0000, 1, CUT_DRAW_TYPE_DRAW);
    CQZ_MivoObject* vinyl =
        design.Add(7, 1, 8, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    CQZ_MivoCutJobList list;
    design.Load(list);
    CUT_JOB_OPTIONS options;
    // Splits by preset: the three objects without one form a job and the vinyl object another,
    // hence two jobs although all four fills are the same red.
    options.byMaterial = true;
    ASSERT_EQ(list.BuildJobs(options, &cutter), 2);
    for (const std::unique_ptr<CUT_JOB>& job : list.jobs) {
        std::vector<CQZ_MivoObject*> cut;
        // Called for its effect on the objects; the collected paths are dropped. Each job must
        // have its turn before tool data is compared across jobs.
        GetCutJobPaths(*job, cut, CUT_PATHS_WITH_TOOL_DATA);
    }
    ASSERT_NE(first->GetToolData(), nullptr);
    // These four checks compare addresses, not contents: first and second must point at one
    // record, pen and vinyl at others.
    EXPECT_EQ(first->GetToolData(), second->GetToolData());
    EXPECT_NE(first->GetToolData(), pen->GetToolData());
    EXPECT_NE(first->GetToolData(), vinyl->GetToolData());
    EXPECT_EQ(SpeedOf(first), 10);
    // 20 is holder 1's cut speed. A draw object on that holder gets 21 in the standard build, so
    // grouping by material changes which of the holder's data is used.
    EXPECT_EQ(SpeedOf(pen), 20);  // the second holder's, in the job of objects without a preset
    EXPECT_EQ(SpeedOf(vinyl), 5);

    // Clearing drops only this object's hold on the shared record; the second object must still
    // read 10 from it.
    first->ClearToolData();
    EXPECT_EQ(first->GetToolData(), nullptr);
    EXPECT_EQ(SpeedOf(second), 10);
    // The jobs go here, yet the record stays readable through the second object, so its life must
    // not depend on the job that made it.
    list.Clear();
    EXPECT_EQ(SpeedOf(second), 10);
}

// The object sits on holder 0, whose cut speed is 10. Reading 5 shows that the speed of its Vinyl
// preset replaced the holder's.
TEST(CutJob, MaterialJobsApplyTheObjectsOwnPreset) {
    JobCutter cutter(1);
    JobPage design;
    CQZ_MivoObject* vinyl = design.Add(1, 1, 2, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    CQZ_MivoCutJobList list;
    design.Load(list);
    CUT_JOB_OPTIONS options;
    options.byMaterial = true;
    ASSERT_EQ(list.BuildJobs(options, &cutter), 1);
    std::vector<CQZ_MivoObject*> cut;
    GetCutJobPaths(*list.jobs[0], cut, CUT_PATHS_WITH_TOOL_DATA);
    EXPECT_EQ(SpeedOf(vinyl), 5);
}

TEST(CutJob, AJobWhoseObjectsAreAllCroppedAwayIsRemoved) {
    JobCutter cutter(1);
    JobPage design;
    design.Add(1, 1, 2, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.BuildJobs(Standard(), &cutter), 1);
    // The page's object wholly outside a new cutting area: no cut object.
    CUT_PATH_OPTIONS far;
    // The rectangle spans 1 to 2 inches across, so an area that begins at 6 leaves it out
    // entirely.
    far.x0 = 6;
    // Works on the list's path processor and not on the jobs, so the job keeps its object but has
    // no paths left. It stays in the list until RemoveJobsWithoutCutPaths is called.
    ProcessCutPaths(list.pathProcessor, far);
    std::vector<CQZ_MivoObject*> cut;
    GetCutJobPaths(*list.jobs[0], cut, CUT_OBJECT_NONE);
    EXPECT_TRUE(cut.empty());
    RemoveJobsWithoutCutPaths(list.jobs);
    EXPECT_TRUE(list.jobs.empty());
}

TEST(CutJob, BoundsSkipEmptyObjects) {
    auto dot = std::make_unique<CQZ_MivoObjectShape>();
    auto box = MakeShape(1, 1, 2, 3, false);
    CUT_JOB job(CUT_JOB_TYPE_CUT);
    // The job holds plain pointers; the shapes are owned by the locals above, which must outlive
    // its use.
    job.objects = {dot.get()};
    BOX_2D bounds;
    // With nothing but an empty shape there is no box to report, and the call says so by returning
    // false.
    EXPECT_FALSE(job.GetBounds(bounds));
    job.objects.push_back(box.get());
    ASSERT_TRUE(job.GetBounds(bounds));
    // Bounds come in 96 units to the inch: the left edge at 1 inch is 96 and the bottom at 3
    // inches is 288. The empty shape, first in the list, must not widen the box.
    EXPECT_EQ(bounds.x0, 96);
    EXPECT_EQ(bounds.y1, 288);
}

TEST(CutJob, CountMaterialPresetsByTheCuttersPresets) {
    JobCutter cutter(1);
    auto plain = MakeShape(1, 1, 2, 2, false), other = MakeShape(1, 1, 2, 2, false);
    auto vinyl = MakeShape(1, 1, 2, 2, false), unknown = MakeShape(1, 1, 2, 2, false);
    vinyl->SetCutMaterialPreset(cutter.Preset(u"Vinyl"));
    const CQZ_MivoCutMaterialPreset foreign(u"Foreign", 1, 1, PRESET_TYPE_CUT);
    unknown->SetCutMaterialPreset(&foreign);
    CUT_JOB job(CUT_JOB_TYPE_CUT);
    job.objects = {plain.get(), other.get()};
    std::map<CQZ_MivoCutMaterialPreset*, int> counts;
    job.CountMaterialPresets(counts, &cutter);
    // Objects without a preset are counted under the null key.
    EXPECT_EQ(counts, (std::map<CQZ_MivoCutMaterialPreset*, int>{{nullptr, 2}}));
    // Vinyl is listed twice and counts twice. The foreign preset is not one of the cutter's and is
    // counted nowhere, not even under null.
    job.objects = {vinyl.get(), unknown.get(), vinyl.get()};
    counts.clear();
    job.CountMaterialPresets(counts, &cutter);
    const auto* known = const_cast<CQZ_MivoCutMaterialPreset*>(cutter.Preset(u"Vinyl"));
    // The null entry is there even at 0, so callers find it in every count. The other key must be
    // the address of the cutter's own preset.
    EXPECT_EQ(counts, (std::map<CQZ_MivoCutMaterialPreset*, int>{
                          {nullptr, 0}, {const_cast<CQZ_MivoCutMaterialPreset*>(known), 2}}));
}

TEST(CutJob, TheSwatchShowsTheFirstObjectThatIsNoKey) {
    const auto pixel = [](const CQZ_Image& image, int x, int y) {
        // Four bytes to a pixel and no padding between rows: in the 8 pixel wide image, (4, 0)
        // starts at byte 16.
        const size_t at = (static_cast<size_t>(y) * image.width + x) * 4;
        return std::to_string(image.pixels[at]) + "," + std::to_string(image.pixels[at + 1]) +
               "," + std::to_string(image.pixels[at + 2]);
    };
    auto key = MakeShape(1, 1, 2, 2, false);
    key->SetCutDrawType(CUT_DRAW_TYPE_COLORLAYERKEY_CUT);
    key->SetFillColor(Rgb(0, 0, 1));
    auto lastKey = MakeShape(1, 1, 2, 2, false);
    lastKey->SetCutDrawType(CUT_DRAW_TYPE_COLORLAYERKEY_CUT);
    lastKey->SetFillColor(Rgb(0, 1, 0));
    auto red = MakeShape(1, 1, 2, 2, false);
    red->SetFillColor(Rgb(1, 0, 0));
    auto none = MakeShape(1, 1, 2, 2, false);
    // No fill but a blue stroke: grouped by fill this gives the white swatch with the diagonal,
    // grouped by stroke a blue one.
    none->SetFillType(FILL_TYPE_NONE);
    none->SetStrokeColor(Rgb(0, 0, 1));
    const struct {
        const char* label;
        std::vector<CQZ_MivoObject*> objects;
        std::uint32_t strokeGrouped;
        std::string corner, middleTop;  // (0, 0) and (4, 0) as R,G,B
    } cases[] = {
        {"a key, then red", {key.get(), red.get(), none.get()}, 0, "255,0,0", "255,0,0"},
        {"only keys: the last decides", {key.get(), lastKey.get()}, 0, "0,255,0", "0,255,0"},
        {"no fill: white with a red diagonal", {none.get()}, 0, "255,0,0", "255,255,255"},
        {"by stroke", {none.get()}, 1, "0,0,255", "0,0,255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CUT_JOB job(CUT_JOB_TYPE_CUT);
        job.objects = c.objects;
        job.strokeGrouped = c.strokeGrouped;
        CQZ_Image image;
        image.width = image.height = 8;
        image.bitsPerPixel = 32;
        // Prefilled with 7, which no expected colour contains, so a pixel that DrawSwatch leaves
        // untouched fails the check.
        image.pixels.assign(8 * 8 * 4, 7);
        job.DrawSwatch(image);
        // Only the first three characters are compared, "255" or "0,2" for example, so the corner
        // need not be pure red where the diagonal starts. The pixel at (4, 0) lies off the
        // diagonal and must match in full.
        EXPECT_EQ(pixel(image, 0, 0).substr(0, 3), c.corner.substr(0, 3));
        EXPECT_EQ(pixel(image, 4, 0), c.middleTop);
    }
}

// Draw objects leave their job for one draw job per pen (ascending pen id,
// the library choosing a pen for objects without one); the new jobs come
// first and carry everything of their job but the pen.
TEST(CutJob, DrawJobsAreSplitByPen) {
    JobCutter cutter(1);
    cutter.settings.splitDrawJobsByPen = true;
    cutter.settings.GetCutToolData(0)->forceCutAndDraw = true;
    const FakePen low(3, Rgb(0, 0, 1)), high(8, Rgb(0, 1, 0));
    service_fakes::FakePenLibrary library;
    // The library gives the same pen for any request, so the object without a pen must end up in
    // the job of pen 8.
    library.answer = &high;
    // Puts the fake library in place for this scope. It is declared after the library, so it is
    // destroyed first and never outlives what it points to.
    ScopedModelServices services(&MODEL_SERVICES::defaultPenLibrary, &library);
    JobPage design;
    design.Add(1, 1, 2, 2, 0xFF0000, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoObject* withPen = design.Add(3, 1, 4, 2, 0xFF0000, 0, CUT_DRAW_TYPE_DRAW);
    withPen->SetPen(&low);
    CQZ_MivoObject* chosen = design.Add(5, 1, 6, 2, 0xFF0000, 0, CUT_DRAW_TYPE_DRAW);
    CQZ_MivoCutJobList list;
    design.Load(list);
    // Three jobs: pen 3, pen 8, and the original job left with its cut object.
    ASSERT_EQ(list.BuildJobs(Standard(), &cutter), 3);
    // Stops the test here if a pen is missing, as the next lines follow both pointers.
    ASSERT_TRUE(list.jobs[0]->pen && list.jobs[1]->pen);
    EXPECT_EQ(list.jobs[0]->pen->GetUniqueId(), 3);
    EXPECT_EQ(list.jobs[0]->objects, std::vector<CQZ_MivoObject*>{withPen});
    EXPECT_EQ(list.jobs[1]->pen->GetUniqueId(), 8);
    EXPECT_EQ(list.jobs[1]->objects, std::vector<CQZ_MivoObject*>{chosen});
    EXPECT_EQ(list.jobs[2]->pen, nullptr);
    EXPECT_EQ(list.jobs[2]->objects.size(), 1u);
    // The split-off job must have the same cut speed as the job it came from.
    EXPECT_EQ(list.jobs[0]->toolData0.cutSpeed, list.jobs[2]->toolData0.cutSpeed);
    CQZ_PenRecord* stored = nullptr;
    // The library's choice belongs to the job alone; the object itself must still report no pen.
    chosen->GetPen(stored);
    EXPECT_EQ(stored, nullptr) << "the design keeps its pens and colours";
}
