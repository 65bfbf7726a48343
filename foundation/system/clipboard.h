#pragma once
// The main window's view of the clipboard: text in and out, pasted pictures
// (as a BMP file or as pixels), the marker that says design objects were
// copied (the objects stay in the program's own copy buffer), which kinds of
// data can be pasted, and change notification for the window.
//
// Pasted pictures come from other programs: their headers are checked
// against the bytes actually there (dib_file.h) before anything is read.
#include <cstdint>
#include <map>
#include <string>

#include "foundation/text/wide_string.h"
#include "platform/winsys/clipboard.h"

class CQZ_FilePath;
class CQZ_ClipboardPicture;

// The private object format: the same name in every instance of the program.
constexpr char16_t kClipboardObjectFormatName[] = u"com.tornwell.zevadezode.objects";

// Kinds asked of QueryFormats (bits) and answered by it and IsAvailable.
enum CLIPBOARD_KIND : int {
    CLIPBOARD_NONE = 0,
    CLIPBOARD_TEXT = 1,
    CLIPBOARD_BITMAP = 2,
    CLIPBOARD_PRIVATE = 3,
};
enum CLIPBOARD_KIND_BITS : int {
    CLIPBOARD_WANT_TEXT = 1,
    CLIPBOARD_WANT_BITMAP = 2,
    CLIPBOARD_WANT_PRIVATE = 4,
};

class CQZ_Clipboard {
public:
    CQZ_Clipboard() = default;
    CQZ_Clipboard(const CQZ_Clipboard&) = delete;
    CQZ_Clipboard& operator=(const CQZ_Clipboard&) = delete;
    virtual ~CQZ_Clipboard() = default;

    // The window gets WM_CLIPBOARDUPDATE after each change while listening.
    virtual bool StartListening(platform::HWND window);
    virtual bool StopListening(platform::HWND window);
    // Empties the clipboard; false when it cannot be opened.
    virtual bool Clear();
    virtual bool SetText(const CQZ_String& text, platform::HWND window);
    // Replaces the clipboard's contents with the text (terminator included).
    virtual bool SetTextW(const char16_t* text, platform::HWND window);
    // Asks for both text forms and lets them go; true.
    virtual bool TouchText();
    // Unicode text first, then narrow text; false when there is none.
    virtual bool GetText(CQZ_String& out, platform::HWND window);
    // Writes a pasted picture as "cb<n>.bmp" in the program's temporary
    // folder (n counts the calls). True without writing when the clipboard
    // cannot be opened; false when it holds no usable picture.
    virtual bool GetImageFile(CQZ_FilePath& out, platform::HWND window);
    // A pasted 32-bit picture as top-down pixels, each pixel's bytes reversed
    // (B, G, R, A become A, R, G, B). True without reading when the clipboard
    // cannot be opened; false when it holds no usable 32-bit picture.
    virtual bool GetBitmap(CQZ_ClipboardPicture& out, platform::HWND window);
    // The first format on the clipboard, in its order, of a kind wanted
    // (CLIPBOARD_WANT_* bits); CLIPBOARD_NONE when none (or it can't be opened).
    virtual int QueryFormats(int kinds, platform::UINT& format, platform::HWND window);
    virtual int EnumerateFormats();
    // Registers a private format name; the type code is not used.
    virtual bool RegisterFormat(const char16_t* name, std::uint32_t typeCode);
    // CLIPBOARD_TEXT or CLIPBOARD_BITMAP available; other kinds false.
    virtual bool IsAvailable(int kind);
    virtual bool Reserved();

    // Puts the 4-byte marker under the private object format; false when the
    // format was never registered or the clipboard can't be opened.
    bool SetObjectData(const std::uint32_t* value, platform::HWND window);

    // The id registered for a name, 0 when none.
    platform::UINT FormatId(const std::u16string& name) const;

private:
    std::map<std::u16string, platform::UINT> formats_;
};
