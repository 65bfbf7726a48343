/*
 * Connects the containers to the layers below: installing sets up the font service and registers a
 * factory for objects that load designs from files. Each load opens its own container, reads the
 * header and then asks the contents tag for the design.
 */
#include "library/container/container_services.h"

#include "library/container/container_status.h"

#include "library/container/content_font_service.h"
#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "model/object/object.h"
#include "workspace/window/later_subsystems.h"

namespace {

// A ".mivo" file: its header is read, then its contents tag loads the design.
class CQZ_ContainerContentFiles : public CQZ_ContentFiles {
public:
    std::unique_ptr<CQZ_MivoObject> LoadDesign(const CQZ_FilePath& path,
                                               std::u16string& problem) override {
        problem.clear();
        CQZ_MivoDigiFile container;
        if (!container.LoadFromFile(path, 1, nullptr)) {
            CQZ_String text;
            // The text is filled only for a non-zero status, so a null design can come with an
            // empty problem.
            if (DescribeContainerStatus(container.Status(), text)) problem = text.ToWString();
            return nullptr;
        }
        CQZ_MivoDigiFile_TagContents* contents = container.GetContentsTag();
        // A container without a contents tag also gives null and no problem text.
        if (contents == nullptr) return nullptr;
        return std::unique_ptr<CQZ_MivoObject>(contents->LoadDesign(path, nullptr));
    }
};

std::unique_ptr<CQZ_ContentFiles> MakeContainerContentFiles() {
    return std::make_unique<CQZ_ContainerContentFiles>();
}

}  // namespace

void InstallContainerServices() {
    InstallContainerFontService();
    SetContentFilesFactory(MakeContainerContentFiles);
}
