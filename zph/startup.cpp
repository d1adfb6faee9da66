#include "zph/startup.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "host/ascii.h"
#include "host/child_process.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/full_screen.h"
#include "host/process_env.h"
#include "host/program_entry.h"
#include "host/run_error.h"
#include "host/standard_io.h"
#include "host/system_info.h"
#include "host/text_encoding.h"
#include "lib/config_lookup.h"
#include "lib/first_run.h"
#include "lib/key_names.h"
#include "zph/boss_key.h"
#include "zph/browser.h"
#include "zph/commands.h"
#include "zph/main_loop.h"
#include "zph/program_end.h"
#include "zph/random_line.h"
#include "zph/reply.h"
#include "zph/screen_common.h"
#include "zph/screen_size.h"
#include "zph/take.h"
#include "zph/timer_hooks.h"
#include "zph/user_editor.h"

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
      z.Fixed_Rows = true;
    } else if (p == "/FC25" || p == "/FC25A") {
      // The colour text modes: a terminal has only the one, at 80 x 25 here.
      z.Mono_Mode = false;
      z.Screen_Rows = 25;
      z.Screen_Cols = 80;
      z.Fixed_Rows = true;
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

namespace {

[[noreturn]] void Refuse_Option(const std::string& what) {
  // It may quote what the user gave.
  std::fprintf(stderr, "zph: %s\n", host::Printable_Text(what).c_str());
  throw host::Program_End{2};
}

}  // namespace

Long_Options Take_Long_Options(std::vector<std::string>& args) {
  // What an option sets: the configuration's folder, the reply file's
  // character set, or the kind of run.
  enum class Setting { Config_Dir, Reply_Charset, Run_Kind };
  struct Option {
    const char* Name;
    Setting Sets;
    Run_Kind Kind;      // for Setting::Run_Kind
    const char* Value;  // what the value is, for the message when it is missing
  };
  static constexpr Option Options[] = {
      {"--config-dir", Setting::Config_Dir, Run_Kind::Browser, "a folder"},
      {"--reply-charset", Setting::Reply_Charset, Run_Kind::Browser, Reply_Charset_Names},
      {"--print", Setting::Run_Kind, Run_Kind::Print, nullptr},  // its file is optional
      {"--edit", Setting::Run_Kind, Run_Kind::Edit, "a file"},
      {"--take", Setting::Run_Kind, Run_Kind::Take, "a file"},
  };
  Long_Options options;
  bool kind_given = false;
  for (size_t i = 0; i < args.size();) {
    const std::string& p = args[i];
    const Option* option = nullptr;
    std::string value;
    size_t taken = 1;
    for (const Option& o : Options) {
      const std::string name = o.Name, joined = name + "=";
      if (p == name) {
        option = &o;
        const bool next_is_option = i + 1 < args.size() && args[i + 1].rfind("--", 0) == 0;
        if (i + 1 < args.size() && !(o.Value == nullptr && next_is_option)) {
          value = args[i + 1];
          taken = 2;
        }
      } else if (p.compare(0, joined.size(), joined) == 0) {
        option = &o;
        value = p.substr(joined.size());
      }
      if (option) break;
    }
    if (!option) {
      ++i;
      continue;
    }
    if (option->Value && value.empty()) Refuse_Option(std::string(option->Name) + " needs " + option->Value);
    switch (option->Sets) {
      case Setting::Config_Dir: options.Config_Dir = value; break;
      case Setting::Reply_Charset: options.Reply_Charset_Name = value; break;
      case Setting::Run_Kind:
        if (kind_given) Refuse_Option("--print, --edit and --take go one at a time");
        kind_given = true;
        options.Kind = option->Kind;
        options.File = value;
        break;
    }
    args.erase(args.begin() + long(i), args.begin() + long(i + taken));
  }
  return options;
}

Reply_Charset Choose_Reply_Charset(const std::optional<std::string>& given) {
  const std::string option = "--reply-charset", variable = "ZPH_REPLY_CHARSET";
  std::optional<std::string> name = given;
  const std::string from = name ? option : variable;
  if (!name) name = host::Env_Value(variable.c_str());
  if (!name) return Reply_Charset::As_File;
  const std::string lower = host::Lower_Ascii(*name);
  if (lower == "file") return Reply_Charset::As_File;
  if (lower == "utf-8" || lower == "utf8") return Reply_Charset::Utf8;
  if (lower == "437" || lower == "cp437") return Reply_Charset::Cp437;
  Refuse_Option(from + " is \"" + *name + "\": it must be " + Reply_Charset_Names);
}

Command_Line_Pick Pick_Command_Line_Tagline(Zph& z, const std::string& file_arg) {
  Tag_Store& s = z.Store;
  const std::string& tag_path = z.Config.Tag_Path;
  Build_File_List(s, tag_path);
  Command_Line_Pick pick;
  Picked_Line line;
  if (file_arg.find('.') != std::string::npos && lib::File_Exists(tag_path + file_arg)) {
    pick.File = tag_path + file_arg;
    line = Pick_Line_Of_File(z.Rng, pick.File);
    if (line.Number == 0)
      host::Raise_Run_Error(host::File_Not_Found, "no tagline in " + host::Resolve_Path(pick.File));
  } else {
    const Picked_Tagline drawn = Pick_From_Random_File(z.Rng, s, tag_path);
    if (drawn.Line.Number == 0)
      host::Raise_Run_Error(host::File_Not_Found,
                            "no tagline in the tagline files of the folder \"" + tag_path + "\" (" +
                                host::Resolve_Path(tag_path.empty() ? "." : tag_path) + ")");
    pick.File = tag_path + s.File_List[size_t(drawn.File_Row)];
    line = drawn.Line;
  }
  pick.Tagline = std::move(line.Text);
  pick.Encoding = line.Encoding;
  return pick;
}

void Command_Line_Random(Zph& z, const std::string& file_arg) {
  const Command_Line_Pick pick = Pick_Command_Line_Tagline(z, file_arg);
  Write_Reply_Line(z, pick.Tagline, pick.Encoding);  // the first line: XR.REP anew
  Exit_Program(z, "", 0);
}

void Print_Random(Zph& z, const std::string& file_arg) {
  const Command_Line_Pick pick = Pick_Command_Line_Tagline(z, file_arg);
  host::Write_Standard_Output(Reply_Line_In_Locale(z, pick.Tagline, pick.Encoding) + "\n");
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
  // CTRL C, the terminal's break key, ends the run wherever it waits, as the
  // quit keys do.
  console.On_Break = [&z] { Exit_Program(z, "", 0); };
  console.Video().Resize(z.Screen_Rows, z.Screen_Cols);
  z.Win = lib::Start_Windows(console);
  if (z.Config.Mouse_On == 1) Mouse_Reset(z.Mouse, console);
  z.Search_Word.clear();
  Open_Main_Window(z);
  Install_Timer_Hooks(z);
  // The screen follows the terminal's size, unless the command line fixed
  // it at 25 rows.
  if (!z.Fixed_Rows) console.On_Resize = [&z](host::Terminal_Size size) { Fit_Screen(z, size); };
}

void Start_Up(Zph& z, const std::vector<std::string>& args) {
  // Screen_Rows and Screen_Cols come in from the terminal (or 25 x 80 when
  // there is none); the options may force them.
  z.Rng.Seed(Random::System_Seed());
  Read_Config(z);
  Parse_Command_Line(z, args);
  if (z.Config.Multitasker_On == 0) z.Multitasker_Kind = 0;
  if (z.Multitasker_Kind != 0) {
    z.Config.Clock_On = 0;
    z.Config.Saver_Delay = 0;
  }
  if (z.Config.Clock_On == 1) z.Clock_Shown = true;
  // The browser starts on the file list: without a file in it there is
  // nothing to do, and the run ends before anything changes.
  Build_File_List(z.Store, z.Config.Tag_Path);
  if (z.Store.File_Count == 0) Exit_Program(z, z.Config.Tag_Path, No_Tagline_File);
  Remove_Split_Files(z);
  z.Store.Block_Size = Block_Size_For(z.Screen_Rows);
}

namespace {

// The draft of zph --edit as a path that still names it after zph has gone
// to the folder of its configuration.
std::string Absolute_Path(const std::string& file, const std::string& folder) {
  return file.rfind('/', 0) == 0 ? file : folder + "/" + file;
}

// What "zph --help" lists: the options, then the parameters of the command
// line as "zph /?" lists them.
constexpr host::Help_Line Help_Lines[] = {
    {"--config-dir FOLDER", "use the ZPH.CFG in FOLDER and work in that folder"},
    {"--print [FILE]",
     "print a random tagline (from FILE in the tagline\n"
     "folder, else from any file) behind the padding on\n"
     "standard output, in the locale's character set"},
    {"--edit FILE",
     "the screen, but the taglines picked go to the end\n"
     "of FILE (a message draft), then $VISUAL or $EDITOR\n"
     "edits FILE"},
    {"--take FILE",
     "add the taglines of the message on standard input\n"
     "to FILE in the tagline folder"},
    {"--reply-charset SET",
     "XR.REP in the tagline file's own set (file), utf-8\n"
     "or 437; ZPH_REPLY_CHARSET says it otherwise"},
    {"R [FILE]",
     "write a random tagline to XR.REP and end, no screen:\n"
     "from FILE in the tagline folder, else from a file\n"
     "drawn at random"},
    {"/R25", "a screen of 25 lines, whatever the terminal's height"},
    {"/FC25, /FC25A", "the same"},
    {"/FM25", "accepted; changes nothing (ZPH_COLORS sets the colours)"},
    {"NOBLANK", "no screen saver for this run"},
    {"M-", "no multitasker support for this run"},
    {"C-", "no clock for this run"},
    {"/? or ?",
     "the parameters as ZPH has always listed them\n"
     "(after reading ZPH.CFG; exit code 2)"},
};

constexpr host::Program_Help Help = {
    "zph",
    lib::Suite_Version,
    "zph [--config-dir FOLDER] [--reply-charset SET] [PARAMETER]...\n"
    "  or:  zph [--config-dir FOLDER] --print [FILE] | --edit FILE | --take FILE",
    "The full-screen tagline handler: browse the tagline files, pick a tagline and\n"
    "write it, behind the padding, to XR.REP for the mail reader.",
    Help_Lines,
    "ZPH.CFG, which zph_cfg makes, is read from the current folder, else from\n"
    "$ZPH_DIR, else from ${XDG_CONFIG_HOME:-~/.config}/zph/. Without one, the\n"
    "screen (and --edit) makes it there, with the starter taglines installed with\n"
    "zph in taglines/ beside it, and --print draws from those. See zph(1).",
    host::Other_Arguments::Own,
};

}  // namespace

lib::Without_Config When_No_Config(const Long_Options& options, const std::vector<std::string>& args) {
  if (options.Kind == Run_Kind::Edit) return lib::Without_Config::Make_First;
  if (options.Kind != Run_Kind::Browser) return lib::Without_Config::Stay;
  // "zph R" and "zph /?" end before the screen, as they always have.
  for (const std::string& p : args)
    if (p == "R" || p == "/?" || p == "?") return lib::Without_Config::Stay;
  return lib::Without_Config::Make_First;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Long_Options options;
  std::string caller_folder;
  const int code = host::Run_Main(Help, args, [&]() -> int {
    options = Take_Long_Options(args);
    const Reply_Charset reply_charset = Choose_Reply_Charset(options.Reply_Charset_Name);
    caller_folder = host::Current_Folder();
    // The first configuration is made only where the screen can come up
    // (the terminal is looked at only then: "zph R" runs for every message).
    lib::Without_Config without = When_No_Config(options, args);
    if (without == lib::Without_Config::Make_First && !host::Terminal_Holds_Screens())
      without = lib::Without_Config::Stay;
    const lib::Config_Place place = lib::Enter_Config_Folder("zph", options.Config_Dir, without);
    Zph z;
    z.Reply_In = reply_charset;
    z.Locale = host::Locale_Encoding();
    switch (options.Kind) {
      case Run_Kind::Print:
        // Standard output carries the tagline and nothing else.
        z.Messages = Message_Stream::Standard_Error;
        z.Rng.Seed(Random::System_Seed());
        // Without a configuration anywhere, the starter taglines installed
        // with zph; nothing is made.
        if (!options.Config_Dir && place.Source == lib::Config_Source::Nowhere) {
          const std::string starter = lib::Find_Starter_Taglines(lib::Process_Data_Environment());
          if (!starter.empty()) {
            z.Config = lib::First_Config(starter + "/");
            Print_Random(z, options.File);
          }
        }
        Read_Config(z);
        Print_Random(z, options.File);
      case Run_Kind::Take:
        z.Messages = Message_Stream::Standard_Error;
        Read_Config(z);
        Take_Taglines(z, options.File);
        return 0;
      case Run_Kind::Edit: z.Draft_File = Absolute_Path(options.File, caller_folder); break;
      case Run_Kind::Browser: break;
    }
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
  if (options.Kind != Run_Kind::Edit) return code;

  // The editor runs however the choice of the tagline ended (a failure has
  // been reported): the message being written matters more than its
  // tagline. It starts in the folder zph was started in, where the file
  // and the editor's own names mean what the caller meant; the terminal is
  // the user's again.
  return host::Run_Main("zph", [&]() -> int {
    if (!caller_folder.empty()) host::Change_Folder(caller_folder);
    host::Process_Runner runner;
    return Run_Editor(runner, options.File);
  });
}

}  // namespace zph
