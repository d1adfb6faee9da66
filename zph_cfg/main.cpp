#include "zph_cfg/main_menu.h"

int main() { return zph_cfg::Main(); }
