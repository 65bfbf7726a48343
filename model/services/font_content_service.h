#pragma once
// Fonts inside downloaded content containers ("mivofont" files). The design
// library reads the containers; the font layer asks it for a container's font
// data (to open the face) and for its font record (to list the font). The
// content context is opaque here and passed on unchanged. Without a service
// content fonts cannot be opened.
#include <cstdint>
#include <memory>
#include <vector>

class CQZ_FilePath;
struct FONT_INFO;

class CQZ_FontContentService {
public:
    virtual ~CQZ_FontContentService() = default;
    // The font data of the container; false when it cannot be opened or holds
    // no font.
    virtual bool TakeFontData(const CQZ_FilePath& container, void* contentContext,
                              std::vector<std::uint8_t>& data) = 0;
    // The container's font record (a content font with its artist and
    // category), or null when the container cannot be opened.
    virtual std::unique_ptr<FONT_INFO> TakeFontRecord(const CQZ_FilePath& container,
                                                      void* contentContext) = 0;
    // The encoded sample picture (PNG) of the container's font, which font
    // lists show beside the name; false when it has none.
    virtual bool TakeSamplePicture(const CQZ_FilePath& /*container*/, void* /*contentContext*/,
                                   std::vector<std::uint8_t>& /*encoded*/) {
        return false;
    }
};

// The caller keeps ownership; null removes the service.
