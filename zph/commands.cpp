#include "zph/commands.h"

#include <string>

#include "lib/key_names.h"
#include "zph/boss_key.h"
#include "zph/browser.h"
#include "zph/case_transforms.h"
#include "zph/counter_byte.h"
#include "zph/find.h"
#include "zph/help_screens.h"
#include "zph/program_end.h"
#include "zph/random_tags.h"
#include "zph/reply.h"
#include "zph/screen_common.h"
#include "zph/tag_edit.h"

namespace zph {

void Confirm_Delete(Zph& z) {
  // A line that cannot be deleted is refused before the question.
  if (Refuse_Long_Line(z, "In_key2")) {
    z.Key_Name.clear();
    return;
  }
  Hide_Pointer(z);
  Open_Info_Window(z, 24, 54, "Press Y to confirm Deletion", "In_key2");
  // Only the keyboard answers here.
  z.Key_Name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  lib::Close_Window(z.Win, true);
  if (z.Key_Name == "Y") {
    std::string tagline = Current_Tagline(z.Store);
    Save_Tagline(z, false, false, tagline);
  }
  z.Screen->Delay(300);
  Show_Pointer(z);
  z.Key_Name.clear();
}

void Multiple_Tag_Saved(Zph& z) {
  Hide_Pointer(z);
  Append_Tag(z, Current_Tagline(z.Store));
  Open_Info_Window(z, 29, 50, "Multiple Tag Saved", "In_key2");
  z.Screen->Delay(300);
  lib::Close_Window(z.Win, true);
  Show_Pointer(z);
}

namespace {

std::string Highlighted(const Zph& z) { return std::string(Current_Tagline(z.Store)); }

void Write_Highlighted(Zph& z) { Write_Tag(z, Highlighted(z)); }

// SHIFT F1 to SHIFT F8: the highlighted tagline in the key's style, offered
// for writing; the file keeps its text.
void Write_Transformed(Zph& z) {
  z.Work_Tag = Highlighted(z);
  Apply_Key_Transform(z.Key_Name, z.Work_Tag, z.Rng, Counter_Byte);
  Write_Tag(z, z.Work_Tag);
}

void Add_Tagline(Zph& z) { Save_Tagline(z, false, true, ""); }
void Delete_Unasked(Zph& z) { Save_Tagline(z, false, false, Highlighted(z)); }
void Modify_Tagline(Zph& z) { Save_Tagline(z, true, false, Highlighted(z)); }
void Quit(Zph& z) { Exit_Program(z, "", 0); }
void Shell(Zph& z) { Boss_Key(z, Child_Program::Shell); }
void Mult_Random_Here(Zph& z) { Mult_Random(z, false); }
void Mult_Random_Anywhere(Zph& z) { Mult_Random(z, true); }
void Move(Zph& z) { Move_Tagline(z, true); }
void Copy(Zph& z) { Move_Tagline(z, false); }

using M = Command_Mode;
constexpr Command Commands[] = {
    {"ENTER", M::File_List, Enter_Tag_Mode},
    {"ENTER", M::Tagline, Write_Highlighted},
    {"F1", M::Both, Help},
    {"F2", M::Both, About_ZPH},
    {"F10", M::Both, Shell},
    {"SHIFT F1", M::Tagline, Write_Transformed},
    {"SHIFT F2", M::Tagline, Write_Transformed},
    {"SHIFT F3", M::Tagline, Write_Transformed},
    {"SHIFT F4", M::Tagline, Write_Transformed},
    {"SHIFT F5", M::Tagline, Write_Transformed},
    {"SHIFT F6", M::Tagline, Write_Transformed},
    {"SHIFT F7", M::Tagline, Write_Transformed},
    {"SHIFT F8", M::Tagline, Write_Transformed},
    {"INS", M::Tagline, Add_Tagline},
    {"DEL", M::Tagline, Confirm_Delete},
    {"CTRL Y", M::Tagline, Delete_Unasked},
    {"UP ARROW", M::Both, Line_Up},
    {"DOWN ARROW", M::Both, Line_Down},
    {"CTRL HOME", M::Both, List_First},
    {"CTRL END", M::Both, List_Last},
    {"PAGE DOWN", M::Both, Page_Down},
    {"PAGE UP", M::Both, Page_Up},
    {"HOME", M::Both, Page_Top},
    {"END", M::Both, Page_Bottom},
    {"ALT X", M::Both, Quit},
    {"ALT Q", M::Both, Quit},
    {"CTRL X", M::Both, Quit},
    {"CTRL Q", M::Both, Quit},
    {"ALT C", M::Both, Run_Config},
    {"E", M::Tagline, Modify_Tagline},
    {"F", M::Both, Find_Word},
    {"M", M::Tagline, Multiple_Tag_Saved},
    {"R", M::Tagline, Random_Tag},
    {"CTRL R", M::Both, Random_File_Tag},
    {"S", M::Tagline, Select_Tagfile},
    {"CTRL S", M::File_List, Split_Tag_File},
    {"T", M::Tagline, Mult_Random_Here},
    {"ALT T", M::Both, Mult_Random_Anywhere},
    // Copy and move act on the highlighted tagline, so only while taglines
    // are shown: in the file list no tagline has been chosen.
    {"ALT M", M::Tagline, Move},
    {"C", M::Tagline, Copy},
};

bool Mode_Allows(const Zph& z, Command_Mode mode) {
  return mode == M::Both || (mode == M::File_List) == z.Store.File_Mode;
}

}  // namespace

std::span<const Command> Command_Table() { return Commands; }

bool Is_Quit_Key(const std::string& key_name) {
  for (const Command& c : Commands)
    if (c.Run == Quit && key_name == c.Key) return true;
  return false;
}

void In_key2(Zph& z) {
  // Each entry is tried on the Key_Name and mode of that moment.
  for (const Command& c : Commands)
    if (z.Key_Name == c.Key && Mode_Allows(z, c.Mode)) c.Run(z);
}

}  // namespace zph
