#!/usr/bin/env python3
"""Bundles the shipped data for the web edition: data.bin holds the files one
after another, data.json their names, offsets and sizes."""
import json
import os
import sys

site, files = sys.argv[1], sorted(sys.argv[2:], key=os.path.basename)
os.makedirs(site, exist_ok=True)
index, blob = [], bytearray()
for path in files:
    with open(path, "rb") as f:
        data = f.read()
    index.append({"name": os.path.basename(path), "offset": len(blob), "size": len(data)})
    blob += data
with open(os.path.join(site, "data.bin"), "wb") as f:
    f.write(blob)
with open(os.path.join(site, "data.json"), "w") as f:
    json.dump({"files": index, "size": len(blob)}, f)
