/*
 * Keeps the dash patterns on offer: built-in ones plus those read from the user's XML file,
 * reached by the object model through a service. The service methods and the load, install and
 * free functions take the mutex. CreateUserStrokeSet, FindUserStrokeSet and the set's own methods
 * do not lock, because they run under that lock and a std::mutex cannot be taken twice by one
 * thread. Each pattern is allocated on its own, so pointers to it survive growth of the list.
 */
#include "library/resources/stroke_sets.h"

#include <charconv>
#include <mutex>

#include "foundation/files/program_folders.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/services/model_services.h"
#include "model/services/user_stroke_set.h"

namespace {

constexpr char16_t kStrokesFile[] = u"custom_strokes.xml";
constexpr double kBuiltInStrokeDashes[][2] = {{0.0, 0.0}, {6.0, 6.0}, {6.0, 3.0},
                                              {5.0, 2.0}, {4.0, 4.0}, {2.0, 2.0}};

// Readers of the object model may ask from other threads while start-up
// reads the file.
std::mutex& StrokeSetMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::unique_ptr<CUSTOM_STROKE_SET>>& StrokeSets() {
    static std::vector<std::unique_ptr<CUSTOM_STROKE_SET>> sets;
    return sets;
}

CQZ_FilePath StrokesFilePath(const CQZ_FilePath& folder) {
    CQZ_FilePath file;
    BuildFilePathInFolder(file, kStrokesFile, folder);
    return file;
}

// Shortest general form, six significant digits, in any locale.
std::string FormatDashLength(double value) {
    char text[32];
    // For example, 12.3456789 becomes "12.3457" and 6.0 becomes "6". The function writes no
    // terminator, so the string is built from the end pointer it returns.
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    if (result.ec != std::errc()) return "0";
    return std::string(text, result.ptr);
}

// The lock covers the lookup, not later use of the returned pattern, which stays the set's
// property.
class StrokeSetService : public CQZ_UserStrokeSet {
public:
    DASH_PATTERN* Find(const DASH_PATTERN& pattern) override {
        const std::lock_guard<std::mutex> lock(StrokeSetMutex());
        CUSTOM_STROKE_SET* set = FindUserStrokeSet();
        return set != nullptr ? set->FindPattern(pattern) : nullptr;
    }
    DASH_PATTERN* Add(const DASH_PATTERN& pattern) override {
        const std::lock_guard<std::mutex> lock(StrokeSetMutex());
        CUSTOM_STROKE_SET* set = FindUserStrokeSet();
        if (set == nullptr) return nullptr;
        // Stores a copy without looking for an equal pattern; that is what Find is for. It reaches
        // the file only through Save.
        set->patterns.push_back(std::make_unique<DASH_PATTERN>(pattern));
        return set->patterns.back().get();
    }
    DASH_PATTERN* PatternAt(int index) override {
        const std::lock_guard<std::mutex> lock(StrokeSetMutex());
        CUSTOM_STROKE_SET* set = FindUserStrokeSet();
        if (set == nullptr || index < 0 || static_cast<std::size_t>(index) >= set->patterns.size())
            return nullptr;
        return set->patterns[static_cast<std::size_t>(index)].get();
    }
    bool Save() override {
        const std::lock_guard<std::mutex> lock(StrokeSetMutex());
        CUSTOM_STROKE_SET* set = FindUserStrokeSet();
        // A set that was installed but not yet loaded has no folder, so saving it returns false
        // and writes nothing.
        return set != nullptr && !set->folder.IsEmpty() && set->Save();
    }
};

}  // namespace

bool CUSTOM_STROKE_SET::AddDefaultPatterns() {
    // Clearing deletes the present patterns, so pointers to them end here. The callers below use
    // this on newly made sets.
    patterns.clear();
    for (const auto& dashes : kBuiltInStrokeDashes) {
        auto pattern = std::make_unique<DASH_PATTERN>();
        pattern->lengths[0] = dashes[0];
        pattern->lengths[1] = dashes[1];
        pattern->Normalize();
        patterns.push_back(std::move(pattern));
    }
    return true;
}

DASH_PATTERN* CUSTOM_STROKE_SET::FindPattern(const DASH_PATTERN& pattern) const {
    for (const auto& known : patterns) {
        if (known->IsSame(pattern)) return known.get();
    }
    return nullptr;
}

