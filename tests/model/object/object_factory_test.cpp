// The object factory: every entry makes the kind its codes name, and codes
// that no kind has make nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <typeinfo>
#include <utility>

#include "model/object/object.h"
#include "model/object/object_factory.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"

namespace {

using Codes = std::pair<std::int32_t, std::int32_t>;  // type code, sub-type

std::set<Codes> ListedCodes() {
    std::set<Codes> listed;
    for (const OBJECT_FACTORY_ENTRY& entry : ObjectFactoryEntries())
        listed.insert({entry.type, entry.subType});
    return listed;
}

// One walk over the table: a kind added with the wrong codes, listed twice,
// or not found by its own codes fails here.
TEST(ObjectFactory, EveryEntryMakesTheKindItsCodesName) {
    std::set<Codes> seen;
    for (const OBJECT_FACTORY_ENTRY& entry : ObjectFactoryEntries()) {
        SCOPED_TRACE(testing::Message() << "type " << entry.type << ", sub-type " << entry.subType);
        EXPECT_TRUE(seen.insert({entry.type, entry.subType}).second) << "listed twice";
        ASSERT_NE(entry.make, nullptr);
        const std::unique_ptr<CQZ_MivoObject> made = entry.make();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, entry.type);
        EXPECT_EQ(ObjectSubType(*made), entry.subType);
        const std::unique_ptr<CQZ_MivoObject> found = CreateObject(entry.type, entry.subType);
        ASSERT_NE(found, nullptr);
        const CQZ_MivoObject& foundObject = *found;
        const CQZ_MivoObject& madeObject = *made;
        EXPECT_EQ(typeid(foundObject), typeid(madeObject));
    }
}

// The kinds that the project files name: each must have its entry.
TEST(ObjectFactory, MakesEveryKindTheProjectFilesName) {
    const Codes named[] = {
        {OBJECT_TYPE_BASE, 0},
        {OBJECT_TYPE_GROUP, 0},
        {OBJECT_TYPE_SHAPE, 0},
        {OBJECT_TYPE_GLYPH, 0},
        {OBJECT_TYPE_TEXT, TEXT_KIND_STRAIGHT},
        {OBJECT_TYPE_TEXT, TEXT_KIND_VERTICAL},
        {OBJECT_TYPE_TEXT, TEXT_KIND_PATH},
        {OBJECT_TYPE_TEXT, TEXT_KIND_ARCH},
        {OBJECT_TYPE_RHINESTONE, 0},
        {OBJECT_TYPE_IMAGE, 0},
        {OBJECT_TYPE_FOLDER, 0},
        {OBJECT_TYPE_GROUP_PATH, 0},
        {OBJECT_TYPE_CANVAS, 0},
    };
    for (const auto& [type, subType] : named) {
        SCOPED_TRACE(testing::Message() << "type " << type << ", sub-type " << subType);
        EXPECT_NE(CreateObject(type, subType), nullptr);
    }
}

// Codes read from a file may be anything: those that no entry lists, codes
// of kinds the factory leaves to their owners among them, make nothing.
TEST(ObjectFactory, CodesNoEntryListsMakeNothing) {
    constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
    const std::set<Codes> listed = ListedCodes();
    const std::int32_t subTypes[] = {kLowest, -1, 0, 1, 2, 3, 4, 255, kHighest};
    std::set<std::int32_t> types = {kLowest, -1, OBJECT_TYPE_ROOT, OBJECT_TYPE_NESTING_PART,
                                    kHighest};
    for (std::int32_t type = 0; type <= 300; ++type) types.insert(type);
    for (std::int32_t type : types) {
        for (std::int32_t subType : subTypes) {
            if (listed.contains({type, subType})) continue;
            SCOPED_TRACE(testing::Message() << "type " << type << ", sub-type " << subType);
            EXPECT_EQ(CreateObject(type, subType), nullptr);
        }
    }
}

// A reader's arched text starts from the built-in arch, whatever the user
// has made the default for new arched texts.
TEST(ObjectFactory, ArchedTextIgnoresTheUsersArchDefaults) {
    const TEXT_ARCH_DEFAULTS saved = DefaultArchSettings();
    const TEXT_ARCH_DEFAULTS builtIn;
    DefaultArchSettings().radius = builtIn.radius + 3.0;
    DefaultArchSettings().type = TEXT_ARCH_INNER_TOP;
    const std::unique_ptr<CQZ_MivoObject> made = CreateObject(OBJECT_TYPE_TEXT, TEXT_KIND_ARCH);
    DefaultArchSettings() = saved;

    const auto* arch = dynamic_cast<const CQZ_MivoObjectGroupTextArch*>(made.get());
    ASSERT_NE(arch, nullptr);
    EXPECT_EQ(arch->archRadius, builtIn.radius);
    EXPECT_EQ(arch->archType, builtIn.type);
}

}  // namespace
