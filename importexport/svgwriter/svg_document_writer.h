#pragma once
// SVG_DOCUMENT_WRITER: one SVG file being written. WriteFile opens it and
// writes the prolog and the root's start tag; elements then write their
// markup as they are finished, and Close ends the root. The text streams
// through a whole-file write, so the previous file at the path stays as it
// was until Close has written and flushed every byte; a failed write or
// close makes Close answer false and leaves the old file untouched.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CQZ_FilePath;
class CQZ_SafeFileWrite;

namespace svgtk {
class CQZ_SvgObj;
class CQZ_SvgHeader;
class CQZ_SvgGradient;
}  // namespace svgtk

// The XML comment of files the exporter writes, after the declaration.
inline constexpr const char16_t* kSvgWriterComment = u"Vandrel";

struct SVG_DOCUMENT_WRITER {
    SVG_DOCUMENT_WRITER();
    ~SVG_DOCUMENT_WRITER();
    SVG_DOCUMENT_WRITER(const SVG_DOCUMENT_WRITER&) = delete;
    SVG_DOCUMENT_WRITER& operator=(const SVG_DOCUMENT_WRITER&) = delete;

    std::u16string comment;          // written as an XML comment when not empty
    std::u16string firstAttribute;   // complete name="value" text of the root
    std::u16string secondAttribute;  // likewise
    // Written after the root's start tag by WriteFile; owned.
    std::vector<std::unique_ptr<svgtk::CQZ_SvgObj>> elements;
    int gradientCounter = 1;

    // Closes (and abandons) any earlier output, opens the path and writes the
    // prolog and root start tag; the header's viewBox size may be stored back.
    // False, with nothing written, when the file cannot be made.
    bool WriteFile(const CQZ_FilePath& path, svgtk::CQZ_SvgHeader& header);
    // Ends the root and puts the file in place. True when nothing was open or
    // the whole file reached the disk; false when a write, the flush or the
    // replacement failed (the previous file then stays as it was).
    bool Close();
    // Numbers the gradient from the counter and keeps it; it is not written.
    svgtk::CQZ_SvgGradient* AddGradient(std::unique_ptr<svgtk::CQZ_SvgGradient> gradient);
    // Frees the kept elements and closes; the result is Close's.
    bool Destroy();

    // Output while open; nothing goes anywhere otherwise.
    void WriteEscaped(std::u16string_view text);
    void WriteText(std::string_view utf8);
    void WriteWide(std::u16string_view text);
    void WriteNumber(double value);
    void WriteInt(long long value);

    bool IsOpen() const;
    // errno of the first failure of the current or last file, 0 when none.
    int Error() const { return error_; }

private:
    void Flush();
    void Abandon();

    std::unique_ptr<CQZ_SafeFileWrite> file_;
    std::string pending_;  // output not yet handed to the file
    bool failed_ = false;
    int error_ = 0;
};
