// The configuration program on the headless console, in a folder of its own
// (the current directory for the test's life), shared by its tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/cp437.h"
#include "host/text_encoding.h"
#include "testsupport/headless_console.h"
#include "testsupport/test_files.h"
#include "testsupport/watched_console.h"
#include "zph_cfg/cfg_state.h"
#include "zph_cfg/main_menu.h"

namespace cfg_test {

namespace key {
inline host::Bios_Key Ext(uint8_t scan) { return host::Bios_Key{0, scan}; }
inline host::Bios_Key Ch(char c) { return host::Bios_Key{uint8_t(c), 0}; }
inline const host::Bios_Key Enter = Ch('\r'), Esc = Ch(27), Backspace = Ch(8), F1 = Ext(59);
}  // namespace key

// The screen's text, one string per row, the glyphs as UTF-8.
inline std::vector<std::string> Picture(const host::Video_Memory& v) {
  std::vector<std::string> rows;
  for (int r = 0; r < v.Rows(); ++r) {
    std::string row;
    for (int col = 0; col < v.Cols(); ++col) host::Append_Utf8(row, v.Get(col, r).Ch);
    rows.push_back(row);
  }
  return rows;
}

// The screen's attributes, one letter a cell from the legend ('?' for an
// attribute not in it).
inline std::vector<std::string> Colours(const host::Video_Memory& v, const std::map<uint8_t, char>& legend) {
  std::vector<std::string> rows;
  for (int r = 0; r < v.Rows(); ++r) {
    std::string row;
    for (int col = 0; col < v.Cols(); ++col) {
      auto it = legend.find(v.Get(col, r).Attr);
      row += it == legend.end() ? '?' : it->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// The 45 lines of a ZPH.CFG: the mark, the colours, the five options, the
// padding, two empty lines and the two paths.
inline std::vector<std::string> Config_Lines(const std::vector<int>& colours, const std::vector<int>& options,
                                             const std::string& padding, const std::string& tag_path,
                                             const std::string& out_path) {
  std::vector<std::string> lines = {"3.5+"};
  for (int v : colours) lines.push_back(std::to_string(v));
  for (int v : options) lines.push_back(std::to_string(v));
  for (const std::string& t : {padding, std::string(), std::string(), tag_path, out_path}) lines.push_back(t);
  return lines;
}

struct Cfg_Run {
  testing_support::Temp_Dir dir{true};
  testing_support::Watched_Console con;
  zph_cfg::Cfg c;

  // On a terminal of `rows` rows.
  explicit Cfg_Run(int rows = 25) : con(rows, 80) {}

  // Writes ZPH.CFG into the folder.
  void Config_File(const std::vector<std::string>& lines) {
    testing_support::Write_File(dir / "ZPH.CFG", testing_support::Dos_Lines(lines));
  }
  // Start-up from the folder as it is, and the screen up.
  void Start() {
    zph_cfg::Start_Up(c);
    zph_cfg::Start_Screen(c, con);
  }
  // Runs a screen of the program over the keys: true when it returned,
  // false when it waited for a key after the last one.
  bool Run(const std::function<void(zph_cfg::Cfg&)>& screen, const std::vector<host::Bios_Key>& keys) {
    for (auto k : keys) con.Push_Key(k);
    try {
      screen(c);
    } catch (const testing_support::No_More_Keys&) {
      return false;
    }
    return true;
  }
  // The same with typed characters, one key each ("\r" Enter, "\x1b" Esc,
  // "\b" Backspace).
  bool Type(const std::function<void(zph_cfg::Cfg&)>& screen, const std::string& typed) {
    con.Push_Text(typed);
    return Run(screen, {});
  }

  std::string Row(int row) const { return con.Text_Row(row); }
  std::string Text(int col, int row, size_t length) const { return Row(row).substr(size_t(col), length); }
  // The same as UTF-8, every cell's character as it is.
  std::string Utf8_Text(int col, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) host::Append_Utf8(text, con.Video().Get(col + i, row).Ch);
    return text;
  }
  int Attr(int col, int row) { return con.Video().Get(col, row).Attr; }
};

}  // namespace cfg_test
