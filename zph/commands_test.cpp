#include "zph/commands.h"

#include <gtest/gtest.h>

#include <set>

#include "lib/key_names.h"
#include "zph/help_screens.h"
#include "zph/mouse_menu.h"

namespace {

// Every name the key reader gives for some key press.
std::set<std::string> Producible_Names() {
  std::set<std::string> names;
  for (int ch = 1; ch < 256; ++ch) names.insert(lib::Key_Name({uint8_t(ch), 0}, lib::Key_Variant::Zph));
  for (int scan = 0; scan < 256; ++scan) names.insert(lib::Key_Name({0, uint8_t(scan)}, lib::Key_Variant::Zph));
  return names;
}

// A name in a table that no key press gives would make its entry dead.
TEST(Key_Tables, EveryNameComparedAgainstIsOneTheKeyReaderGives) {
  const std::set<std::string> producible = Producible_Names();
  std::set<std::string> dispatched;
  for (const zph::Command& c : zph::Command_Table()) {
    EXPECT_TRUE(producible.count(c.Key)) << "dispatcher: " << c.Key;
    dispatched.insert(c.Key);
  }
  for (const zph::Page_Key& k : zph::Page_Keys()) EXPECT_TRUE(producible.count(k.Key)) << "help: " << k.Key;
  for (const zph::About_Key& k : zph::About_Keys()) EXPECT_TRUE(producible.count(k.Key)) << "about: " << k.Key;
  // The mouse gives names as if they were typed: each must be one the screen
  // it is given to acts on.
  for (const zph::Help_Page& p : zph::Help_Pages())
    for (const zph::Footer_Spot& s : p.Spots)
      if (s.Key) {
        bool acted_on = false;
        for (const zph::Page_Key& k : zph::Page_Keys()) acted_on = acted_on || std::string(s.Key) == k.Key;
        EXPECT_TRUE(acted_on) << "help footer: " << s.Key;
      }
  for (const zph::Menu_Entry& e : zph::Mouse_Menu_Entries()) {
    if (e.Key) {
      EXPECT_TRUE(dispatched.count(e.Key)) << "mouse menu: " << e.Key;
    }
  }
  for (const zph::Paging_Spot& p : zph::Paging_Spots()) EXPECT_TRUE(dispatched.count(p.Key)) << "paging: " << p.Key;
}

}  // namespace
