#!/bin/sh
# Records the digests of a generator's outside inputs again, after the data
# has been made from them:
#
#   record_inputs.sh ROOT MANIFEST...
#
# Each MANIFEST (a path from the repository's root ROOT) lists files in the
# format of `sha256sum` (digest, two spaces, path from ROOT or absolute); the
# digests are replaced by those of the files as they are now. A missing file
# is an error and leaves the manifest as it was.
set -eu
root=$1; shift
cd "$root"
for manifest in "$@"; do
    files=$(sed 's/^[0-9a-f]*  //' "$manifest")
    # shellcheck disable=SC2086  # the paths hold no spaces
    sha256sum $files > "$manifest.new"
    mv "$manifest.new" "$manifest"
done
