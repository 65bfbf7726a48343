#include "platform/fonts/system_fonts.h"

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

namespace {

// The installed faces measured last, kept open: texts measure the same few
// fonts over and over, and opening a face reads its tables again. Font
// Preview measures a batch of 40 fonts at a time: a cache smaller than that
// closed and reopened every face of the batch on each pass (closing one
// unmaps its file, which costs the most of all).
class RecentFaces {
public:
    // Runs `use` on the open face of the location; false when it cannot be opened.
    template <typename Use>
    bool With(const FONT_FACE_LOCATION& location, Use use) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = faces_.begin();
        while (found != faces_.end() &&
               (found->file != location.file || found->index != location.index)) {
            ++found;
        }
        if (found == faces_.end()) {
            auto face = std::make_unique<FontFace>();
            if (face->Open(location.file, location.index) != FontFileStatus::Ok) return false;
            faces_.push_front(Entry{location.file, location.index, std::move(face)});
            if (faces_.size() > kMaxFaces) faces_.pop_back();
        } else {
            faces_.splice(faces_.begin(), faces_, found);
        }
        use(faces_.front().face->face());
        return true;
    }

private:
    static constexpr std::size_t kMaxFaces = 64;
    struct Entry {
        std::string file;
        long index;
        std::unique_ptr<FontFace> face;
    };
    std::mutex mutex_;
    std::list<Entry> faces_;  // most recently used first
};

}  // namespace

bool WithLogFontFace(const LOGFONTW& font, const std::function<void(FT_Face)>& use) {
    static RecentFaces faces;
    FONT_FACE_LOCATION location;
    return MatchLogFont(font, location) && faces.With(location, use);
}

FONT_FACE_REQUEST RequestForLogFont(const LOGFONTW& font) {
    FONT_FACE_REQUEST request;
    request.family = std::u16string(LogFontFaceName(font));
    request.weight = font.lfWeight > 0 ? font.lfWeight : FW_NORMAL;
    request.italic = font.lfItalic != 0;
    return request;
}

bool MatchLogFont(const LOGFONTW& font, FONT_FACE_LOCATION& location) {
    return MatchFontFace(RequestForLogFont(font), location);
}

FontFileStatus OpenLogFontFace(const LOGFONTW& font, FontFace& face) {
    FONT_FACE_LOCATION location;
    if (!MatchLogFont(font, location)) return FontFileStatus::Missing;
    return face.Open(location.file, location.index);
}

bool GetLogFontMetrics(const LOGFONTW& font, TEXT_METRICS& metrics) {
    metrics = TEXT_METRICS{};
    bool measured = false;
    WithLogFontFace(font,
                    [&](FT_Face face) { measured = MeasureFace(face, font.lfHeight, metrics); });
    return measured;
}

std::vector<UNICODE_RANGE> GetLogFontUnicodeRanges(const LOGFONTW& font) {
    std::vector<UNICODE_RANGE> ranges;
    WithLogFontFace(font, [&](FT_Face face) { ranges = GetFaceUnicodeRanges(face); });
    return ranges;
}

}  // namespace platform
