// Raster export of a page of 1,000 filled shapes at 300 dpi with a drop
// shadow (blur 5 pixels, offset 0.5 x 0.1 inch, opacity 0.5): the rendering
// alone and the rendering written as PNG, beside rsvg-convert rendering an
// SVG of the same page with the same shadow (an SVG blur and offset filter)
// to PNG at 300 dpi in the same run. The SVG is written here from the same
// outlines, so both sides draw the same paths.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "geometry/path/bezier_path.h"
#include "importexport/image_export/bitmap_export.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "random_shapes.h"

namespace {

// The page is 12 inches square: 12,000 in the document's mat units, 1,152 internal units at 96 to
// the inch, and 3,600 pixels at 300 dpi.
constexpr double kMatInches = 12.0;
constexpr double kDpi = 300.0;
constexpr int kShapes = 1000;

// The names are fixed, so each iteration and each later run writes over the same files.
std::filesystem::path BenchFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("page_export_bench.") + name);
}

// One page serves all three benchmarks: the renderer reads it directly and WriteSvg turns its
// outlines into SVG, so a change to the shapes reaches both sides.
struct ExportScene {
    ExportScene() {
        document.matWidth = document.matHeight = static_cast<int32_t>(kMatInches * 1000);
        document.orientation = MAT_VERTICAL;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        page = document.pages.back().get();
        document.currentPage = page;
        BenchRandom random;
        auto next = [&random](double range) { return random.Next(range); };
        const double side = kMatInches * 96;
        for (int i = 0; i < kShapes; ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            // The 60 units kept free cover the largest size, 8 + 50 = 58, so rectangles and
            // circles starting at x, y stay on the page.
            const double x = next(side - 60.0), y = next(side - 60.0);
            const double size = 8.0 + next(50.0);
            CQZ_MivoPathList& outline = shape->outline;
            // The remainder gives 334 rectangles, 333 circles and 333 stars.
            switch (i % 3) {
            case 0: outline.AddRectangle(BOX_2D{x, y, x + size, y + size * 0.6}); break;
            case 1: outline.AddCircle(BOX_2D{x, y, x + size, y + size})->Close(); break;
            default: AddStarOutline(outline, x, y, size); break;
            }
            shape->EditFillColor()->SetRgb(next(1.0), next(1.0), next(1.0));
            // WriteSvg writes fills only, so the shapes are set up without a stroke type to match.
            shape->strokeType = 0;
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            page->AddObject(shape, ADD_OBJECT_NONE, nullptr);
        }
    }

    // The renderer keeps pointers to this scene's document and page, so the scene must outlive it.
    // The shadow values are repeated in WriteSvg in other units; change both together.
    void Prepare(BITMAP_RENDERER& renderer) {
        renderer.document = &document;
        renderer.page = page;
        EXPORT_IMAGE_OPTIONS& o = renderer.options;
        o.resolution_x = o.resolution_y = kDpi;
        o.image_export = 1;
        o.drop_shadow = 1;
        o.shadow_blur = 5.0;
        o.shadow_offset_x = 0.5;
        o.shadow_offset_y = 0.1;
        o.shadow_opacity = 0.5;
    }

