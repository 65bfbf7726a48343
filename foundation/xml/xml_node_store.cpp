#include "foundation/xml/xml_node_store.h"

#include <libxml/xmlstring.h>
#include <libxml/dict.h>

#include <cstring>
#include <limits>

namespace {

// Blocks are this large; a request over a quarter of it gets a block of its own.
constexpr std::size_t kBlockSize = 256u << 10;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

}  // namespace

CQZ_XmlNodeStore::CQZ_XmlNodeStore(_xmlDict* names) : names_(names) {
    if (names_) xmlDictReference(names_);
}

CQZ_XmlNodeStore::~CQZ_XmlNodeStore() {
    if (names_) xmlDictFree(names_);
}

void* CQZ_XmlNodeStore::Allocate(std::size_t size) {
    size = (size + kAlignment - 1) & ~(kAlignment - 1);
    if (size > kBlockSize / 4) {
        blocks_.emplace_back(new char[size]);
        return blocks_.back().get();
    }
    if (size > left_) {
        blocks_.emplace_back(new char[kBlockSize]);
        free_ = blocks_.back().get();
        left_ = kBlockSize;
    }
    void* at = free_;
    free_ += size;
    left_ -= size;
    return at;
}

bool CQZ_XmlNodeStore::StartElement(const char* name, std::uint32_t attributeCount) {
    if (depth_ >= kMaxDepth || (depth_ == 0 && root_)) return false;
    auto* node = static_cast<XML_NODE*>(Allocate(sizeof(XML_NODE)));
    *node = XML_NODE{name, nullptr, nullptr, nullptr, nullptr, 0, 0, 0};
    if (attributeCount > 0) {
        attributeAt_ = static_cast<XML_ATTRIBUTE_ENTRY*>(
            Allocate(sizeof(XML_ATTRIBUTE_ENTRY) * static_cast<std::size_t>(attributeCount)));
        node->attributes = attributeAt_;
    }
    attributesLeft_ = attributeCount;
    if (depth_ == 0) {
        root_ = node;
    } else {
        Frame& parent = frames_[depth_ - 1];
        if (parent.lastChild)
            parent.lastChild->next = node;
        else
            parent.node->firstChild = node;
        parent.lastChild = node;
        ++parent.node->childCount;
    }
    if (frames_.size() <= depth_) frames_.emplace_back();
    Frame& frame = frames_[depth_++];
    frame.node = node;
    frame.lastChild = nullptr;
    frame.text.clear();
    return true;
}

void CQZ_XmlNodeStore::AddAttribute(const char* name, const char* value, std::size_t length,
                                    bool declaredDefault) {
    if (attributesLeft_ == 0 || length > std::numeric_limits<std::uint32_t>::max() - 1) return;
    auto* copy = static_cast<char*>(Allocate(length + 1));
    if (length > 0) std::memcpy(copy, value, length);
    copy[length] = 0;
    *attributeAt_++ = XML_ATTRIBUTE_ENTRY{name, copy, static_cast<std::uint32_t>(length),
                                          declaredDefault};
    --attributesLeft_;
    ++frames_[depth_ - 1].node->attributeCount;
}

bool CQZ_XmlNodeStore::AppendText(const char* text, std::size_t length) {
    std::string* open = OpenText();
    if (!open) return true;  // text outside the root is not kept
    open->append(text, length);
    return open->size() < std::numeric_limits<std::uint32_t>::max();
}

std::string* CQZ_XmlNodeStore::OpenText() {
    return depth_ > 0 ? &frames_[depth_ - 1].text : nullptr;
}

bool CQZ_XmlNodeStore::EndElement() {
    if (depth_ == 0) return false;
    Frame& frame = frames_[--depth_];
    const std::size_t length = frame.text.size();
    if (length >= std::numeric_limits<std::uint32_t>::max()) return false;
    if (length > 0) {
        auto* copy = static_cast<char*>(Allocate(length + 1));
        std::memcpy(copy, frame.text.data(), length);
        copy[length] = 0;
        frame.node->text = copy;
        frame.node->textLength = static_cast<std::uint32_t>(length);
    }
    attributesLeft_ = 0;
    if (depth_ == 0) {
        // The document is complete: the building state goes.
        frames_.clear();
        frames_.shrink_to_fit();
    } else if (frame.text.capacity() > kBlockSize) {
        std::string().swap(frame.text);
    }
    return true;
}
