#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// SharedList<E>: a list that the copies of a component share until one of them changes it. An
// Instantiate copies a template's components by the hundred in one frame; their fixed data (an
// animator's states, a pose renderer's parts) is then one block for all of them, and a copy that
// edits its list (edit()) gets its own first, so the others never see the change.
//
// Reading is a const std::vector: index, size, iterate. Refs in a shared list are not pointed at a
// copied tree's objects (RefRemapper passes over it): it holds data and assets, not the tree.
namespace engine {

template <class E>
class SharedList {
public:
    using SharedElement = E;

    SharedList() = default;
    SharedList(std::vector<E> items) : items_(std::make_shared<std::vector<E>>(std::move(items))) {}
    SharedList(std::initializer_list<E> items) : SharedList(std::vector<E>(items)) {}

    const std::vector<E>& get() const { return items_ ? *items_ : Empty(); }
    const std::vector<E>& operator*() const { return get(); }
    const std::vector<E>* operator->() const { return &get(); }
    const E& operator[](std::size_t i) const { return (*items_)[i]; }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    bool empty() const { return size() == 0; }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }

    // This copy's own list, to change: copied from the shared one first if another copy holds it.
    std::vector<E>& edit() {
        if (!items_)
            items_ = std::make_shared<std::vector<E>>();
        else if (items_.use_count() > 1)
            items_ = std::make_shared<std::vector<E>>(*items_);
        return *items_;
    }

    // Whether two lists are one block (a copy that has not edited its own).
    bool SharesWith(const SharedList& other) const { return items_ && items_ == other.items_; }

private:
    static const std::vector<E>& Empty() {
        static const std::vector<E> none;
        return none;
    }

    std::shared_ptr<std::vector<E>> items_;  // null while empty and never edited
};

}  // namespace engine
