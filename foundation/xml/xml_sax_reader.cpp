/*
 * Turns Expat's callbacks into a pull interface that yields one start tag per request. ReadNext
 * feeds or resumes the parser until StartElement sets current_ and suspends it. EndElement only
 * marks an element, and the next start or end event drops it. The stack owns the elements, so
 * Close also invalidates the pointer ReadNext returned.
 */
#include "foundation/xml/xml_sax_reader.h"

#include <expat.h>

#include <cstring>

#include "foundation/codecs/base64.h"
#include "platform/files/outside_file.h"

bool XML_SAX_ELEMENT::IsNamed(const char* wanted) const {
    return wanted && name.view() == CQZ_String::InitFromAnsi(wanted).view();
}

const char* XML_SAX_ELEMENT::FindAttribute(const char* wanted) const {
    if (!wanted) return nullptr;
    // The list ends in a null name: two pairs give five entries, so i takes 0 and 2, and 4 fails
    // the bound.
    for (std::size_t i = 0; i + 1 < attributes.size() && attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], wanted) == 0) return attributes[i + 1];
    }
    return nullptr;
}

std::uint8_t* XML_SAX_ELEMENT::GetDataAttribute(std::uint32_t& size) const {
    const char* text = FindAttribute("data");
    if (!text) return nullptr;
    const std::size_t length = std::strlen(text);
    // Base64 yields at most three bytes per four characters, so the text length plus one leaves
    // room for the closing zero.
    auto* block = new std::uint8_t[length + 1];
    BASE64_DECODE_STATE state;
    const std::size_t decoded = Base64DecodeStream(text, length, block, state);
    if (decoded == 0) {
        delete[] block;
        return nullptr;
    }
    block[decoded] = 0;
    // Set only on success; on a null return the caller's size is untouched.
    size = static_cast<std::uint32_t>(decoded);
    return block;
}

CQZ_XmlReaderSAX::~CQZ_XmlReaderSAX() {
    Close();
}

void CQZ_XmlReaderSAX::Close() {
    if (parser_) {
        XML_ParsingStatus status;
        XML_GetParsingStatus(parser_, &status);
        if (status.parsing == XML_SUSPENDED) XML_StopParser(parser_, XML_FALSE);
        XML_ParserFree(parser_);
        parser_ = nullptr;
    }
    if (stream_ && ownsStream_) std::fclose(stream_);
    stream_ = nullptr;
    ownsStream_ = false;
    buffer_.clear();
    buffer_.shrink_to_fit();
    stack_.clear();
    current_ = nullptr;
    lastLength_ = 0;
    totalRead_ = 0;
    failed_ = false;
}

bool CQZ_XmlReaderSAX::OpenFile(const CQZ_FilePath& file) {
    Close();
    const std::string path = file.GetPathUtf8();
    if (path.empty()) return false;
    platform::OutsideFile input;
    if (input.Open(path, kMaxFileSize) != 0) return false;
    std::FILE* stream = input.ReleaseStream();
    if (!stream) return false;
    return Start(stream, true);
}

bool CQZ_XmlReaderSAX::OpenStream(std::FILE* file) {
    Close();
    return file && Start(file, false);
}

bool CQZ_XmlReaderSAX::Start(std::FILE* file, bool owned) {
    stream_ = file;
    // Recorded before the parser is created, so that Close on failure also closes an owned file.
    ownsStream_ = owned;
    parser_ = XML_ParserCreate(nullptr);
    if (!parser_) {
        Close();
        return false;
    }
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, StartElement, EndElement);
    buffer_.assign(kChunkSize, 0);
    return true;
}

void CQZ_XmlReaderSAX::PopEnded() {
    while (!stack_.empty() && stack_.back()->ended) stack_.pop_back();
}

void CQZ_XmlReaderSAX::StartElement(void* user, const char* name, const char** attributes) {
    auto* self = static_cast<CQZ_XmlReaderSAX*>(user);
    self->PopEnded();
    auto element = std::make_unique<XML_SAX_ELEMENT>();
    element->name.AssignAnsi(name);
    // The parser's own arrays are reused after this call: keep copies.
    for (int i = 0; attributes && attributes[i]; ++i)
        element->attributeText.emplace_back(attributes[i]);
    // Pointers are taken only once all copies exist: a growing vector moves its strings, and short
    // ones may hold their characters inside themselves.
    for (const std::string& text : element->attributeText)
        element->attributes.push_back(text.c_str());
    element->attributes.push_back(nullptr);
    self->current_ = element.get();
    self->stack_.push_back(std::move(element));
    // Suspends resumably, yet Expat may still deliver the end event of an empty element such as
    // <a/> before it returns.
    XML_StopParser(self->parser_, XML_TRUE);
}

void CQZ_XmlReaderSAX::EndElement(void* user, const char*) {
    auto* self = static_cast<CQZ_XmlReaderSAX*>(user);
    // Elements that ended since the last start tag go first; the parser
    // guarantees that the innermost open element is the one ending.
    self->PopEnded();
    // Marked, not popped: for <a/> this can run before ReadNext returns that element, which must
    // still exist.
    if (!self->stack_.empty()) self->stack_.back()->ended = true;
}

XML_SAX_ELEMENT* CQZ_XmlReaderSAX::ReadNext() {
    current_ = nullptr;
    if (!parser_ || failed_) return nullptr;
    // A chunk may complete no start tag, so reading goes on until one arrives.
    while (!current_) {
        XML_ParsingStatus status;
        XML_GetParsingStatus(parser_, &status);
        if (status.parsing == XML_FINISHED) return nullptr;
        XML_Status result;
        if (status.parsing == XML_SUSPENDED) {
            // The rest of the current chunk comes before any new read; Expat rejects XML_Parse
            // while suspended.
            result = XML_ResumeParser(parser_);
        } else {
            lastLength_ = std::fread(buffer_.data(), 1, buffer_.size(), stream_);
            totalRead_ += lastLength_;
            // An empty read marks the end: 1,500 bytes arrive as 1,024, 476 and 0, and elements
            // still open then become an error.
            result = XML_Parse(parser_, buffer_.data(), static_cast<int>(lastLength_),
                               lastLength_ == 0 ? XML_TRUE : XML_FALSE);
        }
        if (result == XML_STATUS_ERROR) {
            failed_ = true;
            return nullptr;
        }
    }
    return current_;
}
