// The Golded installation: a function key of the user's choice is bound to
// a macro that runs zph (through Golded's spell-check command) and imports
// the reply file into the message.
//
// Golded's two files are read the way Golded reads them: the key file
// Goldkeys.cfg, and the settings file. With zph in a DOS folder the lines
// written are those of the DOS Golded, in its files as it names them; with
// zph in a Linux folder they are lines that GoldED+ on Linux runs, in the
// files it reads there: goldkeys.cfg, and golded.conf before golded.cfg.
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

// Where a binding takes its key: in every mode of Golded (a plain macro
// does), or in the editor alone (an editor command or an editor macro).
enum class Binding_Reach { Every_Mode, Editor };

// The first line of the key file at the host path `key_file` that binds the
// Golded key ("@F5", "F1 ") where a macro of that reach would take it: with
// Every_Mode any line that binds it, whatever the command; with Editor a
// line that binds it to an editor command (EDIT...) or to a macro of every
// mode. A line names the key by its name or by its key code ("$6C00" for
// Alt+F5). Nothing when no such line binds it.
std::optional<std::string> Key_Binding(const std::string& key_file, const std::string& golded_key,
                                       Binding_Reach reach);

// True when the line binds a key to a command of Golded's editor (one that
// begins with EDIT, in any letter case).
bool Edit_Binding(std::string_view line);

// A line of the settings file as Golded reads it. The keyword is the first
// word of a line that begins, after blanks and tabs, with a letter, up to a
// blank, a tab or a comma; any other line is a comment to Golded. The value
// follows the blanks after it, up to a ";" outside double quotes, without
// the blanks at its end.
struct Setting_Line {
  std::string Keyword;  // in capitals
  std::string Value;
};
std::optional<Setting_Line> Read_Setting(std::string_view line);

// Golded's settings file in the folder `dir`, as the Golded that the lines
// are for reads it: the DOS Golded golded.cfg, else golded.conf, in any
// letter case; GoldED+ on Linux golded.conf, else golded.cfg, as spelt (in
// any other case only when no such file is there: GoldED+ then reads it
// when the GOLDED variable names it). Empty when there is none.
enum class Golded_System { Dos, Linux };
std::string Settings_File(const std::string& dir, Golded_System system);

// Whether Golded puts its cut lines ("=== Cut ===", its IMPORTBEGIN and
// IMPORTEND settings) around a file it imports into a message.
enum class Cut_Lines { As_Set, None };

// What the installation writes: the settings line that makes zph Golded's
// spell checker, the macro line without the key's name in front, and
// whether the settings are made to import without cut lines.
struct Golded_Hook {
  std::string Spell_Check;
  std::string Macro;
  Cut_Lines Imports = Cut_Lines::As_Set;
};

// The hook with zph in a DOS folder, `zph_dir` as typed with its separator:
// zph.exe started through the DOS command interpreter, the reply file taken
// from that folder.
Golded_Hook Dos_Hook(const std::string& zph_dir);

// The hook for GoldED+ on Linux, all paths absolute. GoldED+ hands the
// spell-check command to /bin/sh: `program` (with "--config-dir" and
// `config_folder` after it when that is not empty). The macro is one of the
// editor alone; it imports `reply_file` through the shell with its CR taken
// out of the line end ("|tr -d '\r' < FILE"), which GoldED+ keeps in the
// editor's line otherwise, and the settings import without cut lines.
// Nothing when a path cannot be written so that GoldED+ passes it on as it
// is (a quote character, a control character ...) or is too long for it.
std::optional<Golded_Hook> Linux_Hook(const std::string& program, const std::string& config_folder,
                                      const std::string& reply_file);

// The installation, choice 2 of the installers' menu.
void Install_Golded(Cfg& c);

}  // namespace zph_cfg
