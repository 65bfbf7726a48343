#include "foundation/files/cloud_drive_file_data.h"

#include <gtest/gtest.h>

TEST(CloudDriveFileData, SetClearAndReuse) {
    CQZ_DropBoxFileData data;
    data.SetId(u"a");
    CQZ_String* first = data.GetId();
    data.SetId(u"b");
    EXPECT_EQ(data.GetId(), first);  // the same string, reused
    EXPECT_EQ(data.GetId()->view(), u"b");
    data.SetModifiedTime(u"2024-01-01");
    data.SetFlag(5);
    data.CQZ_CloudDriveFileData::Clear();
    EXPECT_EQ(data.GetId(), nullptr);
    EXPECT_EQ(data.GetModifiedTime(), nullptr);
    EXPECT_EQ(data.GetFlag(), 0);
}

TEST(CloudDriveFileData, DropBoxCopyTakesTextsAndFlag) {
    CQZ_DropBoxFileData source;
    source.SetId(u"id");
    source.revision = new CQZ_String(u"rev");
    source.SetFlag(7);
    CQZ_DropBoxFileData copy;
    copy.secondText = new CQZ_String(u"stale");
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetId()->view(), u"id");
    EXPECT_EQ(copy.revision->view(), u"rev");
    EXPECT_EQ(copy.secondText, nullptr);  // cleared, the source has none
    EXPECT_EQ(copy.GetModifiedTime(), nullptr);
    EXPECT_EQ(copy.GetFlag(), 7);
}

TEST(CloudDriveFileData, GoogleDriveCopyKeepsFlagAndList) {
    CQZ_GoogleDriveFileData source;
    source.revision = 12;
    source.SetModifiedTime(u"mt");
    source.SetFlag(3);
    source.textList = new CQZ_StringVector();
    AddTextToStringVector(*source.textList, u"one");
    AddTextToStringVector(*source.textList, u"two");

    CQZ_GoogleDriveFileData copy;
    copy.SetFlag(9);
    copy.CopyFrom(source);
    EXPECT_EQ(copy.revision, 12);
    EXPECT_EQ(copy.GetModifiedTime()->view(), u"mt");
    EXPECT_EQ(copy.GetFlag(), 9);  // not copied
    ASSERT_NE(copy.textList, nullptr);
    ASSERT_EQ(copy.textList->size(), 2u);
    EXPECT_NE((*copy.textList)[0], (*source.textList)[0]);
    EXPECT_EQ((*copy.textList)[1]->view(), u"two");

    // A source without a list leaves the copy without one.
    CQZ_SkyDriveFileData plain, sky;
    sky.textList = new CQZ_StringVector();
    AddTextToStringVector(*sky.textList, u"old");
    sky.CopyFrom(plain);
    EXPECT_EQ(sky.textList, nullptr);
    EXPECT_EQ(sky.revision, 0);
}
