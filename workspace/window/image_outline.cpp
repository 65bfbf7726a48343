// A picture imported with the outline of its opaque part traced, for cutting
// round a printed picture (or cutting the shape alone).
#include <memory>

#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/services/bitmap_tracer.h"
#include "model/services/model_services.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Transparency above this (alpha below 135) counts as clear.
constexpr int kClearThreshold = 120;
constexpr std::uint32_t kOutlinePlacement = 80;
constexpr std::int32_t kCutDrawCut = 3;
constexpr std::int32_t kCutDrawPrint = 4;

// The outline of the picture's opaque pixels in internal units; null when
// nothing could be traced. A picture without alpha gives its whole frame.
std::unique_ptr<CQZ_MivoObject> TraceOpaquePart(const CQZ_Image& picture) {
    CQZ_BitmapTracer* tracer = ModelServices().bitmapTracer;
    if (tracer == nullptr || !picture.HasPixels()) return nullptr;
    // 255 - alpha, raised to 255 above the threshold: what stays at or
    // below it is the picture's opaque part, the ink of the trace.
    CQZ_Image mask;
    picture.ExtractAlphaMask(8, &mask, kClearThreshold);
    if (mask.pixels.size() < mask.ExpectedBytes()) return nullptr;
    for (std::uint8_t& value : mask.pixels) value = value <= kClearThreshold ? 255 : 0;
    TRACE_BITMAP_SETTINGS settings;
    settings.anyByteIsInk = true;
    // Traced in memory: no file of the trace is written.
    std::unique_ptr<CQZ_MivoObject> outline(tracer->TraceToShapes(
        mask.pixels.data(), static_cast<std::int32_t>(mask.width),
        static_cast<std::int32_t>(mask.height), 8, static_cast<std::int32_t>(mask.width),
        CQZ_FilePath(), settings));
    if (!outline) return nullptr;
    // One traced unit per pixel; the picture object is sized at 96 units to
    // the inch of its resolution, and the outline with it.
    const double dpiX = picture.resolutionX > 0 ? picture.resolutionX : 72;
    const double dpiY = picture.resolutionY > 0 ? picture.resolutionY : 72;
    outline->Scale(96.0 / dpiX, 96.0 / dpiY, TRANSFORM_COMMIT);
    return outline;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::ImportImageAsOutline(const CQZ_FilePath& file, bool withImage) {
    auto image = std::make_unique<CQZ_MivoObjectImage>();
    CQZ_Image picture;
    std::unique_ptr<CQZ_MivoObject> outline;
    if (image->LoadFromFile(file, nullptr) && image->LoadImage(picture))
        outline = TraceOpaquePart(picture);
    if (!outline) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_IMAGE_LOAD_FAILED);
        return false;
    }
    const CQZ_Color black = MakeRgbColor(0.0, 0.0, 0.0);
    outline->StoreStrokeColor(black);
    if (withImage) {
        outline->fillType = 0;
        outline->strokeType = 0;
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        group->name = image->name;
        outline->name = CQZ_String(u"Cut");
        outline->cutDrawType = kCutDrawCut;
        image->name = CQZ_String(u"Print");
        image->cutDrawType = kCutDrawPrint;
        if (!group->AddChild(image.get())) return false;
        image.release();
        if (!group->AddChild(outline.get())) return false;
        outline.release();
        if (!AddObjectToPage(group.get(), kOutlinePlacement, 0.0, 0.0)) return false;
        group.release();
        return true;
    }
    outline->fillType = 1;
    outline->strokeType = 1;
    outline->StoreFillColor(black);
    outline->name = image->name;
    if (!AddObjectToPage(outline.get(), kOutlinePlacement, 0.0, 0.0)) return false;
    outline.release();
    return true;
}
