#include "zph_cfg/golded.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "host/ascii.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/dos_text_writer.h"
#include "host/process_env.h"
#include "lib/config.h"
#include "lib/key_names.h"
#include "lib/windows.h"
#include "zph_cfg/install.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/reader_files.h"
#include "zph_cfg/typed_folder.h"

namespace zph_cfg {

namespace {

// The four families of function keys: how the configuration program names
// them ("SHIFT F3"), how Golded does ("#F3"), and the BIOS scan code of the
// family's F1. Golded's code of a key holds the scan code in its high byte:
// "$5600" is Shift+F3.
struct Key_Family {
  const char* Key_Prefix;
  const char* Golded_Prefix;
  unsigned First_Scan;
};
constexpr Key_Family Families[] = {
    {"", "", 0x3B}, {"SHIFT ", "#", 0x54}, {"ALT ", "@", 0x68}, {"CTRL ", "^", 0x5E}};
constexpr int Function_Keys = 10;

struct Function_Key {
  std::string Key_Name;  // the configuration program's name
  std::string Golded;    // Golded's name, as the macro line begins
  unsigned Code;         // Golded's code
};

const std::vector<Function_Key>& All_Function_Keys() {
  static const std::vector<Function_Key> keys = [] {
    std::vector<Function_Key> all;
    for (const Key_Family& family : Families) {
      for (int n = 1; n <= Function_Keys; ++n) {
        // The F1 family ends with a blank in the configuration program's
        // key names; Golded's plain "F1 " keeps it, the others do without.
        std::string number = "F" + std::to_string(n);
        std::string blank = n == 1 ? " " : "";
        std::string golded = family.Golded_Prefix + number + (*family.Golded_Prefix ? "" : blank);
        all.push_back({family.Key_Prefix + number + blank, golded, (family.First_Scan + unsigned(n) - 1) << 8});
      }
    }
    return all;
  }();
  return keys;
}

const Function_Key* Find_Golded_Key(const std::string& golded) {
  for (const Function_Key& key : All_Function_Keys())
    if (key.Golded == golded) return &key;
  return nullptr;
}

// The blanks that separate Golded's words.
bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The next word of `rest`, taken off it with the blanks in front.
std::string_view Next_Word(std::string_view& rest) {
  size_t start = 0;
  while (start < rest.size() && Is_Blank(rest[start])) ++start;
  size_t end = start;
  while (end < rest.size() && !Is_Blank(rest[end])) ++end;
  std::string_view word = rest.substr(start, end - start);
  rest.remove_prefix(end);
  return word;
}

size_t Count_Words(std::string_view text) {
  size_t words = 0;
  while (!Next_Word(text).empty()) ++words;
  return words;
}

int Hex_Digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  char lower = char(ch | 0x20);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Golded takes a key's code as the hexadecimal number of up to four digits
// after "$".
bool Names_Code(std::string_view word, unsigned code) {
  if (word.size() < 2 || word[0] != '$') return false;
  unsigned value = 0;
  size_t digits = 0;
  for (char ch : word.substr(1, 4)) {
    int d = Hex_Digit(ch);
    if (d < 0) break;
    value = value * 16 + unsigned(d);
    ++digits;
  }
  return digits > 0 && value == code;
}

bool Names_Key(std::string_view word, const Function_Key& key) {
  std::string name = key.Golded;
  if (name.back() == ' ') name.pop_back();
  return host::Upper_Ascii(word) == name || Names_Code(word, key.Code);
}

bool Any_Edit_Binding(const std::string& key_file) {
  bool found = false;
  For_Each_Raw_Line(key_file, [&](std::string_view text, std::string_view) { found = found || Edit_Binding(text); });
  return found;
}

// True when the command of a key line is an editor's, or a macro of every
// mode, which takes the key in the editor too.
bool Reaches_Editor(const Key_Line& line) {
  std::string command = host::Upper_Ascii(line.Command);
  return command.compare(0, 4, "EDIT") == 0 || command == "MACRO";
}

// The path as one word of the shell's: as it is when it holds nothing the
// shell or Golded's reading treats on its own, else in the quotes of
// `quote`, in which `refused` would still act or end the word.
enum class Quote { Double, Single };
std::optional<std::string> Shell_Word(const std::string& path, Quote quote) {
  const std::string_view refused = quote == Quote::Double ? "\"$`\\" : "'";
  bool plain = !path.empty();
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || refused.find(ch) != std::string_view::npos) return std::nullopt;
    if (!host::Is_Ascii_Letter(ch) && !(ch >= '0' && ch <= '9') && std::string_view("/._+,:=@%-").find(ch) ==
        std::string_view::npos)
      plain = false;
  }
  if (plain) return path;
  const char mark = quote == Quote::Double ? '"' : '\'';
  return mark + path + mark;
}

