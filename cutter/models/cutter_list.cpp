#include "cutter/models/cutter_list.h"

#include <algorithm>
#include <memory>
#include <string>

#include "cutter/files/cutter_xml.h"
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/text/log_file.h"

namespace {

std::vector<std::unique_ptr<CUTTER_LIST>>& Registry() {
    static std::vector<std::unique_ptr<CUTTER_LIST>> lists;
    return lists;
}

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

int CompareNoCase(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = LowerAscii(a[i]), y = LowerAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::u16string DisplayName(CQZ_MivoCutter* cutter) {
    CQZ_String name;
    cutter->GetDisplayName(name);
    return std::u16string(name.c_str());
}

CQZ_MivoCutter* FindByCompany(const CUTTER_LIST* list, const CQZ_String& company) {
    if (!list) return nullptr;
    for (CQZ_MivoCutter* cutter : list->cutters) {
        if (cutter && cutter->company.IsEqual(company.c_str(), true)) return cutter;
    }
    return nullptr;
}

std::u16string IndexedName(const char* format, std::int32_t index) {
    std::string name(format);
    name.replace(name.find("%d"), 2, std::to_string(index));
    return std::u16string(name.begin(), name.end());
}

bool SetAside(const CQZ_FilePath& path) {
    CQZ_FilePath aside(path.GetPath() + kUnreadableInitialFileSuffix);
    CQZ_FilePath file(path);
    const bool moved = file.MoveTo(aside, true);
    if (g_debugLog)
        g_debugLog->Printf("Initial cutter list %s cannot be read; %s\n",
                           path.GetPathUtf8().c_str(), moved ? "set aside" : "left in place");
    return moved;
}

}  // namespace

bool CUTTER_LIST::SetCurrentCutter(CQZ_MivoCutter* cutter) {
    if (cutter && std::find(cutters.begin(), cutters.end(), cutter) == cutters.end()) return false;
    current = cutter;
    return true;
}

void CUTTER_LIST::InsertSorted(CQZ_MivoCutter* cutter) {
    if (!cutter) return;
    const std::u16string name = DisplayName(cutter);
    auto at = std::find_if(cutters.begin(), cutters.end(), [&](CQZ_MivoCutter* other) {
        return CompareNoCase(DisplayName(other), name) > 0;
    });
    cutters.insert(at, cutter);
}

bool CUTTER_LIST::AddCutter(CQZ_MivoCutter* cutter) {
    if (!cutter || std::find(cutters.begin(), cutters.end(), cutter) != cutters.end()) return false;
    InsertSorted(cutter);
    return true;
}

bool CUTTER_LIST::LoadAllPresets(const CQZ_FilePath& folder) {
    for (CQZ_MivoCutter* cutter : cutters) cutter->LoadPresets(folder, true);
    return true;
}

bool CUTTER_LIST::ReadInitialCutterFile(const CQZ_FilePath& path) {
    if (path.IsEmpty() || !path.Exists()) return false;
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!OpenCutterXmlFile(reader, path) || !reader.GetRootElement(root)) {
        SetAside(path);
        return false;
    }
    bool seen = false;
    ForEachChildElement(root, [&](const CQZ_XmlElement& set, const std::string& name) {
        if (seen || name != "cutters") return;
        seen = true;
        ForEachChildElement(set, [&](const CQZ_XmlElement& entry, const std::string& entryName) {
            CQZ_String company;
            if (entryName != "cutter" || !ReadTextAttribute(entry, "company", company)) return;
            CQZ_MivoCutter* cutter = FindByCompany(FindCutterListById(kAllCutterListId), company);
            if (!cutter) return;
            AddCutter(cutter);
            SetCurrentCutter(cutter);
        });
    });
    path.DeleteFile();
    return true;
}

bool CUTTER_LIST::SaveToPrefs(CQZ_PrefsManager& prefs) {
    for (CQZ_MivoCutter* cutter : cutters) cutter->SavePrefs();
    prefs.WriteInt(u"total_cutters", static_cast<std::int32_t>(cutters.size()));
    for (std::size_t i = 0; i < cutters.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        prefs.WriteString(IndexedName("cutter%d_company", index).c_str(),
                          cutters[i]->company.c_str());
        CQZ_MivoCutterSettings* settings = cutters[i]->GetSettings();
        prefs.WriteString(IndexedName("cutter%d_model", index).c_str(),
                          settings ? settings->modelName.c_str() : u"");
    }
    if (current) prefs.WriteString(u"cutter_current", current->company.c_str());
    return true;
}

bool CUTTER_LIST::LoadFromPrefs(CQZ_PrefsManager& prefs) {
    std::int32_t total = 0;
    prefs.ReadInt(u"total_cutters", total);
    total = std::clamp(total, 0, kMaxStoredCutters);
    const CUTTER_LIST* all = FindCutterListById(kAllCutterListId);
    for (std::int32_t i = 0; i < total; ++i) {
        CQZ_String company;
        if (!prefs.ReadString(IndexedName("cutter%d_company", i).c_str(), company)) continue;
        CQZ_MivoCutter* cutter = FindByCompany(all, company);
        if (cutter && std::find(cutters.begin(), cutters.end(), cutter) == cutters.end())
            InsertSorted(cutter);
    }
    CQZ_String currentCompany;
    if (prefs.ReadString(u"cutter_current", currentCompany)) {
        if (CQZ_MivoCutter* cutter = FindByCompany(this, currentCompany)) current = cutter;
    }
    return true;
}

CUTTER_LIST* CreateCutterList(std::int32_t id) {
    if (FindCutterListById(id)) return nullptr;
    auto list = std::make_unique<CUTTER_LIST>();
    list->id = id;
    Registry().push_back(std::move(list));
    return Registry().back().get();
}

CUTTER_LIST* FindCutterListById(std::int32_t id) {
    for (const auto& list : Registry()) {
        if (list->id == id) return list.get();
    }
    return nullptr;
}

void ClearCutterLists() {
    Registry().clear();
}

CQZ_MivoRegMarksBase* GetCurrentRegMarks() {
    const CUTTER_LIST* list = FindCutterListById(kUserCutterListId);
    if (!list || !list->current) return nullptr;
    CQZ_MivoCutterSettings* settings = list->current->GetSettings();
    return settings ? settings->GetRegMarks() : nullptr;
}
