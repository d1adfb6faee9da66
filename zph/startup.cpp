#include "zph/startup.h"
namespace zph {
int Main(int, char**) { return 1; }
}
