#include "zph_cfg/install.h"

#include <cstring>

#include "host/dos_path.h"
#include "host/process_env.h"
#include "lib/line_editor.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/reader_files.h"

namespace zph_cfg {

namespace {

constexpr int Zph_Prompt_Row = 6;
constexpr int Reader_Prompt_Row = 11;
// A typed folder's characters, and its bytes in the locale's character set:
// the readers' lines and fields get those bytes, so a UTF-8 folder makes
// none of them longer than a folder typed on DOS did.
constexpr size_t Typed_Dir_Max = 50;

// The program file in the folder of zph: the DOS name or the Linux one.
constexpr const char* Program_Files[] = {"zph.exe", "zph"};

// Ask_Dir until the folder fits its field; a folder too long gets a message
// and the question again. False when the user gave up.
bool Ask_Fitting_Dir(Cfg& c, int row, std::span<const char* const> files, Field_Fit fit, std::string& dir) {
  for (;;) {
    std::optional<std::string> typed = Ask_Dir(c, row, files);
    if (!typed) return false;
    if (fit.Field == 0 || typed->size() + std::strlen(fit.Name) <= fit.Field) {
      dir = *typed;
      return true;
    }
    Message_Box(c, "Path longer than " + std::to_string(fit.Field - std::strlen(fit.Name)) + " chars.");
  }
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The batch lines that run zph in its folder, then go to `reader_dir` +
// `below` for the reply.
std::vector<std::string> Run_Zph_Lines(const Reader_Dirs& dirs, std::string_view below = {}) {
  std::vector<std::string> lines = Change_Folder_Lines(dirs.Zph);
  lines.push_back("zph.exe");
  Append(lines, Change_Folder_Lines(dirs.Reader, below));
  return lines;
}

// The batch file of Offline and PPoint: the reader's editor (PPoint) or
// nothing (Offline) first, then zph, then the reply file added to the
// message.
std::vector<std::string> Spell_Batch(const Reader_Dirs& dirs, std::vector<std::string> first) {
  Append(first, Run_Zph_Lines(dirs));
  first.push_back("copy msgtmp.xxx + " + dirs.Zph + "xr.rep");
  return first;
}

constexpr Field_Fit Blue_Wave_Program = {39, "zph.exe"};
constexpr Field_Fit Offline_Batch = {24, "spell.bat"};
constexpr Field_Fit PPoint_Batch = {40, "zphrun.bat"};

// The command PPoint had in its field: the field without the blanks that pad
// it at the end. A command that runs our batch file was put there by an
// earlier installation, and the editor is then "ed.exe".
std::string Old_PPoint_Command(std::string field) {
  size_t end = field.find_last_not_of(' ');
  field.erase(end == std::string::npos ? 0 : end + 1);
  if (field.find("zphrun.bat") != std::string::npos) return "ed.exe";
  return field;
}

}  // namespace

std::optional<std::string> Ask_Dir(Cfg& c, int row, std::span<const char* const> files) {
  for (;;) {
    Input_Box(c, 13, 67, row + 1);
    lib::Set_Cursor(c.Win, 15, row + 1);
    bool escaped = false;
    std::string typed = lib::Edit_Line(c.Win, *c.Screen, 15, row + 1, "", c.Locale, int(Typed_Dir_Max),
                                       Typed_Dir_Max, escaped);
    if (typed.empty()) return std::nullopt;
    // "~" needs a home folder; without one the field comes back empty.
    const std::optional<std::string> expanded = Expand_Home(typed, host::Home_Folder());
    if (!expanded) continue;
    std::string dir = With_Separator(*expanded);
    for (const char* file : files)
      if (Reader_File_There(dir, file)) return dir;
  }
}

std::optional<Reader_Dirs> Start_Install(Cfg& c, const Reader_Screen& screen) {
  Titled_Frame(c, screen.Title_Col, screen.Title);
  lib::Write_At(c.Win, 23, 5, White_On_Blue, "Please Enter Path To ZPH.EXE File.");
  Reader_Dirs dirs;
  if (!Ask_Fitting_Dir(c, Zph_Prompt_Row, Program_Files, screen.Zph_Fit, dirs.Zph)) return std::nullopt;
  lib::Write_At(c.Win, screen.Prompt_Col, 10, White_On_Blue, screen.Prompt);
  const char* key_file[] = {screen.Key_File};
  if (!Ask_Fitting_Dir(c, Reader_Prompt_Row, key_file, screen.Reader_Fit, dirs.Reader)) return std::nullopt;
  return dirs;
}

std::string Program_Path(const Reader_Dirs& dirs) { return dirs.Zph + "zph.exe"; }

void Install_Blue_Wave(Cfg& c) {
  auto dirs = Start_Install(c, {26, "Blue Wave Installation Menu.", 22, "Please Enter Path To Blue Wave Files.",
                                "bwave200.cfg", Blue_Wave_Program});
  if (!dirs) return;
  const Byte_Patch patches[] = {{1242, "\x04"}, {1747, Field(Program_Path(*dirs), Blue_Wave_Program.Field)}};
  Patch_Copy(dirs->Reader, "bwave200", patches);
  Done_Box(c);
  // zph's padding in front of a tagline is not wanted in Blue Wave.
  c.Config.Padding.clear();
}

void Install_Speed_Reader(Cfg& c) {
  auto dirs = Start_Install(c, {32, "Speed Reader Installation Menu.", 20,
                                "Please Enter Path To Speed Reader Files.", "SET1.SR"});
  if (!dirs) return;
  // Lines 19 and 20 name the program and the reply file; a shorter file has
  // no place for them.
  if (Count_Lines(host::Resolve_Path(dirs->Reader + "SET1.SR")) < 20) {
    Message_Box(c, "SET1.SR has too few lines.");
    return;
  }
  Reader_File_Update update(dirs->Reader, "SET1.SR", "set1.bak");
  const std::string program = Program_Path(*dirs);
  long number = 0;
  For_Each_Line(update.Old(), [&](const std::string& line) {
    ++number;
    update.Out().Write_Line(number == 19 ? program : number == 20 ? "XR.REP" : line);
  });
  update.Commit();
  Done_Box(c);
}

// The reader's editor is moved aside as slmer.exe and a batch file takes its
// name: it runs the editor, then zph, then adds the reply file to the
// message. undo.bat puts the editor back.
void Install_Slmr(Cfg& c) {
  auto dirs = Start_Install(c, {32, "SLMR Installation Menu.", 24, "Please Enter Path To SLMR Files.", "slme.exe"});
  if (!dirs) return;
  const std::string& r = dirs->Reader;
  // Left by an earlier installation: moving the editor would lose it.
  if (Name_Taken(r, "slmer.exe")) {
    Message_Box(c, "slmer.exe already exists.");
    return;
  }
  std::vector<std::string> lines = {r + "Slmer.exe " + r + "mr$work\\reply.msg"};
  Append(lines, Run_Zph_Lines(*dirs, "mr$work"));
  lines.push_back("copy " + r + "mr$work\\reply.msg + " + dirs->Zph + "xr.rep");
  // The batch files first: until the editor is moved, DOS runs slme.exe
  // before slme.bat, so the reader has a working editor at every step.
  Write_Batch_File(r, "slme.bat", lines);
  Write_Batch_File(r, "undo.bat", {"copy slmer.exe slme.exe", "del slmer.exe", "del slme.bat"});
  Rename_Reader_File(r, "slme.exe", "slmer.exe");
  Done_Box(c);
}

void Install_Offline(Cfg& c) {
  auto dirs = Start_Install(c, {27, "Offline Installation Menu.", 23, "Please Enter Path To Offline Files.",
                                "offline.cfg", {}, Offline_Batch});
  if (!dirs) return;
  const Byte_Patch patches[] = {{261, Field(dirs->Reader + Offline_Batch.Name, Offline_Batch.Field)}};
  Patch_Copy(dirs->Reader, "offline", patches, [&](const Covered_Bytes&) {
    Write_Batch_File(dirs->Reader, Offline_Batch.Name, Spell_Batch(*dirs, {}));
  });
  Done_Box(c);
}

void Install_PPoint(Cfg& c) {
  auto dirs = Start_Install(c, {27, "PPoint Installation Menu.", 23, "Please Enter Path To PPoint Files.",
                                "ppoint.cfg", {}, PPoint_Batch});
  if (!dirs) return;
  // The field is read over the same bytes that are written. A file that
  // ends inside it holds no whole command to keep, and a second
  // installation would not know its own batch file there.
  constexpr size_t Field_At = 302;
  if (Reader_File_Size(dirs->Reader, "ppoint.cfg") < int64_t(Field_At - 1 + PPoint_Batch.Field)) {
    Message_Box(c, "ppoint.cfg is too short.");
    return;
  }
  const Byte_Patch patches[] = {{Field_At, Field(dirs->Reader + PPoint_Batch.Name, PPoint_Batch.Field)}};
  Patch_Copy(dirs->Reader, "PPoint", patches, [&](const Covered_Bytes& old) {
    std::string editor = Old_PPoint_Command(old[0]) + " %1 %2";
    Write_Batch_File(dirs->Reader, PPoint_Batch.Name, Spell_Batch(*dirs, {editor}));
  });
  Done_Box(c);
}

}  // namespace zph_cfg
