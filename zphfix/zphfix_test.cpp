#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "lib/config.h"
#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Output_Write_Error;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Run_Program;
using testing_support::Run_Shell;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

// An earlier-layout file: 39 numbers (old line n holds n + 100 for easy
// checking, cut to 8 bits on reading), padding, two reserved lines, paths.
std::vector<std::string> Old_File(const std::string& padding) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 39; ++i) lines.push_back(std::to_string(i + 100));
  for (auto t : {padding, std::string("r1"), std::string("r2"), std::string("C:\\TAGS\\"),
                 std::string("C:\\OUT\\")})
    lines.push_back(t);
  return lines;
}

const char* Done = "\nModification Successful!\n\n";

}  // namespace

TEST(Zphfix, ConvertsTheEarlierLayout) {
  Temp_Dir dir;
  Write_File(dir / "ZPH.CFG", Dos_Lines(Old_File("123456789012345")));
  Write_File(dir / "zph.001", "left over from an interrupted run");
  auto r = Run_Program("zphfix", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, Done);
  // A file of another run is neither taken nor touched, and no temporary
  // file of this run stays behind.
  EXPECT_EQ(Read_File(dir / "zph.001"), "left over from an interrupted run");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()), 2);

  std::vector<std::string> want = {"3.5+"};
  for (int i = 1; i <= 28; ++i) want.push_back(std::to_string(i + 100));
  for (int i = 34; i <= 39; ++i) want.push_back(std::to_string(i + 100));
  for (auto t : {"2", "1", "1", "1", "80", "123456789012345", "", "", "C:\\TAGS\\", "C:\\OUT\\"})
    want.push_back(t);
  EXPECT_EQ(Read_File(dir / "ZPH.CFG"), Dos_Lines(want));

  // Running it again changes nothing.
  r = Run_Program("zphfix", {}, dir.Path());
  EXPECT_EQ(r.Exit_Code, 0);
  EXPECT_EQ(r.Out, "\nModification has already been done!\n\n");
  EXPECT_EQ(Read_File(dir / "ZPH.CFG"), Dos_Lines(want));
}

TEST(Zphfix, AStandardOutputThatTakesNothingIsTheWriteError) {
  for (const std::string to : {">&-", ">/dev/full"}) {
    SCOPED_TRACE(to);
    Temp_Dir dir;
    const std::string current = Dos_Lines({"3.5+", "15"});
    Write_File(dir / "ZPH.CFG", current);
    auto r = Run_Shell("zphfix " + to, dir.Path());
    EXPECT_EQ(r.Exit_Code, 101);
    EXPECT_EQ(r.Err, Output_Write_Error);
    EXPECT_EQ(Read_File(dir / "ZPH.CFG"), current);
  }
}

