// CQZ_MivoMesk::ReadHelpFromFile: a project file's help put into a folder,
// found by a streaming scan that stops at the "project_help" element.
#include <cstring>
#include <memory>

#include "foundation/xml/xml_sax_reader.h"
#include "projectfile/base/element_scan.h"
#include "projectfile/base/mesk.h"
#include "projectfile/notes/project_notes.h"

// False means that no help element was found. An element with a missing or unknown type still
// gives true, with the help type left as it was.
bool CQZ_MivoMesk::ReadHelpFromFile(const CQZ_FilePath& path, const CQZ_FilePath& folder,
                                    PROJECT_NOTES& notes) {
    CQZ_XmlReaderSAX reader;
    const XML_SAX_ELEMENT* element = FindFirstElement(reader, path, "project_help");
    if (element == nullptr) return false;
    const char* type = element->FindAttribute("type");
    if (type == nullptr) return true;
    if (std::strcmp(type, "text") == 0) {
        notes.helpType = PROJECT_HELP_TEXT;
        if (const char* text = element->FindAttribute("txt")) {
            notes.helpText.AssignUtf8(text);
            // WriteHelpPage chooses its work by helpType, so the type and text are set before this
            // call.
            notes.WriteHelpPage(folder);
        }
    } else if (std::strcmp(type, "html") == 0) {
        notes.helpType = PROJECT_HELP_HTML;
        std::uint32_t size = 0;
        // The array pointer takes over the decoded bytes and frees them on return; size is filled
        // by the call.
        const std::unique_ptr<std::uint8_t[]> data(element->GetDataAttribute(size));
        if (data && size > 0) notes.ReadHelpPackage(data.get(), size, folder);
    }
    return true;
}
