#include "lib/config_lookup.h"

#include <cstdio>
#include <filesystem>

#include "host/dos_path.h"
#include "host/process_env.h"
#include "host/text_encoding.h"
#include "lib/config.h"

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
  if (env.zph_dir) return Folder_Path(*env.zph_dir, env.current_folder);
  if (env.xdg_config_home && Is_Absolute(*env.xdg_config_home))
    return Folder_Path(*env.xdg_config_home + "/zph", env.current_folder);
  if (env.home && Is_Absolute(*env.home)) return Folder_Path(*env.home + "/.config/zph", env.current_folder);
  return "";
}

}  // namespace

Config_Environment Process_Config_Environment() {
  return {host::Current_Folder(), host::Env_Value("ZPH_DIR"), host::Env_Value("XDG_CONFIG_HOME"),
          host::Home_Folder()};
}

Config_Place Find_Config(const Config_Environment& env, const std::optional<std::string>& named) {
  Config_Place place;
  place.folder = env.current_folder;
  place.fallback = Fallback_Folder(env);
  if (named) {
    std::string folder = Folder_Path(*named, env.current_folder);
    if (!host::Is_Folder(folder)) {
      place.problem = folder + " is not a folder";
    } else {
      place.source = Config_Source::Named_Folder;
      place.folder = folder;
    }
    return place;
  }
  if (Holds_Config(env.current_folder)) {
    place.source = Config_Source::Current_Folder;
    return place;
  }
  if (place.fallback.empty()) return place;
  if (!host::Is_Folder(place.fallback)) {
    // A ZPH_DIR that leads nowhere is a mistake worth telling; a missing XDG
    // folder only means that nobody made one.
    if (env.zph_dir) place.problem = "ZPH_DIR: " + place.fallback + " is not a folder";
    return place;
  }
  if (Holds_Config(place.fallback)) {
    place.source = env.zph_dir ? Config_Source::Zph_Dir : Config_Source::Xdg_Config;
    place.folder = place.fallback;
  }
  return place;
}

Config_Place Enter_Config_Folder(std::string_view program, const std::optional<std::string>& named) {
  Config_Place place = Find_Config(Process_Config_Environment(), named);
  if (!place.problem.empty()) {
    // It names the folder as the user gave it.
    std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(),
                 host::Printable_Text(place.problem).c_str());
    std::fflush(stderr);
  }
  if (place.source != Config_Source::Current_Folder && place.source != Config_Source::Nowhere)
    host::Change_Folder(place.folder);
  return place;
}

}  // namespace lib