TEST(Zphfix, EmptyAndShortFilesBecomeCompleteOnes) {
  {
    Temp_Dir dir;
    Write_File(dir / "zph.cfg", "");
    auto r = Run_Program("zphfix", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, Done);
    std::vector<std::string> want = {"3.5+"};
    for (int i = 1; i <= 34; ++i) want.push_back("0");
    for (auto t : {"2", "1", "1", "1", "80", "", "", "", "", ""}) want.push_back(t);
    EXPECT_EQ(Read_File(dir / "zph.cfg"), Dos_Lines(want));
  }
  {
    Temp_Dir dir;
    auto old = Old_File("pad");
    old.resize(30);  // ends inside the five numbers that are dropped
    Write_File(dir / "ZPH.CFG", Dos_Lines(old));
    auto r = Run_Program("zphfix", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    // The converted file reads back as a current one.
    std::string cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    lib::Config_Record c;
    EXPECT_EQ(lib::Read_Config(c, lib::Config_Variant::Zph), lib::Config_Status::Read);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(c.Colors[28], 128);
    EXPECT_EQ(c.Colors[29], 0);
    EXPECT_EQ(c.Split_Count, 80);
    EXPECT_EQ(c.Tag_Path, "");
  }
}

TEST(Zphfix, FailuresStopWithTheErrorNumberAndWriteNothing) {
  struct Case {
    const char* name;
    std::string contents;  // "" = no file
    int code;
  } cases[] = {
      {"no file", "", 2},
      {"3.5 without the plus", "3.5\r\n" + Dos_Lines(Old_File("p")), 106},
      {"a colour that is no number", "1\r\n2\r\nRed\r\n", 106},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Temp_Dir dir;
    if (!c.contents.empty()) Write_File(dir / "ZPH.CFG", c.contents);
    auto r = Run_Program("zphfix", {}, dir.Path());
    EXPECT_EQ(r.Exit_Code, c.code);
    EXPECT_EQ(r.Err.rfind("Runtime error " + std::to_string(c.code), 0), 0u) << r.Err;
    EXPECT_FALSE(Path_Exists(dir / "zph.001"));
    if (!c.contents.empty()) {
      EXPECT_EQ(Read_File(dir / "ZPH.CFG"), c.contents);
    }
  }
}

// ZPH.CFG as something that could be turned against the user: the planted
// link under the old intermediate name leads nowhere, a linked ZPH.CFG is
// converted where it lives and stays a link, and a read-only ZPH.CFG or a
// FIFO is error 5 (at once: the alarm would end a wait) and stays as it was.
TEST(Zphfix, HostileConfigurationFiles) {
  const std::string old_file = Dos_Lines(Old_File("p"));
  {
    SCOPED_TRACE("planted zph.001 link");
    Temp_Dir dir;
    Write_File(dir / "victim", "secret");
    ASSERT_EQ(symlink((dir / "victim").c_str(), (dir / "zph.001").c_str()), 0);
    Write_File(dir / "ZPH.CFG", old_file);
    auto r = Run_Program("zphfix", {}, dir.Path());
    EXPECT_EQ(r.Out, Done);
    EXPECT_EQ(Read_File(dir / "victim"), "secret");
    EXPECT_EQ(Read_File(dir / "ZPH.CFG").substr(0, 6), "3.5+\r\n");
  }
  {
    SCOPED_TRACE("linked ZPH.CFG");
    Temp_Dir dir;
    mkdir((dir / "real").c_str(), 0755);
    Write_File(dir / "real/zph.cfg", old_file);
    ASSERT_EQ(symlink("real/zph.cfg", (dir / "ZPH.CFG").c_str()), 0);
    auto r = Run_Program("zphfix", {}, dir.Path());
    EXPECT_EQ(r.Out, Done);
    EXPECT_EQ(Read_File(dir / "real/zph.cfg").substr(0, 6), "3.5+\r\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "ZPH.CFG"));
  }
  for (bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "read-only");
    Temp_Dir dir;
    if (fifo) {
      ASSERT_EQ(mkfifo((dir / "ZPH.CFG").c_str(), 0644), 0);
    } else {
      Write_File(dir / "ZPH.CFG", old_file);
      chmod((dir / "ZPH.CFG").c_str(), 0444);
    }
    auto r = Run_Program("zphfix", {}, dir.Path(), {}, {.Alarm_Seconds = 10});
    EXPECT_EQ(r.Exit_Code, 5) << r.Err;
    EXPECT_EQ(r.Err.rfind("Runtime error 5", 0), 0u) << r.Err;
    if (!fifo) {
      EXPECT_EQ(Read_File(dir / "ZPH.CFG"), old_file);
    }
    EXPECT_EQ(testing_support::Temp_Files_In(dir.Path()), std::vector<std::string>{});
  }
}

// Started elsewhere, zphfix converts the ZPH.CFG that zph would read.
TEST(Zphfix, ConvertsTheConfigurationOfZphDir) {
  Temp_Dir cfg, start;
  Write_File(cfg / "zph.cfg", Dos_Lines(Old_File("")));
  auto r = Run_Program("zphfix", {}, start.Path(), {"ZPH_DIR=" + cfg.Path()});
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out, Done);
  EXPECT_EQ(Read_File(cfg / "zph.cfg").substr(0, 6), "3.5+\r\n");
}
