/*
 * Makes a user's first configuration: finds the installed starter taglines through the program's
 * folder and the XDG data variables, copies them into a taglines folder, and writes ZPH.CFG last.
 * Each file is written through host::File_Replacement and put in place with
 * Commit_Without_Replacing, whose false result the code treats as a name taken meanwhile. A
 * Run_Error from any host call becomes a Not_Made outcome carrying its message.
 */
#include "lib/first_run.h"

#include <filesystem>
#include <vector>

#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/file_replacement.h"
#include "host/process_env.h"
#include "host/run_error.h"
#include "host/system_info.h"

namespace lib {

namespace {

constexpr unsigned Private_Folder = 0700;
// Used only when XDG_DATA_DIRS is unset; each colon-separated part is looked in.
constexpr const char* Default_Data_Dirs = "/usr/local/share/:/usr/share/";

bool Is_Absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Lexical only: ".." parts fold without looking at the disk, so /opt/zph/bin/../share/zph/taglines
// becomes /opt/zph/share/zph/taglines even when bin is a link.
std::string Normal(const std::string& path) {
  std::string normal = std::filesystem::path(path).lexically_normal();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal;
}

// The share folders where the starter taglines may be, in the order they
// are looked in.
std::vector<std::string> Share_Folders(const Data_Environment& env) {
  std::vector<std::string> folders;
  // The program's own share folder is looked in first, so a build or an install into any prefix
  // finds its own taglines before the XDG ones.
  if (Is_Absolute(env.Program_Dir)) folders.push_back(env.Program_Dir + "/../share");
  if (env.Xdg_Data_Home && Is_Absolute(*env.Xdg_Data_Home)) folders.push_back(*env.Xdg_Data_Home);
  else if (env.Home && Is_Absolute(*env.Home)) folders.push_back(*env.Home + "/.local/share");
  const std::string dirs = env.Xdg_Data_Dirs.value_or(Default_Data_Dirs);
  // The bound at <= dirs.size() also takes an empty last part: "/a::/b" gives "/a", "" and "/b",
  // and Is_Absolute drops the empty and relative ones.
  for (size_t at = 0; at <= dirs.size();) {
    size_t colon = dirs.find(':', at);
    if (colon == std::string::npos) colon = dirs.size();
    const std::string dir = dirs.substr(at, colon - at);
    if (Is_Absolute(dir)) folders.push_back(dir);
    at = colon + 1;
  }
  return folders;
}

// Copies each file of the starter folder into `tag_folder` that has no file
// (or anything else) of its name there. A copy is whole or not there.
void Copy_Missing_Files(const std::string& starter, const std::string& tag_folder) {
  for (const std::string& name : host::Find_Files(starter + "/*")) {
    const std::string target = tag_folder + "/" + name;
    // Name_Exists counts any entry, so a user's file, folder or link under that name is left as it
    // is.
    if (host::Name_Exists(target)) continue;
    host::File_Replacement copy(target, host::At_Link::Replace, host::Durability::Forced,
                                host::Name_Form::Host);
    host::Input_File in(starter + "/" + name);
    char buffer[16384];
    // Copied in blocks of 16384 bytes until Read returns 0.
    for (size_t n; (n = in.Read(buffer, sizeof buffer)) > 0;) copy.Out().Write({buffer, n});
    in.Close();
    // Taken meanwhile: another first run's copy of the same file.
    (void)copy.Commit_Without_Replacing();
  }
}

}  // namespace

Data_Environment Process_Data_Environment() {
  return {host::Running_Program_Dir(), host::Env_Value("XDG_DATA_HOME"), host::Env_Value("XDG_DATA_DIRS"),
          host::Home_Folder()};
}

std::string Find_Starter_Taglines(const Data_Environment& env) {
  for (const std::string& share : Share_Folders(env)) {
    const std::string folder = Normal(share + "/" + Starter_Share_Folder);
    if (host::Is_Folder(folder)) return folder;
  }
  return "";
}

Config_Record First_Config(const std::string& tag_path) {
  Config_Record config = Default_Config();
  config.Padding = "...";
  config.Tag_Path = tag_path;
  config.Out_Path = "./";
  return config;
}

First_Run Make_First_Config(const std::string& folder, const std::string& starter) {
  const std::string config_file = folder + "/" + Config_File_Name;
  // One in any letter case, made since the look-up.
  if (File_Exists(config_file)) return {First_Run_Outcome::Made_Meanwhile, ""};
  // Without a starter folder nothing at all is made, not even the folders.
  if (starter.empty())
    return {First_Run_Outcome::Not_Made,
            "the starter taglines are not installed (share/zph/taglines beside the program's bin/ folder)"};
  try {
    host::Make_Folders(folder, Private_Folder);
    // The taglines first: a ZPH.CFG that is there always has them.
    const std::string tag_folder = folder + "/" + First_Tag_Folder;
    // Files are copied when the folder was just made or when one that exists is no link; a linked
    // taglines folder is left untouched.
    if (host::Make_Folders(tag_folder, Private_Folder) == host::Folder_Made::Made ||
        !host::Is_Link(tag_folder))
      Copy_Missing_Files(starter, tag_folder);
    host::File_Replacement file(config_file, host::At_Link::Replace, host::Durability::Forced,
                                host::Name_Form::Host);
    Write_Config(First_Config(std::string(First_Tag_Folder) + "/"), file.Out());
    // A false commit means the name was taken since the check above, and control falls to the
    // check after the try.
    if (file.Commit_Without_Replacing()) return {First_Run_Outcome::Made, ""};
  } catch (const host::Run_Error& e) {
    return {First_Run_Outcome::Not_Made, e.what()};
  }
  // If File_Exists now finds a ZPH.CFG, another program made it; otherwise something else holds
  // the name, and that is the problem reported.
  if (File_Exists(config_file)) return {First_Run_Outcome::Made_Meanwhile, ""};
  return {First_Run_Outcome::Not_Made, "something else than a file that can be read is named " + config_file};
}

}  // namespace lib
