#include "cutter/settings/settings_file.h"

#include "cutter/files/cutter_xml.h"
#include "cutter/settings/cutter_settings.h"

namespace {

bool IsNamed(const CQZ_XmlElement& element, const char16_t* name) {
    CQZ_String text;
    element.GetName(text);
    return text.IsEqual(name, true);
}

void ReadModels(const CQZ_XmlElement& prefs, const std::vector<CQZ_MivoCutterSettings*>& models) {
    XML_CHILD_LIST children;
    prefs.GetChildList(children);
    for (std::uint32_t i = 0; i < children.count; ++i) {
        CQZ_XmlElement child;
        CQZ_String name;
        if (!children.GetChild(i, child) || !IsNamed(child, u"model")) continue;
        if (!ReadTextAttribute(child, "n", name)) continue;
        for (CQZ_MivoCutterSettings* settings : models) {
            if (settings->modelName.IsEqual(name.c_str(), true)) {
                settings->ReadXml(&child);
                break;
            }
        }
    }
}

}  // namespace

bool WriteCutterSettingsFile(const CQZ_FilePath& file, const CQZ_String& company,
                             const CQZ_String& currentModel,
                             const std::vector<CQZ_MivoCutterSettings*>& models) {
    CQZ_XmlWriter writer;
    if (!BeginCutterXmlFile(writer, file)) return false;
    writer << "<cutter_prefs";
    WriteTextAttribute(writer, "c", company);
    WriteTextAttribute(writer, "m", currentModel);
    writer << ">\n";
    for (CQZ_MivoCutterSettings* settings : models) settings->WriteXml(writer);
    writer << "</cutter_prefs>";
    return EndCutterXmlFile(writer);
}

bool ReadCutterSettingsFile(const CQZ_FilePath& file, const CQZ_String& company,
                            const std::vector<CQZ_MivoCutterSettings*>& models,
                            CQZ_String* currentModel) {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!OpenCutterXmlFile(reader, file) || !reader.GetRootElement(root)) return false;
    XML_CHILD_LIST children;
    root.GetChildList(children);
    for (std::uint32_t i = 0; i < children.count; ++i) {
        CQZ_XmlElement prefs;
        CQZ_String text;
        if (!children.GetChild(i, prefs) || !IsNamed(prefs, u"cutter_prefs")) continue;
        if (!ReadTextAttribute(prefs, "c", text) || !text.IsEqual(company.c_str(), true)) continue;
        if (currentModel && ReadTextAttribute(prefs, "m", text) && !text.IsEmpty())
            currentModel->AssignString(text);
        ReadModels(prefs, models);
        return true;
    }
    return false;
}
