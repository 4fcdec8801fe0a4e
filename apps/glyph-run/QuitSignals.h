#pragma once

// QuitSignals: Ctrl-C (SIGINT) and SIGTERM end a run the way closing the window does: the frame
// loop stops at the end of the frame, the recording gets its quit line, the settings and the
// analytics file are closed, and the process exits with 128 + the signal (130, 143), as a shell
// expects of a program stopped by one. Installed after the window opens, so it replaces the
// handlers the window system puts in.
class QuitSignals {
public:
    static void Install();
    static int Received();  // the signal that asked to quit, or 0
};
