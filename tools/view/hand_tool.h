#pragma once
// CQZ_MivoToolUI_Hand, the pan tool (id 8): a drag moves the mat's scroll
// bars so that the design follows the pointer one to one; Ctrl pushes the
// selection tool (or, over the selection and node tools, the zoom tool).
#include "tools/base/tool_base.h"

class CQZ_MivoToolUI_Hand : public CQZ_MivoTool {
public:
    using CQZ_MivoTool::CQZ_MivoTool;

    bool OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnMouseUp(std::int32_t x, std::int32_t y, std::uint32_t keys) override;
    bool OnModifierKeys(std::uint32_t mask) override;
};
