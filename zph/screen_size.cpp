/*
 * Refits zph to a new terminal height: its rows, the video buffer, the tag store's block size and
 * a full redraw, with the clock and screen saver put back.
 */
#include "zph/screen_size.h"

#include "lib/windows.h"
#include "zph/browser.h"
#include "zph/timer_hooks.h"

namespace zph {

void Fit_Screen(Zph& z, host::Terminal_Size size) {
  const int rows = Choose_Screen_Rows(size.Rows);
  if (rows == z.Screen_Rows) return;
  // The screen under the stars is drawn anew, then blanked again.
  const bool blanked = z.Saver_Active;
  if (blanked) {
    // Restores the clock flag the saver kept, so the redraw shows the clock before Blank_Screen
    // blanks again.
    z.Clock_Shown = z.Saver.Saved_Clock;
    z.Saver_Active = false;
  }
  z.Screen_Rows = rows;
  z.Screen->Video().Resize(rows, z.Screen_Cols);
  Change_Block_Size(z.Store, z.Config.Tag_Path, Block_Size_For(rows));
  lib::Redraw_Screen(z.Win, [&z] { Draw_Browser_Screen(z); });
  if (z.Clock_Shown) Draw_Clock(z);
  if (blanked) Blank_Screen(z);
}

}  // namespace zph
