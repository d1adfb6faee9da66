/*
 * Hands the command line to zph::Main and exits with its result.
 */
#include "zph/startup.h"

int main(int argc, char** argv) { return zph::Main(argc, argv); }
