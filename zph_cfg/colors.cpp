/*
 * Holds zph's colour data and the screens that change it: five preset schemes of 35 bytes (index 0
 * unused, 1 to 34 the slots), seven groups that pair one window's slots with editor labels, and
 * the menus built on them. Color_Menu runs Run_Menu over Color_Choices. Keys 1 to 5 copy a scheme
 * into c.Config.Colors and show the done box, 8 draws Color_Preview and 9 opens Color_Editor. The
 * editor's keys 1 to 7 call Edit_Group, which draws the chart and an input box and then walks the
 * group's slots through Slot_Prompt, which writes each answer straight into c.Config.Colors.
 */
#include "zph_cfg/colors.h"

#include <string>
#include <string_view>
#include <vector>

#include "lib/decimal.h"
#include "lib/line_editor.h"
#include "zph_cfg/menus.h"

namespace zph_cfg {

// Each entry after the first lists 35 values in slot order, and the end-of-line comments mark
// where each window's slots begin. The order must match the indices 0 to 4 that Color_Choices
// passes to Apply_Scheme_Done. In the four schemes listed here the background slots stay within 0
// to 7, the range Slot_Prompt accepts for them.
constexpr std::array<Color_Scheme, 5> Color_Schemes = {{
    {"Midday Blue", lib::Midday_Blue},
    {"Sunset Red",
     {0,                        // unused
      10, 4, 10, 4, 7, 0, 6, 0,  // top window, heading
      10, 4, 4, 0, 12,          // selection window
      10, 4, 12, 0, 15,         // check window
      15, 0, 6, 0, 15,          // help window
      15, 0, 6, 0, 15,          // information window
      10, 4, 12, 0, 4, 15}},    // find window
    {"Tundra",
     {0,
      15, 1, 11, 1, 15, 1, 11, 1,
      15, 1, 15, 0, 14,
      15, 1, 11, 0, 15,
      15, 2, 14, 2, 14,
      15, 4, 14, 4, 15,
      10, 2, 14, 0, 10, 15}},
    {"Sea Breeze",
     {0,
      1, 3, 8, 3, 3, 3, 15, 3,
      3, 1, 3, 1, 15,
      1, 3, 15, 3, 8,
      8, 7, 0, 7, 15,
      15, 4, 14, 4, 15,
      8, 7, 8, 7, 0, 15}},
    {"Greys",
     {0,
      8, 0, 7, 0, 0, 0, 15, 0,
      8, 0, 7, 0, 15,
      8, 0, 15, 0, 7,
      8, 0, 7, 0, 15,
      8, 0, 7, 0, 15,
      8, 0, 15, 0, 8, 7}},
}};

namespace {

// The labels of each group are padded to one length, so that each one
// covers the one before it.
constexpr const char* Top_Labels[] = {
    "Top Window Border Forground Color ", "Top Window Border Background Color",
    " Top Window Text Forground Color  ", " Top Window Text Background Color "};
constexpr const char* Heading_Labels[] = {
    "  Heading Border Forground Color  ", "  Heading Border Background Color ",
    "   Heading Text Forground Color   ", "   Heading Text Background Color  "};
constexpr const char* Selection_Labels[] = {
    "Selection Window Border Forground Color", "Selection Window Border Background Color",
    " Selection Window Text Forground Color  ", " Selection Window Text Background Color ",
    " Selection Window Text Highlight Color  "};
constexpr const char* Check_Labels[] = {
    "Check Window Border Forground Color", "Check Window Border Background Color",
    " Check Window Text Forground Color  ", " Check Window Text Background Color ",
    "     Check Window Heading Color     "};
constexpr const char* Help_Labels[] = {
    " Help Window Border Forground Color ", " Help Window Border Background Color",
    "  Help Window Text Forground Color  ", "  Help Window Text Background Color ",
    "      Help Window Heading Color     "};
constexpr const char* Info_Labels[] = {
    "Information Window Border Forground Color ", "Information Window Border Background Color",
    " Information Window Text Forground Color  ", " Information Window Text Background Color ",
    "     Information Window Heading Color     "};
// Edit_Group pairs label i with slot i of lib::Slots_Of, so this order is the slot order: the
// previous search word comes before the heading.
constexpr const char* Find_Labels[] = {
    "Find Window Border Forground Color", "Find Window Border Background Color ",
    "  Find Window Text Forground Color  ", "  Find Window Text Background Color ",
    "  Find Previous Search Word Color   ", "     Find Window Heading Color      "};

}  // namespace

// Index plus one is the editor key that opens the group. Label_Col is where the labels start on
// row 13, and with the padded length it sets their span; for example, 24 plus 34 characters puts
// the top window's labels on columns 24 to 57.
constexpr std::array<Color_Group, 7> Color_Groups = {{
    {&lib::Top_Window, 24, Top_Labels},
    {&lib::Heading_Box, 24, Heading_Labels},
    {&lib::Selection_Window, 22, Selection_Labels},
    {&lib::Check_Window, 23, Check_Labels},
    {&lib::Help_Window, 23, Help_Labels},
    {&lib::Info_Window, 21, Info_Labels},
    {&lib::Find_Window, 23, Find_Labels},
}};

// A label for every slot of each window.
static_assert([] {
  // Evaluated at compile time, so a window whose slot count changes without its labels stops the
  // build. It also keeps Edit_Group's Labels[i] in range.
  for (const Color_Group& group : Color_Groups)
    if (lib::Slots_Of(*group.Window).size() != group.Labels.size()) return false;
  return true;
}());

// Assigns the whole array, slot 0 included, and leaves every other Config field as it was.
void Apply_Scheme(Cfg& c, const Color_Scheme& scheme) { c.Config.Colors = scheme.Colors; }

namespace {

// The input field of the editor.
constexpr int Field_Col = 37, Field_Row = 16, Field_Len = 7;

// A background slot takes the eight dark colours; every other slot all sixteen.
long Slot_Limit(const char* label) {
  // The range comes from the label text alone: any label containing the word Background gets 7.
  // Because Slot_Prompt receives the label, renaming a label changes what its slot accepts, and an
  // empty label gives 15.
  return std::string_view(label).find("Background") != std::string_view::npos ? 7 : 15;
}

// Draws the chart and the field's box once, then prompts for the slots in order. Each Slot_Prompt
// returns only when its slot holds an accepted value, so the next label appears only after that.
void Edit_Group(Cfg& c, const Color_Group& group) {
  Color_Chart(c);
  // The box runs from Field_Col - 2 = 35 to Field_Col + Field_Len + 1 = 45, leaving a blank column
  // on each side of the seven-column field at 37 to 43.
  Input_Box(c, Field_Col - 2, Field_Col + Field_Len + 1, Field_Row);
  const std::vector<int> slots = lib::Slots_Of(*group.Window);
  for (size_t i = 0; i < slots.size(); ++i) {
    const char* label = group.Labels[i];
    lib::Write_At(c.Win, group.Label_Col, 13, White_On_Blue, label);
    // The first slot sees the field as Input_Box left it. For later slots it still holds the
    // previous answer, which is blanked before the next prompt draws its own value.
    if (i > 0) lib::Write_At(c.Win, Field_Col, Field_Row, White_On_Black, std::string(Field_Len, ' '));
    Slot_Prompt(c, slots[i], label);
  }
}

// index is 0 to 4 from the Color_Choices lambdas. The key that closes Done_Box is read there and
// does not reach the menu.
void Apply_Scheme_Done(Cfg& c, int index) {
  Apply_Scheme(c, Color_Schemes[size_t(index)]);
  Done_Box(c);
}

// The blank after Press is where Run_Menu shows the key. Key 0 has no action and After::Leave,
// which ends Run_Menu and so Color_Menu; keys 6 and 7 have no entry.
constexpr Menu_Choice Color_Choices[] = {
    {'1', "Press   for ZPH 'Midday Blue'Colors.", [](Cfg& c) { Apply_Scheme_Done(c, 0); }},
    {'2', "Press   for ZPH 'Sunset Red' Colors.", [](Cfg& c) { Apply_Scheme_Done(c, 1); }},
    {'3', "Press   for ZPH 'Tundra' Colors.", [](Cfg& c) { Apply_Scheme_Done(c, 2); }},
    {'4', "Press   for ZPH 'Sea Breeze' Colors.", [](Cfg& c) { Apply_Scheme_Done(c, 3); }},
    {'5', "Press   for ZPH 'Greys' Colors.", [](Cfg& c) { Apply_Scheme_Done(c, 4); }},
    {'8', "Press   to  Show Colors.", Color_Preview},
    {'9', "Press   to  Edit Colors.", Color_Editor},
    {'0', "Press   For Main Menu.", nullptr, After::Leave},
};

// Keys 1 to 7 select Color_Groups in order. Key 0 returns to Color_Menu, which then waits for a
// key of its own.
constexpr Menu_Choice Editor_Choices[] = {
    {'1', "Press   for Top Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[0]); }},
    {'2', "Press   for Heading Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[1]); }},
    {'3', "Press   for Main Selection Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[2]); }},
    {'4', "Press   for Is Tag OK? Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[3]); }},
    {'5', "Press   for Help Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[4]); }},
    {'6', "Press   for Info Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[5]); }},
    {'7', "Press   for Find Window Colors.", [](Cfg& c) { Edit_Group(c, Color_Groups[6]); }},
    {'8', "Press   to  Show Current Screen Colors.", Color_Preview},
    {'0', "Press   for Previous Menu.", nullptr, After::Leave},
};

}  // namespace

// The first value is the title's column on row 2; the tests read Color Menu at column 35.
void Color_Menu(Cfg& c) { Run_Menu(c, {35, "Color Menu", Color_Choices}); }

void Color_Editor(Cfg& c) {
  Run_Menu(c, {28, "Change Window Colors Menu", Editor_Choices, Field_Colour::White_On_Black});
}

// Writes through a reference, so every parsed entry is kept even when refused: typing 16 on a
// foreground slot leaves 16 there while the prompt asks again.
void Slot_Prompt(Cfg& c, int slot, const char* label) {
  uint8_t& colour = c.Config.Colors[size_t(slot)];
  const long limit = Slot_Limit(label);
  // std::to_string receives the byte promoted to an integer, so the field starts with digits such
  // as 9, not a character.
  std::string text = std::to_string(colour);
  for (;;) {
    bool escaped = false;
    // Esc gives back the text the field started with, which is then taken
    // as if entered: right away that is the slot's own value.
    text = lib::Edit_Line(c.Win, *c.Screen, Field_Col, Field_Row, text, Field_Len, escaped);
    // An emptied field accepts the slot's current value only if it fits. For example, 9 on a
    // background slot (limit 7) keeps the prompt asking, with the field left empty.
    if (text.empty()) {
      if (colour <= limit) return;
      continue;
    }
    long number = 0;
    // Text that Parse_Decimal rejects becomes 0, which every slot accepts, so a word such as red
    // sets black and ends the prompt.
    if (!lib::Parse_Decimal(text, number)) number = 0;
    // Only the low byte is stored: -1 becomes 255 and 256 becomes 0.
    colour = uint8_t(number & 0xFF);
    // The range test uses number, not the stored byte, so 256 is refused even though the slot now
    // holds 0. A refusal loops back with the typed text still in the field, and Esc then gives
    // that text again.
    if (number >= 0 && number <= limit) return;
  }
}

// Draws over Screen_Frame a filled frame on columns 10 to 70, rows 1 to 11, holding the title and
// six rows of names whose two-blank gaps take the numbers.
void Color_Chart(Cfg& c) {
  lib::Windows& w = c.Win;
  Screen_Frame(c);
  lib::Draw_Frame(w, 10, 1, 70, 11, 2, White_On_Grey);
  lib::Fill_Box(w, 11, 2, 69, 10, ' ', White_On_Grey);
  lib::Write_At(w, 36, 2, Blue_On_Grey, "Colors.");
  constexpr const char* Names[] = {
      "  = Black           = Blue             = Green",
      "  = Cyan            = Red              = Magenta",
      "  = Brown           = Grey             = Dark Grey",
      "  = Lt Blue         = Lt Green         = Lt Cyan",
      "  = Lt Red          = Lt Magenta       = Yellow",
      "  = White",
  };
  for (int i = 0; i < 6; ++i) lib::Write_At(w, 12, 4 + i, White_On_Grey, Names[i]);
  // colour % 3 picks the column and colour / 3 the row: 10 goes to column 30 of row 4 + 3 = 7, and
  // its two digits fill the gap so it reads 10=.
  constexpr int Number_Cols[] = {12, 30, 49};
  for (int colour = 0; colour <= 15; ++colour)
    lib::Write_At(w, Number_Cols[colour % 3], 4 + colour / 3, Blue_On_Grey, std::to_string(colour));
}

// Draws from the current c.Config, so unsaved edits show. Later boxes cover earlier ones: the
// check window covers the selection window's rows 15 to 22, and the find window, drawn last, cuts
// into the help and information windows.
void Color_Preview(Cfg& c) {
  lib::Windows& w = c.Win;
  auto on = [&c](lib::Slot_Pair pair) { return lib::Attr(c.Config, pair); };
  // The picture of zph's screen has no blank row under the menus' title; a
  // screen one row short leaves out the one under the check window's heading.
  constexpr int Picture_Spare_Row = 18;
  // The menus' own spare row is kept here and restored after the key, so the menus find it as they
  // set it.
  const int menus_spare_row = w.Spare_Row;
  lib::Set_Spare_Row(w, Picture_Spare_Row);
  Screen_Frame(c);

  // The top bar and the title box in it.
  lib::Draw_Frame(w, 0, 0, 79, 4, 2, on(lib::Top_Window.Frame));
  lib::Fill_Box(w, 1, 1, 78, 3, ' ', on(lib::Top_Window.Text));
  lib::Write_At(w, 7, 2, on(lib::Top_Window.Text), "F1=Help");
  lib::Draw_Frame(w, 22, 1, 58, 3, 2, on(lib::Heading_Box.Frame));
  lib::Fill_Box(w, 23, 2, 57, 2, ' ', on(lib::Heading_Box.Text));
  // Makes the heading text pair the window's current colours, so the plain Write at column 24 of
  // row 2 draws in them.
  lib::Use_Colors(w, c.Config, lib::Heading_Box.Text);
  lib::Set_Write_Pos(w, 24, 2);
  lib::Write(w, "Zephrin V3.46");

  // The selection window.
  lib::Draw_Framed_Box(w, 0, 5, 79, 24, on(lib::Selection_Window.Frame), on(lib::Selection_Window.Text));
  lib::Write_At(w, 2, 6, on(lib::Selection_Window.Bar), "This is the text highlight color");
  lib::Write_At(w, 2, 7, on(lib::Selection_Window.Text), "This is the normal text color");
  // Row 23 lies below the check window's rows 15 to 22, so this line survives the later boxes.
  lib::Write_At(w, 2, 23, on(lib::Selection_Window.Text), "Press any key to continue.");

  // A help window.
  lib::Draw_Framed_Box(w, 4, 8, 37, 14, on(lib::Help_Window.Frame), on(lib::Help_Window.Text));
  lib::Write_At(w, 16, 9, on(lib::Help_Window.Heading), "Help Menu");
  lib::Write_At(w, 6, 10, on(lib::Help_Window.Text), "F1              = Help Menu");
  lib::Write_At(w, 6, 11, on(lib::Help_Window.Text), "F2              = About ZPH");

  // An information window.
  lib::Draw_Framed_Box(w, 42, 8, 75, 14, on(lib::Info_Window.Frame), on(lib::Info_Window.Text));
  lib::Write_At(w, 52, 9, on(lib::Info_Window.Heading), "About ZPH V3.40");
  lib::Write_At(w, 44, 11, on(lib::Info_Window.Text), "This is the second major re-");
  lib::Write_At(w, 44, 12, on(lib::Info_Window.Text), "Handler Program, and the first");

  // The check window.
  lib::Draw_Framed_Box(w, 0, 15, 79, 22, on(lib::Check_Window.Frame), on(lib::Check_Window.Text));
  lib::Write_At(w, 20, 17, on(lib::Check_Window.Heading), "ENTER to accept, ESC to Reselect Tagline.");
  lib::Write_At(w, 2, 20, on(lib::Check_Window.Text), "Zephrin - The best for MUCH Less.");

  // The find window, its cursor in the input field.
  lib::Draw_Framed_Box(w, 20, 10, 60, 14, on(lib::Find_Window.Frame), on(lib::Find_Window.Text));
  lib::Write_At(w, 36, 11, on(lib::Find_Window.Heading), "Find Text");
  lib::Set_Cursor(w, 22, 13);
  lib::Write_At(w, 22, 13, on(lib::Find_Window.Word), "Search");

  // The key is consumed here, and the calling menu never sees it as a choice.
  Read_Key(c);
  lib::Set_Spare_Row(w, menus_spare_row);
  // Afterwards the text attribute is white on black, the 0x0F the tests read from Text_Attr.
  White_Fields(c);
  // The menus keep the cursor hidden.
  lib::Hide_Cursor(w);
}

}  // namespace zph_cfg
