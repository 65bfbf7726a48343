// The installed services of the attribute elements (attribute_elements.h).
#include "projectfile/v456/attribute_elements.h"

namespace {

CQZ_MeskAttributeServices* g_attributeServices = nullptr;

}  // namespace

void SetMeskAttributeServices(CQZ_MeskAttributeServices* services) {
    g_attributeServices = services;
}

CQZ_MeskAttributeServices* GetMeskAttributeServices() {
    return g_attributeServices;
}
