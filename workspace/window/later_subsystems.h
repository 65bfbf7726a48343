#pragma once
// What the main window needs of the subsystems that plug into it later (the
// side bar and panels, the dialogs, the design library, the online services,
// the devices, import and export): small interfaces it holds by pointer.
// Until one is installed its place stays empty and its commands do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct WORKSPACE_LAYOUT;

// The entries of the properties side bar that the main window brings
// forward.
enum SIDE_BAR_ENTRY : std::int32_t {
    SIDE_BAR_DOCUMENT,  // in place of the object entry
    SIDE_BAR_OBJECT,    // in place of the document entry
    SIDE_BAR_TEXT,      // unless it is grouped with the entry after it
};

// The bars and panels around the mat (quick bar, tool palette, status bar,
// project bar, properties panel and side bar).
class CQZ_WorkspacePanels {
public:
    virtual ~CQZ_WorkspacePanels() = default;
    virtual void CreatePanels() = 0;
    // The properties side bar: its sections update their controls; its
    // hints section shows the help page of a tool hint; an entry comes
    // forward (the side bar then lays itself out and repaints).
    virtual void UpdatePropertySections() {}
    virtual void ShowToolHint(std::int32_t /*hint*/) {}
    virtual void ShowSideBarEntry(SIDE_BAR_ENTRY /*entry*/) {}
    // The document section updates its controls; the position-and-size
    // section refreshes its values; the appearance section's two value
    // operations (a number and two values each).
    virtual void RefreshDocumentSection() {}
    virtual void RefreshPositionSection() {}
    virtual void SetAppearanceValues(std::int32_t, double, double) {}
    virtual void SetAppearanceValues2(std::int32_t, double, double) {}
    // The Layers section shows the current page's objects again (full: the
    // whole tree is rebuilt).
    virtual void RefreshLayersSection(bool /*full*/) {}
    // A layer command of the main menu (the Layer menu's ids) carried out by
    // the Layers section; false when the section does not take it.
    virtual bool RunLayerCommand(std::uint32_t /*commandId*/) { return false; }
    // The Style section takes the primary cutter's cut/draw types, tools
    // and presets again; its preset list follows the selection again (after
    // the cut settings or the presets changed).
    virtual void NotifyCutterChanged() {}
    virtual void RefreshPresetSelection() {}
    // A font list of the main window changed at the index (FONT_KIND of the
    // list; added: a font came in): the Text section's font list follows.
    virtual void RefreshFontLists(std::uint32_t /*fontKind*/, std::int32_t /*index*/,
                                  bool /*added*/) {}
    // The page bar and the project bar show the current project's pages
    // and the open projects again.
    virtual void RedrawPageBar() {}
    virtual void RedrawProjectBar() {}
    // The side bar's arrangement. The layout commands first dock every
    // floating section again; then the Basic layout (one group as tall as
    // the strip), the Advanced one (Layers and Hints in a second group) or
    // a saved one. A saved record whose group lists differ in length
    // changes nothing.
    virtual void DockFloatingSections() {}
    virtual void ApplyBasicSideBar() {}
    virtual void ApplyAdvancedSideBar() {}
    virtual void SaveSideBarLayout(WORKSPACE_LAYOUT& /*layout*/) {}
    virtual void RestoreSideBarLayout(const WORKSPACE_LAYOUT& /*layout*/) {}
};

// The panels are made by the library that provides them, installed at
// start-up; the main window asks for them when it builds its children.
class CQZ_MivoWorkspaceUI;
using WorkspacePanelsFactory = std::unique_ptr<CQZ_WorkspacePanels> (*)(CQZ_MivoWorkspaceUI& window);
// Null removes the factory.
void SetWorkspacePanelsFactory(WorkspacePanelsFactory factory);
// Null while no factory is installed.
std::unique_ptr<CQZ_WorkspacePanels> MakeWorkspacePanels(CQZ_MivoWorkspaceUI& window);

// The update framework: checks a feed for a newer version; never downloads
// or runs anything.
class CQZ_UpdateChecker {
public:
    virtual ~CQZ_UpdateChecker() = default;
    // Starts checking the feed; the callbacks may run on another thread.
    virtual void Start(const char* feedAddress, bool (*canShutdown)(), void (*shutdownRequest)()) = 0;
    virtual void Stop() = 0;
    // Checks the feed now and shows the outcome to the user (Help > Check
    // for Updates).
    virtual void CheckWithUserInterface() = 0;
};

class CQZ_FilePath;
struct APP_FOLDERS;

