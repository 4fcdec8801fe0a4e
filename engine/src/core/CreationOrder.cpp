/*
 * Hands out increasing creation numbers, the first of them 1.
 */
#include "engine/core/CreationOrder.h"

namespace engine {

std::uint64_t CreationOrder::Next() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace engine
