#include "foundation/xml/xml_node_store.h"

#include <cstring>

#include "platform/resources/xml_library.h"

namespace {

// Blocks are this large; a request over a quarter of it gets a block of its own.
// Small enough that a document read while it arrives holds only a few of
// them beside the objects built from it.
constexpr std::size_t kBlockSize = 64u << 10;
// Freed blocks kept for reuse: a document read while it arrives then cycles
// through a few warm blocks instead of asking the system for fresh pages.
constexpr std::size_t kSpareBlocks = 8;

}  // namespace

CQZ_XmlNodeStore::CQZ_XmlNodeStore(const XML_LIBRARY* xml, _xmlDict* names)
    : xml_(xml), names_(names) {
    if (names_) xml_->dictReference(names_);
}

CQZ_XmlNodeStore::~CQZ_XmlNodeStore() {
    // The feed's parser shares the dictionary.
    feed_.reset();
    if (names_) xml_->dictFree(names_);
}

char* CQZ_XmlNodeStore::NewBlock(std::size_t size) {
    Block block;
    if (size == kBlockSize && !spare_.empty()) {
        block.bytes = std::move(spare_.back());
        spare_.pop_back();
    } else {
        block.bytes.reset(new char[size]);
    }
    block.size = size;
    blocks_.push_back(std::move(block));
    return blocks_.back().bytes.get();
}

// Texts go unaligned between the records: most are a few bytes. Blocks
// follow the document: a block holds only what was read after the block
// before it (a large piece closes the open block), so the blocks between two
// elements hold only what lies between them.
void* CQZ_XmlNodeStore::Allocate(std::size_t size, std::size_t alignment) {
    if (size > kBlockSize / 4) {
        left_ = 0;
        return NewBlock(size);
    }
    const std::size_t skip =
        (alignment - reinterpret_cast<std::uintptr_t>(free_) % alignment) % alignment;
    if (size + skip > left_) {
        free_ = NewBlock(kBlockSize);
        left_ = kBlockSize;
        return Allocate(size, alignment);
    }
    void* at = free_ + skip;
    free_ += skip + size;
    left_ -= skip + size;
    return at;
}

const char* CQZ_XmlNodeStore::CopyText(const char* text, std::size_t length) {
    auto* copy = static_cast<char*>(Allocate(length + 1, 1));
    if (length > 0) std::memcpy(copy, text, length);
    copy[length] = 0;
    return copy;
}

bool CQZ_XmlNodeStore::StartElement(const char* name, std::uint32_t attributeCount) {
    if (depth_ >= kMaxDepth || (depth_ == 0 && root_)) return false;
    auto* node = static_cast<XML_NODE*>(Allocate(sizeof(XML_NODE), alignof(XML_NODE)));
    *node = XML_NODE{};
    node->name = name;
    node->store = this;
    node->block = static_cast<std::uint32_t>(blocks_.size() - 1) & 0x7FFFFFFFu;
    node->open = 1;
    if (attributeCount > 0) {
        attributeAt_ = static_cast<XML_ATTRIBUTE_ENTRY*>(
            Allocate(sizeof(XML_ATTRIBUTE_ENTRY) * static_cast<std::size_t>(attributeCount),
                     alignof(XML_ATTRIBUTE_ENTRY)));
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
    if (attributesLeft_ == 0) return;
    *attributeAt_++ = XML_ATTRIBUTE_ENTRY{name, CopyText(value, length)};
    --attributesLeft_;
    XML_NODE* node = frames_[depth_ - 1].node;
    ++node->attributeCount;
    if (!declaredDefault) node->declaredFrom = node->attributeCount;
}

void CQZ_XmlNodeStore::AppendText(const char* text, std::size_t length) {
    // Text outside the root is not kept.
    if (std::string* open = OpenText()) open->append(text, length);
}

std::string* CQZ_XmlNodeStore::OpenText() {
    return depth_ > 0 ? &frames_[depth_ - 1].text : nullptr;
}

void CQZ_XmlNodeStore::ReleaseChildren(const XML_NODE* parent, const XML_NODE* kept,
                                       std::uint32_t dropped, std::uint32_t fromBlock) {
    if (!parent || !kept || parent->store != this || dropped > parent->childCount) return;
    // The records are the store's own: the parent now starts at `kept`.
    auto* changed = const_cast<XML_NODE*>(parent);
    changed->firstChild = kept;
    changed->childCount -= dropped;
    for (std::uint32_t b = fromBlock; b < kept->block && b < blocks_.size(); ++b) {
        Block& block = blocks_[b];
        if (block.bytes && block.size == kBlockSize && spare_.size() < kSpareBlocks)
            spare_.push_back(std::move(block.bytes));
        block.bytes.reset();
    }
}

void CQZ_XmlNodeStore::SetFeed(std::unique_ptr<CQZ_XmlNodeFeed> feed) {
    feed_ = std::move(feed);
    feedEnded_ = !feed_;
}

bool CQZ_XmlNodeStore::Advance() {
    if (feedEnded_) return false;
    if (!feed_->Advance()) feedEnded_ = true;
    return !feedEnded_;
}

bool CQZ_XmlNodeStore::WaitForRoot() {
    while (!root_ && Advance()) {
    }
    return root_ != nullptr;
}

void CQZ_XmlNodeStore::WaitForChildren(const XML_NODE* parent, std::uint32_t count) {
    while (parent && parent->open && parent->childCount <= count && Advance()) {
    }
}

void CQZ_XmlNodeStore::WaitForEnd(const XML_NODE* node) {
    while (node && node->open && Advance()) {
    }
}

bool CQZ_XmlNodeStore::Finish() {
    while (Advance()) {
    }
    return !feed_ || feed_->Succeeded();
}

bool CQZ_XmlNodeStore::EndElement() {
    if (depth_ == 0) return false;
    Frame& frame = frames_[--depth_];
    if (!frame.text.empty()) frame.node->text = CopyText(frame.text.data(), frame.text.size());
    frame.node->open = 0;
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
