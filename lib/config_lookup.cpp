#include "lib/config_lookup.h"

#include <cstdio>
#include <filesystem>

#include "host/dos_path.h"
#include "host/process_env.h"
#include "host/text_encoding.h"
#include "lib/config.h"
#include "lib/first_run.h"

namespace lib {

namespace {

bool Is_Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The folder as an absolute host path without "." and ".." parts or a final
// slash, found in any letter case where it exists.
std::string Folder_Path(const std::string& folder, const std::string& base) {
  std::string path = std::filesystem::path(Is_Absolute(folder) ? folder : base + "/" + folder).lexically_normal();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return host::Resolve_Path(path);
}

bool Holds_Config(const std::string& folder) { return File_Exists(folder + "/" + Config_File_Name); }

// Where the look-up goes from a folder without ZPH.CFG. XDG_CONFIG_HOME and
// HOME count only as absolute paths, as the XDG rules have it.
std::string Fallback_Folder(const Config_Environment& env) {
  if (env.Zph_Dir) return Folder_Path(*env.Zph_Dir, env.Current_Folder);
  if (env.Xdg_Config_Home && Is_Absolute(*env.Xdg_Config_Home))
    return Folder_Path(*env.Xdg_Config_Home + "/zph", env.Current_Folder);
  if (env.Home && Is_Absolute(*env.Home)) return Folder_Path(*env.Home + "/.config/zph", env.Current_Folder);
  return "";
}

}  // namespace

Config_Environment Process_Config_Environment() {
  return {host::Current_Folder(), host::Env_Value("ZPH_DIR"), host::Env_Value("XDG_CONFIG_HOME"),
          host::Home_Folder()};
}

Config_Place Find_Config(const Config_Environment& env, const std::optional<std::string>& named) {
  Config_Place place;
  place.Folder = env.Current_Folder;
  place.Fallback = Fallback_Folder(env);
  if (named) {
    std::string folder = Folder_Path(*named, env.Current_Folder);
    if (!host::Is_Folder(folder)) {
      place.Problem = folder + " is not a folder";
    } else {
      place.Source = Config_Source::Named_Folder;
      place.Folder = folder;
    }
    return place;
  }
  if (Holds_Config(env.Current_Folder)) {
    place.Source = Config_Source::Current_Folder;
    return place;
  }
  if (place.Fallback.empty()) return place;
  if (!host::Is_Folder(place.Fallback)) {
    // A ZPH_DIR that leads nowhere is a mistake worth telling; a missing XDG
    // folder only means that nobody made one.
    if (env.Zph_Dir) place.Problem = "ZPH_DIR: " + place.Fallback + " is not a folder";
    return place;
  }
  if (Holds_Config(place.Fallback)) {
    place.Source = env.Zph_Dir ? Config_Source::Zph_Dir : Config_Source::Xdg_Config;
    place.Folder = place.Fallback;
  }
  return place;
}

namespace {

// One line on standard error after the program's name; it may name what the
// user gave.
void Say(std::string_view program, const std::string& text) {
  std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(), host::Printable_Text(text).c_str());
  std::fflush(stderr);
}

// The first configuration in the fallback folder, when the look-up found
// none and may make one there: a ZPH_DIR that is missing is made, one that
// is something else than a folder is the problem it was.
void Make_First_Config_In(std::string_view program, const Config_Environment& env, Config_Place& place) {
  if (place.Fallback.empty() || (host::Name_Exists(place.Fallback) && !host::Is_Folder(place.Fallback)))
    return;
  place.Problem.clear();
  const First_Run run = Make_First_Config(place.Fallback, Find_Starter_Taglines(Process_Data_Environment()));
  switch (run.Outcome) {
    case First_Run_Outcome::Not_Made:
      Say(program, "no " + std::string(Config_File_Name) + " made: " + run.Problem);
      return;
    case First_Run_Outcome::Made:
      Say(program, "made " + place.Fallback + "/" + Config_File_Name + ", with the starter taglines in " +
                       place.Fallback + "/" + First_Tag_Folder + "/");
      break;
    case First_Run_Outcome::Made_Meanwhile: break;
  }
  place.Source = env.Zph_Dir ? Config_Source::Zph_Dir : Config_Source::Xdg_Config;
  place.Folder = place.Fallback;
}

}  // namespace

Config_Place Enter_Config_Folder(std::string_view program, const std::optional<std::string>& named,
                                 Without_Config without) {
  const Config_Environment env = Process_Config_Environment();
  Config_Place place = Find_Config(env, named);
  if (without == Without_Config::Make_First && !named && place.Source == Config_Source::Nowhere)
    Make_First_Config_In(program, env, place);
  // It names the folder as the user gave it.
  if (!place.Problem.empty()) Say(program, place.Problem);
  if (place.Source != Config_Source::Current_Folder && place.Source != Config_Source::Nowhere)
    host::Change_Folder(place.Folder);
  return place;
}

}  // namespace lib
