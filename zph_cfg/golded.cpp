#include "zph_cfg/golded.h"

#include <cctype>

#include "host/dos_path.h"
#include "lib/windows.h"
#include "zph_cfg/install.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/reader_files.h"

namespace zph_cfg {

namespace {

// The four families of function keys: how the configuration program names
// them ("SHIFT F3") and how Golded does ("#F3").
struct Key_Family {
  const char* key_prefix;
  const char* golded_prefix;
};
constexpr Key_Family Families[] = {{"", ""}, {"SHIFT ", "#"}, {"ALT ", "@"}, {"CTRL ", "^"}};
constexpr int Function_Keys = 10;

bool Is_Comment(const std::string& line) { return !line.empty() && line[0] == ';'; }

// A line that binds some key to an editor command.
bool Edit_Binding(const std::string& line) { return !Is_Comment(line) && line.find("EDIT") != std::string::npos; }

}  // namespace

std::optional<std::string> Golded_Key_Name(const std::string& key_name) {
  for (const Key_Family& family : Families) {
    for (int n = 1; n <= Function_Keys; ++n) {
      // The F1 family ends with a blank in the configuration program's key
      // names; Golded's plain "F1 " keeps it, the others do without.
      std::string number = "F" + std::to_string(n);
      std::string blank = n == 1 ? " " : "";
      if (key_name != family.key_prefix + number + blank) continue;
      return family.golded_prefix + number + (*family.golded_prefix ? "" : blank);
    }
  }
  return std::nullopt;
}

bool Key_Used(const std::string& key_file, const std::string& golded_key) {
  bool used = false;
  For_Each_Line(key_file, [&](const std::string& line) {
    if (used || line.compare(0, golded_key.size(), golded_key) != 0 || !Edit_Binding(line)) return;
    // "#F1" is not the start of "#F10".
    bool longer_key = golded_key.back() != ' ' && line.size() > golded_key.size() &&
                      std::isdigit(static_cast<unsigned char>(line[golded_key.size()]));
    used = !longer_key;
  });
  return used;
}

std::string Macro_Line(const std::string& golded_key, const std::string& zph_dir) {
  return golded_key + "          macro EDITspellcheck EDITgobotmsg EDITgoup EDITgoup " + "EDITimporttext \"" +
         zph_dir + "xr.rep\" ENTER EDITgodown  EDITgoeol ENTER";
}

void Install_Golded(Cfg& c) {
  auto dirs = Start_Install(c, {32, "Golded Installation Menu.", 23, "Please Enter Path To Golded Files.",
                                "Goldkeys.cfg"});
  if (!dirs) return;
  const std::string& g = dirs->reader;
  // Both files change together or neither does.
  if (!Reader_File_There(g, "Golded.cfg")) {
    Message_Box(c, "Golded.cfg not found.");
    return;
  }

  lib::Write_At(c.Win, 14, 15, White_On_Blue, "Please Press Function Key You Wish To Call ZPH With.");
  lib::Write_At(c.Win, 32, 16, White_On_Blue, "Or ESC to Quit.");
  const std::string key_file = host::Resolve_Path(g + "Goldkeys.cfg");
  std::string key;
  for (;;) {
    std::string name = Read_Key(c);
    if (name == "ESC") return;
    std::optional<std::string> golded = Golded_Key_Name(name);
    if (!golded) continue;
    if (!Key_Used(key_file, *golded)) {
      key = *golded;
      break;
    }
    Message_Box(c, "Key is already used.");
  }
  lib::Write_At(c.Win, 35, 18, White_On_Blue, "Using ");
  lib::Write_At(c.Win, 41, 18, White_On_Blue, key);

  // The macro goes right after the first binding of an editor command.
  Reader_File_Update keys(g, "Goldkeys.cfg", "Goldkeys.bak");
  bool macro_written = false;
  For_Each_Line(keys.Old(), [&](const std::string& line) {
    keys.Out().Write_Line(line);
    if (macro_written || !Edit_Binding(line)) return;
    keys.Out().Write_Line(Macro_Line(key, dirs->zph));
    macro_written = true;
  });

  // Golded's spell-check command becomes zph.
  Reader_File_Update settings(g, "Golded.cfg", "Golded.bak");
  const std::string spell_check = "editspellcheck c:\\command.com /c " + Program_Path(*dirs);
  bool replaced = false;
  For_Each_Line(settings.Old(), [&](const std::string& line) {
    bool spell_line = line.find("editspellcheck") != std::string::npos;
    settings.Out().Write_Line(spell_line ? spell_check : line);
    replaced = replaced || spell_line;
  });
  if (!replaced) settings.Out().Write_Line(spell_check);

  keys.Write_Out();
  settings.Write_Out();
  keys.Commit();
  settings.Commit();
  Done_Box(c);
}

}  // namespace zph_cfg
