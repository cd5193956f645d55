// Every program calls boot first: it attaches the program to the machine of
// its run, or starts a new run (machine, clock, data directory, display).
#pragma once

namespace pc {

void boot(int argc, char** argv);

} // namespace pc
