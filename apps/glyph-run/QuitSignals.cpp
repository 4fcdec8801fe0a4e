#include "QuitSignals.h"

#include <signal.h>

namespace {

volatile sig_atomic_t received = 0;

void Remember(int signal) {
    received = signal;
}

}  // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &Remember;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a blocking read or sleep returns at once, so the loop sees the signal.
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::Received() {
    return received;
}
