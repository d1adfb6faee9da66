// The first run: a user who has set nothing up gets a working suite. The
// starter taglines are installed with the programs (share/zph/taglines
// beside their bin/ folder); when no ZPH.CFG is found anywhere, zph's screen
// and zph_cfg make one in the folder the look-up goes to, with a copy of
// those taglines in a folder "taglines" beside it, and zph --print draws
// from them without making anything.
//
// Making it is safe against what may already stand there and against a
// second program doing the same at the same moment: every file is written
// under a temporary name and put in place only where nothing has its name
// (never through a link, never over a file), the taglines first and ZPH.CFG
// last. A run that is cut short leaves no ZPH.CFG; the next one completes
// the taglines and makes it.
#pragma once

#include <optional>
#include <string>

#include "lib/config.h"

namespace lib {

// The folder of the starter taglines, under a share folder (and the tagline
// folder of a first configuration, beside its ZPH.CFG).
inline constexpr const char* Starter_Share_Folder = "zph/taglines";
inline constexpr const char* First_Tag_Folder = "taglines";

// What the search for the starter taglines reads from the process. Tests
// give their own.
struct Data_Environment {
  std::string Program_Dir;                   // the running program's folder; "" when unknown
  std::optional<std::string> Xdg_Data_Home;  // $XDG_DATA_HOME, when set and not empty
  std::optional<std::string> Xdg_Data_Dirs;  // $XDG_DATA_DIRS, likewise
  std::optional<std::string> Home;           // $HOME, likewise
};

// The environment of this process.
Data_Environment Process_Data_Environment();

// The folder of the starter taglines: the first folder of
// <program's folder>/../share/zph/taglines (an install into any prefix, and
// the build folder), $XDG_DATA_HOME/zph/taglines (~/.local/share when it is
// unset), and each folder of $XDG_DATA_DIRS (/usr/local/share/:/usr/share/
// when it is unset) followed by zph/taglines. As an absolute path without a
// final slash; empty when there is none. The XDG variables count only as
// absolute paths.
std::string Find_Starter_Taglines(const Data_Environment& env);

// The configuration of a first run, and of zph --print without one: the
// defaults, the padding "..." (a tagline under a mail looks like one), the
// tagline folder `tag_path` and the output folder "./".
Config_Record First_Config(const std::string& tag_path);

enum class First_Run_Outcome {
  Made,            // ZPH.CFG and the taglines were made
  Made_Meanwhile,  // another program made ZPH.CFG at the same moment
  Not_Made,        // nothing usable was made (Problem says why)
};

struct First_Run {
  First_Run_Outcome Outcome = First_Run_Outcome::Not_Made;
  std::string Problem;
};

// Makes the first configuration in `folder` (a host path, made with the
// folders on the way when missing): the starter taglines of `starter`
// (Find_Starter_Taglines; empty: not installed) copied into
// `folder`/taglines, then `folder`/ZPH.CFG (First_Config). A taglines
// folder that is there keeps what it holds and gets only the files it
// lacks; one that is a link (the user's own collection elsewhere) is left as
// it is. Nothing that stands under a name is ever replaced or written
// through. Folders it makes are the user's alone (mode 700), as the XDG
// rules ask of a configuration folder.
First_Run Make_First_Config(const std::string& folder, const std::string& starter);

}  // namespace lib
