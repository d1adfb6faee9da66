#include "zph_cfg/golded.h"

#include <vector>

#include "host/ascii.h"
#include "host/dos_path.h"
#include "host/process_env.h"
#include "lib/key_names.h"
#include "lib/windows.h"
#include "zph_cfg/install.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/reader_files.h"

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

// GoldED+ hands its spell-check command to the shell, as it stands after
// Golded's reading of the setting (";" outside double quotes begins a
// comment) and with "@file" in any case made the name of the message file.
// It copies the command into buffers of 256 bytes, one of them behind a
// message of its own.
constexpr size_t Command_Max = 200;

// The path as one word of the shell's: as it is when it holds nothing the
// shell or Golded's reading treats on its own, else in double quotes, in
// which only $, `, \ and " would still act (those are refused).
std::optional<std::string> Shell_Word(const std::string& path) {
  bool plain = !path.empty();
  for (char ch : path) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == '"' || ch == '$' || ch == '`' || ch == '\\') return std::nullopt;
    if (!host::Is_Ascii_Letter(ch) && !(ch >= '0' && ch <= '9') && std::string_view("/._+,:=@%-").find(ch) ==
        std::string_view::npos)
      plain = false;
  }
  return plain ? path : '"' + path + '"';
}

// A macro of GoldED+ holds at most 127 keys; each character of a text in
// quotes is one of them.
constexpr size_t Macro_Keys = 127;

// The Linux macro around the reply file's name. GoldED+ first asks how to
// import (ENTER: as text, its first choice), then for the file in a field
// that holds the name of the last import: HOME goes in front of it, the name
// is typed, and CTRL T deletes the old name behind it (a word without
// blanks, as the names written here are).
constexpr std::string_view Linux_Macro_Before =
    "          macro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext ENTER HOME";
constexpr std::string_view Linux_Macro_After = "^T ENTER EDITgodown  EDITgoeol ENTER";

// True when GoldED+'s import field takes the name back as it is: printable
// ASCII without blanks, without the quote that would end the macro's text,
// the wildcards that open its file picker and the % of its variables.
bool Fits_Import_Field(const std::string& path) {
  // Every word of the macro is a key but "macro" itself.
  size_t keys = Count_Words(Linux_Macro_Before) - 1 + Count_Words(Linux_Macro_After);
  if (path.empty() || path[0] == '|' || keys + path.size() > Macro_Keys) return false;
  for (char ch : path)
    if (ch <= ' ' || ch > '~' || std::string_view("\"%*?").find(ch) != std::string_view::npos) return false;
  return true;
}

std::string Absolute(const std::string& host_path) {
  return !host_path.empty() && host_path[0] == '/' ? host_path : host::Current_Folder() + "/" + host_path;
}

// A folder typed as a Linux path: with slashes, no backslash and no drive.
bool Linux_Folder(const std::string& dir) {
  bool drive = dir.size() >= 2 && dir[1] == ':' && host::Is_Ascii_Letter(dir[0]);
  return !drive && dir.find('\\') == std::string::npos && dir.find('/') != std::string::npos;
}

// The hook for the folders typed and the configuration being edited. This
// program works in the folder of that configuration, and so does zph: the
// reply file is found from here, and zph is told the folder unless the
// look-up finds it from anywhere else too.
std::optional<Golded_Hook> Hook_For(const Cfg& c, const Reader_Dirs& dirs) {
  if (!Linux_Folder(dirs.Zph)) return Dos_Hook(dirs.Zph);
  const char* name = Reader_File_There(dirs.Zph, "zph") ? "zph" : "zph.exe";
  std::string program = Absolute(host::Resolve_Path(dirs.Zph + name));
  std::string folder = host::Current_Folder();
  bool found_anyway = !c.Place.Fallback.empty() && host::Same_File(folder, c.Place.Fallback);
  std::string reply = Absolute(host::Resolve_Path(c.Config.Out_Path + "XR.REP"));
  return Linux_Hook(program, found_anyway ? "" : folder, reply);
}

// The settings file: golded.cfg, else golded.conf, in any letter case.
// Empty when neither is there.
std::string Settings_File(const std::string& dir) {
  for (const char* name : {"golded.cfg", "golded.conf"})
    if (Reader_File_There(dir, name)) return name;
  return "";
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

std::optional<std::string> Key_Binding(const std::string& key_file, const std::string& golded_key) {
  const Function_Key* key = Find_Golded_Key(golded_key);
  std::optional<std::string> binding;
  if (!key) return binding;
  For_Each_Raw_Line(key_file, [&](std::string_view text, std::string_view) {
    if (binding) return;
    std::optional<Key_Line> line = Read_Key_Line(text);
    if (line && Names_Key(line->Key, *key)) binding = std::string(text);
  });
  return binding;
}

bool Edit_Binding(std::string_view line) {
  std::optional<Key_Line> binding = Read_Key_Line(line);
  return binding && host::Upper_Ascii(binding->Command).compare(0, 4, "EDIT") == 0;
}

bool Spell_Check_Setting(std::string_view line) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || !host::Is_Ascii_Letter(line[start])) return false;
  size_t end = line.find_first_of(" \t\r\n\v\f,", start);
  return host::Upper_Ascii(line.substr(start, end == std::string_view::npos ? end : end - start)) ==
         "EDITSPELLCHECK";
}

