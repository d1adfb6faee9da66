#include <cstdio>

int main() {
  std::fprintf(stderr, "zph_cfg: this program is not built yet.\n");
  return 1;
}
