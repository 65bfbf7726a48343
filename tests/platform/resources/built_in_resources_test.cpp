// The built-in resources read on demand: a request reads the one element of a
// file that holds the resource, once, and reads it as reading the whole file
// does; what counts the strings still sees every one; what is added takes the
// place of a built-in resource; threads share the reading.
#include "platform/resources/built_in_resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/resources/embedded_resources.h"
#include "platform/resources/resource_module.h"
#include "platform/resources/startup_reading.h"
#include "resources/resource_index.h"

namespace {

using platform::BuiltInResources;
using platform::PictureKind;
using platform::ResourceModule;
using res::Kind;

// Every kind other than Icon and Cursor comes out as Picture, even a String or a Dialog, so
// callers sort out the kinds that are not pictures before they call it.
PictureKind PictureKindOf(Kind kind) {
    return kind == Kind::Icon ? PictureKind::Icon
                              : (kind == Kind::Cursor ? PictureKind::Cursor : PictureKind::Picture);
}

// Gives one yes or no over the lookups of the different kinds, so the tests can walk the index
// without knowing what an entry is. The string that FindString fills in is dropped. A kind the
// switch does not list answers false and so shows up as missing in the tests that count misses.
bool Finds(const ResourceModule& module, Kind kind, std::uint32_t id) {
    std::u16string text;
    switch (kind) {
    case Kind::String: return module.FindString(id, text);
    case Kind::Dialog: return module.FindDialog(id) != nullptr;
    case Kind::Menu: return module.FindMenu(id) != nullptr;
    case Kind::Accelerators: return module.FindAccelerators(id) != nullptr;
    case Kind::Icon:
    case Kind::Cursor:
    case Kind::Picture: return module.FindPicture(PictureKindOf(kind), id) != nullptr;
    default: return false;
    }
}

// Counts this level first, then adds what each child list returns, so two items of which one has
// three children give 2 + 3 = 5. An empty list gives 0 and ends the recursion.
std::size_t CountItems(const std::vector<platform::MenuTemplateItem>& items) {
    std::size_t count = items.size();
    for (const platform::MenuTemplateItem& item : items) count += CountItems(item.children);
    return count;
}

// The resource as `lazy` and `whole` hold it, compared by what sets it apart.
void ExpectSame(const ResourceModule& lazy, const ResourceModule& whole, Kind kind,
                std::uint32_t id) {
    // A failing ASSERT returns from this helper only: it keeps a null pointer from being followed
    // below, while the loop of the caller goes on with the next entry.
    switch (kind) {
    case Kind::String: {
        std::u16string a, b;
        ASSERT_TRUE(lazy.FindString(id, a));
        ASSERT_TRUE(whole.FindString(id, b));
        EXPECT_EQ(a, b);
        return;
    }
    case Kind::Dialog: {
        const platform::DialogTemplate* a = lazy.FindDialog(id);
        const platform::DialogTemplate* b = whole.FindDialog(id);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        EXPECT_EQ(a->caption, b->caption);
        EXPECT_EQ(a->style, b->style);
        EXPECT_EQ(a->width, b->width);
        EXPECT_EQ(a->height, b->height);
        // The sizes have to agree before the loop, because the loop runs to the size of `a` and
        // indexes `b` with the same number.
        ASSERT_EQ(a->items.size(), b->items.size());
        for (std::size_t i = 0; i < a->items.size(); ++i) {
            EXPECT_EQ(a->items[i].id, b->items[i].id);
            EXPECT_EQ(a->items[i].text, b->items[i].text);
            EXPECT_EQ(a->items[i].x, b->items[i].x);
            EXPECT_EQ(a->items[i].y, b->items[i].y);
        }
        return;
    }
    case Kind::Menu: {
        const platform::MenuTemplate* a = lazy.FindMenu(id);
        const platform::MenuTemplate* b = whole.FindMenu(id);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        // Compares the number of entries over all levels of nesting, not their texts or ids.
        EXPECT_EQ(CountItems(a->items), CountItems(b->items));
        return;
    }
    case Kind::Accelerators: {
        const std::vector<platform::ACCEL>* a = lazy.FindAccelerators(id);
        const std::vector<platform::ACCEL>* b = whole.FindAccelerators(id);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        ASSERT_EQ(a->size(), b->size());
        for (std::size_t i = 0; i < a->size(); ++i) EXPECT_EQ((*a)[i].cmd, (*b)[i].cmd);
        return;
    }
    default: {
        const platform::PictureResource* a = lazy.FindPicture(PictureKindOf(kind), id);
        const platform::PictureResource* b = whole.FindPicture(PictureKindOf(kind), id);
        ASSERT_TRUE(a != nullptr && b != nullptr);
        EXPECT_EQ(a->png, b->png);
        EXPECT_EQ(a->hotX, b->hotX);
        EXPECT_EQ(a->hotY, b->hotY);
        return;
    }
    }
}

TEST(BuiltInResources, ARequestReadsOnlyTheElementHoldingIt) {
    // Declared before the module that is given its address, so it is destroyed after that module.
    // The other tests here keep the same order.
    BuiltInResources files;
    const ResourceModule module(&files);
    // Building both objects reads nothing yet; the counts below start from this zero.
    EXPECT_EQ(files.ElementsRead(), 0u);

    // The first entries are strings; the next of the same string table and
    // the first of another element.
    const res::IndexedResource& first = res::kResourceIndex[0];
    const res::IndexedResource* same = nullptr;
    const res::IndexedResource* other = nullptr;
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        // Compares addresses, not ids, so only the first entry itself is skipped and it cannot be
        // taken as its own neighbour.
        if (&entry == &first) continue;
        if (entry.element == first.element && same == nullptr) same = &entry;
        if (entry.element != first.element && other == nullptr) other = &entry;
    }
    // Both pointers are followed below. The test needs an index in which the first element holds
    // at least two resources and a second element exists.
    ASSERT_NE(same, nullptr);
    ASSERT_NE(other, nullptr);

