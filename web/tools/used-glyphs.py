#!/usr/bin/env python3
"""Writes every character the game can put on the screen, for cutting its fonts down to them.

The texts come from the assets' JSON (scenes, levels, templates) and from the string literals of
the game's and the engine's sources (panel texts, the read-out, numbers), plus printable ASCII so
that any number or name made at run time is still drawn.

    used-glyphs.py OUTPUT ROOT
"""
import pathlib
import re
import sys

out, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
chars = {chr(c) for c in range(0x20, 0x7F)}
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
for folder, patterns in (("assets", ["*.json"]), ("game", ["*.cpp", "*.h"]), ("engine", ["*.cpp", "*.h"])):
    for pattern in patterns:
        for path in (root / folder).rglob(pattern):
            if "imagesets" in path.parts:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in literal.finditer(text):
                chars.update(c for c in match.group(1) if c.isprintable() and c != "\ufffd")
out.write_text("".join(sorted(chars)), encoding="utf-8")