Golded_Hook Dos_Hook(const std::string& zph_dir) {
  return {"editspellcheck c:\\command.com /c " + zph_dir + "zph.exe",
          "          macro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup EDITimporttext \"" + zph_dir +
              "xr.rep\" ENTER EDITgodown  EDITgoeol ENTER"};
}

std::optional<Golded_Hook> Linux_Hook(const std::string& program, const std::string& config_folder,
                                      const std::string& reply_file) {
  std::optional<std::string> command = Shell_Word(program);
  if (command && !config_folder.empty()) {
    std::optional<std::string> folder = Shell_Word(config_folder);
    command = folder ? std::optional(*command + " --config-dir " + *folder) : std::nullopt;
  }
  if (!command || command->size() > Command_Max || host::Upper_Ascii(*command).find("@FILE") != std::string::npos ||
      !Fits_Import_Field(reply_file))
    return std::nullopt;
  return Golded_Hook{"editspellcheck " + *command,
                     std::string(Linux_Macro_Before) + " \"" + reply_file + "\" " + std::string(Linux_Macro_After)};
}

void Install_Golded(Cfg& c) {
  auto dirs = Start_Install(c, {32, "Golded Installation Menu.", 23, "Please Enter Path To Golded Files.",
                                "Goldkeys.cfg"});
  if (!dirs) return;
  const std::string& g = dirs->Reader;
  // Nothing changes unless both files are there, the macro has its place
  // and the lines can be written so that Golded reads them as meant.
  const std::string settings_file = Settings_File(g);
  if (settings_file.empty()) {
    Message_Box(c, "Golded.cfg not found.");
    return;
  }
  const std::string key_file = host::Resolve_Path(g + "Goldkeys.cfg");
  if (!Any_Edit_Binding(key_file)) {
    Message_Box(c, "Goldkeys.cfg: no EDIT key.");
    return;
  }
  std::optional<Golded_Hook> hook = Hook_For(c, *dirs);
  if (!hook) {
    Message_Box(c, "Path not usable in Golded.");
    return;
  }

  lib::Write_At(c.Win, 14, 15, White_On_Blue, "Please Press Function Key You Wish To Call ZPH With.");
  lib::Write_At(c.Win, 32, 16, White_On_Blue, "Or ESC to Quit.");
  std::string key;
  for (;;) {
    std::string name = Read_Key(c);
    if (name == lib::keys::Esc) return;
    std::optional<std::string> golded = Golded_Key_Name(name);
    if (!golded) continue;
    if (!Key_Binding(key_file, *golded)) {
      key = *golded;
      break;
    }
    Message_Box(c, "Key is already used.");
  }
  lib::Write_At(c.Win, 35, 18, White_On_Blue, "Using ");
  lib::Write_At(c.Win, 41, 18, White_On_Blue, key);

  // The macro goes right after the first binding of an editor command.
  Reader_File_Update keys(g, "Goldkeys.cfg", "Goldkeys.bak");
  Golded_Writer keys_out(keys.Out());
  bool macro_written = false;
  For_Each_Raw_Line(keys.Old(), [&](std::string_view text, std::string_view end) {
    keys_out.Line(text, end);
    if (macro_written || !Edit_Binding(text)) return;
    keys_out.Added(key + hook->Macro);
    macro_written = true;
  });

  // Golded's spell-check command becomes zph.
  Reader_File_Update settings(g, settings_file, "Golded.bak");
  Golded_Writer settings_out(settings.Out());
  bool replaced = false;
  For_Each_Raw_Line(settings.Old(), [&](std::string_view text, std::string_view end) {
    bool spell_check = Spell_Check_Setting(text);
    settings_out.Line(spell_check ? std::string_view(hook->Spell_Check) : text, end);
    replaced = replaced || spell_check;
  });
  if (!replaced) settings_out.Added(hook->Spell_Check);

  keys.Write_Out();
  settings.Write_Out();
  keys.Commit();
  settings.Commit();
  Done_Box(c);
}

}  // namespace zph_cfg
