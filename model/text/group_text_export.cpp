// A text's SVG form: the outlines of its glyphs as paths in one SVG group.
#include <memory>
#include <vector>

#include "model/object/path_list_flags.h"
#include "model/services/model_services.h"
#include "model/services/svg_export.h"
#include "model/text/group_text.h"

namespace {

// SVG user units are pixels at 96 to the inch, as internal units are.
constexpr double kSvgScale = 96.0;

}  // namespace

bool CQZ_MivoObjectGroupText::ExportSvgStyle(CQZ_SvgElementSink* writer,
                                             CQZ_SvgElementSink* collector, uint32_t optionFlags) {
    if (optionFlags != 0 && weld) return true;
    CQZ_SvgElementFactory* factory = ModelServices().svgElementFactory;
    CQZ_SvgElementSink* target = collector ? collector : writer;
    if (factory == nullptr || target == nullptr) return true;
    std::unique_ptr<CQZ_SvgGroupRecord> group = factory->NewGroup();
    if (!group) return true;
    std::vector<std::unique_ptr<CQZ_SvgElementRecord>> paths;
    for (CQZ_MivoObject* glyph : children) {
        for (const BEZIER_PATH* path : glyph->GetPathList(PATH_LIST_STYLE)->paths) {
            glyph->ExportSvgPath(&path->nodes, paths, kSvgScale);
        }
    }
    for (std::unique_ptr<CQZ_SvgElementRecord>& path : paths) group->TakeElement(std::move(path));
    target->TakeElement(std::move(group));
    return true;
}
