// The job list: the four groupings with one and two tool holders, merging of
// holder jobs, tiles, copies, the step count and the filters.
#include "cutter/jobs/cut_job_list.h"

#include <gtest/gtest.h>

#include "cutter/jobs/job_fixture.h"
#include "cutter/tiling/tiling_data.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

CUT_JOB_OPTIONS Options(int colourMode, bool byMaterial) {
    CUT_JOB_OPTIONS options;
    options.colourJobMode = colourMode;
    options.byMaterial = byMaterial;
    return options;
}

struct GroupingCase {
    const char* label;
    int colourMode;
    bool byMaterial;
    const char* expected;
};

// Runs every grouping over a freshly loaded page.
void CheckGroupings(JobPage& design, JobCutter& cutter, const GroupingCase (&cases)[4]) {
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoCutJobList list;
        design.Load(list);
        const int count = list.BuildJobs(Options(c.colourMode, c.byMaterial), &cutter);
        EXPECT_EQ(count, static_cast<int>(list.jobs.size()));
        EXPECT_EQ(DumpJobs(list), c.expected);
    }
}

// One holder and one red square, its jobs built by the standard grouping.
struct OneSquare {
    OneSquare() {
        design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
        design.Load(list);
        EXPECT_EQ(list.BuildJobs(Options(0, false), &cutter), 1);
    }
    JobCutter cutter{1};
    JobPage design;
    CQZ_MivoCutJobList list;
};

}  // namespace

