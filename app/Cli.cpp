#include "app/Cli.h"

#include <cstdio>
#include <cstring>

namespace ts {

int runCli(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("trailspin %s\n", TRAILSPIN_VERSION);
            return 0;
        }
    std::printf("trailspin: the headless runner is not built yet\n");
    return 0;
}

}  // namespace ts
