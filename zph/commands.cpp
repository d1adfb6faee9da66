/*
 * Maps key names to the browser's commands through one ordered table. In_key2 runs the first entry
 * whose key matches and whose mode fits the list on show. Run_Movement runs only movement entries,
 * whatever the mode. Is_Quit_Key picks out the entries whose action is Quit. Small wrappers fit
 * Save_Tagline, Mult_Random, Move_Tagline and Boss_Key to the table's one-argument form. The
 * shifted keys transform a copy held in Work_Tag, so the tag file keeps its text.
 */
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

namespace keys = lib::keys;

void Confirm_Delete(Zph& z) {
  // A line that cannot be deleted is refused before the question.
  if (Refuse_Long_Line(z, "In_key2")) return;
  Hide_Pointer(z);
  lib::Screen_Part question = Info_Window(z, 24, 54, "Press Y to confirm Deletion", "In_key2");
  // Only the keyboard answers here.
  const std::string key_name = lib::Read_Key_Name(*z.Screen, lib::Key_Variant::Zph);
  // The question window closes whatever key was read; any answer other than Y leaves the tagline
  // where it is.
  question.End();
  if (key_name == keys::Y) {
    std::string tagline = Current_Tagline(z.Store);
    Save_Tagline(z, Tagline_Change::Delete, tagline);
  }
  // The pause comes whether or not anything was deleted.
  z.Screen->Delay(300);
  Show_Pointer(z);
}

void Multiple_Tag_Saved(Zph& z) {
  Hide_Pointer(z);
  // The append is finished before the notice appears, so the window only reports a done append.
  Append_Tag(z, Current_Tagline(z.Store), Current_Tagline_Encoding(z.Store));
  lib::Screen_Part saved = Info_Window(z, 29, 50, "Multiple Tag Saved", "In_key2");
  z.Screen->Delay(300);
  saved.End();
  Show_Pointer(z);
}

