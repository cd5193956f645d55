// The inputs a data generator reads from outside the repository (typefaces,
// console fonts, the map's npm modules, espeak-ng's voice data) are recorded
// with their SHA-256 in a manifest beside the generator
// (tools/TOOL/inputs.sha256, in the format of `sha256sum`: the digest, two
// spaces, the path from the repository's root or an absolute path). A
// regeneration test checks them first: when they differ, the committed data
// cannot be made again on this machine, and the test says which input differs
// instead of showing a difference of the outputs.
#pragma once

#include <string>

namespace harness {

// Empty when every file of the manifest (a path from the repository's root)
// has its recorded digest; otherwise "the inputs differ: FILE, FILE" with a
// word on what to do.
std::string inputs_differ(const std::string& manifest);

} // namespace harness