// GoldED+ hands its spell-check command to the shell, as it stands after
// Golded's reading of the setting (";" outside double quotes begins a
// comment) and with "@file" in any case made the name of the message file.
// It copies the command into buffers of 256 bytes, one of them behind a
// message of its own.
constexpr size_t Command_Max = 200;

// A macro of GoldED+ holds at most 127 keys; each character of a text in
// quotes is one of them.
constexpr size_t Macro_Keys = 127;

// The Linux macro, bound in the editor alone, around the name it imports.
// GoldED+ first asks how to import (ENTER: as text, its first choice), then
// for the file in a field that holds the name of the last import: CTRL Y
// empties it, and the name is typed. A name that begins with "|" is a
// command whose output GoldED+ imports (through the shell, into a file of
// its own). The import goes below the line over the tear and origin lines;
// then ENTER at the end of the imported line puts one empty line between it
// and the tear line, as a second import does below the first.
constexpr std::string_view Linux_Macro_Before =
    "          EDITmacro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext ENTER ^Y";
constexpr std::string_view Linux_Macro_After = "ENTER EDITgodown EDITgoeol ENTER";
// The reply file ends its lines with CR LF, and GoldED+ on Linux would keep
// the CR in the editor's line.
constexpr std::string_view Without_Cr = "|tr -d '\\r' < ";

// The import of the reply file as the macro types it into GoldED+'s field:
// printable ASCII without the double quote that would end the macro's text,
// the backslash that would escape in it, or the % that GoldED+ takes for its
// variables; the name quoted for the shell where it needs it. Nothing for a
// name that cannot be typed so, or that makes the macro too long.
std::optional<std::string> Import_Command(const std::string& reply_file) {
  if (reply_file.empty() || reply_file[0] != '/') return std::nullopt;
  for (char ch : reply_file)
    if (ch < ' ' || ch > '~' || std::string_view("\"\\%").find(ch) != std::string_view::npos)
      return std::nullopt;
  std::optional<std::string> word = Shell_Word(reply_file, Quote::Single);
  if (!word) return std::nullopt;
  std::string command = std::string(Without_Cr) + *word;
  // Every word of the macro is a key but "EDITmacro" itself.
  size_t keys = Count_Words(Linux_Macro_Before) - 1 + Count_Words(Linux_Macro_After);
  if (keys + command.size() > Macro_Keys) return std::nullopt;
  return command;
}

// The absolute path, with no "." or ".." of its own: the current folder is
// one without links, so its ".." is the folder the system would take.
std::string Absolute(const std::string& host_path) {
  std::string path =
      !host_path.empty() && host_path[0] == '/' ? host_path : host::Current_Folder() + "/" + host_path;
  return std::filesystem::path(path).lexically_normal().string();
}

// The hook for the folders typed, or the message that says why there is
// none.
struct Hook_Or_Refusal {
  std::optional<Golded_Hook> Hook;
  const char* Refusal = "";
};

