#include "online/download/download_check.h"

#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_node.h"
#include "library/entries/bundle_folders.h"
#include "library/entries/design_entry.h"
#include "model/object/object.h"

namespace {

constexpr const char16_t* kUnreadable = u"damaged: the file does not open as a design";
constexpr const char16_t* kNothingToPlace = u"damaged: the design holds nothing to place";
constexpr const char16_t* kBadPoints = u"damaged: the design's points are no usable numbers";

bool SameTextAnyCase(const std::u16string& a, const char16_t* b) {
    const std::u16string other(b);
    if (a.size() != other.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) {
            return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
        };
        if (lower(a[i]) != lower(other[i])) return false;
    }
    return true;
}

// No design reaches this far from its origin (internal units: 10,000
// inches); a damaged record decodes to such numbers or to no numbers.
constexpr double kFarthestPoint = 960000.0;

bool Placeable(double value) {
    return std::isfinite(value) && std::fabs(value) <= kFarthestPoint;
}

// Counts the nodes of the design and its members; false at a node that is
// not placeable.
bool CountNodes(const CQZ_MivoObject& design, std::size_t& nodes) {
    for (const BEZIER_PATH* path : design.outline.paths) {
        if (path == nullptr) continue;
        for (const PATH_NODE* node : path->nodes) {
            if (node == nullptr || !Placeable(node->x) || !Placeable(node->y)) return false;
            ++nodes;
        }
    }
    for (const CQZ_MivoObject* child : design.children) {
        if (child != nullptr && !CountNodes(*child, nodes)) return false;
    }
    return true;
}

// The entry's design, decoded: false with the reason when it does not decode
// or holds nothing.
bool DesignOpens(CQZ_MivoFileEntry& entry, std::u16string& reason) {
    if (!entry.LoadContent(nullptr)) {
        reason = kUnreadable;
        return false;
    }
    const CQZ_MivoObject* design = entry.GetContent(nullptr);
    std::size_t nodes = 0;
    if (design == nullptr) {
        reason = kUnreadable;
        return false;
    }
    if (!CountNodes(*design, nodes)) {
        reason = kBadPoints;
        return false;
    }
    if (nodes == 0) {
        reason = kNothingToPlace;
        return false;
    }
    return true;
}

}  // namespace

bool IsDesignDownload(const std::u16string& fileType) {
    return SameTextAnyCase(fileType, u"mivo") || SameTextAnyCase(fileType, u"mivo2");
}

bool CheckDownloadedDesign(const CQZ_FilePath& file, std::u16string& reason) {
    CQZ_MivoFileEntryMivo single;
    if (single.LoadFromFile(file, 0, nullptr)) return DesignOpens(single, reason);
    // The store sends a bought design as a bundle of a header and its design.
    CQZ_MivoFileEntryFolderMivoBundle bundle;
    if (!bundle.LoadBundle(file, nullptr)) {
        reason = kUnreadable;
        return false;
    }
    if (bundle.Files().empty()) {
        reason = kNothingToPlace;
        return false;
    }
    for (CQZ_MivoFileEntry* part : bundle.Files()) {
        if (part == nullptr || !DesignOpens(*part, reason)) return false;
    }
    return true;
}
