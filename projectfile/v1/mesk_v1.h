#pragma once
// CQZ_MivoMeskV1: the reader of version-1 project files (".mesk"). Their
// designs, in the legacy object model's layout under "cricut_data", are read
// into legacy objects, laid out, converted into current objects on one new
// page and scaled into current units. The format is read only: Write writes
// nothing.
#include <cstdint>

#include "projectfile/base/mesk.h"

// Legacy 1/56-inch units to current units. Not 96 / 56: the older editions
// used this factor and their designs keep its size.
inline constexpr double kMeskV1PageScale = 1.71526586620926;

class CQZ_MivoMeskV1 : public CQZ_MivoMesk {
public:
    CQZ_MivoMeskV1() { generation = 1; }

    // False with error 1 when the file is not XML or has no element; false
    // with error 0 without a "vandrel" element.
    bool Read(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
              MESK_READ_FLAGS readFlags) override;
    // Error 0; nothing is written.
    bool Write(const CQZ_FilePath& path, PROJECT_DOCUMENT* document,
               MESK_WRITE_FLAGS writeFlags) override;
    // A "cricut_data" element into a new page; always true.
    bool ReadData(PROJECT_DOCUMENT* document, const CQZ_XmlElement& element) override;

    // Element readers of the intermediate layout; the file road above does
    // not use them.
    bool ReadObjectShape(CQZ_MivoObject* object, const CQZ_XmlElement& element) override;
    bool ReadGlyph(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element) override;
    // One "path" into the object's path list, coordinates as they stand.
    BEZIER_PATH* ReadPath(CQZ_MivoObject* object, const CQZ_XmlElement& element,
                          std::int32_t hiding) override;
    // A new node from a "pt" element.
    PATH_NODE* ReadPathPoint(CQZ_MivoObject* object, const CQZ_XmlElement& element,
                             const std::int32_t* hiding) override;

private:
    // The read without the page a successful read always leaves.
    bool ReadParts(const CQZ_FilePath& path, PROJECT_DOCUMENT* document, MESK_READ_FLAGS readFlags);
};

// Registers version 1 with the version choice (CQZ_MeskVersionFactory); the
// other versions go to the factory installed before.
void InstallMeskV1Factory();
