#include "zph_cfg/main_menu.h"

#include "host/full_screen.h"
#include "host/process_env.h"
#include "host/program_entry.h"
#include "host/run_error.h"
#include "host/standard_io.h"
#include "host/text_encoding.h"
#include "suite_version.h"
#include "zph_cfg/colors.h"
#include "zph_cfg/install_menu.h"
#include "zph_cfg/menus.h"
#include "zph_cfg/options.h"

namespace zph_cfg {

namespace {

constexpr Menu_Choice Main_Choices[] = {
    {'1', "Press   to View or Edit Color Options.", Color_Menu},
    {'2', "Press   to Edit Path Information.", Path_Menu},
    {'3', "Press   to Edit Tagline Padding Character.", Padding_Menu},
    {'5', "Press   to Install ZPH Into OLMR's.", Install_Menu},
    {'6', "Press   to Edit Various Options.", Options_Menu},
    {'9', "Press   to Save Config and exit.",
     [](Cfg& c) {
       Make_New_Folders(c);
       lib::Save_Config(c.Config);
     },
     After::Leave},
    {'0', "Press   to Exit Without Saving.", nullptr, After::Leave},
};

}  // namespace

void Start_Up(Cfg& c) {
  c.Config = lib::Default_Config();
  if (lib::Read_Config(c.Config, lib::Config_Variant::Zph_Cfg) == lib::Config_Status::Outdated) {
    // Said before the screen is taken, so that it stays on the terminal.
    host::Write_Standard_Output("\nPlease run zphfix program to Update the ZPH.CFG program.\n\n");
    throw host::Program_End{0};
  }
}

void Start_Screen(Cfg& c, host::Console& console) {
  c.Screen = &console;
  c.Win = lib::Start_Layout_Windows(console, Spare_Row);
  lib::Hide_Cursor(c.Win);
  // The screens keep their layout: a terminal of 24 rows shows them without
  // their spare row, any taller one whole.
  console.On_Resize = [&c](host::Terminal_Size size) { lib::Fit_Layout(c.Win, size.Rows); };
  // CTRL C, the terminal's break key, leaves as 0 does, wherever the program
  // waits: nothing is written.
  console.On_Break = [&c] {
    lib::Clear_Screen(c.Win);
    throw host::Program_End{0};
  };
}

void Main_Menu(Cfg& c) {
  Run_Menu(c, {22, "ZPH Configuration Program Main Menu", Main_Choices});
  lib::Clear_Screen(c.Win);
}

namespace {

// What "zph_cfg --help" says.
constexpr host::Program_Help Help = {
    "zph_cfg",
    lib::Suite_Version,
    "zph_cfg",
    "The configuration program of zph: the colours, the tagline and output\n"
    "folders, the padding and the options in ZPH.CFG, and zph hooked into a\n"
    "mail reader, through menus that answer to the digit keys.",
    {},
    "It edits the ZPH.CFG that zph reads (the current folder's, else the one in\n"
    "$ZPH_DIR, else in ${XDG_CONFIG_HOME:-~/.config}/zph/). Without one it makes\n"
    "it there first, with the starter taglines installed with zph in taglines/\n"
    "beside it. See zph_cfg(1).",
    host::Other_Arguments::None,
};

}  // namespace

int Run(const std::vector<std::string>& args,
        const std::function<std::unique_ptr<host::Console>()>& take_screen, lib::Without_Config without) {
  return host::Run_Main(Help, args, [&]() -> int {
    Cfg c;
    c.Locale = host::Locale_Encoding();
    c.Place = lib::Enter_Config_Folder("zph_cfg", std::nullopt, without);
    Start_Up(c);
    std::unique_ptr<host::Console> screen = take_screen();
    Start_Screen(c, *screen);
    Main_Menu(c);
    // Said once the terminal is the user's again, where it stays to be read.
    screen.reset();
    for (const std::string& folder : c.Made_Folders)
      std::fprintf(stderr, "zph_cfg: made the folder %s\n", host::Printable_Text(folder).c_str());
    return 0;
  });
}

int Main(int argc, char** argv) {
  return Run(
      {argv + 1, argv + argc},
      [] {
        return host::Take_Full_Screen(host::Layout_Console_Rows(),
                                      "zph_cfg: the configuration menus need a terminal.");
      },
      host::Terminal_Holds_Screens() ? lib::Without_Config::Make_First : lib::Without_Config::Stay);
}

}  // namespace zph_cfg
