// The dispatcher of the browser's command keys, its table, and the two
// small windows it draws itself.
#pragma once

#include <span>
#include <string>

#include "zph/zph_state.h"

namespace zph {

// Which list a command works on.
enum class Command_Mode { File_List, Tagline, Both };

struct Command {
  const char* Key;  // the key name, compared whole
  Command_Mode Mode;
  void (*Run)(Zph& z);
};

// Every command key, in the order the dispatcher tries them.
std::span<const Command> Command_Table();

// Acts on Key_Name: walks the table in order and runs each command whose
// key name equals Key_Name at that moment, where the browser's mode at that
// moment allows. A command that changes Key_Name (most empty it) or the mode
// keeps the later entries from matching, so one key never runs two commands.
void In_key2(Zph& z);

// The keys that end the run from the browser: "ALT X", "ALT Q", "CTRL X", "CTRL Q".
bool Is_Quit_Key(const std::string& key_name);

// DEL: asks in a small window; "Y" deletes the highlighted tagline.
void Confirm_Delete(Zph& z);

// M: adds the highlighted tagline to XR.REP and says so for a moment.
void Multiple_Tag_Saved(Zph& z);

}  // namespace zph
