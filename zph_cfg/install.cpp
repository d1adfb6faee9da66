#include "zph_cfg/install.h"

namespace zph_cfg {

void Install_Menu(Cfg&) {}

}  // namespace zph_cfg
