#include "zph/commands.h"

#include <string>

#include "lib/key_names.h"
#include "zph/browser.h"
#include "zph/case_transforms.h"
#include "zph/counter_byte.h"
#include "zph/find.h"
#include "zph/later_screens.h"
#include "zph/random_tags.h"
#include "zph/reply.h"
#include "zph/startup.h"
#include "zph/tag_edit.h"

namespace zph {

namespace {

bool Is(const Zph& z, const char* name) { return z.Key_Name == name; }

}  // namespace

bool Is_Quit_Key(const std::string& key_name) {
  return key_name == "ALT X" || key_name == "ALT Q" || key_name == "CTRL X" || key_name == "CTRL Q";
}

void Confirm_Delete(Zph& z) {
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

void In_key2(Zph& z) {
  Tag_Store& s = z.Store;
  // The tests run one after the other on the Key_Name and mode of the moment:
  // a command that empties Key_Name or changes the mode stops the later
  // tests from matching.
  auto tagline_mode = [&] { return !s.File_Mode; };
  auto file_mode = [&] { return s.File_Mode; };
  // The commands that hand a tagline on get a copy: they may reload the block.
  auto tagline = [&] { return std::string(Current_Tagline(s)); };

  if (Is(z, "ENTER") && file_mode()) Enter_Tag_Mode(z);
  if (Is(z, "ENTER") && tagline_mode()) Write_Tag(z, tagline());
  if (Is(z, "F1")) Help(z);
  if (Is(z, "F2")) About_ZPH(z);
  if (Is(z, "F10")) Boss_Key(z, true);

  static const char* const Shift_Keys[] = {"SHIFT F1", "SHIFT F2", "SHIFT F3", "SHIFT F4",
                                           "SHIFT F5", "SHIFT F6", "SHIFT F7", "SHIFT F8"};
  for (const char* key : Shift_Keys) {
    if (Is(z, key) && tagline_mode()) {
      z.Work_Tag = tagline();
      Apply_Key_Transform(z.Key_Name, z.Work_Tag, z.Rng, Counter_Byte);
      Write_Tag(z, z.Work_Tag);
    }
  }

  if (Is(z, "INS") && tagline_mode()) Save_Tagline(z, false, true, "");
  if (Is(z, "DEL") && tagline_mode()) Confirm_Delete(z);
  if (Is(z, "CTRL Y") && tagline_mode()) Save_Tagline(z, false, false, tagline());
  if (Is(z, "UP ARROW")) Line_Up(z);
  if (Is(z, "DOWN ARROW")) Line_Down(z);
  if (Is(z, "CTRL HOME")) List_First(z);
  if (Is(z, "CTRL END")) List_Last(z);
  if (Is(z, "PAGE DOWN")) Page_Down(z);
  if (Is(z, "PAGE UP")) Page_Up(z);
  if (Is(z, "HOME")) Page_Top(z);
  if (Is(z, "END")) Page_Bottom(z);
  if (Is_Quit_Key(z.Key_Name)) Exit_Program(z, "", 0);
  if (Is(z, "ALT C")) Run_Config(z);
  if (Is(z, "E") && tagline_mode()) Save_Tagline(z, true, false, tagline());
  if (Is(z, "F")) Find_Word(z);
  if (Is(z, "M") && tagline_mode()) Multiple_Tag_Saved(z);
  if (Is(z, "R") && tagline_mode()) Random_Tag(z);
  if (Is(z, "CTRL R")) Random_File_Tag(z);
  if (Is(z, "S") && tagline_mode()) Select_Tagfile(z);
  if (Is(z, "CTRL S") && file_mode()) Split_Tag_File(z);
  if (Is(z, "T") && tagline_mode()) Mult_Random(z, false);
  if (Is(z, "ALT T")) Mult_Random(z, true);
  // Copy and move act on the highlighted tagline, so only while taglines are
  // shown: in the file list no tagline has been chosen.
  if (Is(z, "ALT M") && tagline_mode()) Move_Tagline(z, true);
  if (Is(z, "C") && tagline_mode()) Move_Tagline(z, false);
}

}  // namespace zph