namespace {

// Builds a new std::string, so callers get text they may change without touching the store's own.
std::string Highlighted(const Zph& z) { return std::string(Current_Tagline(z.Store)); }

void Write_Highlighted(Zph& z) { Write_Tag(z, Highlighted(z), Current_Tagline_Encoding(z.Store)); }

// SHIFT F1 to SHIFT F8: the highlighted tagline in the style of the key,
// offered for writing; the file keeps its text.
template <const char* Key>
void Write_Transformed(Zph& z) {
  // The transform edits Work_Tag in place, so it must hold the highlighted text first.
  z.Work_Tag = Highlighted(z);
  const host::Text_Encoding encoding = Current_Tagline_Encoding(z.Store);
  // The result is ignored because each instantiation in the table is one of SHIFT F1 to SHIFT F8,
  // all of which Apply_Key_Transform accepts; z.Rng serves the B1FF translator, Counter_Byte the
  // freaky and random cases.
  Apply_Key_Transform(Key, z.Work_Tag, encoding, z.Rng, Counter_Byte);
  Write_Tag(z, z.Work_Tag, encoding);
}

void Add_Tagline(Zph& z) { Save_Tagline(z, Tagline_Change::Add, ""); }
void Delete_Unasked(Zph& z) { Save_Tagline(z, Tagline_Change::Delete, Highlighted(z)); }
void Modify_Tagline(Zph& z) { Save_Tagline(z, Tagline_Change::Modify, Highlighted(z)); }
// Is_Quit_Key recognises quit keys by comparing against this very function, so every quit entry
// must point here.
void Quit(Zph& z) { Exit_Program(z, "", 0); }
void Shell(Zph& z) { Boss_Key(z, Child_Program::Shell); }
void Mult_Random_Here(Zph& z) { Mult_Random(z, Pick_From::Current_File); }
void Mult_Random_Anywhere(Zph& z) { Mult_Random(z, Pick_From::Random_Files); }
// Run_Movement is handed on so the file choice of copy and move can move through the list.
void Move(Zph& z) { Move_Tagline(z, Move_Kind::Move, Run_Movement); }
void Copy(Zph& z) { Move_Tagline(z, Move_Kind::Copy, Run_Movement); }

using M = Command_Mode;
constexpr Command_Kind Movement = Command_Kind::Movement;
// Order matters: the first entry whose key and mode fit wins, so ENTER has one entry per list
// rather than a shared one.
constexpr Command Commands[] = {
    {keys::Enter, M::File_List, Enter_Tag_Mode},
    {keys::Enter, M::Tagline, Write_Highlighted},
    {keys::F1, M::Both, Help},
    {keys::F2, M::Both, About_ZPH},
    {keys::F10, M::Both, Shell},
    {keys::Shift_F1, M::Tagline, Write_Transformed<keys::Shift_F1>},
    {keys::Shift_F2, M::Tagline, Write_Transformed<keys::Shift_F2>},
    {keys::Shift_F3, M::Tagline, Write_Transformed<keys::Shift_F3>},
    {keys::Shift_F4, M::Tagline, Write_Transformed<keys::Shift_F4>},
    {keys::Shift_F5, M::Tagline, Write_Transformed<keys::Shift_F5>},
    {keys::Shift_F6, M::Tagline, Write_Transformed<keys::Shift_F6>},
    {keys::Shift_F7, M::Tagline, Write_Transformed<keys::Shift_F7>},
    {keys::Shift_F8, M::Tagline, Write_Transformed<keys::Shift_F8>},
    {keys::Ins, M::Tagline, Add_Tagline},
    {keys::Del, M::Tagline, Confirm_Delete},
    {keys::Ctrl_Y, M::Tagline, Delete_Unasked},
    {keys::Up_Arrow, M::Both, Line_Up, Movement},
    {keys::Down_Arrow, M::Both, Line_Down, Movement},
    {keys::Ctrl_Home, M::Both, List_First, Movement},
    {keys::Ctrl_End, M::Both, List_Last, Movement},
    {keys::Page_Down, M::Both, Page_Down, Movement},
    {keys::Page_Up, M::Both, Page_Up, Movement},
    {keys::Home, M::Both, Page_Top, Movement},
    {keys::End, M::Both, Page_Bottom, Movement},
    {keys::Alt_X, M::Both, Quit},
    {keys::Alt_Q, M::Both, Quit},
    {keys::Ctrl_X, M::Both, Quit},
    {keys::Ctrl_Q, M::Both, Quit},
    {keys::Alt_C, M::Both, Run_Config},
    {keys::E, M::Tagline, Modify_Tagline},
    {keys::F, M::Both, Find_Word},
    {keys::M, M::Tagline, Multiple_Tag_Saved},
    {keys::R, M::Tagline, Random_Tag},
    {keys::Ctrl_R, M::Both, Random_File_Tag},
    {keys::S, M::Tagline, Select_Tagfile},
    {keys::Ctrl_S, M::File_List, Split_Tag_File},
    {keys::T, M::Tagline, Mult_Random_Here},
    {keys::Alt_T, M::Both, Mult_Random_Anywhere},
    // Copy and move act on the highlighted tagline, so only while taglines
    // are shown: in the file list no tagline has been chosen.
    {keys::Alt_M, M::Tagline, Move},
    {keys::C, M::Tagline, Copy},
};

// For example, with File_Mode true a File_List entry passes and a Tagline entry fails; Both passes
// in either list.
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

void In_key2(Zph& z, const std::string& key_name) {
  for (const Command& c : Commands) {
    // A key with no entry, or whose entries all belong to the other list, falls through and does
    // nothing.
    if (key_name == c.Key && Mode_Allows(z, c.Mode)) {
      c.Run(z);
      return;
    }
  }
}

bool Run_Movement(Zph& z, const std::string& key_name) {
  for (const Command& c : Commands) {
    // Mode is not checked here; each movement entry is marked Both anyway.
    if (c.Kind == Command_Kind::Movement && key_name == c.Key) {
      c.Run(z);
      return true;
    }
  }
  return false;
}

}  // namespace zph