std::unique_ptr<DASH_PATTERN> ParseCustomStrokeElement(const CQZ_XmlElement& element) {
    CQZ_String name;
    element.GetName(name);
    // Any other element gives null, which Load skips without giving up on the rest of the file.
    if (std::u16string_view(name.text) != u"custom_stroke") return nullptr;
    auto pattern = std::make_unique<DASH_PATTERN>();
    for (int i = 0; i < kDashPatternMaxLengths; ++i) {
        // Builds "p0", "p1" and so on from a single digit, so it holds for at most ten lengths.
        // Save writes the same names. Its "sz" attribute is not read here.
        const char attribute[] = {'p', static_cast<char>('0' + i), '\0'};
        CQZ_XmlElement value;
        // A missing attribute leaves the length at its initial value.
        if (element.GetAttribute(attribute, value))
            pattern->lengths[i] = value.GetDouble(0.0);
    }
    // Built-in patterns are normalized too, so FindPattern compares patterns in the same form.
    pattern->Normalize();
    pattern->custom = 1;
    return pattern;
}

// Adds to the patterns the set has and never clears them. False means the file or its root element
// could not be read.
bool CUSTOM_STROKE_SET::Load() {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenFile(StrokesFilePath(folder)) || !reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        std::unique_ptr<DASH_PATTERN> pattern = ParseCustomStrokeElement(child);
        if (!pattern) continue;
        // The file read again (a reload of the user's data) brings the same
        // patterns; objects may point to the ones the set has.
        if (FindPattern(*pattern) != nullptr) continue;
        // Added before the next element is read, so a pattern repeated within the file is dropped
        // as well.
        patterns.push_back(std::move(pattern));
    }
    return true;
}

bool CUSTOM_STROKE_SET::Save() const {
    CQZ_XmlWriter writer;
    if (!writer.Open(StrokesFilePath(folder), nullptr, true)) return false;
    for (const auto& pattern : patterns) {
        // Patterns not marked custom are left out; the built-in ones come from the code at each
        // start.
        if (pattern->custom == 0) continue;
        writer << "<custom_stroke sz=\"";
        writer.AddInt32(pattern->count);
        for (int i = 0; i < kDashPatternMaxLengths; ++i) {
            // Each piece begins with the quote that closes the attribute before it. A count of 2
            // with lengths 6 and 3 gives sz="2" p0="6" p1="3", and the last quote follows the
            // loop.
            writer << "\" p" << std::to_string(i).c_str() << "=\"";
            writer << FormatDashLength(pattern->lengths[i]).c_str();
        }
        writer << "\" />\n";
    }
    return writer.Close();
}

CUSTOM_STROKE_SET* CreateUserStrokeSet() {
    if (FindUserStrokeSet() != nullptr) return nullptr;
    StrokeSets().push_back(std::make_unique<CUSTOM_STROKE_SET>());
    return StrokeSets().back().get();
}

CUSTOM_STROKE_SET* FindUserStrokeSet() {
    for (const auto& set : StrokeSets()) {
        if (set->kind == 0) return set.get();
    }
    return nullptr;
}

void FreeStrokeSets() {
    const std::lock_guard<std::mutex> lock(StrokeSetMutex());
    StrokeSets().clear();
}

void InstallStrokeSetService() {
    {
        const std::lock_guard<std::mutex> lock(StrokeSetMutex());
        // Creation returns null when a set exists, so a repeated install leaves its patterns
        // alone. The block ends the lock before the service is registered.
        if (CUSTOM_STROKE_SET* set = CreateUserStrokeSet()) set->AddDefaultPatterns();
    }
    static StrokeSetService service;
    InstallModelService(&MODEL_SERVICES::userStrokeSet, &service);
}

CUSTOM_STROKE_SET* LoadUserStrokeSet(const CQZ_FilePath& folder) {
    const std::lock_guard<std::mutex> lock(StrokeSetMutex());
    CUSTOM_STROKE_SET* set = FindUserStrokeSet();
    if (set == nullptr) {
        set = CreateUserStrokeSet();
        set->AddDefaultPatterns();
    }
    // Must come before Load, which builds the file path from it; Save later writes to the same
    // folder.
    set->folder = folder;
    set->Load();  // a missing file leaves the patterns the set has
    return set;
}
