#include "zphfix/zphfix.h"
namespace zphfix {
int Main() { return 1; }
}