// The resource libraries the design library brings (line styles,
// rhinestones, patterns, mats, pens, palettes, gradients, its library
// managers), in the order start-up asks for them. Each is made and filled
// from the program's folder the first time; what the user keeps (line
// styles, pens, palettes) is read again on every later call.
enum STARTUP_LIBRARY : int {
    STARTUP_LIBRARY_LINE_STYLES,
    STARTUP_LIBRARY_RHINESTONES,
    STARTUP_LIBRARY_PATTERNS,
    STARTUP_LIBRARY_MATS,
    STARTUP_LIBRARY_PENS,
    STARTUP_LIBRARY_PALETTES,
    STARTUP_LIBRARY_GRADIENTS,
    STARTUP_LIBRARY_DESIGNS,
    STARTUP_LIBRARY_PROJECTS,
    STARTUP_LIBRARY_FONTS,
    STARTUP_LIBRARY_INDEXES,  // the library's index databases, made and opened
};

class CQZ_StartupLibraries {
public:
    virtual ~CQZ_StartupLibraries() = default;
    virtual void Load(STARTUP_LIBRARY library, const APP_FOLDERS& folders) = 0;
    // From now until LoadPutOff, the steps that open the library's databases
    // and scan the user's folders (the indexes and the library managers) are
    // only noted: the main window appears without waiting for them. A look-up
    // of the indexes or the managers before LoadPutOff opens them at once.
    virtual void PutOffDatabases() {}
    // Runs the steps put off, in their order; later steps run at once again.
    virtual void LoadPutOff() {}
};
using StartupLibrariesFactory = std::unique_ptr<CQZ_StartupLibraries> (*)();
// The design library installs its factory at start-up; null removes it.
void SetStartupLibrariesFactory(StartupLibrariesFactory factory);
// Null while no factory is installed.
std::unique_ptr<CQZ_StartupLibraries> MakeStartupLibraries();

// A command that arrived over the local network service: 1 a cut job that
// the user agreed to cut (a CUT_RECEIVED_COMMAND, which stays the service's
// and must outlive the cut). Pairing is checked inside the service; the pass
// code never leaves it.
struct LOCAL_NETWORK_COMMAND {
    int kind = 0;
    void* cutJob = nullptr;
};

// The tablet server of the main window: announces the program on the local
// network, pairs tablets, asks the user before a received job is cut and
// hands it on.
class CQZ_TabletServerHost {
public:
    virtual ~CQZ_TabletServerHost() = default;
    // Starts announcing for the window (mode 2: the program's own service).
    virtual bool Start(void* window, int mode) = 0;
    // The window's socket messages (0x600 to 0x602); true when handled.
    virtual bool OnSocketMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;
    // Hands a received cut job on to be cut.
    virtual void RunCutJob(void* cutJob) = 0;
};

class CQZ_MivoObject;

// The design library's content containers (".mivo" files): the design one
// holds. The program installs a factory at start-up; without one no content
// file opens.
class CQZ_ContentFiles {
public:
    virtual ~CQZ_ContentFiles() = default;
    // The container's design, the caller's; null when it does not load,
    // and then `problem` tells the user why (empty when there is nothing to
    // tell).
    virtual std::unique_ptr<CQZ_MivoObject> LoadDesign(const CQZ_FilePath& path,
                                                       std::u16string& problem) = 0;
};
using ContentFilesFactory = std::unique_ptr<CQZ_ContentFiles> (*)();
// Null removes the factory.
void SetContentFilesFactory(ContentFilesFactory factory);
std::unique_ptr<CQZ_ContentFiles> MakeContentFiles();

// A drop of library items on the mat: kind 1 carries the library's item list
// (its thumbnail selection); other kinds are not the library's.
struct LIBRARY_DROP {
    std::int32_t kind = 0;
    void* items = nullptr;
};
// The design library places the dropped items on the current page at the
// point (document units); true when it took them.
using LibraryDropHandler = bool (*)(CQZ_MivoWorkspaceUI& window, void* items, double x, double y);
// Null removes the handler.
void SetLibraryDropHandler(LibraryDropHandler handler);
LibraryDropHandler GetLibraryDropHandler();

