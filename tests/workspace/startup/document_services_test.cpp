#include <gtest/gtest.h>

#include <string>

#include "foundation/files/file_path.h"
#include "projectfile/base/mesk.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v1/mesk_v1.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/mesk_v456.h"
#include "workspace/startup/document_services.h"

// After start-up every project extension finds a reader of its own version,
// whichever factory made it (each hands the others on to the older ones).
TEST(DocumentServices, EveryProjectVersionHasAReader) {
    InstallDocumentServices();
    auto reader = [](const char* name) {
        CQZ_FilePath path;
        path.SetPathUtf8(std::string("/tmp/") + name);
        return SelectMeskReader(path);
    };
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV1*>(reader("a.mesk").get()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV2*>(reader("a.mesk2").get()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV3*>(reader("a.mesk3").get()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV4*>(reader("a.mesk4").get()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV5*>(reader("a.mesk5").get()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_MivoMeskV6*>(reader("a.mesk6").get()), nullptr);
}
