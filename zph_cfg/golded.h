// The Golded installation: a function key of the user's choice is bound to
// a macro that runs zph (through Golded's spell-check command) and imports
// the reply file into the message.
#pragma once

#include <optional>
#include <string>

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// Golded's name of a key, for the 40 function keys F1 to F10 plain, with
// Shift (#), Alt (@) and Ctrl (^): "F1 " (with its blank), "F2", "#F1",
// "@F5" ... Nothing for every other key name.
std::optional<std::string> Golded_Key_Name(const std::string& key_name);

// True when a line of the key file at the host path `key_file` binds the
// Golded key to an EDIT command: it begins with the key's name (not with
// the name of a longer key, such as #F10 for #F1), holds "EDIT" and is no
// comment (";" in front).
bool Key_Used(const std::string& key_file, const std::string& golded_key);

// The macro line: the key runs zph and imports the reply file from the
// folder of zph (`zph_dir`, with its separator).
std::string Macro_Line(const std::string& golded_key, const std::string& zph_dir);

// The installation, choice 2 of the installers' menu.
void Install_Golded(Cfg& c);

}  // namespace zph_cfg
