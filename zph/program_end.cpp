#include "zph/program_end.h"

#include <cstdio>

#include "host/run_error.h"
#include "host/standard_io.h"
#include "zph/tag_store.h"

namespace zph {

std::vector<std::string> Exit_Lines(const std::string& detail, int kind) {
  switch (kind) {
    case 1: return {"Configuration file ZPH.CFG not found. Run zph_cfg to create."};
    case 2:
      return {std::string("ZPH V") + Version,
              "Command Line Parameters:",
              "",
              "/R25     - Assume 80*25 line mode",
              "/FC25    - Force Color 80*25 Line mode",
              "/FC25A   - Force Color 80*25 Line Mode (Just in case /FC25 fails",
              "/FM25    - Force Mono 80*25 Line mode",
              "R        - Random tagline from Random tagline file",
              "R <File> - Random tagline from <file>",
              "NoBlank  - No Screen Blanking",
              "M-       - Disable Multitasker Support",
              "M+       - Force Multitasker Support (DesqView)",
              "C-       - Turn off the On-Screen clock",
              "/? or ?  - Command Line Help",
              "--print [File]     - Random tagline on standard output",
              "--edit <File>      - Tagline at the end of <File>, then your editor on it",
              "--take <File>      - Taglines of the message on standard input into <File>",
              "--config-dir <Dir> - Use the ZPH.CFG in <Dir>",
              "--reply-charset <Set> - XR.REP in file, utf-8 or 437"};
    case 3: return {"Window Open error in procedure " + detail + "."};
    case No_Tagline_File: {
      std::string text = No_Tagline_File_Text(detail);
      text[0] = 'N';
      return {text + ".", "Run zph_cfg and press 2 to set the tagline folder."};
    }
    case 5: return {"Configuration file ZPH.CFG needs updating - Run zphfix."};
    default: return {};
  }
}

void Exit_Program(Zph& z, const std::string& detail, int kind) {
  z.Clock_Shown = false;
  bool screen_was_up = z.Screen != nullptr;
  if (screen_was_up) {
    if (z.Config.Mouse_On != 0) Mouse_Hide(z.Mouse);
    lib::Clear_Screen(z.Win);
    // The terminal goes back to its normal screen (the mode it had at the
    // start) before the message, so the message lands where the user can
    // read it after the program has gone.
    z.Screen->Restore();
  }
  // Only the kind's own lines: on DOS blank lines placed the message on the
  // cleared screen, here they would scroll the user's terminal and land in
  // whatever reads the output.
  std::string text;
  for (auto& line : Exit_Lines(detail, kind)) text += line + "\n";
  if (z.Messages == Message_Stream::Standard_Error) {
    std::fwrite(text.data(), 1, text.size(), stderr);
  } else {
    // A caller that reads the message from standard output must not be left
    // with nothing: a failed write is the write error, not this end.
    host::Write_Standard_Output(text);
  }
  // No pause before the end: the message stays on the terminal's normal
  // screen, and a pause would only keep the mail reader that started zph
  // waiting for it.
  throw host::Program_End{kind};
}

}  // namespace zph