    // The same outlines and colours as SVG paths in internal units, under
    // the same shadow.
    void WriteSvg(const std::filesystem::path& path) {
        std::ostringstream svg;
        // The classic locale keeps a decimal point and no digit grouping; a global locale that
        // writes 1152 as 1,152 would spoil the SVG's numbers.
        svg.imbue(std::locale::classic());
        const double side = kMatInches * 96;
        // The viewBox makes one unit 1/96 inch, or 3.125 pixels at 300 dpi. The blur of 5 pixels
        // thus becomes 5 * 96 / 300 = 1.6 units, and the offsets of 0.5 and 0.1 inch become 48 and
        // 9.6. In the merge, the empty node takes the result just before it, the faded shadow, and
        // the shapes go on top. The filter sits on the group, so the shapes cast one joint shadow,
        // while the white background lies outside it and casts none.
        svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kMatInches << "in' height='"
            << kMatInches << "in' viewBox='0 0 " << side << ' ' << side << "'>\n"
            << "<filter id='s' x='-10%' y='-10%' width='120%' height='120%'>"
            << "<feGaussianBlur in='SourceAlpha' stdDeviation='" << 5.0 * 96 / kDpi << "'/>"
            << "<feOffset dx='48' dy='9.6' result='b'/>"
            << "<feComponentTransfer><feFuncA type='linear' slope='0.5'/></feComponentTransfer>"
            << "<feMerge><feMergeNode/><feMergeNode in='SourceGraphic'/></feMerge></filter>\n"
            << "<rect width='100%' height='100%' fill='white'/>\n<g filter='url(#s)'>\n";
        for (CQZ_MivoObject* object : page->root->children) {
            // A childless object on the page is drawn itself; otherwise its direct children are.
            // Deeper levels are not visited.
            for (CQZ_MivoObject* layerChild :
                 object->children.empty() ? CHILD_LIST{object} : object->children) {
                // The casts drop the fraction: 0.5 * 255 = 127.5 is written as 127.
                svg << "<path fill='rgb(" << int(layerChild->FillColor().red * 255) << ','
                    << int(layerChild->FillColor().green * 255) << ','
                    << int(layerChild->FillColor().blue * 255) << ")' d='";
                for (BEZIER_PATH* p : layerChild->outline.paths) {
                    const std::vector<PATH_NODE*>& nodes = p->nodes;
                    // An SVG path has to start at a point on the curve, so leading control nodes
                    // are passed over, and a path with nothing else is left out.
                    size_t i = 0;
                    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
                    if (i >= nodes.size()) continue;
                    svg << 'M' << nodes[i]->x << ' ' << nodes[i]->y;
                    // A plain node becomes a line. A control node opens a cubic curve and uses
                    // three nodes: two controls and the end point. For point, control, control,
                    // point, the M takes node 0, the C takes nodes 1 to 3, and i ends at 4. A
                    // control node with fewer than two nodes after it ends the path.
                    for (++i; i < nodes.size();) {
                        if (!nodes[i]->IsControl()) {
                            svg << 'L' << nodes[i]->x << ' ' << nodes[i]->y;
                            ++i;
                        } else if (i + 2 < nodes.size()) {
                            svg << 'C' << nodes[i]->x << ' ' << nodes[i]->y << ' '
                                << nodes[i + 1]->x << ' ' << nodes[i + 1]->y << ' '
                                << nodes[i + 2]->x << ' ' << nodes[i + 2]->y;
                            i += 3;
                        } else {
                            break;
                        }
                    }
                    if (p->closed) svg << 'Z';
                }
                svg << "'/>\n";
            }
        }
        svg << "</g></svg>\n";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before rsvg-convert opens it.
        std::ofstream(path) << svg.str();
    }

    PROJECT_DOCUMENT document;
    PAGE_DATA* page = nullptr;
};

// Built on first use and kept until the program ends, which keeps the pointers set by Prepare
// valid.
ExportScene& Scene() {
    static ExportScene scene;
    return scene;
}

void BM_RenderPage300DpiShadow(benchmark::State& state) {
    BITMAP_RENDERER renderer;
    Scene().Prepare(renderer);
    for (auto _ : state) {
        // On failure the renderer's own error text is reported and the loop is left.
        if (!RenderObjectsToBitmap(&renderer)) {
            state.SkipWithError(renderer.error_text.c_str());
            break;
        }
    }
}

void BM_ExportPng300DpiShadow(benchmark::State& state) {
    BITMAP_RENDERER renderer;
    Scene().Prepare(renderer);
    CQZ_FilePath target;
    target.SetPathUtf8(BenchFile("png").string());
    for (auto _ : state) {
        if (!ExportBitmapAsPng(&renderer, target)) {
            state.SkipWithError(renderer.error_text.c_str());
            break;
        }
    }
}

// The SVG is written before the timed loop. Each iteration covers starting the shell and the
// converter, reading the SVG, rendering and writing the PNG, so its counterpart is the PNG export
// rather than the bare rendering.
void BM_RsvgConvert300Dpi(benchmark::State& state) {
    const auto svg = BenchFile("svg");
    Scene().WriteSvg(svg);
    const std::string command = "rsvg-convert -d 300 -p 300 -f png -o '" +
                                BenchFile("rsvg.png").string() + "' '" + svg.string() +
                                "' > /dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        // A shell that could not be started, an end by signal and a non-zero exit code all count
        // as failure; a missing rsvg-convert shows up as the shell's exit code 127.
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_RenderPage300DpiShadow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExportPng300DpiShadow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
// Real time matters most here, since the converter's work happens in a child process.
BENCHMARK(BM_RsvgConvert300Dpi)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
