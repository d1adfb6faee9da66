// The Golded installation: a function key of the user's choice is bound to
// a macro that runs zph (through Golded's spell-check command) and imports
// the reply file into the message.
//
// Golded's two files are read the way Golded reads them: the key file
// Goldkeys.cfg, and the settings file golded.cfg or, as GoldED+ also calls
// it on Linux, golded.conf. With zph in a DOS folder the lines written are
// those of the DOS Golded; with zph in a Linux folder they are lines that
// GoldED+ on Linux runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "zph_cfg/cfg_state.h"

namespace zph_cfg {

// Golded's name of a key, for the 40 function keys F1 to F10 plain, with
// Shift (#), Alt (@) and Ctrl (^): "F1 " (with its blank), "F2", "#F1",
// "@F5" ... Nothing for every other key name.
std::optional<std::string> Golded_Key_Name(const std::string& key_name);

// A line of the key file as Golded reads it: after any blanks and tabs, the
// key and then the command, each a word up to the next blank or tab, in any
// letter case ("    #F2 EDITundelete", "@f7 editgoeol", "F1<TAB>EDITabort").
// Nothing for a comment (";" first), an empty line or a key alone.
struct Key_Line {
  std::string Key;
  std::string Command;
};
std::optional<Key_Line> Read_Key_Line(std::string_view line);

// The first line of the key file at the host path `key_file` that binds the
// Golded key ("@F5", "F1 ") to any command, in any of Golded's modes: the
// macro takes its key in all of them. A line names the key by its name or by
// its key code ("$6C00" for Alt+F5). Nothing when no line binds it.
std::optional<std::string> Key_Binding(const std::string& key_file, const std::string& golded_key);

// True when the line binds a key to a command of Golded's editor (one that
// begins with EDIT, in any letter case).
bool Edit_Binding(std::string_view line);

// True when the line of the settings file sets the spell-check command. Its
// keyword is the first word of a line that begins, after blanks and tabs,
// with a letter; any other line is a comment to Golded.
bool Spell_Check_Setting(std::string_view line);

// What the installation writes: the settings line that makes zph Golded's
// spell checker, and the macro line without the key's name in front.
struct Golded_Hook {
  std::string Spell_Check;
  std::string Macro;
};

// The hook with zph in a DOS folder, `zph_dir` as typed with its separator:
// zph.exe started through the DOS command interpreter, the reply file taken
// from that folder.
Golded_Hook Dos_Hook(const std::string& zph_dir);

// The hook for GoldED+ on Linux, all paths absolute: `program` run by
// itself (with "--config-dir" and `config_folder` after it when that is not
// empty), and `reply_file` imported. Nothing when a path cannot be written
// so that GoldED+ passes it on as it is (a quote character, a control
// character ...) or is too long for it.
std::optional<Golded_Hook> Linux_Hook(const std::string& program, const std::string& config_folder,
                                      const std::string& reply_file);

// The installation, choice 2 of the installers' menu.
void Install_Golded(Cfg& c);

}  // namespace zph_cfg
