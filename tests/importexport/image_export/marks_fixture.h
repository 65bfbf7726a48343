#pragma once
// A current cutter with registration marks (the build's own cutter in the
// user's cutter list) for the tests of exports that draw the marks.
#include <gtest/gtest.h>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace export_test {

class WithRegMarks : public testing::Test {
protected:
    void SetUp() override {
        cutter.SetSettingsFolder(testing_support::PathOf(dir.path()));
        CUTTER_LIST* user = CreateCutterList(kUserCutterListId);
        ASSERT_NE(user, nullptr);
        user->AddCutter(&cutter);
        user->SetCurrentCutter(&cutter);
        ASSERT_NE(GetCurrentRegMarks(), nullptr);
    }
    void TearDown() override { ClearCutterLists(); }

    testing_support::TempDir dir;
    CQZ_MivoCutter_Brantle cutter;
};

}  // namespace export_test
