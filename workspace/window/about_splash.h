#pragma once
// The About box and the splash screen: the program's picture with its
// version line and notice lines drawn onto it; the splash screen also shows
// the current start-up step in a band at its foot.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/system/memory_bitmap.h"
#include "foundation/text/wide_string.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_Image;

// What the caller of the About box fills in.
struct ABOUT_INFO {
    std::uint32_t pictureId = 0;  // a picture resource
    std::int32_t versionMajor = 0;
    std::int32_t versionMinor = 0;
    std::int32_t textX = 10;  // where the version line lies in the picture
    std::int32_t textY = 60;
    CQZ_String caption;  // the window title when not empty
    CQZ_String pictureFileName;
};

// What the start-up callback fills in for the splash screen.
struct SPLASH_INFO {
    std::int32_t versionMajor = 1;
    std::int32_t versionMinor = 31;
    std::int32_t textX = 10;
    std::int32_t textY = 20;
    std::int32_t reserved = 0;
    std::int32_t statusX = 10;
    std::int32_t statusY = 200;
    bool layered = false;
    CQZ_String pictureFileName{u"splashpro.png"};
    CQZ_String secondText;
};

// The version line: "Version 1.031" for 1 and 31.
std::u16string FormatVersionLine(std::int32_t major, std::int32_t minor);

// The picture resource, from the language module first; false when neither
// module has it or it does not decode.
bool LoadProgramPicture(std::uint32_t pictureId, CQZ_Image& picture);
// Decodes the splash's picture ahead (start-up's helper thread, before the
// splash shows): the splash then takes it instead of decoding it. Its texts
// are then written once where nothing shows them, so that the splash finds
// their font opened and their glyphs drawn.
void DecodeSplashPictureAhead();

// Makes `bitmap` the picture's size (32 bits), draws the picture and the
// version and notice lines into it (the version line at (x, y - 10), the
// notices 14 and 28 pixels lower).
bool DrawPictureAndTexts(const CQZ_Image& picture, std::int32_t major, std::int32_t minor,
                         std::int32_t x, std::int32_t y, CQZ_MemoryBitmap& bitmap);

class CQZ_XAppAboutBox : public CQZ_Dialog {
public:
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    bool OnDrawBackground() override;
    bool OnLButtonDown(int x, int y, platform::WPARAM keys) override;
    // Escape (the dialog's cancel) closes it, as a click does.
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    ABOUT_INFO info;
    CQZ_MemoryBitmap bitmap;
    CQZ_ControlStaticText texts[5];
};

// Runs the About box modally over the owner with the program's picture and
// version.
void RunAboutBox(platform::HWND owner);

class CQZ_XAppSplashScreen : public CQZ_Dialog {
public:
    bool OnInitDialog() override;
    bool OnClose() override;
    bool OnPaint(DIALOG_MESSAGE& message) override;
    bool OnDrawBackground() override;

    // The text in the status band, over a clean copy of the band, from the
    // window's next paint on.
    void ShowStatusText(const char16_t* text);
    void ShowStatusTextById(std::uint32_t stringId);
    void DrawStatusText(platform::HDC dc) const;

    SPLASH_INFO info;
    CQZ_MemoryBitmap bitmap;
    platform::RECT statusBand{};
    std::u16string statusText;
    platform::HDC heldDC = nullptr;
};

// The splash screen of the start-up, or null.
CQZ_XAppSplashScreen* ActiveSplashScreen();
// Makes and shows the splash screen (no parent); it stays until
// CloseSplashScreen.
CQZ_XAppSplashScreen* OpenSplashScreen(const SPLASH_INFO& info);
void CloseSplashScreen();
// Writes the string's text on the splash screen; nothing without one.
void ShowSplashStatus(std::uint32_t stringId);
