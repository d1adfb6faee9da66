/*
 * Starts the configuration program, returning zph_cfg::Main's exit code.
 */
#include "zph_cfg/main_menu.h"

int main(int argc, char** argv) { return zph_cfg::Main(argc, argv); }
