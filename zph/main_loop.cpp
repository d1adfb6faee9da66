/*
 * Runs the interactive browser: Start_Browser puts the store in file-list mode and draws the
 * screens, then Run_Browser repeats Browse_Pass forever, each pass taking a mouse click when the
 * mouse option is on, then reading and dispatching a key.
 */
#include "zph/main_loop.h"

#include "lib/key_names.h"
#include "zph/browser.h"
#include "zph/commands.h"
#include "zph/mouse_menu.h"

namespace zph {

void Read_Command(Zph& z) {
  const std::string key_name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  // The key that wakes the blanked screen does nothing else.
  if (z.Saver_Active) return;
  In_key2(z, key_name);
}

void Browse_Pass(Zph& z) {
  if (z.Config.Mouse_On != 0) {
    Mouse_Poll(z);
    z.Screen->Wait_Input();
    // The wait may end on mouse input alone; returning then lets the next pass poll it instead of
    // blocking in the key read.
    if (!z.Screen->Key_Waiting()) return;
  }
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
