#pragma once
// CHILD_LIST: a container's children in paint order. It reads like a vector
// of pointers; underneath, the free slots lie as one gap where the list was
// last changed. Putting a child in or taking one out moves only the children
// between that place and the gap, so typing into a long text (one glyph in
// or out at the cursor, again and again) no longer shifts every later glyph.
// Reading never moves anything, so readers may share a list as before.
// Every change of any list's order counts once in Changes(), so that paint
// numbers worked out from the trees know whether they are still current.
// Every object carries one and most have no children, so the list itself is
// kept to a pointer and four 32-bit counts.
#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class CQZ_MivoObject;

class CHILD_LIST {
public:
    using value_type = CQZ_MivoObject*;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;

    // A position in the list. It points at its child's slot and steps over
    // the gap, so walking the list costs about what walking a vector does.
    template <bool IsConst>
    class ITERATOR {
    public:
        using Entry = std::conditional_t<IsConst, CQZ_MivoObject* const, CQZ_MivoObject*>;
        using iterator_category = std::random_access_iterator_tag;
        using value_type = CHILD_LIST::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = Entry&;
        using pointer = Entry*;

        ITERATOR() = default;
        // A mutable position converts to a read-only one.
        operator ITERATOR<true>() const requires(!IsConst) {
            return ITERATOR<true>(at_, base_, gapBegin_, gapEnd_);
        }

        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        reference operator[](difference_type n) const { return *(*this + n); }
        // The child's index in paint order.
        size_type Index() const {
            const auto slot = static_cast<size_type>(at_ - base_);
            return at_ >= gapEnd_ ? slot - static_cast<size_type>(gapEnd_ - gapBegin_) : slot;
        }

        ITERATOR& operator++() {
            if (++at_ == gapBegin_) at_ = gapEnd_;
            return *this;
        }
        ITERATOR operator++(int) {
            ITERATOR before = *this;
            ++*this;
            return before;
        }
        ITERATOR& operator--() {
            if (at_ == gapEnd_) at_ = gapBegin_;
            --at_;
            return *this;
        }
        ITERATOR operator--(int) {
            ITERATOR before = *this;
            --*this;
            return before;
        }
        ITERATOR& operator+=(difference_type n) {
            const auto index = static_cast<size_type>(static_cast<difference_type>(Index()) + n);
            const auto gap = static_cast<size_type>(gapBegin_ - base_);
            at_ =
                base_ + (index < gap ? index : index + static_cast<size_type>(gapEnd_ - gapBegin_));
            return *this;
        }
        ITERATOR& operator-=(difference_type n) { return *this += -n; }
        friend ITERATOR operator+(ITERATOR at, difference_type n) { return at += n; }
        friend ITERATOR operator+(difference_type n, ITERATOR at) { return at += n; }
        friend ITERATOR operator-(ITERATOR at, difference_type n) { return at -= n; }
        friend difference_type operator-(const ITERATOR& a, const ITERATOR& b) {
            return static_cast<difference_type>(a.Index()) -
                   static_cast<difference_type>(b.Index());
        }
        // Slots keep the children's order, so positions compare as slots.
        friend bool operator==(const ITERATOR& a, const ITERATOR& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const ITERATOR& a, const ITERATOR& b) { return a.at_ <=> b.at_; }

    private:
        friend class CHILD_LIST;
        ITERATOR(Entry* at, Entry* base, Entry* gapBegin, Entry* gapEnd)
            : at_(at), base_(base), gapBegin_(gapBegin), gapEnd_(gapEnd) {}

        Entry* at_ = nullptr;  // never the gap's first slot while the gap holds any
        Entry* base_ = nullptr;
        Entry* gapBegin_ = nullptr;
        Entry* gapEnd_ = nullptr;
    };
    using iterator = ITERATOR<false>;
    using const_iterator = ITERATOR<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    CHILD_LIST() = default;
    CHILD_LIST(const CHILD_LIST& other) { Assign(other.begin(), other.end()); }
    CHILD_LIST(CHILD_LIST&& other) noexcept { TakeFrom(other); }
    CHILD_LIST& operator=(const CHILD_LIST& other) {
        if (this != &other) Assign(other.begin(), other.end());
        return *this;
    }
    CHILD_LIST& operator=(CHILD_LIST&& other) noexcept {
        if (this != &other) {
            TakeFrom(other);
            NoteReorder();
        }
        return *this;
    }
    ~CHILD_LIST() = default;
    CHILD_LIST(std::initializer_list<value_type> children) {
        Assign(children.begin(), children.end());
    }
    CHILD_LIST& operator=(std::initializer_list<value_type> children) {
        Assign(children.begin(), children.end());
        return *this;
    }
    CHILD_LIST& operator=(const std::vector<value_type>& children) {
        Assign(children.begin(), children.end());
        return *this;
    }

    // How many times any list has changed its children or their order.
    static std::uint64_t Changes() { return changes_.load(std::memory_order_relaxed); }
    // For a caller that reorders children through references (a swap of two
    // entries): the list cannot see such a write itself.
    static void NoteReorder() { changes_.fetch_add(1, std::memory_order_relaxed); }

    size_type size() const { return count_; }
    bool empty() const { return count_ == 0; }

    reference operator[](size_type index) { return slots_[Slot(index)]; }
    const_reference operator[](size_type index) const { return slots_[Slot(index)]; }
    reference at(size_type index) {
        CheckIndex(index);
        return (*this)[index];
    }
    const_reference at(size_type index) const {
        CheckIndex(index);
        return (*this)[index];
    }
    reference front() { return (*this)[0]; }
    const_reference front() const { return (*this)[0]; }
    reference back() { return (*this)[size() - 1]; }
    const_reference back() const { return (*this)[size() - 1]; }

