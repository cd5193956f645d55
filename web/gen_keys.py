#!/usr/bin/env python3
"""Writes the page's key table (an ES module) from the display's, so that
the scan codes are written once: the named scan codes of platform/keys.h,
and display/keymap.cpp's plain and keypad keys, with each SDL key's name in
the browser (KeyboardEvent.code).

    gen_keys.py KEYS_H KEYMAP_CPP OUT_JS
"""
import re
import sys

# SDL's key names and the browser's for the same physical key.
BROWSER_CODE = {
    "RETURN": "Enter", "KP_ENTER": "NumpadEnter", "ESCAPE": "Escape", "BACKSPACE": "Backspace",
    "UP": "ArrowUp", "DOWN": "ArrowDown", "LEFT": "ArrowLeft", "RIGHT": "ArrowRight",
    "HOME": "Home", "END": "End", "PAGEUP": "PageUp", "PAGEDOWN": "PageDown",
    "INSERT": "Insert", "DELETE": "Delete", "KP_PERIOD": "NumpadDecimal",
}
for d in range(10):
    BROWSER_CODE["KP_%d" % d] = "Numpad%d" % d

keys_h, source, out = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(source, encoding="utf-8").read()
scans = {n: int(v, 0) for n, v in re.findall(r"constexpr int scan_(\w+) = (\d+);", open(keys_h, encoding="utf-8").read())}


def table(name):
    m = re.search(r"constexpr plain_key %s\[\] = \{(.*?)\};" % name, text, re.S)
    if not m:
        sys.exit("gen_keys.py: no table %s in %s" % (name, source))
    keys = {}
    for sym, scan, ch in re.findall(r"\{SDLK_(\w+),\s*pc::scan_(\w+),\s*(\d+)\}", m.group(1)):
        if sym not in BROWSER_CODE:
            sys.exit("gen_keys.py: no browser name for SDLK_%s" % sym)
        if scan not in scans:
            sys.exit("gen_keys.py: no scan_%s in %s" % (scan, keys_h))
        keys[BROWSER_CODE[sym]] = (scans[scan], int(ch))
    if not keys:
        sys.exit("gen_keys.py: the table %s is empty" % name)
    return keys


for needed in ("tab", "f1", "shift_f1", "ctrl_f1", "alt_f1"):
    if needed not in scans:
        sys.exit("gen_keys.py: no scan_%s in %s" % (needed, keys_h))


def js(keys):
    return "{\n" + "".join("  %s: [0x%02x, %d],\n" % (k, s, c) for k, (s, c) in keys.items()) + "}"


with open(out, "w", encoding="utf-8") as f:
    f.write("// Written by the build (web/gen_keys.py) from platform/keys.h and display/keymap.cpp.\n")
    f.write("// Keys that give the same keystroke whatever the modifiers: [scan, char].\n")
    f.write("export const PLAIN_KEYS = %s;\n" % js(table("plain_keys")))
    f.write("// The keypad without Num Lock: the editing keys printed on it.\n")
    f.write("export const KEYPAD_KEYS = %s;\n" % js(table("keypad_keys")))
    f.write("export const SCAN = {\n" + "".join("  %s: 0x%02x,\n" % kv for kv in sorted(scans.items())) + "};\n")
