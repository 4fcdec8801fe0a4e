#!/usr/bin/env python3
"""Finishes the browser page in its build folder after the game is linked.

Copies the page's own files (web/page: index.html, the manifest, the icons, the service worker)
next to the game, writes into index.html the sizes its loading bar counts, names the service
worker's cache after a hash of the first screen's files (a new build, a new cache), and writes a
gzip copy (FILE.gz) of every file that shrinks, which the page's server sends to browsers that
take gzip.

    finish-page.py SOURCE_PAGE_FOLDER BUILT_PAGE_FOLDER
"""
import hashlib
import json
import pathlib
import shutil
import sys

source, page = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])

# What the game needs before its first frame; the service worker keeps exactly these on install.
FIRST_SCREEN = ["index.html", "glyph-run.js", "glyph-run.wasm", "glyph-run.data", "manifest.webmanifest",
                "favicon.ico", "icons/icon-192.png", "icons/icon-512.png", "icons/icon-maskable-512.png"]


def fill(text, marker, value):
    start = text.index(marker)
    end = text.index(marker, start + len(marker)) + len(marker)
    return text[:start] + value + text[end:]


for name in ["manifest.webmanifest", "favicon.ico", "icons"]:
    if (source / name).is_dir():
        shutil.copytree(source / name, page / name, dirs_exist_ok=True)
    else:
        shutil.copy2(source / name, page / name)

sizes = {name: (page / name).stat().st_size for name in ["glyph-run.wasm", "glyph-run.data"]}
index = (source / "index.html").read_text(encoding="utf-8")
(page / "index.html").write_text(fill(index, "/*FIRST_SCREEN*/", json.dumps(sizes)), encoding="utf-8")

digest = hashlib.sha256()
for name in FIRST_SCREEN:
    digest.update(name.encode() + b"\0" + (page / name).read_bytes())
worker = (source / "sw.js").read_text(encoding="utf-8")
worker = worker.replace("/*VERSION*/", digest.hexdigest()[:16])
worker = fill(worker, "/*FILES*/", json.dumps(["./"] + FIRST_SCREEN))
(page / "sw.js").write_text(worker, encoding="utf-8")
