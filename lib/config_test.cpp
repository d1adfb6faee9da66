/*
 * Tests the reading and saving of ZPH.CFG through lib::Save_Config and lib::Read_Config, each in a
 * temporary folder the test enters, so bare file names refer to that folder. Sample gives a record
 * with chosen colours, flags, counts, padding and paths, and Current_Lines gives the text lines of
 * a current file, which tests change by index before joining them with Dos_Lines and writing them.
 * The two variants, Zph and Zph_Cfg, read the same file but keep some fields at different widths,
 * and several tests read one file with both to show it.
 */
#include "lib/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "host/run_error.h"
#include "testsupport/test_files.h"

using lib::Config_Record;
using lib::Config_Status;
using lib::Config_Variant;
using testing_support::Dos_Lines;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// Colour slot i gets i % 16, so slots 1 to 15 hold 1 to 15, slot 16 holds 0 and slot 17 holds 1
// again; the loop starts at 1, so index 0 keeps its default.
Config_Record Sample() {
  Config_Record c = lib::Default_Config();
  for (int i = 1; i <= lib::Color_Slots; ++i) c.Colors[size_t(i)] = uint8_t(i % 16);
  c.Saver_Delay = 5;
  c.Clock_On = 0;
  c.Multitasker_On = 1;
  c.Mouse_On = 0;
  c.Split_Count = 80;
  c.Padding = "...";
  c.Tag_Path = "C:\\TAGS\\";
  c.Out_Path = "C:\\ZPH\\";
  return c;
}

// The 45 lines of a current file, with a chance to change some.
std::vector<std::string> Current_Lines() {
  // Index 0 is the version line, 1 to 34 the colours, 35 to 39 the saver delay, clock,
  // multitasker, mouse and split count, and 40 to 44 the padding, two more text lines, the tag
  // path and the output path.
  std::vector<std::string> lines = {"3.5+"};
  for (int i = 1; i <= 34; ++i) lines.push_back(std::to_string(i % 16));
  for (auto v : {"2", "1", "1", "1", "80"}) lines.push_back(v);
  for (auto t : {"Pad:", "", "", "tags\\", "out\\"}) lines.push_back(t);
  return lines;
}

}  // namespace

// Sample's three-character padding is within both variants' cuts, so both reads must give the
// whole saved record.
TEST(Config, SaveThenReadGivesTheSameRecordInBothVariants) {
  Temp_Dir dir(/*enter=*/true);
  Config_Record saved = Sample();
  lib::Save_Config(saved);
  for (auto variant : {Config_Variant::Zph, Config_Variant::Zph_Cfg}) {
    Config_Record read;
    ASSERT_EQ(lib::Read_Config(read, variant), Config_Status::Read);
    EXPECT_EQ(read, saved);
  }
}

