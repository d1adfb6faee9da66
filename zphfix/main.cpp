/*
 * Entry point that passes the arguments to zphfix::Main and returns its exit code.
 */
#include "zphfix/zphfix.h"

int main(int argc, char** argv) { return zphfix::Main(argc, argv); }