// The hook for GoldED+ on Linux, for the configuration being edited. This
// program works in the folder of that configuration, and so does zph: the
// reply file is found from here, and zph is told the folder unless the
// look-up finds it from anywhere else too. The configuration must be saved
// as it stands here, since zph reads it from the disk, and its output folder
// must be a folder for zph to write the reply file in.
Hook_Or_Refusal Linux_Hook_For(const Cfg& c, const Reader_Dirs& dirs) {
  lib::Config_Record saved = lib::Default_Config();
  if (lib::Read_Config(saved, lib::Config_Variant::Zph) != lib::Config_Status::Read ||
      saved.Out_Path != c.Config.Out_Path)
    return {std::nullopt, "Save ZPH.CFG first (9)."};
  if (!host::Is_Folder(host::Resolve_Path(saved.Out_Path)))
    return {std::nullopt, "Set the output folder (2)."};
  const char* name = Reader_File_There(dirs.Zph, "zph") ? "zph" : "zph.exe";
  std::string program = Absolute(host::Resolve_Path(dirs.Zph + name));
  std::string folder = host::Current_Folder();
  bool found_anyway = !c.Place.Fallback.empty() && host::Same_File(folder, c.Place.Fallback);
  std::string reply = Absolute(host::Resolve_Path(saved.Out_Path + "XR.REP"));
  return {Linux_Hook(program, found_anyway ? "" : folder, reply), "Path not usable in Golded."};
}

// True when the file `name` of `dir` is there as spelt, a plain file that
// can be read: GoldED+ on Linux looks for no other spelling.
bool Spelt_File_There(const std::string& dir, const char* name) {
  return host::Is_Regular_File(host::To_Host_Path(dir + name)) && lib::File_Exists(dir + name);
}

// The key file: Goldkeys.cfg in any letter case for the DOS Golded, and
// goldkeys.cfg as spelt for GoldED+ on Linux, which reads no other.
std::string Key_File(const std::string& dir, Golded_System system) {
  if (system == Golded_System::Linux) return Spelt_File_There(dir, "goldkeys.cfg") ? "goldkeys.cfg" : "";
  return Name_There(dir, "Goldkeys.cfg");
}

// What the installation found in Golded's folder, and will write.
struct Golded_Setup {
  std::string Dir;
  Golded_System System = Golded_System::Dos;
  std::string Key_File;       // as spelt in the folder
  std::string Settings_File;  // likewise
  Golded_Hook Hook;
};

// Golded's files and the hook for them; nothing, once the message that says
// why has been shown, when they are not all there or the lines could not be
// written so that Golded reads them as meant.
std::optional<Golded_Setup> Golded_Files(Cfg& c, const Reader_Dirs& dirs) {
  Golded_Setup setup;
  setup.Dir = dirs.Reader;
  setup.System = Is_Linux_Folder(dirs.Zph) ? Golded_System::Linux : Golded_System::Dos;
  const bool linux = setup.System == Golded_System::Linux;
  setup.Settings_File = Settings_File(setup.Dir, setup.System);
  if (setup.Settings_File.empty()) {
    Message_Box(c, linux ? "golded.conf not found." : "Golded.cfg not found.");
    return std::nullopt;
  }
  setup.Key_File = Key_File(setup.Dir, setup.System);
  if (setup.Key_File.empty()) {
    Message_Box(c, "goldkeys.cfg not found.");
    return std::nullopt;
  }
  if (!Any_Edit_Binding(host::Resolve_Path(setup.Dir + setup.Key_File))) {
    Message_Box(c, "Goldkeys.cfg: no EDIT key.");
    return std::nullopt;
  }
  Hook_Or_Refusal hook = linux ? Linux_Hook_For(c, dirs) : Hook_Or_Refusal{Dos_Hook(dirs.Zph), ""};
  if (!hook.Hook) {
    Message_Box(c, hook.Refusal);
    return std::nullopt;
  }
  setup.Hook = *hook.Hook;
  return setup;
}

