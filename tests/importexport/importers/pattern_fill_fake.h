#pragma once
// A pattern maker that stands in for the design library's: it records what
// it was asked for and answers a plain record, installed for one test.
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/framework/import_pattern_fills.h"

namespace design_test {

class FakePatternFill : public CQZ_PatternFillRecord {
public:
    CQZ_PatternFillRecord* Clone() const override { return new FakePatternFill(*this); }
    const CQZ_FilePath& GetThumbnailFile() const override { return file; }
    void ReleaseCacheRef() override {}
    bool IsDifferent(const CQZ_PatternFillRecord& other) const override {
        return dynamic_cast<const FakePatternFill*>(&other) == nullptr;
    }
    CQZ_FilePath file;
};

class FakePatternFillMaker : public CQZ_ImportPatternFillMaker {
public:
    FakePatternFillMaker() { previous_ = InstallImportPatternFillMaker(this); }
    ~FakePatternFillMaker() override { InstallImportPatternFillMaker(previous_); }

    CQZ_PatternFillPtr MakePatternFill(const CQZ_FilePath& picture,
                                       const IMPORT_PATTERN_PLACEMENT& placement) override {
        pictures.push_back(picture.GetPathUtf8());
        placements.push_back(placement);
        auto* fill = new FakePatternFill;
        fill->file = picture;
        return CQZ_PatternFillPtr(fill);
    }

    std::vector<std::string> pictures;
    std::vector<IMPORT_PATTERN_PLACEMENT> placements;

private:
    CQZ_ImportPatternFillMaker* previous_ = nullptr;
};

}  // namespace design_test
