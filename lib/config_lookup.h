// Where the programs find ZPH.CFG.
//
// A program started in a folder that holds a ZPH.CFG uses that one and
// stays there, as the programs always have. From any other folder it uses
// the one in $ZPH_DIR, else the one in ${XDG_CONFIG_HOME:-~/.config}/zph/,
// and works in that folder: the tagline and output folders in ZPH.CFG are
// usually relative, and so mean the same from wherever the program was
// started. $ZPH_DIR, when set, is the only folder looked in after the
// current one. Without any ZPH.CFG a program that asks for it makes the
// first one in the folder the look-up goes to (lib/first_run.h) and works
// there; any other, or one for which that fails, stays in its folder.
//
// The name of the file, and of the folders on the way, may be in any
// letter case, as everywhere in the suite.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lib {

// Where the ZPH.CFG in use was found.
enum class Config_Source {
  Current_Folder,  // the folder the program was started in
  Named_Folder,    // the folder the command line named
  Zph_Dir,         // $ZPH_DIR
  Xdg_Config,      // ${XDG_CONFIG_HOME:-~/.config}/zph/
  Nowhere,         // none: the program works in the folder it was started in
};

// What the look-up reads from the process. Tests give their own.
struct Config_Environment {
  std::string Current_Folder;                  // absolute
  std::optional<std::string> Zph_Dir;          // $ZPH_DIR, when set and not empty
  std::optional<std::string> Xdg_Config_Home;  // $XDG_CONFIG_HOME, likewise
  std::optional<std::string> Home;             // $HOME, likewise
};

// The environment of this process.
Config_Environment Process_Config_Environment();

struct Config_Place {
  Config_Source Source = Config_Source::Nowhere;
  // The absolute path of the folder the program works in: the one that
  // holds the ZPH.CFG in use, else the folder it was started in.
  std::string Folder;
  // The absolute path of the folder the look-up goes to from a folder
  // without ZPH.CFG ($ZPH_DIR, else the XDG one), whether or not a ZPH.CFG
  // is there; empty when there is none (neither variable, no home folder).
  std::string Fallback;
  // Why a folder the user named ($ZPH_DIR, the command line's) could not be
  // used; empty when nothing was wrong.
  std::string Problem;
};

// The look-up. `named`: a folder the command line gave, which takes the
// place of the whole look-up (relative to the current folder); when it is a
// folder, the program works there, with or without a ZPH.CFG in it.
Config_Place Find_Config(const Config_Environment& env, const std::optional<std::string>& named = std::nullopt);

// What a program does when no ZPH.CFG is found anywhere.
enum class Without_Config {
  Stay,        // it works in the folder it was started in
  Make_First,  // it makes the first configuration in the fallback folder
};

// The look-up over this process, then into the folder it gives. A problem
// is said on standard error, after the program's name, and the program goes
// on (without a ZPH.CFG it then says so as usual).
//
// With Make_First, when the look-up found nothing and no folder was named,
// the first configuration is made in the fallback folder ($ZPH_DIR, made
// when it is missing, else the XDG one), and one line on standard error
// says where (or why it could not be made: the program then goes on
// without one).
Config_Place Enter_Config_Folder(std::string_view program,
                                 const std::optional<std::string>& named = std::nullopt,
                                 Without_Config without = Without_Config::Stay);

}  // namespace lib