// A: red, Vinyl, tool 0; B: blue, drawn with the Pen preset, tool 0; C: red,
// Card, tool 0. The blade holder does not draw: B leaves the standard and
// colour jobs (the blue job is then empty and goes), material jobs keep it.
TEST(CutJobList, GroupingsWithOneHolder) {
    JobCutter cutter(1);
    JobPage design;
    design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    design.Add(3, 1, 4, 2, kBlue, 0, CUT_DRAW_TYPE_DRAW, cutter.Preset(u"Pen"));
    design.Add(5, 1, 6, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Card"));
    const GroupingCase cases[] = {
        {"standard", 0, false, "|0|0|blade/10|blade/10|2\nsteps 1"},
        {"by colour", 1, false, " Color #FF0000|0|1|blade/10|blade/10|2\nsteps 1"},
        // Draw groups first, then by name; each job takes its preset's speed.
        {"by material", 0, true,
         "Pen|1|2|pen/3|pen/3|1\nCard|0|2|blade/7|blade/7|1\nVinyl|0|2|blade/5|blade/5|1\nsteps 3"},
        // No job for red with Pen nor for blue with Card or Vinyl.
        {"by colour and material", 1, true,
         " Color #FF0000_Card|0|3|blade/7|blade/7|1\n"
         " Color #FF0000_Vinyl|0|3|blade/5|blade/5|1\n"
         " Color #0000FF_Pen|1|3|pen/3|pen/3|1\nsteps 2"},
    };
    CheckGroupings(design, cutter, cases);
}

// Holder 0 a blade (cut 10), holder 1 a pen (draw 21). A: red Vinyl tool 0;
// B: blue Pen tool 1; C: red Card tool 0; D: red Pen tool 1.
TEST(CutJobList, GroupingsWithTwoHoldersMergeTheHolderJobs) {
    JobCutter cutter(2);
    JobPage design;
    design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    design.Add(3, 1, 4, 2, kBlue, 1, CUT_DRAW_TYPE_DRAW, cutter.Preset(u"Pen"));
    design.Add(5, 1, 6, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Card"));
    design.Add(7, 1, 8, 2, kRed, 1, CUT_DRAW_TYPE_DRAW, cutter.Preset(u"Pen"));
    const GroupingCase cases[] = {
        // The pen job [D, B] merges into the blade job [A, C].
        {"standard", 0, false, "|0|16|blade/10|pen/21|4\nsteps 1"},
        // Red: blade [A, C] takes the red pen job [D] (flags become exactly 16,
        // no longer a colour job); the blue pen job [B] has no red partner.
        {"by colour", 1, false,
         " Color #FF0000|0|16|blade/10|pen/21|3\n Color #0000FF|1|1|pen/21|pen/21|1\nsteps 2"},
        // Pen [B, D] (holder 1) merges into the first holder-0 job, Card.
        {"by material", 0, true, "Card|0|18|blade/7|pen/3|3\nVinyl|0|2|blade/5|blade/5|1\nsteps 2"},
        // Red-Card takes red-Pen [D]; red-Vinyl and blue-Pen stay colour jobs.
        {"by colour and material", 1, true,
         " Color #FF0000_Card|0|16|blade/7|pen/3|2\n"
         " Color #FF0000_Vinyl|0|3|blade/5|blade/5|1\n"
         " Color #0000FF_Pen|1|3|pen/3|pen/3|1\nsteps 3"},
    };
    CheckGroupings(design, cutter, cases);
}

TEST(CutJobList, NoEnabledColourGroupKeepsThePreviousJobs) {
    OneSquare square;
    CQZ_MivoCutJobList& list = square.list;
    ASSERT_EQ(list.jobs.size(), 1u);
    const CUT_JOB* before = list.jobs[0].get();
    for (const auto& group : list.colorGroups.groups) group->enabled = 0;
    EXPECT_EQ(list.BuildJobs(Options(1, false), &square.cutter), 0);
    ASSERT_EQ(list.jobs.size(), 1u);
    EXPECT_EQ(list.jobs[0].get(), before);
}

TEST(CutJobList, ObjectsWhollyOutsideTheAreaNeverReachAGroup) {
    JobCutter cutter(1);
    JobPage design;
    design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    design.Add(13, 1, 14, 2, kBlue, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.colorGroups.groups.size(), 1u);
    EXPECT_EQ(list.BuildJobs(Options(1, false), &cutter), 1);
    EXPECT_EQ(DumpJobs(list), " Color #FF0000|0|1|blade/10|blade/10|1\nsteps 1");
}

TEST(CutJobList, KeyObjectsAreCutWithEveryGroupOncePerJob) {
    JobCutter cutter(1);
    JobPage design;
    design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    design.Add(3, 1, 4, 2, kBlue, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Card"));
    CQZ_MivoObject* key = design.Add(5, 1, 6, 2, 0x00FF00, 0, CUT_DRAW_TYPE_COLORLAYERKEY_CUT);
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.colorGroups.groups.size(), 2u);
    for (const auto& group : list.colorGroups.groups) EXPECT_EQ(group->objects.back(), key);
    ASSERT_EQ(list.materialGroups.groups.size(), 2u);
    for (const auto& group : list.materialGroups.groups) {
        EXPECT_EQ(group->children.back()->object, key);
    }
    // Standard: both groups hand the key in; the job holds it once.
    EXPECT_EQ(list.BuildJobs(Options(0, false), &cutter), 1);
    EXPECT_EQ(DumpJobs(list), "|0|0|blade/10|blade/10|3\nsteps 1");
    EXPECT_EQ(list.BuildJobs(Options(1, false), &cutter), 2);
    EXPECT_EQ(DumpJobs(list),
              " Color #FF0000|0|1|blade/10|blade/10|2\n Color #0000FF|0|1|blade/10|blade/10|2\n"
              "steps 2");
}

TEST(CutJobList, CopiesFitTheMaterial) {
    const struct {
        int orientation;
        double spacing;
        bool withObject;
        int across, down;
        double width, height;
    } cases[] = {
        // Not rotated: int(12 / (5 + 0.1)) = 2 across, int(12 / (2 + 0.1)) = 5 down.
        {MAT_VERTICAL, 0.1, true, 2, 5, 10.2, 10.5},
        // Rotated: the design's height runs across.
        {MAT_HORIZONTAL, 0.1, true, 5, 2, 10.5, 10.2},
        // Nothing to divide by: the counts stay (3 and 4 set before).
        {MAT_VERTICAL, 0.0, false, 3, 4, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        JobPage design;
        design.document.orientation = c.orientation;
        if (c.withObject) design.Add(1, 1, 6, 3, kRed, 0, CUT_DRAW_TYPE_CUT);
        CQZ_MivoCutJobList list;
        design.Load(list);
        EXPECT_EQ(list.materialWidth, 12.0);
        list.columnSpacing = list.rowSpacing = c.spacing;
        list.copiesAcross = 3;
        list.copiesDown = 4;
        list.ComputeCopyCounts();
        EXPECT_EQ(list.copiesAcross, c.across);
        EXPECT_EQ(list.copiesDown, c.down);
        double width = 0, height = 0;
        list.GetCopiesExtent(width, height);
        EXPECT_NEAR(width, c.width, 1e-9);
        EXPECT_NEAR(height, c.height, 1e-9);
    }
}

// Tiles 1, 3 and 4 (tile 2 is switched off) each take the part of the job
// inside the tile widened by the 0.25 inch column overlap (24 units).
TEST(CutJobList, AJobAcrossThreeTilesBecomesThreeTileJobs) {
    JobCutter cutter(1);
    JobPage design;
    CQZ_MivoObject* wide = design.Add(1, 1, 8, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.BuildJobs(Options(0, false), &cutter), 1);
    CQZ_MivoTilingData tiling;
    tiling.columnOverlap = 0.25;
    tiling.columnOverlapOn = true;
    for (const int x : {0, 9, 3, 6}) tiling.tiles.push_back(tiling.MakeTile(x * 96, 0, (x + 3) * 96, 384));
    tiling.tiles[1]->active = false;

    EXPECT_TRUE(list.SplitJobsIntoTiles(tiling));
    EXPECT_EQ(DumpJobs(list), " Tile 1|0|0|blade/10|blade/10|1\n Tile 3|0|0|blade/10|blade/10|1\n"
                              " Tile 4|0|0|blade/10|blade/10|1\nsteps 3");
    const struct {
        int left, right;   // the widened tile
        double x0, x1;     // the part of the object cut in it
    } expected[] = {{-24, 312, 96, 312}, {264, 600, 264, 600}, {552, 888, 552, 768}};
    ASSERT_EQ(list.jobs.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CUT_JOB& job = *list.jobs[i];
        EXPECT_EQ(job.tileJob, 1);
        EXPECT_EQ(job.tileRect[0], expected[i].left);
        EXPECT_EQ(job.tileRect[2], expected[i].right);
        std::vector<CQZ_MivoObject*> cut;
        GetCutJobPaths(job, cut, CUT_OBJECT_NONE);
        ASSERT_EQ(cut.size(), 1u);
        EXPECT_NE(cut[0], wide);
        EXPECT_NEAR(cut[0]->GetBounds().x0, expected[i].x0, 0.1);
        EXPECT_NEAR(cut[0]->GetBounds().x1, expected[i].x1, 0.1);
    }
    std::int32_t tiles[4];
    list.GetJobTilesBounds(tiles);
    EXPECT_EQ(tiles[0], -24);
    EXPECT_EQ(tiles[2], 888);
    // The crops go with their jobs: nothing is left to reach through a new job.
    EXPECT_EQ(list.pathProcessor.CountJobReplacements(), 3u);
    list.BuildJobs(Options(0, false), &cutter);
    EXPECT_EQ(list.pathProcessor.CountJobReplacements(), 0u);
    std::vector<CQZ_MivoObject*> cut;
    GetCutJobPaths(*list.jobs[0], cut, CUT_OBJECT_NONE);
    EXPECT_EQ(cut, std::vector<CQZ_MivoObject*>{wide});
}

TEST(CutJobList, TilesThatMeetNoJobLeaveTheJobs) {
    OneSquare square;
    CQZ_MivoCutJobList& list = square.list;
    ASSERT_EQ(list.jobs.size(), 1u);
    const CUT_JOB* before = list.jobs[0].get();
    CQZ_MivoTilingData tiling;
    tiling.tiles.push_back(tiling.MakeTile(6 * 96, 6 * 96, 9 * 96, 9 * 96));
    EXPECT_TRUE(list.SplitJobsIntoTiles(tiling));
    ASSERT_EQ(list.jobs.size(), 1u);
    EXPECT_EQ(list.jobs[0].get(), before);
    EXPECT_EQ(list.jobs[0]->tileJob, 0);
}

TEST(CutJobList, StepsCountColourRunsAndContinuedRuns) {
    CQZ_MivoCutJobList list;
    CQZ_Color red{1, 0, 0, 0, 0, 0, 0, 1.0, 1}, blue{0, 0, 1, 0, 0, 0, 0, 1.0, 1};
    const auto add = [&](int flags, const CQZ_Color& colour, bool tile) {
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->flags = flags;
        job->colour = colour;
        job->tileJob = tile ? 1 : 0;
        job->owner = &list;
        list.jobs.push_back(std::move(job));
    };
    add(CUT_JOB_COLOR, red, false);
    add(CUT_JOB_COLOR, red, false);       // same colour: no new step
    add(CUT_JOB_COLOR, red, true);        // a tile job of the same colour: a step
    add(CUT_JOB_COLOR, blue, false);      // another colour: a step
    add(0, blue, false);                  // a plain job: a step
    add(CUT_JOB_CONTINUED, blue, false);  // a run of continued jobs: one step
    add(CUT_JOB_CONTINUED, blue, false);
    add(0, blue, false);  // a step
    EXPECT_EQ(list.CountJobSteps(), 6);
    EXPECT_TRUE(list.jobs[5]->IsContinuedByNext());
    EXPECT_FALSE(list.jobs[6]->IsContinuedByNext());
    EXPECT_EQ(list.jobs[5]->CountContinuedJobs(), 1);
    EXPECT_EQ(list.jobs[4]->CountContinuedJobs(), 0);
    EXPECT_EQ(list.GetPreviousJob(list.jobs[1].get()), list.jobs[0].get());
    EXPECT_EQ(list.GetNextJob(list.jobs[7].get()), nullptr);
    EXPECT_EQ(list.GetPreviousJob(list.jobs[0].get()), nullptr);
}

TEST(CutJobList, KeepSelectedObjectsAndHasCutPaths) {
    JobCutter cutter(1);
    JobPage design;
    CQZ_MivoObject* chosen = design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    design.Add(3, 1, 4, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    // Half outside: its cut object (the crop) follows its selection.
    CQZ_MivoObject* cropped = design.Add(11, 1, 13, 2, kRed, 0, CUT_DRAW_TYPE_CUT);
    chosen->selected = true;
    cropped->selected = true;
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.BuildJobs(Options(0, false), &cutter), 1);
    list.cutSelectionOnly = true;
    EXPECT_TRUE(list.HasCutPaths());
    list.KeepSelectedObjects();
    ASSERT_EQ(list.jobs[0]->objects.size(), 2u);
    std::vector<CQZ_MivoObject*> cut;
    GetCutJobPaths(*list.jobs[0], cut, CUT_OBJECT_NONE);
    EXPECT_EQ(cut.size(), 2u);
    EXPECT_NE(std::find(cut.begin(), cut.end(), chosen), cut.end());
    chosen->selected = false;
    cropped->selected = false;
    EXPECT_FALSE(list.HasCutPaths());

    // The cutter's own switch filters while the jobs are built.
    chosen->selected = true;
    cutter.settings.cutSelectionOnly = true;
    ASSERT_EQ(list.BuildJobs(Options(0, false), &cutter), 1);
    EXPECT_EQ(list.jobs[0]->objects, std::vector<CQZ_MivoObject*>{chosen});
}

// With the cutter's single cut job, every cut object joins the first job that
// had one; each keeps its own preset's tool data when it is cut.
TEST(CutJobList, ASingleCutJobGathersTheCutObjects) {
    JobCutter cutter(1);
    cutter.settings.singleCutJob = true;
    JobPage design;
    CQZ_MivoObject* vinyl = design.Add(1, 1, 2, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Vinyl"));
    design.Add(3, 1, 4, 2, kBlue, 0, CUT_DRAW_TYPE_DRAW, cutter.Preset(u"Pen"));
    CQZ_MivoObject* card = design.Add(5, 1, 6, 2, kRed, 0, CUT_DRAW_TYPE_CUT, cutter.Preset(u"Card"));
    CQZ_MivoCutJobList list;
    design.Load(list);
    ASSERT_EQ(list.BuildJobs(Options(0, true), &cutter), 2);
    EXPECT_EQ(DumpJobs(list), "Pen|1|2|pen/3|pen/3|1\nCard|0|2|blade/7|blade/7|2\nsteps 2");
    std::vector<CQZ_MivoObject*> cut;
    GetCutJobPaths(*list.jobs[1], cut, CUT_PATHS_WITH_TOOL_DATA);
    ASSERT_EQ(cut.size(), 2u);
    const auto speed = [](CQZ_MivoObject* object) {
        return dynamic_cast<CQZ_MivoCutterSettingsToolData&>(*object->GetToolData()).cutSpeed;
    };
    EXPECT_EQ(speed(vinyl), 5);
    EXPECT_EQ(speed(card), 7);
    // Per-colour or per-material jobs are never gathered.
    CUT_JOB_OPTIONS separate = Options(0, true);
    separate.materialJobMode = CUT_JOB_MODE_MULTIPLE;
    EXPECT_EQ(list.BuildJobs(separate, &cutter), 3);
}