// Asks for the function key until one is pressed that no binding takes
// where the macro would; nothing on ESC.
std::optional<std::string> Ask_Golded_Key(Cfg& c, const Golded_Setup& setup) {
  const std::string key_file = host::Resolve_Path(setup.Dir + setup.Key_File);
  const Binding_Reach reach =
      setup.System == Golded_System::Linux ? Binding_Reach::Editor : Binding_Reach::Every_Mode;
  lib::Write_At(c.Win, 14, 15, White_On_Blue, "Please Press Function Key You Wish To Call ZPH With.");
  lib::Write_At(c.Win, 32, 16, White_On_Blue, "Or ESC to Quit.");
  for (;;) {
    std::string name = Read_Key(c);
    if (name == lib::keys::Esc) return std::nullopt;
    std::optional<std::string> golded = Golded_Key_Name(name);
    if (!golded) continue;
    if (!Key_Binding(key_file, *golded, reach)) {
      lib::Write_At(c.Win, 35, 18, White_On_Blue, "Using ");
      lib::Write_At(c.Win, 41, 18, White_On_Blue, *golded);
      return golded;
    }
    Message_Box(c, "Key is already used.");
  }
}

// A setting the installation gives the settings file: each line of the
// keyword becomes `line`, which is added at the end when there is none and
// `missing` says so.
enum class When_Missing { Add, Leave };
struct Setting_Change {
  const char* Keyword;
  std::string Line;
  When_Missing Missing;
};

std::vector<Setting_Change> Setting_Changes(const Golded_Hook& hook) {
  std::vector<Setting_Change> changes = {{"EDITSPELLCHECK", hook.Spell_Check, When_Missing::Add}};
  if (hook.Imports == Cut_Lines::None) {
    // Golded's cut line, with "=== Cut ===" when none is set, goes above
    // what it imports, and IMPORTEND's, else the same one, below it.
    changes.push_back({"IMPORTBEGIN", "IMPORTBEGIN \"\"", When_Missing::Add});
    changes.push_back({"IMPORTEND", "IMPORTEND \"\"", When_Missing::Leave});
  }
  return changes;
}

// A setting's value as Golded takes it: without the quotes around it.
std::string_view Golded_Value(std::string_view value) {
  auto quote = [](char ch) { return ch == '"' || ch == '\''; };
  if (value.size() >= 2 && quote(value.front()) && quote(value.back()))
    return value.substr(1, value.size() - 2);
  return value;
}

// True when the settings file at the host path `settings_file` has Golded
// put cut lines around an import: IMPORTBEGIN not set, or set to a line, or
// IMPORTEND set to one.
bool Imports_With_Cut_Lines(const std::string& settings_file) {
  bool begin_set = false, cut_lines = false;
  For_Each_Raw_Line(settings_file, [&](std::string_view text, std::string_view) {
    std::optional<Setting_Line> setting = Read_Setting(text);
    if (!setting || (setting->Keyword != "IMPORTBEGIN" && setting->Keyword != "IMPORTEND")) return;
    begin_set = begin_set || setting->Keyword == "IMPORTBEGIN";
    cut_lines = cut_lines || !Golded_Value(setting->Value).empty();
  });
  return cut_lines || !begin_set;
}

// A hook that changes how the user's imports look is said before anything
// is written; ESC then leaves everything as it was. True to go on.
bool Agreed_To_Settings(Cfg& c, const Golded_Setup& setup) {
  if (setup.Hook.Imports != Cut_Lines::None ||
      !Imports_With_Cut_Lines(host::Resolve_Path(setup.Dir + setup.Settings_File)))
    return true;
  std::string notice = setup.Settings_File + " gets IMPORTBEGIN \"\": no import gets cut lines.";
  lib::Write_At(c.Win, 40 - int(notice.size()) / 2, 19, White_On_Blue, notice);
  return Message_Box(c, "ESC to Quit, or") != lib::keys::Esc;
}

