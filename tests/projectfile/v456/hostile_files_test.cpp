// Small project files whose content would cost gigabytes or minutes read
// within a stated memory budget and a hang guard, in a child process.
#include <gtest/gtest.h>

#include <string>

#include "model/document/project_document.h"
#include "model/kinds/rhinestone.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::PathOf;
using testing_support::RunBoundedChild;
using testing_support::TempDir;

// A version 5 project of one shape with rhinestones on its outline.
std::string StoneProject(const std::string& points, const std::string& fill) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><vandrel version_major="1" version_minor="31"><mivo5_data mat_wu="12000" mat_hu="12000"><pages current="0"><page id="1" name="Page 1"><objects><group_folder id="1" name="Layer 1"><objects>
<shape id="2"><path_list emw="1" emh="1" emx="7"><pth i="1" t="u" s="3" pts=")" +
           points + R"("/></path_list><rhinestone name="" sizemm="3" spacingmm="2" fill=")" + fill +
           R"("/></shape>
</objects></group_folder></objects></page></pages></mivo5_data></vandrel></xml>
)";
}

// The rhinestone object of the layer's first member, or null.
CQZ_MivoObjectRhinestone* FirstStones(const PROJECT_DOCUMENT& document) {
    if (document.pages.empty()) return nullptr;
    const CQZ_MivoObject* root = document.pages[0]->root.get();
    if (root == nullptr || root->children.empty() || root->children[0]->children.empty())
        return nullptr;
    return dynamic_cast<CQZ_MivoObjectRhinestone*>(
        root->children[0]->children[0]->rhinestoneObject.get());
}

TEST(MeskV456HostileFiles, StonesOnAPathFarOffTheMatStopAtTheLimitAndReportTheRest) {
    const struct {
        const char* name;
        std::string points;
        std::string fill;
    } cases[] = {
        {"outline of a sliver", "Mp:10,10 Lp:10,100000000 Lp:50,10 Z;", "false"},
        {"outline of a curve", "Mp:10,10 Cp:10,100000000 90000000,100000000 90,10 Z;", "false"},
        {"outline there and back", "Mp:10,10 Lp:10,100000000 Lp:10,10 Z;", "false"},
        {"filled sliver", "Mp:10,10 Lp:40,100000000 Lp:70,10 Z;", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.write("stones.mesk5", StoneProject(c.points, c.fill));
        EXPECT_EQ(
            RunBoundedChild(MiB(512),
                            [&file] {
                                PROJECT_DOCUMENT document;
                                CQZ_MivoMeskV5 mesk;
                                if (!mesk.Read(PathOf(file), &document, MESK_READ_NONE))
                                    return false;
                                const CQZ_MivoObjectRhinestone* stones = FirstStones(document);
                                return stones != nullptr &&
                                       stones->stones.size() <= kMaxStonesPerDesign &&
                                       stones->stones.size() > 1000 && stones->stonesLeftOut > 0;
                            }),
            ChildOutcome::Accepted);
    }
}

}  // namespace
