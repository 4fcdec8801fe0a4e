#pragma once

#include <cstdint>

// CreationOrder: a number that grows with every object made, copies included. Components that
// keep themselves in a list while enabled (cameras, renderers) carry one, so the list reads in
// creation order — the order World::Find uses — without walking every component of the World.
namespace engine {

class CreationOrder {
public:
    CreationOrder() : value_(Next()) {}
    CreationOrder(const CreationOrder&) : value_(Next()) {}  // a copy is made later than its original
    CreationOrder& operator=(const CreationOrder&) { return *this; }

    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t Next();
    std::uint64_t value_;
};

}  // namespace engine
