// The fixed information screens of zph: the three help pages (F1), paged
// with PAGE DOWN and PAGE UP, and the About screen (F2). Both answer to the
// mouse and run the shell on F10.
#pragma once

#include <span>

#include "zph/boss_key.h"
#include "zph/zph_state.h"

namespace zph {

// The help pages, until the user leaves with ESC. The screen under the help
// window comes back exactly.
void Help(Zph& z);

// The About screen, until the user leaves with ESC (or a click).
void About_ZPH(Zph& z);

// A mouse button on a help page's footer: columns left..right counted from
// 1 on the footer row, left button; a click there gives the key name.
struct Footer_Spot {
  int Left = 0, Right = 0;
  const char* Key = nullptr;
};

struct Help_Page {
  const char* Procedure;  // the name an end for want of a window gives
  const char* Heading;
  const char* Lines[13];  // rows r - 4 to r + 8 (r: half the screen's rows); null: blank
  int Footer_Col;
  const char* Footer;
  Footer_Spot Spots[3];  // Key null: no more
};
std::span<const Help_Page> Help_Pages();

// What a key does on a help page.
enum class Page_Action { Next, Previous, Shell, Leave };
struct Page_Key {
  const char* Key;
  Page_Action Action;
};
std::span<const Page_Key> Page_Keys();

// The keys of the About screen that run a program (ESC leaves it).
struct About_Key {
  const char* Key;
  Child_Program Runs;
};
std::span<const About_Key> About_Keys();

}  // namespace zph