    EXPECT_TRUE(Finds(module, first.kind, first.id));
    EXPECT_EQ(files.ElementsRead(), 1u);
    // Neither the same request again nor a neighbour in the same element raises the count: the
    // element read for the first request serves both.
    EXPECT_TRUE(Finds(module, first.kind, first.id));
    EXPECT_TRUE(Finds(module, same->kind, same->id));
    EXPECT_EQ(files.ElementsRead(), 1u);
    // Nothing holds these: nothing is read for them.
    std::u16string text;
    EXPECT_FALSE(module.FindString(65535, text));
    // 70000 does not fit in 16 bits; cut down to them it would be 70000 - 65536 = 4464, another id
    // altogether.
    EXPECT_EQ(module.FindDialog(70000), nullptr);
    EXPECT_EQ(module.FindPicture(PictureKind::Cursor, 65535), nullptr);
    EXPECT_EQ(files.ElementsRead(), 1u);

    EXPECT_TRUE(Finds(module, other->kind, other->id));
    EXPECT_EQ(files.ElementsRead(), 2u);
    // What was read is kept.
    EXPECT_EQ(files.Holding(first.kind, first.id), files.Holding(same->kind, same->id));
}

TEST(BuiltInResources, EveryResourceReadsAsFromItsWholeFile) {
    ResourceModule whole;
    std::string failed;
    // This module has no BuiltInResources behind it and is filled up front, which makes it the
    // yardstick for the lazy one. If the load fails there is nothing to compare with, so the test
    // stops and prints the text in `failed`.
    ASSERT_TRUE(platform::LoadEmbeddedResources(whole, &failed)) << failed;
    BuiltInResources files;
    const ResourceModule module(&files);
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        // The file name takes two steps: the entry gives the number of its element, and the
        // element gives the number of its file.
        SCOPED_TRACE(std::string(res::kResourceFiles[res::kResourceElements[entry.element].file]) +
                     " id " + std::to_string(entry.id));
        ExpectSame(module, whole, entry.kind, entry.id);
    }
    // The loop has asked for every entry of the index, so this also needs each element to hold at
    // least one indexed resource.
    EXPECT_EQ(files.ElementsRead(), std::size(res::kResourceElements));
}

TEST(BuiltInResources, CountingReadsEverythingAndSeesWhatReadingTheFilesSees) {
    ResourceModule whole;
    std::string failed;
    ASSERT_TRUE(platform::LoadEmbeddedResources(whole, &failed)) << failed;
    BuiltInResources files;
    const ResourceModule module(&files);
    // On the lazy module the count cannot rest on what earlier requests happened to read, as there
    // were none. Asking for it brings in all the elements, which the next check confirms.
    EXPECT_EQ(module.StringCount(), whole.StringCount());
    EXPECT_EQ(files.ElementsRead(), std::size(res::kResourceElements));
}