// The save of zph_cfg: a read-only ZPH.CFG (no write bit, whoever runs it)
// is error 5 and stays as it was; a linked one is saved where it lives.
TEST(Config, SaveKeepsAReadOnlyFileAndFollowsALink) {
  Temp_Dir dir(true);
  Config_Record c = Sample();
  Write_File("zph.cfg", "old");
  chmod("zph.cfg", 0444);
  try {
    lib::Save_Config(c);
    ADD_FAILURE() << "saved";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), host::Access_Denied);
  }
  EXPECT_EQ(Read_File("zph.cfg"), "old");
  std::remove("zph.cfg");
  mkdir("real", 0755);
  Write_File("real/zph.cfg", "old");
  // The link's target is relative to the link's folder; after the save, lstat must still see a
  // link and the new text must be in real/zph.cfg, starting with the version line.
  ASSERT_EQ(symlink("real/zph.cfg", "zph.cfg"), 0);
  lib::Save_Config(c);
  Config_Record read;
  ASSERT_EQ(lib::Read_Config(read, Config_Variant::Zph), Config_Status::Read);
  EXPECT_EQ(read, c);
  EXPECT_EQ(Read_File("real/zph.cfg").substr(0, 6), "3.5+\r\n");
  struct stat st;
  ASSERT_EQ(lstat("zph.cfg", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Empty tag and output paths are written as c:\, and the value of Reserved_1 appears nowhere in
// the file.
TEST(Config, SaveWritesTheLayoutWithCrLfAndDefaultPaths) {
  Temp_Dir dir(true);
  Config_Record c = Sample();
  c.Tag_Path = "";
  c.Out_Path = "";
  c.Reserved_1 = "kept?";
  c.Mouse_On = 1;
  lib::Save_Config(c);
  std::vector<std::string> want = {"3.5+"};
  for (int i = 1; i <= 34; ++i) want.push_back(std::to_string(i % 16));
  for (auto v : {"5", "0", "1", "1", "80", "...", "", "", "c:\\", "c:\\"}) want.push_back(v);
  EXPECT_EQ(Read_File("ZPH.CFG"), Dos_Lines(want));
}

// A 15-character padding is kept whole by the Zph variant and cut to its first 10 characters by
// Zph_Cfg.
TEST(Config, PaddingIsCutPerVariant) {
  Temp_Dir dir(true);
  Config_Record c = Sample();
  c.Padding = "123456789012345";
  lib::Save_Config(c);
  Config_Record zph, cfg;
  lib::Read_Config(zph, Config_Variant::Zph);
  lib::Read_Config(cfg, Config_Variant::Zph_Cfg);
  EXPECT_EQ(zph.Padding, "123456789012345");
  EXPECT_EQ(cfg.Padding, "1234567890");
}

TEST(Config, ReadingRulesOnHandWrittenFiles) {
  Temp_Dir dir(true);
  {
    // A colour line with a name after the number, a value above 255, an empty
    // line in front of a number, long texts.
    auto lines = Current_Lines();
    // Index 1 is colour 1: the number 14 is taken and the rest of the line dropped.
    lines[1] = "14 Yellow";
    // 300 in colour 2 reads as 44, that is 300 - 256, so only the low byte is kept.
    lines[2] = "300";
    // The empty line at index 5 pushes every later line down one; the checks show it is skipped,
    // so colour 4 and all later fields still line up.
    lines.insert(lines.begin() + 5, "");
    // The last line but one is the tag path; its 60 characters come back as 50.
    lines[lines.size() - 2] = std::string(60, 't');
    Write_File("ZPH.CFG", Dos_Lines(lines));
    Config_Record c;
    ASSERT_EQ(lib::Read_Config(c, Config_Variant::Zph), Config_Status::Read);
    EXPECT_EQ(c.Colors[1], 14);
    EXPECT_EQ(c.Colors[2], 44);
    EXPECT_EQ(c.Colors[4], 4);  // the empty line before it was passed over
    EXPECT_EQ(c.Split_Count, 80);
    EXPECT_EQ(c.Padding, "Pad:");
    EXPECT_EQ(c.Tag_Path, std::string(50, 't'));
  }
  {
    // An empty line after the last number is the padding.
    auto lines = Current_Lines();
    lines.insert(lines.begin() + 40, "");
    Write_File("ZPH.CFG", Dos_Lines(lines));
    Config_Record c;
    lib::Read_Config(c, Config_Variant::Zph);
    EXPECT_EQ(c.Padding, "");
    EXPECT_EQ(c.Tag_Path, "");
    EXPECT_EQ(c.Out_Path, "tags\\");
  }
  {
    // A file that ends after line 20: zeros and empty texts, no error.
    auto lines = Current_Lines();
    // The record starts from Sample, so the checks show that lines past the end set zeros and
    // empty texts rather than keeping the old values.
    lines.resize(20);
    Write_File("ZPH.CFG", Dos_Lines(lines));
    Config_Record c = Sample();
    ASSERT_EQ(lib::Read_Config(c, Config_Variant::Zph), Config_Status::Read);
    EXPECT_EQ(c.Colors[19], 19 % 16);
    EXPECT_EQ(c.Colors[20], 0);
    EXPECT_EQ(c.Colors[34], 0);
    EXPECT_EQ(c.Split_Count, 0);
    EXPECT_EQ(c.Mouse_On, 0);
    EXPECT_EQ(c.Padding, "");
    EXPECT_EQ(c.Out_Path, "");
  }
}

TEST(Config, MouseFlagWidthDiffersBetweenVariants) {
  Temp_Dir dir(true);
  auto lines = Current_Lines();
  // Index 38 is the mouse flag: 257 is kept whole by Zph and read as 1, its low byte, by Zph_Cfg.
  lines[38] = "257";
  Write_File("ZPH.CFG", Dos_Lines(lines));
  Config_Record zph, cfg;
  lib::Read_Config(zph, Config_Variant::Zph);
  lib::Read_Config(cfg, Config_Variant::Zph_Cfg);
  EXPECT_EQ(zph.Mouse_On, 257);
  EXPECT_EQ(cfg.Mouse_On, 1);
}

TEST(Config, MissingAndOutdatedFiles) {
  Temp_Dir dir(true);
  Config_Record c = lib::Default_Config();
  // The colours are zeroed so that the check below shows a read of a missing file puts Midday_Blue
  // into the record.
  c.Colors.fill(0);
  EXPECT_EQ(lib::Read_Config(c, Config_Variant::Zph), Config_Status::Missing);
  EXPECT_EQ(lib::Read_Config(c, Config_Variant::Zph_Cfg), Config_Status::Missing);
  EXPECT_EQ(c.Colors, lib::Midday_Blue);
  EXPECT_EQ(c.Split_Count, 80);

  // Any first line other than exactly "3.5+" (a trailing blank, no plus, an extra letter, empty, a
  // number) makes the file Outdated.
  for (std::string first : {"3.5+ ", "3.5", "3.5+x", "", "15"}) {
    SCOPED_TRACE(first);
    auto lines = Current_Lines();
    lines[0] = first;
    Write_File("zph.cfg", Dos_Lines(lines));
    Config_Record r;
    EXPECT_EQ(lib::Read_Config(r, Config_Variant::Zph), Config_Status::Outdated);
  }
  // An empty file is Outdated, not Missing, for Zph_Cfg too.
  Write_File("zph.cfg", "");
  Config_Record r;
  EXPECT_EQ(lib::Read_Config(r, Config_Variant::Zph_Cfg), Config_Status::Outdated);
}

TEST(Config, ANumberLineThatIsNoNumberStopsWith106) {
  Temp_Dir dir(true);
  auto lines = Current_Lines();
  // Index 10 is a colour line; a word there ends the read with a Run_Error of code 106.
  lines[10] = "Blue";
  Write_File("ZPH.CFG", Dos_Lines(lines));
  Config_Record c;
  try {
    lib::Read_Config(c, Config_Variant::Zph);
    FAIL() << "no error";
  } catch (const host::Run_Error& e) {
    EXPECT_EQ(e.Code(), 106);
  }
}

TEST(Config, FileExists) {
  Temp_Dir dir(true);
  // An empty name is never found, and "ZPH.CFG" finds "zph.cfg", as names match in any letter
  // case.
  EXPECT_FALSE(lib::File_Exists(""));
  EXPECT_FALSE(lib::File_Exists("ZPH.CFG"));
  Write_File("zph.cfg", "");
  EXPECT_TRUE(lib::File_Exists("ZPH.CFG"));
}
