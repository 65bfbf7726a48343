// The legacy document of a version-1 read.
#include "projectfile/v1/cricut_document.h"

#include <string>

#include "foundation/xml/xml_reader.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v1/legacy/cricut_group.h"

CRICUT_DOCUMENT::CRICUT_DOCUMENT() {
    font.Init();
}

CRICUT_DOCUMENT::~CRICUT_DOCUMENT() {
    Destroy();
}

void CRICUT_DOCUMENT::Reset() {
    matWidth = 12;
    matHeight = 6;
    font.Reset();
    objects.clear();
    auxObjects.clear();
    auxObject.reset();
}

void CRICUT_DOCUMENT::Destroy() {
    // Reset empties the lists but may leave their memory reserved, which the two calls after it
    // ask to give back.
    Reset();
    objects.shrink_to_fit();
    auxObjects.shrink_to_fit();
}

bool CRICUT_DOCUMENT::SetMatSize(std::int32_t width, std::int32_t height) {
    const bool known = (width == 12 && height == 6) || (width == 12 && height == 12) ||
                       (width == 24 && height == 12);
    // False also means that the size is already in force, so it does not by itself tell of a bad
    // size.
    if (!known || (width == matWidth && height == matHeight)) return false;
    matWidth = width;
    matHeight = height;
    return true;
}

bool CRICUT_DOCUMENT::Parse(const CQZ_XmlElement& element) {
    // Starting from the defaults keeps a second Parse from adding to the groups of the first.
    Reset();
    std::int32_t width = matWidth;
    std::int32_t height = matHeight;
    CQZ_XmlElement value;
    if (element.GetAttribute("mat_size_x", value)) width = value.GetInt(matWidth);
    if (element.GetAttribute("mat_size_y", value)) height = value.GetInt(matHeight);
    // The pair is judged as a whole: a width of 24 with no height attribute gives 24 x 6, which is
    // refused, and the mat stays 12 x 6.
    SetMatSize(width, height);

    ForEachChildElement(element, [this](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"group_data") return;
        auto group = std::make_unique<CQZ_CricutObjectGroup>();
        // A group that cannot be read is dropped and the others are still taken.
        if (group->ReadXml(child)) objects.push_back(std::move(group));
    });
    return true;
}
