#pragma once
// The fixed command ids of the main window and the operation each runs: the
// command logic's table (tried first) and the window's own table.
#include <cstdint>
#include <span>

class CQZ_MivoWorkspaceUI;
class CQZ_MivoWorkspaceDialog;

struct LOGIC_COMMAND_ROW {
    std::uint32_t id;
    void (*run)(CQZ_MivoWorkspaceUI& workspace, std::uint32_t id);
};

struct WINDOW_COMMAND_ROW {
    std::uint32_t id;
    void (*run)(CQZ_MivoWorkspaceDialog& window, std::uint32_t id);
};

std::span<const LOGIC_COMMAND_ROW> LogicCommandTable();
std::span<const WINDOW_COMMAND_ROW> WindowCommandTable();

// The row of an id, or null.
const LOGIC_COMMAND_ROW* FindLogicCommand(std::uint32_t id);
const WINDOW_COMMAND_ROW* FindWindowCommand(std::uint32_t id);

// First ids of the dynamic command ranges.
constexpr std::uint32_t kFontCommandFirst = 7000;
constexpr std::uint32_t kWorkspaceCommandFirst = 6000;
constexpr std::uint32_t kMyCutterCommandFirst = 6600;
constexpr std::uint32_t kPageCommandFirst = 6500;
constexpr std::uint32_t kMatSizeCommandFirst = 6900;
constexpr std::uint32_t kDocumentCommandFirst = 4000;
constexpr std::uint32_t kRecentProjectCommandFirst = 5000;
