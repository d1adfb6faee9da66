/*
 * Shows the help pages and the About screen in one shared framed window and turns keys and mouse
 * clicks into page moves, a shell, a child program or leaving. Help keeps one page open at a time
 * through a Screen_Part whose drawing callback shows Pages[page]; moving to another page ends that
 * part before a new one is made. Each key name, or the footer button a click lands on, is looked
 * up in Keys_Of_A_Page, and names not there are read and dropped. About_ZPH loops until ESC, and a
 * click anywhere on the screen stands for a key. All rows come from Info_Row, so the layout
 * follows the screen's height.
 */
#include "zph/help_screens.h"

#include <optional>
#include <string>

#include "lib/key_names.h"
#include "lib/windows.h"
#include "zph/boss_key.h"
#include "zph/program_end.h"
#include "zph/screen_common.h"

namespace zph {

namespace {

namespace keys = lib::keys;

// Each page: its window's procedure name, heading, 13 line slots (a nullptr slot is skipped),
// footer column, footer and three footer spots (column range and key); a spot with no key is never
// matched by a click.
constexpr Help_Page Pages[] = {
    {"Help",
     "Help Menu - Page 1",
     {"F1              = Help Menu.",
      "F2              = About ZPH.",
      "F10             = Boss Key. (Dos Shell)",
      "Enter           = Select the Current Tagline or Tagline file.",
      "Shift F1        = Save Current Tagline in B1FF format.",
      "Shift F2        = Save Current Tagline in Freaky format.",
      "Shift F3        = Save Current Tagline in UPPERCASE.",
      "Shift F4        = Save Current Tagline in lowercase.",
      "Shift F5        = Save Current Tagline in rANdOm cASe.",
      "Shift F6        = Save Current Tagline sdrawkcaB.",
      "Shift F7        = Save Current Tagline in sWITCHED cASE.",
      "SHIFT F8        = Save Current Tagline in Proper Case.",
      "ALT + C         = Run Configuration Program."},
     10,
     "Page Down For Next Page, or ESC to return to ZPH.",
     {{11, 33, keys::Page_Down}, {39, 58, keys::Esc}, {}}},
    {"Help2",
     "Help Menu - Page 2",
     {"Up Arrow        = Go up one line.",
      "Down Arrow      = Go Down One line.",
      "End             = Go to the bottom line on the page.",
      "Home            = Go to the First line on the page.",
      "CTRL + Home     = Go to First tagline in the file.",
      "CTRL + End      = Go to Last tagline in the file.",
      "Page Up         = Go up One Page.",
      "PgDn            = Go down One Page.",
      "S               = Select another .TAG File.",
      "T               = Selectable number of Random Tags from",
      "                  Current Tagline file.",
      "ALT + T         = Selectable number of Random Tags from",
      "                  Random Tagline files."},
     9,
     "Page Up for Previous, Page Down for Next, ESC to return to ZPH",
     {{10, 30, keys::Page_Up}, {31, 50, keys::Page_Down}, {51, 70, keys::Esc}}},
    {"Help3",
     "Help Menu - Page 3",
     {"R               = Random Tagline from Current .TAG file.",
      "CTRL + R        = Random Tagline from Random .TAG file.",
      "INS             = Add a tagline to the current tagline file.",
      "DEL             = Delete the current tagline (Confirm).",
      "CTRL Y          = Delete the current tagline (No Confirm).",
      "E               = Edit current tagline (Results are saved).",
      "F               = Find a word in the current .TAG file.",
      "M               = Saves Multiple taglines.",
      "CTRL Q / ALT X  = Quit ZPH.",
      "ALT M           = Move Tagline.",
      "C               = Copy Tagline.",
      "CTRL + S        = Save all the taglines in multiple files.",
      nullptr},
     10,
     "Page Up for Previous page, or ESC to return to ZPH.",
     {{11, 35, keys::Page_Up}, {41, 60, keys::Esc}, {}}},
};

// The only keys Help acts on. F10 runs the shell with the current page left open.
constexpr Page_Key Keys_Of_A_Page[] = {
    {keys::Page_Down, Page_Action::Next},
    {keys::Page_Up, Page_Action::Previous},
    {keys::F10, Page_Action::Shell},
    {keys::Esc, Page_Action::Leave},
};

// The keys that run a child program from the About screen. ESC is not here: it is the loop's end
// test.
constexpr About_Key About_Children[] = {
    {keys::F10, Child_Program::Shell},
    {keys::Alt_C, Child_Program::Config},
};

constexpr const char* About_Lines[] = {
    " Well I have added a few things to this Version, but mainly",
    "better Ins, Copy and Move support, ability to split the",
    "tagline file into multiple tagline files (for echo's where",
    "you post a lot of multiple taglines...), as well as a few",
    "other minor modifications and additions.",
};

// Row r + offset of the help and About window (r: half the screen's rows),
// as laid out for 25 rows; a screen of 24 leaves out the blank row under the
// heading.
int Info_Row(const Zph& z, int offset) {
  const int r = z.Screen_Rows / 2;
  return Popup_Row(z, r + offset, r - 5);
}

// The window that the help pages (in the help window's colours) and the
// About screen (in the information window's) share, centred on the screen's
// rows.
void Open_Info_Screen(Zph& z, const lib::Window_Colors& c, const char* procedure) {
  lib::Windows& w = z.Win;
  // With 25 rows r is 12, so the window asks for rows 5 and 24.
  const int top = Info_Row(z, -7), bottom = Info_Row(z, 12);
  // The pointer stays hidden while the window is drawn. Show_Page and Show_About show it again
  // once their text is written.
  Hide_Pointer(z);
  Open_Window_Or_End(z, 8, top, 71, bottom, procedure);
  lib::Draw_Framed_Box(w, 8, top, 71, bottom, Attr(z, c.Frame), Attr(z, c.Text));
}

void Close_Info_Screen(Zph& z, lib::Screen_Part& screen) {
  // Hidden while the Screen_Part ends, so the screen under it is put back without the pointer
  // drawn into it.
  Hide_Pointer(z);
  screen.End();
  Show_Pointer(z);
}

void Show_Page(Zph& z, const Help_Page& page) {
  lib::Windows& w = z.Win;
  const uint8_t text = Attr(z, lib::Help_Window.Text);
  const uint8_t heading = Attr(z, lib::Help_Window.Heading);
  Open_Info_Screen(z, lib::Help_Window, page.Procedure);
  lib::Write_At(w, 31, Info_Row(z, -6), heading, page.Heading);
  // Slot i goes on offset -4 + i, so the 13 slots fill offsets -4 to 8, between the heading (-6)
  // and the footer (10).
  for (int i = 0; i < 13; ++i)
    if (page.Lines[i]) lib::Write_At(w, 10, Info_Row(z, -4 + i), text, page.Lines[i]);
  lib::Write_At(w, page.Footer_Col, Info_Row(z, 10), heading, page.Footer);
  Show_Pointer(z);
}

void Show_About(Zph& z) {
  lib::Windows& w = z.Win;
  const uint8_t text = Attr(z, lib::Info_Window.Text);
  const uint8_t heading = Attr(z, lib::Info_Window.Heading);
  Open_Info_Screen(z, lib::Info_Window, "About_ZPH");
  lib::Write_At(w, 32, Info_Row(z, -6), heading, "About ZPH V");
  // "About ZPH V" is 11 characters from column 32, so the version follows it at column 43.
  lib::Write_At(w, 43, Info_Row(z, -6), heading, Version);
  for (int i = 0; i < int(std::size(About_Lines)); ++i)
    lib::Write_At(w, 10, Info_Row(z, -4 + i), text, About_Lines[i]);
  Show_Pointer(z);
}

// The key name of a click on one of the page's footer buttons, or "".
const char* Footer_Click(const Zph& z, const Help_Page& page, const Mouse_Reading& m) {
  const int row = Info_Row(z, 10) + 1;  // the mouse counts rows from 1
  for (const Footer_Spot& spot : page.Spots)
    if (spot.Key && Mouse_In(m, spot.Left, row, spot.Right, row, 1)) return spot.Key;
  return nullptr;
}

const Page_Key* Find_Page_Key(const std::string& name) {
  for (const Page_Key& k : Keys_Of_A_Page)
    if (name == k.Key) return &k;
  return nullptr;
}

}  // namespace

std::span<const Help_Page> Help_Pages() { return Pages; }
std::span<const Page_Key> Page_Keys() { return Keys_Of_A_Page; }
std::span<const About_Key> About_Keys() { return About_Children; }

void Help(Zph& z) {
  const int last = int(std::size(Pages)) - 1;
  int page = 0;
  std::optional<lib::Screen_Part> shown;
  // The callback reads `page` by reference, so any redraw of this part shows the page current at
  // that time.
  shown.emplace(z.Win, [&z, &page] { Show_Page(z, Pages[page]); });
  for (;;) {
    std::string key_name = Next_Key_Name(z);
    if (z.Config.Mouse_On != 0) {
      Mouse_Reading m = Mouse_State(z.Mouse, *z.Screen);
      if (const char* clicked = Footer_Click(z, Pages[page], m)) key_name = clicked;
    }
    Wait_Buttons_Released(z);
    const Page_Key* k = Find_Page_Key(key_name);
    if (!k) continue;
    switch (k->Action) {
      case Page_Action::Next:
      case Page_Action::Previous: {
        // Page Up on the first page and Page Down on the last (index 2 of three) give a `to` out
        // of range and do nothing.
        int to = page + (k->Action == Page_Action::Next ? 1 : -1);
        if (to < 0 || to > last) break;
        // One page open at a time: the screen under it stays as it was.
        Close_Info_Screen(z, *shown);
        // Changed only after the old part has ended, since that part's callback reads `page`.
        page = to;
        shown.emplace(z.Win, [&z, &page] { Show_Page(z, Pages[page]); });
        break;
      }
      case Page_Action::Shell: Boss_Key(z, Child_Program::Shell); break;
      case Page_Action::Leave: Close_Info_Screen(z, *shown); return;
    }
  }
}

void About_ZPH(Zph& z) {
  lib::Screen_Part about(z.Win, [&z] { Show_About(z); });

  std::string key_name;
  do {
    key_name = Next_Key_Name(z);
    if (z.Config.Mouse_On != 0) {
      Mouse_Reading m = Mouse_State(z.Mouse, *z.Screen);
      // A click with button value 1 stands for ESC, one with value 3 for F10. Value 3 is tested
      // last, so it wins when both match.
      bool left = Mouse_In(m, 1, 1, z.Screen_Cols, z.Screen_Rows, 1);
      bool both = Mouse_In(m, 1, 1, z.Screen_Cols, z.Screen_Rows, 3);
      if (left) key_name = keys::Esc;
      if (both) key_name = keys::F10;
      // A click acts once: the buttons are let go before the shell runs or
      // the main screen looks at the mouse again.
      if (left || both) Wait_Buttons_Released(z);
    }
    for (const About_Key& k : About_Children)
      if (key_name == k.Key) Boss_Key(z, k.Runs);
  } while (key_name != keys::Esc);
  Close_Info_Screen(z, about);
}

}  // namespace zph
