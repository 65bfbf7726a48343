// The attachment records kept as the file said (kept_attachments.h).
#include "projectfile/v456/kept_attachments.h"

#include <tuple>

namespace {

// The settings of a fill that IsDifferent compares, in one tuple.
auto ComparedSettings(const MESK_PATTERN_FILL& fill) {
    // std::tie holds references into the fill, not copies, so the tuple is good only while the
    // fill lives; IsDifferent uses both within one expression. A setting missing from this list
    // never counts as a difference.
    return std::tie(fill.originX, fill.originY, fill.tileWidth, fill.tileHeight, fill.rotation,
                    fill.skew, fill.sourceKind, fill.offsetKind, fill.offset, fill.transformSync,
                    fill.mirrorH, fill.mirrorV, fill.dataKind, fill.thumbWidth, fill.thumbHeight,
                    fill.randomId, fill.sequenceNumber, fill.imageWidth, fill.imageHeight,
                    fill.dpiX, fill.dpiY);
}

bool SamePicture(const MESK_PATTERN_FILL& a, const MESK_PATTERN_FILL& b) {
    // Covers two fills sharing one picture and two fills with none; after it, a picture on one
    // side only makes them differ.
    if (a.keptPicture == b.keptPicture) return true;
    return a.keptPicture != nullptr && b.keptPicture != nullptr && *a.keptPicture == *b.keptPicture;
}

}  // namespace

CQZ_CutMaterialPresetRecord* CQZ_MeskKeptCutPreset::CreateDefault() const {
    return new CQZ_MeskKeptCutPreset(MESK_CUT_PRESET{});
}

bool CQZ_MeskKeptCutPreset::IsEqual(const CQZ_CutMaterialPresetRecord& other) const {
    const auto* kept = dynamic_cast<const CQZ_MeskKeptCutPreset*>(&other);
    return kept != nullptr && kept->values.type == values.type &&
           kept->values.name.view() == values.name.view();
}

void CQZ_MeskKeptCutPreset::CopyFrom(const CQZ_CutMaterialPresetRecord& other) {
    if (const auto* kept = dynamic_cast<const CQZ_MeskKeptCutPreset*>(&other))
        values = kept->values;
}

CQZ_MeskKeptPatternFill::CQZ_MeskKeptPatternFill(const MESK_PATTERN_FILL& read) : fill(read) {
    // A cache the fill named belongs to the cache's own references.
    fill.thumbnail = CQZ_FilePath();
    fill.cache = CQZ_FilePath();
    // ReleaseCacheRef does nothing in this class, so a flag left true would claim a reference this
    // record never gives back.
    fill.holdsCacheRef = false;
}

bool CQZ_MeskKeptPatternFill::IsDifferent(const CQZ_PatternFillRecord& other) const {
    // The cast is null for a record of another class, which counts as different; that test must
    // stay first, since the later ones read through the pointer.
    const auto* kept = dynamic_cast<const CQZ_MeskKeptPatternFill*>(&other);
    return kept == nullptr || ComparedSettings(fill) != ComparedSettings(kept->fill) ||
           !SamePicture(fill, kept->fill);
}

bool DescribeLineFillRecord(const CQZ_LineFillSettingsRecord& record, MESK_LINE_FILL& values) {
    if (const auto* kept = dynamic_cast<const CQZ_MeskKeptLineFill*>(&record)) {
        values = kept->values;
        return true;
    }
    // Only records of other classes need the services; without installed ones the answer is false
    // and values stays as it was.
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    return services != nullptr && services->DescribeLineFill(record, values);
}

bool DescribeCutPresetRecord(const CQZ_CutMaterialPresetRecord& record, MESK_CUT_PRESET& values) {
    if (const auto* kept = dynamic_cast<const CQZ_MeskKeptCutPreset*>(&record)) {
        // A kept preset answers for itself, so it can be written with no services installed.
        values = kept->values;
        return true;
    }
    CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
    return services != nullptr && services->DescribeCutPreset(record, values);
}
