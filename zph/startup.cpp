#include "zph/startup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "host/ascii.h"
#include "host/child_process.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/full_screen.h"
#include "host/program_entry.h"
#include "host/run_error.h"
#include "host/system_info.h"
#include "lib/config_lookup.h"
#include "lib/key_names.h"
#include "zph/boss_key.h"
#include "zph/commands.h"
#include "zph/main_loop.h"
#include "zph/program_end.h"
#include "zph/reply.h"
#include "zph/screen_common.h"
#include "zph/timer_hooks.h"

namespace zph {

void Read_Config(Zph& z) {
  switch (lib::Read_Config(z.Config, lib::Config_Variant::Zph)) {
    case lib::Config_Status::Missing: Exit_Program(z, "", 1);
    case lib::Config_Status::Outdated: Exit_Program(z, "", 5);
    case lib::Config_Status::Read: break;
  }
  // The clock is drawn in the top window's text colours.
  z.Clock_Fore = z.Config.Colors[size_t(lib::Top_Window.Text.Fore)];
  z.Clock_Back = z.Config.Colors[size_t(lib::Top_Window.Text.Back)];
}

void Parse_Command_Line(Zph& z, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& p = args[i];
    if (host::Upper_Ascii(p) == "/R25") {
      z.Screen_Rows = 25;
      z.Screen_Cols = 80;
    } else if (p == "/FC25" || p == "/FC25A") {
      // The colour text modes: a terminal has only the one, at 80 x 25 here.
      z.Mono_Mode = false;
      z.Screen_Rows = 25;
      z.Screen_Cols = 80;
    } else if (p == "/FM25") {
      z.Mono_Mode = true;
    } else if (p == "R") {
      Command_Line_Random(z, i + 1 < args.size() ? args[i + 1] : "");
    } else if (p == "/?" || p == "?") {
      Exit_Program(z, "", 2);
    } else if (p == "NOBLANK") {
      z.Config.Saver_Delay = 0;
    } else if (p == "M-") {
      if (z.Config.Multitasker_On == 1) z.Config.Multitasker_On = 0;
    } else if (p == "C-") {
      z.Config.Clock_On = 0;
    }
  }
}

std::optional<std::string> Take_Config_Dir(std::vector<std::string>& args) {
  const std::string option = "--config-dir", joined = option + "=";
  std::optional<std::string> folder;
  for (size_t i = 0; i < args.size();) {
    const std::string& p = args[i];
    size_t taken = 0;
    if (p == option) {
      taken = 2;
      folder = i + 1 < args.size() ? args[i + 1] : "";
    } else if (p.compare(0, joined.size(), joined) == 0) {
      taken = 1;
      folder = p.substr(joined.size());
    }
    if (taken == 0) {
      ++i;
      continue;
    }
    if (folder->empty()) {
      std::fprintf(stderr, "zph: %s needs a folder\n", option.c_str());
      throw host::Program_End{2};
    }
    args.erase(args.begin() + long(i), args.begin() + long(i + taken));
  }
  return folder;
}

void Command_Line_Random(Zph& z, const std::string& file_arg) {
  Tag_Store& s = z.Store;
  const std::string& tag_path = z.Config.Tag_Path;
  Build_File_List(s, tag_path);
  s.File_Screen = 0;
  if (file_arg.find('.') != std::string::npos && lib::File_Exists(tag_path + file_arg)) {
    // Entry 0 of the list is otherwise unused; the named file stands there
    // for this one load, whole, so a long name still opens its own file.
    s.File_List[0] = file_arg;
    s.File_Row = 0;
  } else {
    s.File_Row = 1 + z.Rng.Next(s.File_Count);
  }
  // Line n of the file, any line from the first to the last, cut to a
  // tagline's length. One reader counts the lines and then goes straight to
  // the part of the file where line n begins: a mail reader runs this for
  // every message, and the file is read once.
  host::Dos_Text_Reader in(Current_File_Path(s, tag_path));
  s.Tag_Lines = int32_t(std::min<int64_t>(in.Count_Lines(), INT32_MAX));
  int32_t n = 1 + z.Rng.Next(s.Tag_Lines);
  in.Rewind();
  in.Skip_Lines(n - 1);
  const std::string tagline = in.Read_Line(Tagline_Length);
  in.Close();

  Replace_Reply_File(z, tagline);
  Exit_Program(z, "", 0);
}

void Remove_Split_Files(Zph& z) {
  // Every number, not only those up to a gap: a split file left behind (or a
  // link put under its name) would otherwise outlive the clean-up.
  for (const std::string& name : host::Find_Non_Folders(z.Config.Out_Path + "zphout.*"))
    if (Is_Split_File_Name(name)) host::Erase_File(z.Config.Out_Path + name);
}

void Start_Screen(Zph& z, host::Console& console) {
  z.Screen = &console;
  // While the terminal is too small to show the screen, the quit keys end
  // the run wherever it is (no dialog ever has a file half written while it
  // waits for a key); every other key is dropped.
  console.On_Key_While_Too_Small = [&z](host::Bios_Key key) {
    if (Is_Quit_Key(lib::Key_Name(key, lib::Key_Variant::Zph))) Exit_Program(z, "", 0);
  };
  console.Video().Resize(z.Screen_Rows, z.Screen_Cols);
  z.Win = lib::Start_Windows(console);
  if (z.Config.Mouse_On == 1) Mouse_Reset(z.Mouse, console);
  z.Search_Word.clear();
  lib::Hide_Cursor(z.Win);
  Open_Window_Or_End(z, 0, 0, z.Screen_Cols - 1, z.Screen_Rows - 1, "Main");
  Install_Timer_Hooks(z);
}

void Start_Up(Zph& z, const std::vector<std::string>& args) {
  // Screen_Rows and Screen_Cols come in from the terminal (or 25 x 80 when
  // there is none); the options may force them.
  z.Rng.Seed(Random::Time_Of_Day_Seed());
  Read_Config(z);
  Parse_Command_Line(z, args);
  if (z.Config.Multitasker_On == 0) z.Multitasker_Kind = 0;
  if (z.Multitasker_Kind != 0) {
    z.Config.Clock_On = 0;
    z.Config.Saver_Delay = 0;
  }
  if (z.Config.Clock_On == 1) z.Clock_Shown = true;
  Remove_Split_Files(z);
  z.Store.Block_Size = 5 * z.Screen_Rows - 35;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return host::Run_Main("zph", [&]() -> int {
    lib::Enter_Config_Folder("zph", Take_Config_Dir(args));
    Zph z;
    // The screen size follows the terminal (25 x 80 without one); the
    // options may force it before the screen goes up.
    host::Terminal_Size size;
    bool tty = host::Find_Terminal(size);
    z.Screen_Rows = tty ? Choose_Screen_Rows(size.Rows) : Default_Screen_Rows;
    z.Screen_Cols = Choose_Screen_Cols();
    Start_Up(z, args);  // "zph R" and "zph /?" end in here

    // Only the browser starts other programs: "zph R" looks for none.
    host::Process_Runner runner;
    z.Runner = &runner;
    z.Program_Dir = host::Running_Program_Dir();

    auto console = host::Take_Full_Screen(
        z.Screen_Rows, "zph: the browser needs a terminal (only \"zph R\" and \"zph /?\" run without one).");
    Start_Screen(z, *console);
    Run_Browser(z);
    return 0;  // the browser only ends through Exit_Program
  });
}

}  // namespace zph