    iterator begin() { return At(0); }
    iterator end() { return At(size()); }
    const_iterator begin() const { return At(0); }
    const_iterator end() const { return At(size()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    // Puts the child before the position; answers the child's position.
    iterator insert(const_iterator position, value_type child) {
        const size_type index = position.Index();
        if (GapLength() == 0) Grow(std::max<size_type>(size_type{capacity_} * 2, kFirstCapacity));
        MoveGapTo(index);
        slots_[gapBegin_++] = child;
        ++count_;
        NoteReorder();
        return At(index);
    }
    void push_back(value_type child) { insert(end(), child); }
    // Takes the children out of [first, last); answers the position after them.
    iterator erase(const_iterator first, const_iterator last) {
        const size_type index = first.Index();
        MoveGapTo(index);
        const size_type taken = last.Index() - index;
        gapEnd_ += static_cast<std::uint32_t>(taken);
        count_ -= static_cast<std::uint32_t>(taken);
        NoteReorder();
        return At(index);
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }
    void clear() {
        gapBegin_ = 0;
        gapEnd_ = capacity_;
        count_ = 0;
        NoteReorder();
    }
    void reserve(size_type capacity) {
        if (capacity > capacity_) Grow(capacity);
    }
    void swap(CHILD_LIST& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(capacity_, other.capacity_);
        std::swap(gapBegin_, other.gapBegin_);
        std::swap(gapEnd_, other.gapEnd_);
        std::swap(count_, other.count_);
        NoteReorder();
    }

    // A copy of the children in order, for callers that keep a snapshot.
    std::vector<value_type> ToVector() const { return std::vector<value_type>(begin(), end()); }

    friend bool operator==(const CHILD_LIST& a, const CHILD_LIST& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const CHILD_LIST& a, const std::vector<value_type>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr size_type kFirstCapacity = 4;

    size_type GapLength() const { return gapEnd_ - gapBegin_; }
    // The slot of the child at index: past the gap for the later children.
    size_type Slot(size_type index) const {
        return index < gapBegin_ ? index : index + GapLength();
    }
    void CheckIndex(size_type index) const {
        if (index >= size()) throw std::out_of_range("CHILD_LIST::at");
    }

    iterator At(size_type index) {
        CQZ_MivoObject** base = slots_.get();
        return iterator(base + Slot(index), base, base + gapBegin_, base + gapEnd_);
    }
    const_iterator At(size_type index) const {
        CQZ_MivoObject* const* base = slots_.get();
        return const_iterator(base + Slot(index), base, base + gapBegin_, base + gapEnd_);
    }

    template <typename Iterator>
    void Assign(Iterator first, Iterator last) {
        const auto count = static_cast<size_type>(std::distance(first, last));
        CheckCapacity(count);
        if (count > capacity_) {
            slots_ = std::make_unique<value_type[]>(count);
            capacity_ = static_cast<std::uint32_t>(count);
        }
        std::copy(first, last, slots_.get());
        std::fill(slots_.get() + count, slots_.get() + capacity_, nullptr);
        count_ = static_cast<std::uint32_t>(count);
        gapBegin_ = count_;
        gapEnd_ = capacity_;
        NoteReorder();
    }
    // Takes the other list's slots; the other is left empty.
    void TakeFrom(CHILD_LIST& other) noexcept {
        slots_ = std::move(other.slots_);
        capacity_ = std::exchange(other.capacity_, 0u);
        gapBegin_ = std::exchange(other.gapBegin_, 0u);
        gapEnd_ = std::exchange(other.gapEnd_, 0u);
        count_ = std::exchange(other.count_, 0u);
    }
    // The counts are 32-bit: a list past that is refused rather than wrapped.
    static void CheckCapacity(size_type capacity) {
        if (capacity > kMaxCapacity) throw std::length_error("CHILD_LIST too long");
    }

    // The gap starts at index afterwards; the children between move across it.
    void MoveGapTo(size_type index) {
        const size_type length = GapLength();
        value_type* base = slots_.get();
        if (index < gapBegin_) {
            std::move_backward(base + index, base + gapBegin_, base + gapEnd_);
        } else if (index > gapBegin_) {
            std::move(base + gapEnd_, base + index + length, base + gapBegin_);
        }
        gapBegin_ = static_cast<std::uint32_t>(index);
        gapEnd_ = static_cast<std::uint32_t>(index + length);
    }

    // Room for capacity slots, the gap where it was.
    void Grow(size_type capacity) {
        CheckCapacity(capacity);
        auto slots = std::make_unique<value_type[]>(capacity);  // all null
        const size_type later = size_type{capacity_} - gapEnd_;
        value_type* base = slots_.get();
        std::copy(base, base + gapBegin_, slots.get());
        std::copy(base + gapEnd_, base + capacity_, slots.get() + (capacity - later));
        gapEnd_ = static_cast<std::uint32_t>(capacity - later);
        capacity_ = static_cast<std::uint32_t>(capacity);
        slots_ = std::move(slots);
    }

    static constexpr size_type kMaxCapacity = 0xFFFFFFFFu;

    std::unique_ptr<value_type[]> slots_;  // the children and the gap: capacity_ slots
    std::uint32_t capacity_ = 0;
    std::uint32_t gapBegin_ = 0;  // the gap is [gapBegin_, gapEnd_)
    std::uint32_t gapEnd_ = 0;
    std::uint32_t count_ = 0;  // the children, kept apart so that size and empty read one value
    inline static std::atomic<std::uint64_t> changes_{0};
};
