#include <cstdio>

int main() {
  std::fprintf(stderr, "zphdupe: this program is not built yet.\n");
  return 1;
}
