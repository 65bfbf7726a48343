#pragma once
// Shared by the attribute element tests: writing one element into text,
// parsing a text back into an element cursor, and recording fakes of the
// services the attribute elements ask for (pens, stones, line-fill and
// preset records, pattern fills and their cache).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/kinds/picture.h"
#include "model/object/cut_material_preset_record.h"
#include "model/object/dash_pattern.h"
#include "model/object/line_fill_settings_record.h"
#include "model/object/pen_record.h"
#include "model/services/user_stroke_set.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/v456/attribute_elements.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"

namespace attribute_test {

// What the writer wrote, as text.
inline std::string Written(const std::function<void(CQZ_XmlWriter&)>& write) {
    testing_support::TempDir dir;
    const auto file = dir / "written.xml";
    CQZ_MivoMeskXmlWriter writer;
    XML_WRITE_OPTIONS options;
    options.header = 0;
    if (!writer.Open(testing_support::PathOf(file), &options, true)) return std::string();
    write(writer);
    writer.Close();
    return testing_support::readFile(file);
}

// A document whose root element the cursor points to.
struct Parsed {
    explicit Parsed(const std::string& text) {
        ok = reader.OpenMemory(text.data(), text.size()) && reader.GetRootElement(root);
    }
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    bool ok = false;
};

class FakePen : public CQZ_PenRecord {
public:
    FakePen(CQZ_Color c, std::u16string n, std::u16string set, int32_t uniqueId)
        : colour(c), name(std::move(n)), setName(std::move(set)), id(uniqueId) {}
    CQZ_PenRecord* Clone() const override { return new FakePen(*this); }
    CQZ_Color GetColor() const override { return colour; }
    int32_t GetUniqueId() const override { return id; }
    CQZ_Color colour;
    std::u16string name;
    std::u16string setName;
    int32_t id;
};

class FakeLineFill : public CQZ_LineFillSettingsRecord {
public:
    explicit FakeLineFill(const MESK_LINE_FILL& v) : values(v) {}
    CQZ_LineFillSettingsRecord* Clone() const override { return new FakeLineFill(values); }
    uint8_t GetKeepFlag() const override { return values.keepOutline ? 1 : 0; }
    MESK_LINE_FILL values;
};

class FakePreset : public CQZ_CutMaterialPresetRecord {
public:
    explicit FakePreset(const MESK_CUT_PRESET& v) : values(v) {}
    CQZ_CutMaterialPresetRecord* CreateDefault() const override {
        return new FakePreset(MESK_CUT_PRESET{});
    }
    int GetAction() const override { return values.type; }
    bool IsEqual(const CQZ_CutMaterialPresetRecord& other) const override {
        const auto& o = static_cast<const FakePreset&>(other);
        return o.values.type == values.type && o.values.name.view() == values.name.view();
    }
    void CopyFrom(const CQZ_CutMaterialPresetRecord& other) override {
        values = static_cast<const FakePreset&>(other).values;
    }
    void ClearName() override { values.name = CQZ_String(); }
    MESK_CUT_PRESET values;
};

// Counts references per cache file name.
class FakePatternRecord : public CQZ_PatternFillRecord {
public:
    FakePatternRecord(const MESK_PATTERN_FILL& f, std::map<std::u16string, int>* refs)
        : fill(f), references(refs) {
        ++(*references)[fill.cache.GetPath()];
    }
    CQZ_PatternFillRecord* Clone() const override {
        return new FakePatternRecord(fill, references);
    }
    const CQZ_FilePath& GetThumbnailFile() const override { return fill.thumbnail; }
    void ReleaseCacheRef() override { --(*references)[fill.cache.GetPath()]; }
    bool IsDifferent(const CQZ_PatternFillRecord&) const override { return true; }
    MESK_PATTERN_FILL fill;
    std::map<std::u16string, int>* references;
};

// A stored picture of the fake pattern cache.
struct StoredImage {
    std::vector<std::uint8_t> bytes;
    std::int32_t kind = 0;
    bool importCopy = false;
};

class FakeAttributeServices : public CQZ_MeskAttributeServices {
public:
    FakeAttributeServices() { SetMeskAttributeServices(this); }
    ~FakeAttributeServices() override { SetMeskAttributeServices(nullptr); }

