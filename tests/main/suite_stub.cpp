// Stands in for a program of the suite: prints "stub NAME ARGS..." (NAME
// from its program-name slot, then every further argument) and exits.
#include <string>

#include "platform/boot.h"
#include "platform/console.h"
#include "platform/dos.h"

int main(int argc, char** argv)
{
    pc::boot(argc, argv);
    std::string name = argc > 0 ? argv[0] : "";
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::string line = "stub " + name;
    for (int i = 1; i < argc; ++i) line += std::string(" ") + argv[i];
    pc::printf("%s\n", line.c_str());
    pc::exit(0);
}
