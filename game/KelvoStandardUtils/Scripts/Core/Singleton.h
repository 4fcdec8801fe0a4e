#pragma once

#include <mutex>

#include <engine/core/Ref.h>
#include <engine/core/Script.h>
#include <engine/core/World.h>

namespace KelvoStandardUtils::Scripts::Core {

// Singleton<T>: static access to the one T in the scene for the gameplay, drawing and utility
// managers. It finds the component on first use and remembers it; once that component is
// destroyed the next access searches again. It never creates anything and writes nothing: a T
// that is not in the scene reads as null on every access.
template <class T>
class Singleton : public engine::Script<T> {
public:
    static T* Instance() {
        std::lock_guard<std::recursive_mutex> lock(_lock());
        if (!_instance()) _instance() = engine::Find<T>();
        return _instance().Get();
    }

protected:
    Singleton() = default;
    Singleton(const Singleton&) = default;

private:
    static std::recursive_mutex& _lock() {
        static std::recursive_mutex lock;
        return lock;
    }
    static engine::Ref<T>& _instance() {
        static engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace KelvoStandardUtils::Scripts::Core
