// Bending a line of lettering: Apply of the arch and the bridge warp over
// the same 200 glyph outlines on one baseline (flattened as the effects
// collect them), beside the identity translator on the same entries, which
// is the floor. Each run reports the number of nodes written.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "shapeops/effects/fx_arch.h"
#include "shapeops/effects/fx_bridge_warp.h"

namespace {

constexpr int kGlyphs = 200;
// 24-point glyphs every 0.3 inch on one line (inches).
constexpr double kAdvance = 0.3;
const BOX_2D kLine{0.5, 1.0, 0.5 + kGlyphs * kAdvance, 1.35};

std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& LineOfText() {
    static std::vector<std::unique_ptr<CQZ_MivoObjectShape>> shapes = [] {
        std::vector<std::unique_ptr<CQZ_MivoObjectShape>> made;
        CQZ_FilePath file;
        file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        FONT_INFO font;
        font.LoadFromFile(file);
        GLYPH_LOAD_REQUEST request;
        request.font = &font;
        for (int i = 0; i < kGlyphs; ++i) {
            CQZ_MivoObjectGlyph glyph;
            request.code = static_cast<char16_t>(u'A' + i % 58);
            if (!LoadGlyphOutline(glyph, request)) continue;
            auto shape = std::make_unique<CQZ_MivoObjectShape>();
            shape->outline.CopyFrom(glyph.GetPathList(PATH_LIST_ALL), CLONE_RESET_STORED);
            // Glyph outlines come at 1 inch; bring them to 24 points.
            MATRIX_3X3 m = MATRIX_3X3::Identity();
            m.Scale(1.0 / 3.0, 1.0 / 3.0);
            m.Translate((kLine.x0 + kAdvance * i) * 96.0, kLine.y0 * 96.0);
            shape->outline.BakeMatrix(m);
            made.push_back(std::move(shape));
        }
        GlobalFontFaceCache().Clear();
        return made;
    }();
    return shapes;
}

class IdentityFx : public CQZ_MivoFx {
    CQZ_MivoTranslateCurve translator_;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator_; }
};

template <typename Fx>
void BendLine(benchmark::State& state, Fx& fx) {
    for (auto& shape : LineOfText()) fx.CollectLeaves(shape.get(), FX_SOURCE_FLATTEN);
    fx.sourceBounds = kLine;
    long nodes = 0;
    for (auto _ : state) {
        fx.Apply();
        nodes = 0;
        for (const auto& entry : fx.Entries()) {
            if (entry->result != nullptr) nodes += entry->result->CountNodes();
        }
    }
    state.counters["entries"] = static_cast<double>(fx.EntryCount());
    state.counters["nodes"] = static_cast<double>(nodes);
}

void BM_Identity(benchmark::State& state) {
    IdentityFx fx;
    BendLine(state, fx);
}
BENCHMARK(BM_Identity)->Unit(benchmark::kMillisecond);

void BM_Arch(benchmark::State& state) {
    CQZ_MivoFxArch fx;
    // The line goes round the ellipse about three times.
    fx.settings.diameterX = 8.0;
    fx.settings.diameterY = 6.0;
    BendLine(state, fx);
}
BENCHMARK(BM_Arch)->Unit(benchmark::kMillisecond);

void BM_BridgeWarp(benchmark::State& state) {
    CQZ_MivoFxBridgeWarp fx;
    fx.settings.topOffset = 1.0;
    fx.settings.bottomOffset = 0.5;
    fx.settings.targetWidth = kLine.x1 - kLine.x0;
    fx.settings.targetHeight = 2.0;
    BendLine(state, fx);
}
BENCHMARK(BM_BridgeWarp)->Unit(benchmark::kMillisecond);

void BM_BridgeWarpStraight(benchmark::State& state) {
    CQZ_MivoFxBridgeWarp fx;
    fx.settings.topOffset = 1.0;
    fx.settings.straightWarp = true;
    fx.settings.targetWidth = kLine.x1 - kLine.x0;
    fx.settings.targetHeight = kLine.y1 - kLine.y0;
    BendLine(state, fx);
}
BENCHMARK(BM_BridgeWarpStraight)->Unit(benchmark::kMillisecond);

}  // namespace