TEST(BuiltInResources, AddedResourcesTakeThePlaceOfBuiltInOnes) {
    const res::IndexedResource* string = nullptr;
    const res::IndexedResource* dialog = nullptr;
    // Takes the first string and the first dialog the index offers instead of fixed ids, so the
    // test does not depend on which resources are built in.
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        if (entry.kind == Kind::String && string == nullptr) string = &entry;
        if (entry.kind == Kind::Dialog && dialog == nullptr) dialog = &entry;
    }
    ASSERT_NE(string, nullptr);
    ASSERT_NE(dialog, nullptr);

    BuiltInResources files;
    ResourceModule module(&files);
    // Taken before anything is added, as the base for the two counts below. It also reads the
    // elements, so the replacements are tried against resources already in memory.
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
    // No built-in string has id 65535, as the first test checks, so this one is new and the count
    // goes up by one.
    module.AddString(65535, u"New");
    EXPECT_EQ(module.StringCount(), builtInStrings + 1);
}

TEST(BuiltInResources, ThreadsAskingAtOnceShareOneReadingOfEachElement) {
    BuiltInResources files;
    const ResourceModule module(&files);
    constexpr int kThreads = 8;
    // Each thread writes only to the slot with its own number, and neither vector changes size
    // while the threads run, so the results need no lock.
    std::vector<int> missing(kThreads, 0);
    // Entries of one element give the same address and fall together in the set, so its size is
    // the number of different modules a thread was given.
    std::vector<std::set<const ResourceModule*>> seen(kThreads);
    {
        // The block ends before the results are read: destroying a jthread joins it, so all the
        // writes are finished by then.
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            // `t` is copied because the loop goes on changing it while the thread runs; the rest
            // is taken by reference and outlives the block.
            threads.emplace_back([&, t] {
                for (const res::IndexedResource& entry : res::kResourceIndex) {
                    if (!Finds(module, entry.kind, entry.id)) ++missing[t];
                    seen[t].insert(files.Holding(entry.kind, entry.id));
                }
            });
        }
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(missing[t], 0);
        // Had two threads each made their own reading of an element, their sets would hold
        // different addresses for it.
        EXPECT_EQ(seen[t], seen[0]);
    }
    EXPECT_EQ(seen[0].size(), std::size(res::kResourceElements));
    // A null answer would sit in the set as one more member and could make up the size checked
    // above, so it is ruled out separately.
    EXPECT_EQ(seen[0].count(nullptr), 0u);
    EXPECT_EQ(files.ElementsRead(), std::size(res::kResourceElements));
}

// Lists the element numbers from 0 up in order; three elements give 0, 1, 2.
std::vector<std::size_t> EveryElement() {
    std::vector<std::size_t> elements(BuiltInResources::ElementCount());
    for (std::size_t element = 0; element < elements.size(); ++element) elements[element] = element;
    return elements;
}

TEST(BuiltInResources, TheProgramsResourcesReadAheadOnAThreadAreFoundAsEver) {
    int missing = 0;
    {
        // Reads ahead while this thread looks up the same resources, so a lookup may come before,
        // during or after the reading of its element. The join at the end of the block lets the
        // second call below start with the first one finished.
        std::jthread ahead([] { platform::ReadProgramResourceElements(EveryElement()); });
        const ResourceModule& program = platform::ProgramModule();
        for (const res::IndexedResource& entry : res::kResourceIndex)
            if (!Finds(program, entry.kind, entry.id)) ++missing;
    }
    EXPECT_EQ(missing, 0);
    platform::ReadProgramResourceElements(EveryElement());  // again: everything is read already
}

// The set keeps one copy of each address, so as many visits as addresses means no module came
// twice, and the table size then means none was left out. Nothing is requested beforehand, so the
// visit itself has to do the reading.
TEST(BuiltInResources, EveryElementIsVisitedOnceAndRead) {
    const BuiltInResources resources;
    std::set<const ResourceModule*> visited;
    std::size_t visits = 0;
    resources.ForEach([&](const ResourceModule& element) {
        ++visits;
        visited.insert(&element);
    });
    EXPECT_EQ(visits, visited.size());
    EXPECT_EQ(visits, std::size(res::kResourceElements));
    EXPECT_EQ(resources.ElementsRead(), std::size(res::kResourceElements));
}

}  // namespace
