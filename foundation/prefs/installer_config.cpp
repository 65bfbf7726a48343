#include "foundation/prefs/installer_config.h"

#include "foundation/xml/xml_reader.h"

std::int32_t InstallerBundleNumber = 0;
std::int32_t InstallerDefaultUnits = 0;
std::int32_t InstallerDefaultMatWidth = 0;
std::int32_t InstallerDefaultMatHeight = 0;
bool InstallerAboutFlag = false;

namespace {

// Bundle names, compared exactly; the index + 1 is the bundle number.
constexpr const char16_t* kBundles[] = {u"pexa",    u"lorvet", u"varnow", u"ravelo",
                                        u"keltamo", u"dovrin", u"dravo",  u"sundra"};
constexpr const char16_t* kUnits[] = {u"in", u"mm", u"cm"};
constexpr const char16_t* kMats[] = {u"a3"};
constexpr const char16_t* kAbout[] = {u"n"};

// The index of an attribute's text in a list, or -1 (also when absent or empty).
template <std::size_t N>
int Lookup(const CQZ_XmlElement& element, const char* name, const char16_t* const (&texts)[N]) {
    CQZ_XmlElement value;
    if (!element.GetAttribute(name, value) || value.text.IsEmpty()) return -1;
    for (std::size_t i = 0; i < N; ++i)
        if (value.text.view() == texts[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

bool ReadInstallerConfiguration(const CQZ_FilePath& file) {
    InstallerBundleNumber = 0;
    if (file.IsEmpty() || !file.Exists()) return false;
    CQZ_XmlReader reader;
    if (!reader.OpenFile(file)) return false;
    CQZ_XmlElement root;
    if (!reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        CQZ_String name;
        child.GetName(name);
        if (name.view() != u"mivo_install") continue;
        const int bundle = Lookup(child, "bundle", kBundles);
        if (bundle >= 0) InstallerBundleNumber = bundle + 1;
        const int units = Lookup(child, "units", kUnits);
        if (units >= 0) InstallerDefaultUnits = units;
        if (Lookup(child, "mat", kMats) == 0) {
            InstallerDefaultMatWidth = 16540;
            InstallerDefaultMatHeight = 11690;
        }
        if (Lookup(child, "about", kAbout) == 0) InstallerAboutFlag = true;
    }
    return true;
}
