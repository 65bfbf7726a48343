// The object model's SVG export through the writer's installed factory:
// the paths and groups it builds are written as the writer's own elements.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "importexport/svgwriter/svg_element_factory.h"
#include "importexport/svgwriter/svg_path.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "tests/importexport/svgwriter/svg_written.h"
#include "tests/model/services/scoped_model_services.h"
#include "tests/model/services/svg_export_fakes.h"

namespace {

TEST(SvgElementFactory, ModelPathsAndGroupsBecomeWriterElements) {
    ScopedModelServices kept;
    InstallSvgElementFactory();
    ASSERT_NE(ModelServices().svgElementFactory, nullptr);

    CQZ_MivoObjectShape shape;
    shape.outline.MoveTo(0, 0, END_PATH_NONE);
    shape.outline.LineTo(10, 0);
    shape.outline.LineTo(10, 10);
    shape.outline.EndCurrentPath(END_PATH_CLOSE);
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape.SetFillColor(ColorFromColorRef(0x0080FF));
    std::vector<std::unique_ptr<CQZ_SvgElementRecord>> elements;
    for (const BEZIER_PATH* path : shape.outline.paths) {
        shape.ExportSvgPath(&path->nodes, elements, 48.0);  // half size
    }
    ASSERT_EQ(elements.size(), 1u);

    std::unique_ptr<CQZ_SvgGroupRecord> group = ModelServices().svgElementFactory->NewGroup();
    ASSERT_NE(group, nullptr);
    group->TakeElement(std::move(elements[0]));
    // A record some other factory made has no element of the writer.
    group->TakeElement(std::make_unique<service_fakes::FakeSvgPath>());

    const auto written =
        svg_written::Write(svgtk::CQZ_SvgHeader{}, [&](SVG_DOCUMENT_WRITER& writer) {
            CQZ_SvgDocumentSink sink(writer);
            sink.TakeElement(std::move(group));
        });
    EXPECT_EQ(written.body,
              "<g id=\"\">\n<path style=\"fill-rule:evenodd;fill:#FF8000;stroke:none;\" "
              "d=\"M 0 0 L 5 0 L 5 5 L 0 0 \"/>\n</g>\n");
    EXPECT_EQ(TakeSvgWriterElement(std::make_unique<service_fakes::FakeSvgGroup>()), nullptr);
}

}  // namespace
