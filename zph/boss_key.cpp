#include "zph/boss_key.h"

#include <cstdio>

#include "host/child_process.h"
#include "host/dos_path.h"
#include "host/process_env.h"
#include "zph/screen_common.h"
#include "zph/timer_hooks.h"

namespace zph {

namespace {

constexpr const char* Config_Names[] = {"zph_cfg", "zph_cfg.exe"};

// The value of an environment variable; empty when it is unset.
std::string Env(const char* name) { return host::Env_Value(name).value_or(""); }

// A path that the child runner takes as a path, never as a name to look up.
std::string As_Path(const std::string& p) { return p.find('/') == std::string::npos ? "./" + p : p; }

}  // namespace

std::string Runnable_Program(const std::string& name) {
  if (name.empty()) return "";
  if (name.find_first_of("/\\:") != std::string::npos) {
    std::string path = host::Resolve_Path(name);
    return host::Is_Executable_File(path) ? path : "";
  }
  return host::Find_In_Path(name);
}

std::string Find_Shell() {
  for (const std::string& name : {Env("COMSPEC"), Env("SHELL"), std::string("/bin/sh")}) {
    std::string program = Runnable_Program(name);
    if (!program.empty()) return program;
  }
  return "";
}

std::string Find_Config_Program(const std::string& program_dir) {
  for (const char* name : Config_Names) {
    std::string path = host::Resolve_Path(name);
    if (host::Is_Executable_File(path)) return As_Path(path);
  }
  if (program_dir.empty()) return "";
  for (const char* name : Config_Names) {
    std::string path = program_dir + "/" + name;
    if (host::Is_Executable_File(path)) return path;
  }
  return "";
}

void Boss_Key(Zph& z, Child_Program which) {
  // What cannot start is found out before anything changes on the screen.
  std::string program = which == Child_Program::Shell ? Find_Shell() : Find_Config_Program(z.Program_Dir);
  if (program.empty() || z.Runner == nullptr) return;

  lib::Windows& w = z.Win;
  Hide_Pointer(z);
  z.Clock_Shown = false;
  Open_Window_Or_End(z, 0, 0, z.Screen_Cols - 1, z.Screen_Rows - 1, "Boss_Key");
  lib::Fill_Box(w, 0, 0, z.Screen_Cols - 1, z.Screen_Rows - 1, ' ', 7);

  z.Screen->Suspend();
  // On the normal screen, above the shell's prompt: how to come back.
  if (which == Child_Program::Shell) {
    std::fputs("Type exit to return to ZPH.\n", stdout);
    std::fflush(stdout);
  }
  host::Child_Command command;
  command.Program = program;
  z.Runner->Run(command);  // its end is not looked at
  z.Screen->Resume();

  // No button is held now, whatever was held when the child started.
  z.Mouse.Last = Mouse_Reading{};
  lib::Close_Window(w);
  // The time the child ran was not idle time at the keyboard of zph.
  Restart_Idle_Count(z);
  if (z.Config.Clock_On == 1) {
    z.Clock_Shown = true;
    Draw_Clock(z);
  }
  Show_Pointer(z);
  z.Screen->Update();
}

void Run_Config(Zph& z) { Boss_Key(z, Child_Program::Config); }

}  // namespace zph
