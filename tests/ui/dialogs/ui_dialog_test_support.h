#pragma once
// Toolkit dialog tests: resource XML installed as the language module, and
// a dialog that records which operation each message reached.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/language_module.h"
#include "platform/resources/resource_file.h"
#include "ui/dialogs/dialog.h"

namespace ui_test {

// Installs the resources as the language module for the test's lifetime.
class LanguageResources {
public:
    explicit LanguageResources(const std::string& body) {
        const std::string xml = "<?xml version=\"1.0\"?>\n<resources>" + body + "</resources>";
        auto module = std::make_unique<platform::ResourceModule>();
        std::string error;
        EXPECT_TRUE(platform::LoadResourceData(xml.data(), xml.size(), *module, &error)) << error;
        SetLanguageModule(std::move(module));
    }
    ~LanguageResources() { SetLanguageModule(nullptr); }
    LanguageResources(const LanguageResources&) = delete;
    LanguageResources& operator=(const LanguageResources&) = delete;
};

}  // namespace ui_test
