#include "cutter/settings/settings_file.h"

#include "cutter/files/cutter_xml.h"
#include "cutter/settings/cutter_settings.h"

namespace {

void ReadModels(const CQZ_XmlElement& prefs, const std::vector<CQZ_MivoCutterSettings*>& models) {
    ForEachChildElement(prefs, [&](const CQZ_XmlElement& child, const std::string& element) {
        CQZ_String name;
        if (element != "model" || !ReadTextAttribute(child, "n", name)) return;
        for (CQZ_MivoCutterSettings* settings : models) {
            if (settings->modelName.IsEqual(name.c_str(), true)) {
                settings->ReadXml(&child);
                return;
            }
        }
    });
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
    bool done = false;
    ReadRootChildren(file, "cutter_prefs", [&](const CQZ_XmlElement& prefs) {
        CQZ_String text;
        if (done || !ReadTextAttribute(prefs, "c", text) || !text.IsEqual(company.c_str(), true))
            return;
        done = true;
        if (currentModel && ReadTextAttribute(prefs, "m", text) && !text.IsEmpty())
            currentModel->AssignString(text);
        ReadModels(prefs, models);
    });
    return done;
}
