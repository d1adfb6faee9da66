// The browser screen: the top band, the framed list of tagline files or of
// the taglines of the loaded block, the highlight bar, and the movements
// that page through a list (and, in tagline mode, through the blocks of the
// file). Every operation works on the active list through Cur_Row,
// Cur_Screen and Cur_Count, so each one serves both lists.
#pragma once

#include <cstdint>
#include <string>

#include "zph/zph_state.h"

namespace zph {

// Opens the window of the whole screen that lies under everything zph
// draws, with the cursor hidden.
void Open_Main_Window(Zph& z);

// Draws the fixed screen (top band, title, list frame) and opens the list
// window, which stays open for the whole run.
void Main_Screen(Zph& z);

// What lies under every pop-up, as the browser stands: the main window, the
// fixed screen, and the file list in its box or the taglines, with the bar.
// Draws the screen of a new size (lib::Redraw_Screen).
void Draw_Browser_Screen(Zph& z);

// Enters file-list mode: opens the cover and file box windows, draws the
// file box and the file list with the bar on the remembered file.
void Select_Tagfile(Zph& z);

// Opens the cover and file box windows over the list and draws the file list
// in its box with the bar on the remembered file; `procedure` names the
// caller when a window cannot be opened.
void Open_File_Box(Zph& z, const std::string& procedure);

// Leaves file-list mode for the taglines of the highlighted file: loads its
// first block, closes the file box and cover windows, draws the list.
void Enter_Tag_Mode(Zph& z);

// Redraws the visible page of the active list (and, in tagline mode, the
// file name band); draws the bar only when it is on row 1.
void Draw_List(Zph& z);

// Puts the bar on entry i (1..Cur_Count) of the loaded list, drawing the
// page that holds it.
void Place_Row(Zph& z, int i);

// The bar: drawn on / taken off list row `row` (1..Page_Rows) of the active list.
void Bar_On(Zph& z, int row);
void Bar_Off(Zph& z, int row);

// The movements.
void Line_Up(Zph& z);      // UP ARROW
void Line_Down(Zph& z);    // DOWN ARROW
void Page_Up(Zph& z);      // PAGE UP
void Page_Down(Zph& z);    // PAGE DOWN
void Page_Top(Zph& z);     // HOME
void Page_Bottom(Zph& z);  // END
void List_First(Zph& z);   // CTRL HOME
void List_Last(Zph& z);    // CTRL END

}  // namespace zph