    bool DescribePen(const CQZ_PenRecord& pen, CQZ_String& name, CQZ_String& setName) override {
        const auto& fake = static_cast<const FakePen&>(pen);
        name.Assign(fake.name);
        setName.Assign(fake.setName);
        return true;
    }
    const CQZ_PenRecord* FindPen(const CQZ_String& setName, const CQZ_Color& colour,
                                 const CQZ_String& name) override {
        for (const auto& pen : pens) {
            if (pen->setName == setName.view() && pen->name == name.view() &&
                CQZ_Color(pen->colour).ToColorRef() == CQZ_Color(colour).ToColorRef()) {
                return pen.get();
            }
        }
        return nullptr;
    }
    const RHINESTONE_LIBRARY_ENTRY* DefaultStoneAt(std::int32_t index) override {
        return index >= 0 && index < static_cast<std::int32_t>(stones.size()) ? stones[index]
                                                                              : nullptr;
    }
    void InitLineFill(MESK_LINE_FILL& values) override {
        values.spacing = 0.125;
        values.angle = 45.0;
        values.crossHatch = 0;
        values.keepOutline = true;
        values.alternate = false;
    }
    bool DescribeLineFill(const CQZ_LineFillSettingsRecord& record,
                          MESK_LINE_FILL& values) override {
        values = static_cast<const FakeLineFill&>(record).values;
        return true;
    }
    std::unique_ptr<CQZ_LineFillSettingsRecord> MakeLineFill(const MESK_LINE_FILL& v) override {
        return std::make_unique<FakeLineFill>(v);
    }
    bool DescribeCutPreset(const CQZ_CutMaterialPresetRecord& record,
                           MESK_CUT_PRESET& values) override {
        values = static_cast<const FakePreset&>(record).values;
        return true;
    }
    std::unique_ptr<CQZ_CutMaterialPresetRecord> MakeCutPreset(const MESK_CUT_PRESET& v) override {
        return std::make_unique<FakePreset>(v);
    }
    bool DescribePatternFill(const CQZ_PatternFillRecord& record,
                             MESK_PATTERN_FILL& fill) override {
        fill = static_cast<const FakePatternRecord&>(record).fill;
        return true;
    }
    CQZ_PatternFillPtr MakePatternFill(const MESK_PATTERN_FILL& fill) override {
        return CQZ_PatternFillPtr(new FakePatternRecord(fill, &references));
    }
    std::uint32_t NextPatternNumber() override { return ++patternCounter; }
    void AddCacheRef(MESK_PATTERN_FILL& fill) override { ++references[fill.cache.GetPath()]; }
    void ReleaseCacheRef(MESK_PATTERN_FILL& fill) override { --references[fill.cache.GetPath()]; }
    bool StoreImageData(MESK_PATTERN_FILL& fill, const std::vector<std::uint8_t>& bytes,
                        std::int32_t kind, bool importCopy) override {
        stored.push_back(StoredImage{bytes, kind, importCopy});
        fill.dataKind = kind;
        fill.cache = CQZ_FilePath(u"/cache/pat_" + std::u16string(1, u'0' + (stored.size() % 10)));
        cache[fill.cache.GetPath()] = bytes;
        return true;
    }
    bool WriteThumbnail(MESK_PATTERN_FILL&, const CQZ_Image& image) override {
        thumbnails.push_back(image);
        return true;
    }
    bool GetCachedData(const MESK_PATTERN_FILL& fill, std::vector<std::uint8_t>& out) override {
        const auto it = cache.find(fill.cache.GetPath());
        if (it == cache.end()) return false;
        out = it->second;
        return true;
    }
    bool LoadCachedImage(const MESK_PATTERN_FILL&, CQZ_Image& image) override {
        if (!cachedImage.HasPixels()) return false;
        image = cachedImage;
        return true;
    }
    bool LoadSourceImage(const CQZ_FilePath& path, CQZ_Image&) override {
        sourcesAsked.push_back(path.GetPath());
        return false;
    }

    std::vector<std::unique_ptr<FakePen>> pens;
    std::vector<const RHINESTONE_LIBRARY_ENTRY*> stones;
    std::map<std::u16string, int> references;
    std::map<std::u16string, std::vector<std::uint8_t>> cache;
    std::vector<StoredImage> stored;
    std::vector<CQZ_Image> thumbnails;
    std::vector<std::u16string> sourcesAsked;
    CQZ_Image cachedImage;
    std::uint32_t patternCounter = 100;
};

// The user's stroke set: the built-in styles, then what readers add.
class FakeUserStrokeSet : public CQZ_UserStrokeSet {
public:
    FakeUserStrokeSet() : installed_(&MODEL_SERVICES::userStrokeSet, this) {
        Add(DASH_PATTERN{});  // solid
        DASH_PATTERN dash;
        dash.lengths[0] = dash.lengths[1] = 6.0;
        dash.Normalize();
        Add(dash);
    }
    DASH_PATTERN* Find(const DASH_PATTERN& pattern) override {
        for (const auto& p : patterns) {
            if (p->IsSame(pattern)) return p.get();
        }
        return nullptr;
    }
    DASH_PATTERN* Add(const DASH_PATTERN& pattern) override {
        patterns.push_back(std::make_unique<DASH_PATTERN>(pattern));
        return patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        return index >= 0 && index < static_cast<int>(patterns.size()) ? patterns[index].get()
                                                                       : nullptr;
    }
    std::vector<std::unique_ptr<DASH_PATTERN>> patterns;

private:
    ScopedModelServices installed_;
};

}  // namespace attribute_test
