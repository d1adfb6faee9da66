#include "zph/main_loop.h"

#include "lib/key_names.h"
#include "zph/browser.h"
#include "zph/commands.h"
#include "zph/later_screens.h"

namespace zph {

namespace {
// One timer tick, rounded: what an idle pass waits while the mouse is watched.
constexpr int Tick_Ms = 55;
}  // namespace

bool Mouse_In_Use(const Zph& z) { return z.Config.Mouse_On != 0 && z.Mouse.Mouse_Buttons != 0; }

namespace {

// With the mouse in use and no key there, waits one tick and says so: the
// console wakes only for keys, not for the mouse, so the caller must look at
// the mouse again. Otherwise a key read may block.
bool Idle_Tick_For_Mouse(Zph& z) {
  if (!Mouse_In_Use(z) || z.Screen->Key_Waiting()) return false;
  z.Screen->Delay(Tick_Ms);
  return true;
}

}  // namespace

std::string Next_Key_Name(Zph& z) {
  if (Idle_Tick_For_Mouse(z)) return {};
  return lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
}

void Read_Command(Zph& z) {
  z.Key_Name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  // The key that wakes the blanked screen does nothing else.
  if (z.Saver_Active) z.Key_Name.assign(1, ' ');
  In_key2(z);
}

void Browse_Pass(Zph& z) {
  if (z.Config.Mouse_On != 0) Mouse_Poll(z);
  // No multitasker host is ever found here (Multitasker_Kind stays 0), so
  // there is no time slice to give back: the wait for a key blocks instead.
  if (Idle_Tick_For_Mouse(z)) return;
  Read_Command(z);
}

void Start_Browser(Zph& z) {
  Tag_Store& s = z.Store;
  s.Block_No = 0;
  s.File_Mode = true;
  Set_Mode(s, z.Screen_Cols);
  Build_File_List(s, z.Config.Tag_Path);
  Main_Screen(z);
  if (z.Config.Mouse_On != 0) Mouse_Show(z.Mouse);
  Select_Tagfile(z);
}

void Run_Browser(Zph& z) {
  Start_Browser(z);
  for (;;) Browse_Pass(z);
}

}  // namespace zph
