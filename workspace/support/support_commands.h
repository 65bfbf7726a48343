#pragma once
// The support commands of the Help menu: the web pages, the system
// information report and the cutter drivers' installer.
#include <string>

#include "platform/winsys/winsys.h"

// The fixed web addresses the commands open on the desktop.
inline constexpr char kHelpAddress[] = "https://www.tornwell-partners.com/customer-support";
inline constexpr char kForumAddress[] = "https://forum.mivo-cutters.com/";
inline constexpr char kVideoTutorialsAddress[] = "https://www.tornwell.com/tutorials";
inline constexpr char kTechnicalSupportAddress[] =
    "https://www.tornwell-partners.com/support/drivers";

// Hands the address to the desktop; when nothing takes it, a box over the
// owner says so and shows the address to open by hand. True when opened.
bool OpenSupportPage(platform::HWND owner, const char16_t* caption, const char* address);

// The installer in the "Drivers" folder beside the program file.
inline constexpr char16_t kDriversFolderName[] = u"Drivers";
inline constexpr char16_t kDriverInstallerName[] = u"install-drivers";

// The program that runs the installer with the rights it needs (tests: a
// stand-in); empty restores the system's.
void SetPrivilegeHelper(const std::string& path);
const std::string& PrivilegeHelper();

// Starts the helper with the installer as its one argument, without
// waiting; the child is collected when it ends. False when the installer is
// not there or cannot be started.
bool StartDriverInstaller(const std::string& installerPath);
