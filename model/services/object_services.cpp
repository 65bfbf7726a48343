// The services that the shape operations and the SVG writer install for the
// object model's attachments, style outlines and exports.
#include "model/services/attachment_builder.h"
#include "model/services/outline_offset.h"
#include "model/services/svg_export.h"

namespace {

CQZ_OutlineOffsetService* g_outlineOffset = nullptr;
CQZ_AttachmentBuilder* g_attachmentBuilder = nullptr;
CQZ_SvgElementFactory* g_svgElementFactory = nullptr;

}  // namespace

void SetOutlineOffsetService(CQZ_OutlineOffsetService* service) {
    g_outlineOffset = service;
}

CQZ_OutlineOffsetService* GetOutlineOffsetService() {
    return g_outlineOffset;
}

void SetAttachmentBuilder(CQZ_AttachmentBuilder* builder) {
    g_attachmentBuilder = builder;
}

CQZ_AttachmentBuilder* GetAttachmentBuilder() {
    return g_attachmentBuilder;
}

void SetSvgElementFactory(CQZ_SvgElementFactory* factory) {
    g_svgElementFactory = factory;
}

CQZ_SvgElementFactory* GetSvgElementFactory() {
    return g_svgElementFactory;
}