// Writes the new version of one of Golded's files: the old lines byte for
// byte, each with its own line end, and the lines of the installation
// ending like the file's first line (CR LF in a file without line ends), so
// that the file keeps its style.
class Golded_Writer {
 public:
  explicit Golded_Writer(host::Dos_Text_Writer& out) : out_(out) {}

  // A line of the old file, or `text` in its place.
  void Line(std::string_view text, std::string_view end) {
    if (first_) style_ = end.empty() ? "\r\n" : end;
    first_ = false;
    out_.Write(text);
    out_.Write(end);
    open_ = end.empty();
  }
  // A line of the installation's own after those written so far.
  void Added(std::string_view text) {
    if (open_) out_.Write(style_);
    out_.Write(text);
    out_.Write(style_);
    open_ = false;
  }

 private:
  host::Dos_Text_Writer& out_;
  std::string style_ = "\r\n";
  bool first_ = true;
  bool open_ = false;  // the last line written has no line end
};

// The key file with the macro line right after the first binding of an
// editor command.
void Write_Key_File(Reader_File_Update& keys, const std::string& macro_line) {
  Golded_Writer out(keys.Out());
  bool written = false;
  For_Each_Raw_Line(keys.Old(), [&](std::string_view text, std::string_view end) {
    out.Line(text, end);
    if (written || !Edit_Binding(text)) return;
    out.Added(macro_line);
    written = true;
  });
}

// The settings file with the installation's settings in place of the
// user's. A line that gives the setting its value already stays as it is.
void Write_Settings_File(Reader_File_Update& settings, const std::vector<Setting_Change>& changes) {
  Golded_Writer out(settings.Out());
  std::vector<bool> replaced(changes.size());
  For_Each_Raw_Line(settings.Old(), [&](std::string_view text, std::string_view end) {
    std::optional<Setting_Line> setting = Read_Setting(text);
    for (size_t i = 0; setting && i < changes.size(); ++i) {
      if (setting->Keyword != changes[i].Keyword) continue;
      bool same = Golded_Value(setting->Value) == Golded_Value(Read_Setting(changes[i].Line)->Value);
      out.Line(same ? text : std::string_view(changes[i].Line), end);
      replaced[i] = true;
      return;
    }
    out.Line(text, end);
  });
  for (size_t i = 0; i < changes.size(); ++i)
    if (!replaced[i] && changes[i].Missing == When_Missing::Add) out.Added(changes[i].Line);
}

// Both files, each kept as its backup; neither is put in place before both
// are written out.
void Write_Golded_Files(const Golded_Setup& setup, const std::string& key) {
  Reader_File_Update keys(setup.Dir, setup.Key_File, Backup_Name(setup.Key_File));
  Write_Key_File(keys, key + setup.Hook.Macro);
  Reader_File_Update settings(setup.Dir, setup.Settings_File, Backup_Name(setup.Settings_File));
  Write_Settings_File(settings, Setting_Changes(setup.Hook));
  keys.Write_Out();
  settings.Write_Out();
  keys.Commit();
  settings.Commit();
}

}  // namespace

std::optional<std::string> Golded_Key_Name(const std::string& key_name) {
  for (const Function_Key& key : All_Function_Keys())
    if (key.Key_Name == key_name) return key.Golded;
  return std::nullopt;
}

std::optional<Key_Line> Read_Key_Line(std::string_view line) {
  std::string_view key = Next_Word(line);
  if (key.empty() || key[0] == ';') return std::nullopt;
  std::string_view command = Next_Word(line);
  if (command.empty()) return std::nullopt;
  return Key_Line{std::string(key), std::string(command)};
}

