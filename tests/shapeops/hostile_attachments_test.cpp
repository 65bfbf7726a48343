// A project whose line fills and lattice carry values that would draw
// without end or divide by zero (spacing 0, a first gradient step of 0, a
// ray every billionth of a degree, bars and gaps that add up to nothing)
// opens with the shape operations' builders installed: those objects get
// no attachment, a sound line fill beside them does.
#include <gtest/gtest.h>

#include <string>

#include "model/document/project_document.h"
#include "model/services/model_services.h"
#include "projectfile/v456/mesk_v456.h"
#include "shapeops/shape_operation_services.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::PathOf;
using testing_support::RunBoundedChild;
using testing_support::TempDir;

std::string Square(int id, const std::string& attachment) {
    return "<shape id=\"" + std::to_string(id) +
           "\"><path_list emw=\"1\" emh=\"1\" emx=\"7\"><pth i=\"1\" t=\"u\" s=\"3\" "
           "pts=\"Mp:0,0 Lp:960,0 Lp:960,960 Lp:0,960 Z;\"/></path_list>" +
           attachment + "</shape>\n";
}

std::string HostileProject() {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><vandrel version_major="1" version_minor="31"><mivo5_data mat_wu="12000" mat_hu="12000"><pages current="0"><page id="1" name="Page 1"><objects><group_folder id="1" name="Layer 1"><objects>
)" + Square(2, R"(<linefill t="l" s="0" a="0" h="0"/>)") +
           Square(3, R"(<linefill t="fl" s="0.1" fds="0" fda="30" fdl="5"/>)") +
           Square(4, R"(<linefill t="r" s="0.1" a="1e-9"/>)") +
           Square(5, R"(<lattice line="a" w="0.5" g="-0.5" a="0" r="0"/>)") +
           Square(6, R"(<linefill t="l" s="0.5" a="0" h="0"/>)") + R"(
</objects></group_folder></objects></page></pages></mivo5_data></vandrel></xml>
)";
}

TEST(HostileAttachments, ProjectOpensAndBuildsNothingForThem) {
    const MODEL_SERVICES saved = ModelServices();
    InstallShapeOperationServices();
    TempDir dir;
    const auto file = dir.write("fills.mesk6", HostileProject());
    EXPECT_EQ(RunBoundedChild(MiB(512),
                              [&file] {
                                  PROJECT_DOCUMENT document;
                                  CQZ_MivoMeskV6 mesk;
                                  if (!mesk.Read(PathOf(file), &document, MESK_READ_NONE))
                                      return false;
                                  const CQZ_MivoObject* root = document.pages[0]->root.get();
                                  if (root->children.empty()) return false;
                                  const CQZ_MivoObject* layer = root->children[0];
                                  if (layer->children.size() != 5) return false;
                                  for (size_t i = 0; i < 4; ++i) {
                                      const CQZ_MivoObject* object = layer->children[i];
                                      if (object->Rare().lineFillObject ||
                                          object->Rare().latticeObject)
                                          return false;
                                      // The settings are kept to be written back.
                                      if (!object->Rare().lineFillSettings &&
                                          !object->Rare().latticeSettings)
                                          return false;
                                  }
                                  return layer->children[4]->Rare().lineFillObject != nullptr;
                              }),
              ChildOutcome::Accepted);
    InstallModelServices(saved);
}

}  // namespace
