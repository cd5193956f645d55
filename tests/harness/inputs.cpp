#include "tests/harness/inputs.h"

#include <cstdio>
#include <memory>

namespace harness {

std::string inputs_differ(const std::string& manifest)
{
    const std::string root = TELLORA_TEST_SOURCE_DIR;
    const std::string command = "cd '" + root + "' && sha256sum --check --quiet '" + manifest + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    if (!out) return "the inputs differ: " + manifest + " cannot be checked (sha256sum)";
    // sha256sum names each file that differs or is missing: "PATH: FAILED ...".
    std::string text;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out.get())) > 0) text.append(buffer, n);
    int status = pclose(out.release());
    std::string files;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        std::size_t mark = line.rfind(": FAILED");
        if (mark != std::string::npos) files += (files.empty() ? "" : ", ") + line.substr(0, mark);
        at = end + 1;
    }
    if (files.empty() && status == 0) return {};
    if (files.empty()) files = manifest + " (cannot be read)";
    return "the inputs differ: " + files + " (" + manifest +
           " records the ones the committed data was made from; after `./run data` with these inputs, commit the "
           "data and the manifest together)";
}

} // namespace harness
