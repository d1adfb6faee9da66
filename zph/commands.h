// The dispatcher of the browser's command keys, its table, and the two
// small windows it draws itself.
#pragma once

#include <span>
#include <string>

#include "zph/zph_state.h"

namespace zph {

// Which list a command works on.
enum class Command_Mode { File_List, Tagline, Both };

// A movement through the list also acts in the file choice of copy and move.
enum class Command_Kind { Action, Movement };

struct Command {
  const char* Key;  // the key name (lib::keys), compared whole
  Command_Mode Mode;
  void (*Run)(Zph& z);
  Command_Kind Kind = Command_Kind::Action;
};

// Every command key, in the order the dispatcher tries them.
std::span<const Command> Command_Table();

// Runs the first command of the table whose key name is `key_name` and whose
// mode the browser is in. A key that names no such command does nothing.
void In_key2(Zph& z, const std::string& key_name);

// Runs the movement through the list that `key_name` names, in either list; false
// when it names none.
bool Run_Movement(Zph& z, const std::string& key_name);

// The keys that end the run from the browser: "ALT X", "ALT Q", "CTRL X", "CTRL Q".
bool Is_Quit_Key(const std::string& key_name);

// DEL: asks in a small window; "Y" deletes the highlighted tagline.
void Confirm_Delete(Zph& z);

// M: adds the highlighted tagline to XR.REP and says so for a moment.
void Multiple_Tag_Saved(Zph& z);

}  // namespace zph
