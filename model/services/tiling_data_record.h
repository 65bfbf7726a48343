#pragma once
// The tiling data of a page's cut as the page holds it. The cutter model's
// CQZ_MivoTilingData derives from it and gives a page its record when the
// page is first tiled; the page frees the record, tiles and all, with itself.
class CQZ_TilingDataRecord {
public:
    virtual ~CQZ_TilingDataRecord() = default;
};
