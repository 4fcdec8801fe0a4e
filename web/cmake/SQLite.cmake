# SQLite from its amalgamation (scripts/web-sqlite builds it from Debian's source package), for the
# settings store. Single-threaded like the page; nothing loads extensions; no WAL, whose shared
# memory index the browser's file system cannot map (the rollback journal is as durable).
if(NOT EXISTS ${GLYPH_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "no SQLite amalgamation in ${GLYPH_SQLITE_DIR}: run scripts/setup-deps --web")
endif()
add_library(glyph_sqlite3 STATIC ${GLYPH_SQLITE_DIR}/sqlite3.c)
target_include_directories(glyph_sqlite3 SYSTEM PUBLIC ${GLYPH_SQLITE_DIR})
target_compile_definitions(glyph_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                                 SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_WAL)
target_compile_options(glyph_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS glyph_sqlite3)
