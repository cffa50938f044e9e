/*
 * Turns the result of runCli into the process exit status.
 */
#include "app/Cli.h"

int main(int argc, char** argv) {
    return ts::exitStatus(ts::runCli(argc, argv));
}
