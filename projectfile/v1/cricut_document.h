#pragma once
// CRICUT_DOCUMENT: the legacy document of one version-1 read, holding the
// top-level groups of a "cricut_data" element until they are converted.
#include <cstdint>
#include <memory>
#include <vector>

#include "projectfile/v1/legacy/cricut_font.h"
#include "projectfile/v1/legacy/cricut_object.h"

struct CQZ_XmlElement;

struct CRICUT_DOCUMENT {
    CRICUT_DOCUMENT();
    ~CRICUT_DOCUMENT();
    CRICUT_DOCUMENT(const CRICUT_DOCUMENT&) = delete;
    CRICUT_DOCUMENT& operator=(const CRICUT_DOCUMENT&) = delete;

    // Mat 12 x 6, font "Arial", no objects.
    void Reset();
    // Only 12 x 6, 12 x 12 and 24 x 12; any other pair changes nothing.
    bool SetMatSize(std::int32_t width, std::int32_t height);
    // Reads the mat size and the "group_data" children; always true.
    bool Parse(const CQZ_XmlElement& element);
    void Destroy();

    std::int32_t matWidth = 12;
    std::int32_t matHeight = 6;
    CRICUT_FONT font;
    std::vector<std::unique_ptr<CQZ_CricutObject>> objects;
    std::vector<std::unique_ptr<CQZ_CricutObject>> auxObjects;
    std::unique_ptr<CQZ_CricutObject> auxObject;
};