// The online services of the main window: its two accounts (the store's, kind
// 0, and the online account, kind 1), their download managers and download
// windows, the sign-in window and store order files. The program installs a
// factory at start-up; the main window makes them when it initialises.
class CQZ_OnlineServices {
public:
    virtual ~CQZ_OnlineServices() = default;
    // Brings a download window forward (0 the store account's, 1 the online
    // account's); flag 2 refreshes its rows, flag 1 starts its queue.
    virtual bool ShowDownloadWindow(int which, std::uint32_t flags) = 0;
    // The online account's sign-in window, modal over the main window.
    virtual void ShowSignIn(std::int32_t flag) = 0;
    // Whether the online account's session is signed in.
    virtual bool IsSignedIn() = 0;
    // Who is signed in to the online account; empty when nobody is.
    virtual std::u16string SignedInUser() { return {}; }
    // The library indexes: rows of the selected types are listed, or their
    // positive file ids appended (the designs, fonts and patterns indexes by
    // type bit 0x10, 0x01, 0x02, 0x04, 0x08; the projects index for all);
    // false at the first failure.
    virtual bool ListLibraryFiles(std::uint32_t typeFlags) = 0;
    virtual bool ListProjectLibraryFiles() = 0;
    virtual bool CollectLibraryFileIds(std::vector<std::int32_t>& ids, std::uint32_t typeFlags) = 0;
    virtual bool CollectProjectLibraryFileIds(std::vector<std::int32_t>& ids,
                                              std::uint32_t typeFlags) = 0;
    // Asks the store account which of the library's files are owned; false
    // when the session does not take the request (then nothing waits).
    virtual bool RefreshOwnedDesigns(const std::vector<std::int32_t>& fileIds,
                                     const std::vector<std::int32_t>& projectIds) = 0;
    // A store order file (".mivoorder" for the store account, the online
    // account's otherwise): its items are queued once its account is signed
    // in, asking for a sign-in when needed; the file itself stays.
    virtual bool OpenOrderFile(const CQZ_FilePath& file) = 0;
    // Sync Library: the online account's missing designs of the library
    // kinds, listed in a modal window over the main window, the checked ones
    // handed to its download window.
    virtual bool SyncPurchases(std::int32_t kinds) = 0;
};
// What a finished download is, for the main window's OnFileDownloaded.
enum DOWNLOADED_FILE_KIND : std::uint32_t {
    DOWNLOADED_DESIGN = 0,  // no download window took it
    DOWNLOADED_PROJECT = 1,
    DOWNLOADED_PATTERN = 2,
    DOWNLOADED_FONT = 3,
};
using OnlineServicesFactory = std::unique_ptr<CQZ_OnlineServices> (*)(CQZ_MivoWorkspaceUI& window);
// Null removes the factory.
void SetOnlineServicesFactory(OnlineServicesFactory factory);
// Null while no factory is installed.
std::unique_ptr<CQZ_OnlineServices> MakeOnlineServices(CQZ_MivoWorkspaceUI& window);
// Whether a file is a store order file by its extension.
bool IsStoreOrderFile(const CQZ_FilePath& file);
// The hand-over message that passes a store order file (its whole path,
// UTF-16) to the program that runs already.
constexpr std::uint32_t kHandOverStoreOrder = 1020;
// Started with a store order file alone while another instance listens:
// hands the file over to it; true when it took the file.
bool HandOverStoreOrder(const std::vector<std::u16string>& commandLine);
// The design library's window beside the main window ("Library"), made once
// the main window is on the screen (or at its first use before that) and
// kept for the main window's life; closing it only hides it.
class CQZ_Dialog;
struct FONT_INFO;
class CQZ_LibraryWindow {
public:
    virtual ~CQZ_LibraryWindow() = default;
    // Creates the window (hidden) with the main window as its owner.
    virtual bool Create(CQZ_Dialog& owner) = 0;
    // The window the main window shows, hides and places.
    virtual CQZ_Dialog* Dialog() = 0;
    // A finished download for the pane of its extension; false when no
    // pane takes that kind of file.
    virtual bool DownloadFinished(const CQZ_FilePath& /*file*/, std::uint32_t /*flags*/) {
        return false;
    }
    // Shows the folder (or the folder of the file) in its pane.
    virtual bool Reveal(const CQZ_FilePath& /*path*/, std::uint32_t /*flags*/) { return false; }
    // Shows the font (the index in the main window's list) as the chosen one.
    virtual bool ShowFont(const FONT_INFO* /*font*/, std::int32_t /*index*/) { return false; }
    // The fonts changed: the fonts pane lists them again.
    virtual bool ReloadFonts() { return false; }
};
using LibraryWindowFactory = std::unique_ptr<CQZ_LibraryWindow> (*)(CQZ_MivoWorkspaceUI& window);
// The design library installs its factory at start-up; null removes it.
void SetLibraryWindowFactory(LibraryWindowFactory factory);
// Whether a factory is installed.
bool LibraryWindowInstalled();
// Null while no factory is installed.
std::unique_ptr<CQZ_LibraryWindow> MakeLibraryWindow(CQZ_MivoWorkspaceUI& window);
