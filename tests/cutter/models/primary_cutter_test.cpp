/*
 * Checks that the primary cutter seen by documents follows the current cutter of the user's list.
 * InstallDocumentCutterList connects the two before the cutter model starts, and values written to
 * the cutter must then come back through the record that GetPrimaryCutter returns. Clearing the
 * current cutter or stopping the model has to turn the result back into null.
 */
#include "cutter/models/primary_cutter.h"

#include <gtest/gtest.h>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "cutter/models/cutter_startup.h"
#include "model/document/project_document.h"
#include "model/services/model_services.h"

namespace {

class PrimaryCutterTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ModelServices(); }
    // The model is stopped before the saved services go back. This also runs when an ASSERT ends
    // the test early, so the next test starts from the services found at set-up.
    void TearDown() override {
        StopCutterModel();
        InstallModelServices(saved_);
    }
    MODEL_SERVICES saved_;
};

}  // namespace

// The documents' primary cutter is the current cutter of the user's list,
// and follows it: none before the cutter model starts or without a current one.
TEST_F(PrimaryCutterTest, IsTheCurrentCutterOfTheUsersList) {
    InstallDocumentCutterList();
    EXPECT_EQ(GetPrimaryCutter(), nullptr);

    StartCutterModel(0);
    CUTTER_LIST* user = FindCutterListById(kUserCutterListId);
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->current, nullptr);
    CQZ_MivoCutter& cutter = *user->current;
    cutter.marginLeft = 0.25;
    cutter.marginRight = 0.5;
    cutter.marginTop = 0.75;
    cutter.marginBottom = 1.0;
    cutter.SetCurrentModel(2);

    const CQZ_CutterRecord* primary = GetPrimaryCutter();
    ASSERT_NE(primary, nullptr);
    const CUTTER_MARGINS margins = primary->GetMargins();
    EXPECT_DOUBLE_EQ(margins.left, 0.25);
    EXPECT_DOUBLE_EQ(margins.right, 0.5);
    EXPECT_DOUBLE_EQ(margins.top, 0.75);
    EXPECT_DOUBLE_EQ(margins.bottom, 1.0);
    EXPECT_EQ(primary->GetOriginCorner(), cutter.GetOriginCorner());
    EXPECT_EQ(primary->GetModelCode(), static_cast<uint32_t>(cutter.GetDocumentCode()));
    EXPECT_EQ(primary->GetDeviceKind(), kBrantleCutterKind);
    EXPECT_EQ(primary->GetModelIndex(), 2);

    user->SetCurrentCutter(nullptr);
    EXPECT_EQ(GetPrimaryCutter(), nullptr);

    StopCutterModel();
    EXPECT_EQ(GetPrimaryCutter(), nullptr);
}
