#pragma once

#include <memory>

// WaitHandle: identifies one delayed action started by an async service's WaitForSecond. It can
// tell whether the action has run and keep it from running. A default handle refers to nothing.
namespace KelvoStandardUtils::Scripts::Core {

class WaitHandle {
public:
    struct State {
        bool ran = false;      // the wait ended and the action was called
        bool stopped = false;  // Stop() came first: the action will not be called
    };

    WaitHandle() = default;
    explicit WaitHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool valid() const { return static_cast<bool>(_state); }
    bool ran() const { return _state && _state->ran; }
    void Stop() {
        if (_state) _state->stopped = true;
    }

private:
    std::shared_ptr<State> _state;
};

}  // namespace KelvoStandardUtils::Scripts::Core
