// The built-in files read on demand: a request reads the one file holding the
// resource, once; what reads every file still sees every resource; what is
// added takes the place of a built-in resource; threads share the reading.
#include "platform/resources/built_in_resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/resources/embedded_resources.h"
#include "platform/resources/resource_module.h"
#include "resources/resource_index.h"

namespace {

using platform::BuiltInResources;
using platform::PictureKind;
using platform::ResourceModule;
using res::Kind;

bool Finds(const ResourceModule& module, Kind kind, std::uint32_t id) {
    std::u16string text;
    switch (kind) {
    case Kind::String: return module.FindString(id, text);
    case Kind::Dialog: return module.FindDialog(id) != nullptr;
    case Kind::Menu: return module.FindMenu(id) != nullptr;
    case Kind::Accelerators: return module.FindAccelerators(id) != nullptr;
    case Kind::Icon: return module.FindPicture(PictureKind::Icon, id) != nullptr;
    case Kind::Cursor: return module.FindPicture(PictureKind::Cursor, id) != nullptr;
    case Kind::Picture: return module.FindPicture(PictureKind::Picture, id) != nullptr;
    default: return false;
    }
}

const res::IndexedResource* FirstInOtherFile(const res::IndexedResource& than) {
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        if (entry.file != than.file) return &entry;
    }
    return nullptr;
}

const res::IndexedResource* OtherInSameFile(const res::IndexedResource& than) {
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        if (entry.file == than.file && (entry.kind != than.kind || entry.id != than.id))
            return &entry;
    }
    return nullptr;
}

TEST(BuiltInResources, ARequestReadsOnlyTheFileHoldingIt) {
    ASSERT_GT(std::size(res::kResourceFiles), 1u);
    BuiltInResources files;
    const ResourceModule module(&files);
    EXPECT_EQ(files.FilesRead(), 0u);

    const res::IndexedResource& first = res::kResourceIndex[0];
    const res::IndexedResource* sameFile = OtherInSameFile(first);
    const res::IndexedResource* otherFile = FirstInOtherFile(first);
    ASSERT_NE(sameFile, nullptr);
    ASSERT_NE(otherFile, nullptr);

    EXPECT_TRUE(Finds(module, first.kind, first.id));
    EXPECT_EQ(files.FilesRead(), 1u);
    EXPECT_TRUE(Finds(module, first.kind, first.id));
    EXPECT_TRUE(Finds(module, sameFile->kind, sameFile->id));
    EXPECT_EQ(files.FilesRead(), 1u);
    // Nothing holds these: no file is read for them.
    std::u16string text;
    EXPECT_FALSE(module.FindString(65535, text));
    EXPECT_FALSE(module.FindDialog(70000));
    EXPECT_EQ(module.FindPicture(PictureKind::Cursor, 65535), nullptr);
    EXPECT_EQ(files.FilesRead(), 1u);

    EXPECT_TRUE(Finds(module, otherFile->kind, otherFile->id));
    EXPECT_EQ(files.FilesRead(), 2u);
    // The file read once is kept: the same resource comes back.
    EXPECT_EQ(files.FileHolding(first.kind, first.id), files.FileHolding(first.kind, first.id));
}

TEST(BuiltInResources, CountingReadsEveryFileAndSeesWhatReadingAllAtOnceSees) {
    ResourceModule everything;
    std::string failed;
    ASSERT_TRUE(platform::LoadEmbeddedResources(everything, &failed)) << failed;
    BuiltInResources files;
    const ResourceModule module(&files);
    EXPECT_EQ(module.StringCount(), everything.StringCount());
    EXPECT_EQ(files.FilesRead(), std::size(res::kResourceFiles));
}

TEST(BuiltInResources, EveryIndexedResourceIsFound) {
    BuiltInResources files;
    const ResourceModule module(&files);
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        SCOPED_TRACE(std::string(res::kResourceFiles[entry.file]) + " id " +
                     std::to_string(entry.id));
        EXPECT_TRUE(Finds(module, entry.kind, entry.id));
    }
    EXPECT_EQ(files.FilesRead(), std::size(res::kResourceFiles));
}

TEST(BuiltInResources, AddedResourcesTakeThePlaceOfBuiltInOnes) {
    const res::IndexedResource* string = nullptr;
    const res::IndexedResource* dialog = nullptr;
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        if (entry.kind == Kind::String && string == nullptr) string = &entry;
        if (entry.kind == Kind::Dialog && dialog == nullptr) dialog = &entry;
    }
    ASSERT_NE(string, nullptr);
    ASSERT_NE(dialog, nullptr);

    BuiltInResources files;
    ResourceModule module(&files);
    const std::size_t builtInStrings = module.StringCount();
    module.AddString(string->id, u"Replaced");
    platform::DialogTemplate own;
    own.caption = u"Own";
    module.AddDialog(dialog->id, own);

    std::u16string text;
    ASSERT_TRUE(module.FindString(string->id, text));
    EXPECT_EQ(text, u"Replaced");
    ASSERT_NE(module.FindDialog(dialog->id), nullptr);
    EXPECT_EQ(module.FindDialog(dialog->id)->caption, u"Own");
    // Replaced, not added: the count stays.
    EXPECT_EQ(module.StringCount(), builtInStrings);
    module.AddString(65535, u"New");
    EXPECT_EQ(module.StringCount(), builtInStrings + 1);
}

TEST(BuiltInResources, ThreadsAskingAtOnceShareOneReadingOfEachFile) {
    BuiltInResources files;
    const ResourceModule module(&files);
    constexpr int kThreads = 8;
    std::vector<int> missing(kThreads, 0);
    std::vector<std::set<const ResourceModule*>> seen(kThreads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (const res::IndexedResource& entry : res::kResourceIndex) {
                    if (!Finds(module, entry.kind, entry.id)) ++missing[t];
                    seen[t].insert(files.FileHolding(entry.kind, entry.id));
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(missing[t], 0);
        EXPECT_EQ(seen[t], seen[0]);
    }
    EXPECT_EQ(seen[0].size(), std::size(res::kResourceFiles));
    EXPECT_EQ(seen[0].count(nullptr), 0u);
    EXPECT_EQ(files.FilesRead(), std::size(res::kResourceFiles));
}

}  // namespace
