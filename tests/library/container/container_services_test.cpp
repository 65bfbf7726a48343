// What the containers serve to the layers below once installed: the font
// layer's content fonts and the main window's content files.
#include <gtest/gtest.h>

#include "container_test_support.h"
#include "library/container/container_services.h"
#include "library/container/digi_kinds.h"
#include "library/container/tag_content_font.h"
#include "model/services/font_content_service.h"
#include "model/services/model_services.h"
#include "model/text/font_info.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"
#include "workspace/window/later_subsystems.h"

namespace {

using namespace container_test;
using testing_support::PathOf;
using testing_support::TempDir;

TEST(ContainerServices, FontLayerAndMainWindowReadContainers) {
    ScopedModelServices saved;
    InstallContainerServices();
    TempDir dir;

    CQZ_MivoDigiFont font;
    font.SetHeaderTag(NewHeader("Font"));
    auto* tag = new CQZ_MivoDigiFile_TagContentFont;
    ASSERT_TRUE(tag->SetFont(PathOf(testing_support::kDejaVuSans)));
    font.SetContentFontTag(tag);
    const auto fontPath = WriteBytes(dir / "sans.mivofont", ToBytes(font));
    CQZ_FontContentService* service = ModelServices().fontContentService;
    ASSERT_NE(service, nullptr);
    std::unique_ptr<FONT_INFO> record = service->TakeFontRecord(PathOf(fontPath), nullptr);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->category.ToUtf8String(), "Flowers");
    EXPECT_EQ(record->filePath.GetPath(), PathOf(fontPath).GetPath());
    EXPECT_EQ(service->TakeFontRecord(PathOf(dir / "none.mivofont"), nullptr), nullptr);

    CQZ_MivoDigiFile design;
    design.SetHeaderTag(NewHeader("Design"));
    auto* contents = new CQZ_MivoDigiFile_TagContents;
    contents->SetDesign(NewTwoShapeDesign());
    design.SetContentsTag(contents);
    const auto designPath = WriteBytes(dir / "two.mivo", ToBytes(design));
    std::unique_ptr<CQZ_ContentFiles> files = MakeContentFiles();
    ASSERT_NE(files, nullptr);
    std::u16string problem;
    std::unique_ptr<CQZ_MivoObject> loaded = files->LoadDesign(PathOf(designPath), problem);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->children.size(), 2u);
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(files->LoadDesign(PathOf(fontPath), problem), nullptr)
        << "a font container holds no design";
    EXPECT_EQ(problem, u"This file is not a content file of this kind.");

    // A design cut short says it is damaged instead of opening as nothing.
    Bytes cut = ToBytes(design);
    cut.resize(DataAreaAt(cut, TableAt()) + TableOf(cut, TableAt())[1].offset);
    EXPECT_EQ(files->LoadDesign(PathOf(WriteBytes(dir / "cut.mivo", cut)), problem), nullptr);
    EXPECT_EQ(problem, u"This content file is damaged and cannot be opened.");

    // A bought item says so.
    const auto bought = WriteBytes(dir / "bought.mivo", ToBytes(design, DIGI_WRITE_ENCIPHER));
    EXPECT_EQ(files->LoadDesign(PathOf(bought), problem), nullptr);
    EXPECT_NE(problem.find(u"bought in the store"), std::u16string::npos);
    CQZ_MivoDigiFile read;
    EXPECT_FALSE(read.LoadFromFile(PathOf(bought), 1, nullptr));
    EXPECT_EQ(read.HeaderTag()->title.ToUtf8String(), "Design");
    SetContentFilesFactory(nullptr);
}

}  // namespace