std::optional<std::string> Key_Binding(const std::string& key_file, const std::string& golded_key,
                                       Binding_Reach reach) {
  const Function_Key* key = Find_Golded_Key(golded_key);
  std::optional<std::string> binding;
  if (!key) return binding;
  For_Each_Raw_Line(key_file, [&](std::string_view text, std::string_view) {
    if (binding) return;
    std::optional<Key_Line> line = Read_Key_Line(text);
    if (line && Names_Key(line->Key, *key) && (reach == Binding_Reach::Every_Mode || Reaches_Editor(*line)))
      binding = std::string(text);
  });
  return binding;
}

bool Edit_Binding(std::string_view line) {
  std::optional<Key_Line> binding = Read_Key_Line(line);
  return binding && host::Upper_Ascii(binding->Command).compare(0, 4, "EDIT") == 0;
}

std::optional<Setting_Line> Read_Setting(std::string_view line) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || !host::Is_Ascii_Letter(line[start])) return std::nullopt;
  line.remove_prefix(start);
  size_t end = std::min(line.find_first_of(" \t\r\n\v\f,"), line.size());
  Setting_Line setting{host::Upper_Ascii(line.substr(0, end)), ""};
  std::string_view value = line.substr(end);
  // The blank or comma that ends the keyword, then the blanks.
  if (!value.empty()) value.remove_prefix(1);
  value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n\v\f"), value.size()));
  bool quoted = false;
  size_t cut = 0;
  for (; cut < value.size() && (quoted || value[cut] != ';'); ++cut)
    if (value[cut] == '"' && (cut == 0 || value[cut - 1] != '\\')) quoted = !quoted;
  value = value.substr(0, cut);
  while (!value.empty() && static_cast<unsigned char>(value.back()) <= ' ') value.remove_suffix(1);
  setting.Value = std::string(value);
  return setting;
}

std::string Settings_File(const std::string& dir, Golded_System system) {
  if (system == Golded_System::Linux) {
    for (const char* name : {"golded.conf", "golded.cfg"})
      if (Spelt_File_There(dir, name)) return name;
  }
  const auto names = system == Golded_System::Linux ? std::array{"golded.conf", "golded.cfg"}
                                                    : std::array{"golded.cfg", "golded.conf"};
  for (const char* name : names)
    if (Reader_File_There(dir, name)) return Name_There(dir, name);
  return "";
}

Golded_Hook Dos_Hook(const std::string& zph_dir) {
  return {"editspellcheck c:\\command.com /c " + zph_dir + "zph.exe",
          "          macro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext \"" + zph_dir +
              "xr.rep\" ENTER EDITgodown  EDITgoeol ENTER",
          Cut_Lines::As_Set};
}

std::optional<Golded_Hook> Linux_Hook(const std::string& program, const std::string& config_folder,
                                      const std::string& reply_file) {
  std::optional<std::string> command = Shell_Word(program, Quote::Double);
  if (command && !config_folder.empty()) {
    std::optional<std::string> folder = Shell_Word(config_folder, Quote::Double);
    command = folder ? std::optional(*command + " --config-dir " + *folder) : std::nullopt;
  }
  std::optional<std::string> import = Import_Command(reply_file);
  if (!command || command->size() > Command_Max ||
      host::Upper_Ascii(*command).find("@FILE") != std::string::npos || !import)
    return std::nullopt;
  return Golded_Hook{
      "editspellcheck " + *command,
      std::string(Linux_Macro_Before) + " \"" + *import + "\" " + std::string(Linux_Macro_After),
      Cut_Lines::None};
}

void Install_Golded(Cfg& c) {
  auto dirs = Start_Install(c, {32, "Golded Installation Menu.", 23, "Please Enter Path To Golded Files.",
                                "Goldkeys.cfg"});
  if (!dirs) return;
  std::optional<Golded_Setup> setup = Golded_Files(c, *dirs);
  if (!setup) return;
  std::optional<std::string> key = Ask_Golded_Key(c, *setup);
  if (!key || !Agreed_To_Settings(c, *setup)) return;
  Write_Golded_Files(*setup, *key);
  Done_Box(c);
}

}  // namespace zph_cfg
