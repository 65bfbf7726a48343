// The generated resource ids against the resources built into the program:
// every name finds a resource of its kind, and every named item sits in the
// dialog, menu or accelerator table the generator says holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/resources/embedded_resources.h"
#include "resources/resource_id_table.h"

namespace {

using platform::PictureKind;
using platform::ResourceModule;
using res::Kind;

// Searches submenus depth first. An item that is not a Command never matches by its own id, but
// its children are still searched.
bool HasCommand(const std::vector<platform::MenuTemplateItem>& items, std::uint32_t id) {
    return std::any_of(items.begin(), items.end(), [id](const platform::MenuTemplateItem& item) {
        return (item.kind == platform::MenuTemplateItem::Kind::Command && item.id == id) ||
               HasCommand(item.children, id);
    });
}

// Strings, dialogs, menus, accelerator tables and pictures are looked up by their own id.
// Controls, menu items and accelerators are looked for inside the resource that owner names,
// because their id alone does not say where to search.
bool Finds(const ResourceModule& module, const res::NamedId& named) {
    std::u16string text;
    switch (named.kind) {
    case Kind::String: return module.FindString(named.id, text);
    case Kind::Dialog: return module.FindDialog(named.id) != nullptr;
    case Kind::Menu: return module.FindMenu(named.id) != nullptr;
    case Kind::Accelerators: return module.FindAccelerators(named.id) != nullptr;
    case Kind::Icon: return module.FindPicture(PictureKind::Icon, named.id) != nullptr;
    case Kind::Cursor: return module.FindPicture(PictureKind::Cursor, named.id) != nullptr;
    case Kind::Picture: return module.FindPicture(PictureKind::Picture, named.id) != nullptr;
    case Kind::Control: {
        const platform::DialogTemplate* dialog = module.FindDialog(named.owner);
        // A missing dialog ends the test here, before its items are touched. The menu and
        // accelerator cases guard their pointers the same way.
        return dialog != nullptr &&
               std::any_of(dialog->items.begin(), dialog->items.end(),
                           [&named](const auto& item) { return item.id == named.id; });
    }
    case Kind::MenuItem: {
        const platform::MenuTemplate* menu = module.FindMenu(named.owner);
        return menu != nullptr && HasCommand(menu->items, named.id);
    }
    case Kind::Accelerator: {
        const std::vector<platform::ACCEL>* table = module.FindAccelerators(named.owner);
        return table != nullptr &&
               std::any_of(table->begin(), table->end(), [&named](const platform::ACCEL& entry) {
                   return entry.cmd == named.id;
               });
    }
    }
    // Reached only by a kind outside the cases above, each of which returns.
    return false;
}

class ResourceIds : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can count
        // on a fully loaded module_.
        std::string failed;
        ASSERT_TRUE(platform::LoadEmbeddedResources(module_, &failed)) << failed;
    }
    // gtest builds a new fixture for each test, so the built-in files are loaded afresh every time
    // and no test sees another's changes.
    ResourceModule module_;
};

TEST_F(ResourceIds, EveryNameFindsItsResource) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_GT(std::size(res::kNamedIds), 0u);
    for (const res::NamedId& named : res::kNamedIds) {
        SCOPED_TRACE(named.name);
        EXPECT_TRUE(Finds(module_, named));
    }
}

// The program's module reads its files on demand, through the index the
// build writes beside the names.
TEST(ResourceIdsInProgramModule, EveryNameFindsItsResource) {
    for (const res::NamedId& named : res::kNamedIds) {
        SCOPED_TRACE(named.name);
        EXPECT_TRUE(Finds(platform::ProgramModule(), named));
    }
}

TEST_F(ResourceIds, EveryBuiltInStringHasAName) {
    // A set, so that two names for one id count once. EveryNameFindsItsResource shows that each
    // named string exists, so equal counts here mean that no built-in string is left without a
    // name.
    std::set<std::uint32_t> named;
    for (const res::NamedId& entry : res::kNamedIds) {
        if (entry.kind == Kind::String) named.insert(entry.id);
    }
    EXPECT_EQ(named.size(), module_.StringCount());
}

// The names keep the numbers the code used before they were generated, which
// language bundles still rely on.
TEST_F(ResourceIds, NumbersStayAsTheyWere) {
    // The second number is written out by hand, so renumbering the generated ids cannot change
    // both sides of the comparison.
    struct Case {
        std::uint32_t generated;
        std::uint32_t number;
    };
    const Case cases[] = {
        {res::IDD_PLEASE_WAIT, 926},          {res::IDD_COLOR_PICKER, 932},
        {res::IDD_COLOR_PICKER_GENERAL, 933}, {res::IDD_COLOR_PICKER_PALETTES, 958},
        {res::IDS_PICKER_GENERAL_PAGE, 684},  {res::IDS_PICKER_PALETTES_PAGE, 1145},
        {res::IDI_PALETTE_LIST_VIEW, 449},    {res::IDI_PALETTE_GRID_VIEW, 450},
        {res::IDC_PICKER_TABS, 2236},         {res::IDC_PALETTE_SWATCH_NAME, 2285},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(c.generated, c.number);
    }
}

}  // namespace
