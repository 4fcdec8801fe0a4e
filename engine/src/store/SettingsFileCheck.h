#pragma once

#include <string>

#include "store/SettingsSql.h"

// Checking a file before the settings store trusts it: whose it is, whether its bytes are sound,
// whether it may be written, and setting it up for durable writes. Nothing here changes a file
// that is not ours or that is damaged; the verdict says what the store does with it.
namespace engine::settings {

enum class Verdict {
    Usable,    // a settings store (or an empty file), set up for durable writes
    Damaged,   // a settings store whose bytes are damaged: set it aside
    Foreign,   // not a settings store at all (a text file, another program's database): hands off
    ReadOnly,  // a good store we may not write: use a copy of it
    Unusable,  // cannot be opened right now (no permission, locked, I/O): leave it alone
};

struct Verdicted {
    Verdict verdict = Verdict::Usable;
    std::string reason;
    bool busy = false;  // Unusable because another process held the file: worth another try
};

struct OpenedFile {
    Connection connection;
    Verdicted result;
};

// Whether the file is ours to open, decided from the main file alone, opened immutable: nothing is
// locked, created or replayed (SQLite would otherwise replay a -wal lying beside another program's
// database into it). Damage is left for the full open to find.
Verdicted CheckOwner(const std::string& path);

// Opens the file for reading and writing (creating it), checks it and, when it is a usable store,
// sets it up for durable writes. While another process holds the file (two games starting at the
// same moment on a new file) it tries again, up to kBusyTimeoutMs.
OpenedFile OpenFile(const std::string& path);

// A connection that only reads, for a store that cannot be written; null unless it is a good store.
Connection OpenForReading(const std::string& path);

}  // namespace engine::settings
