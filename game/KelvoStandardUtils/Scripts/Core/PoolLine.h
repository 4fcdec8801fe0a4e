#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Ref.h>

namespace KelvoStandardUtils::Scripts::Core {

// PoolLine: the pooled components of one class, in line: taken from the front, returned to the
// back. A gate takes hundreds of members from the front of a line of hundreds in one frame, so
// taking one only moves the front on; the places it leaves are closed once they are as many as
// the entries still waiting, which moves each entry at most once for each time it was taken over.
// The storage is kept, so a crowd going out and in allocates nothing once the line has been as
// long. Reads as the list it is: size, empty, front, back and iteration see only the waiting ones.
class PoolLine {
public:
    using Entry = engine::Ref<engine::Component>;

    std::size_t size() const { return items_.size() - head_; }
    bool empty() const { return head_ == items_.size(); }
    auto begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    auto end() const { return items_.end(); }
    Entry& front() { return items_[head_]; }
    Entry& back() { return items_.back(); }

    void push_back(Entry entry) { items_.push_back(std::move(entry)); }
    template <class T>
    void emplace_back(T* component) {
        items_.emplace_back(component);
    }
    void pop_front() {
        items_[head_++] = Entry();
        if (head_ * 2 >= items_.size()) Close();
    }
    // Removes the entry `index` places from the front.
    void erase(std::size_t index) { items_.erase(begin() + static_cast<std::ptrdiff_t>(index)); }
    template <class Predicate>
    void erase_if(Predicate predicate) {
        Close();
        std::erase_if(items_, predicate);
    }
    Entry& operator[](std::size_t index) { return items_[head_ + index]; }

private:
    void Close() {
        items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }

    std::vector<Entry> items_;  // [head_, end) wait in line; the places before head_ are taken
    std::size_t head_ = 0;
};

}  // namespace KelvoStandardUtils::Scripts::Core
