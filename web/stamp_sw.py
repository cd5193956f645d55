#!/usr/bin/env python3
"""Writes the service worker into the site with its version: a digest of
every other file of the site, and the list of those files."""
import hashlib
import os
import sys

template, site = sys.argv[1], sys.argv[2]
digest = hashlib.sha256()
names = []
for name in sorted(os.listdir(site)):
    path = os.path.join(site, name)
    if name == "sw.js" or not os.path.isfile(path):
        continue
    names.append(name)
    digest.update(name.encode() + b"\0")
    with open(path, "rb") as f:
        digest.update(f.read())
with open(template, encoding="utf-8") as f:
    text = f.read().replace("@SITE_DIGEST@", digest.hexdigest()[:16])
text = text.replace("@SITE_FILES@", ", ".join("'%s'" % n for n in names))
with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
    f.write(text)
