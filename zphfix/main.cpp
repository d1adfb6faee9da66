#include "zphfix/zphfix.h"

int main() { return zphfix::Main(); }
