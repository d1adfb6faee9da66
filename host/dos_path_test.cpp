#include "host/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "testsupport/test_files.h"

using testing_support::Temp_Dir;
using testing_support::Write_File;

TEST(Dos_Path, SeparatorsAndDrives) {
  unsetenv("ZPH_DRIVE_C");
  unsetenv("ZPH_DRIVE_D");
  EXPECT_EQ(host::To_Host_Path("TAGS\\FUN.TAG"), "TAGS/FUN.TAG");
  EXPECT_EQ(host::To_Host_Path("c:\\"), "/");
  EXPECT_EQ(host::To_Host_Path("C:\\ZPH\\XR.REP"), "/ZPH/XR.REP");
  EXPECT_EQ(host::To_Host_Path("/home/me/tags/"), "/home/me/tags/");
  setenv("ZPH_DRIVE_D", "/srv/dos-d", 1);
  EXPECT_EQ(host::To_Host_Path("d:\\tags\\x.tag"), "/srv/dos-d/tags/x.tag");
  EXPECT_EQ(host::To_Host_Path("D:x.tag"), "/srv/dos-d/x.tag");
  unsetenv("ZPH_DRIVE_D");
}

TEST(Dos_Path, NamesAreFoundWithoutRegardToCase) {
  Temp_Dir dir;
  mkdir((dir / "tags").c_str(), 0755);
  Write_File(dir / "tags/fun.tag", "x");
  Write_File(dir / "zph.cfg", "x");
  EXPECT_EQ(host::Resolve_Path(dir.Path() + "\\TAGS\\FUN.TAG"), dir / "tags/fun.tag");
  EXPECT_EQ(host::Resolve_Path(dir / "ZPH.CFG"), dir / "zph.cfg");
  // A new file keeps the spelling it was given; a missing folder stays as typed.
  EXPECT_EQ(host::Resolve_Path(dir / "TAGS/NEW.TAG"), dir / "tags/NEW.TAG");
  EXPECT_EQ(host::Resolve_Path(dir / "NOPE/x"), dir / "NOPE/x");
  // The exact name wins where both spellings exist.
  Write_File(dir / "ZPH.CFG", "y");
  EXPECT_EQ(host::Resolve_Path(dir / "ZPH.CFG"), dir / "ZPH.CFG");
}

TEST(Dos_Path, WildcardsIgnoreCase) {
  EXPECT_TRUE(host::Wildcard_Match("*.tag", "FUN.TAG"));
  EXPECT_TRUE(host::Wildcard_Match("*.bw", "a.Bw"));
  EXPECT_FALSE(host::Wildcard_Match("*.bw", "a.bwx"));
  EXPECT_FALSE(host::Wildcard_Match("*.mr", "mr"));
  EXPECT_TRUE(host::Wildcard_Match("zphout.?", "ZPHOUT.1"));
}

TEST(Dos_Path, DirectorySearchFindsOrdinaryFilesOnly) {
  Temp_Dir dir;
  Write_File(dir / "ABC.BW", "x");
  Write_File(dir / "low.tag", "x");
  Write_File(dir / ".H.TAG", "x");
  mkdir((dir / "X.TAG").c_str(), 0755);
  symlink("/dev/null", (dir / "DEV.TAG").c_str());
  auto tags = host::Find_Files(dir.Path() + "/*.TAG");
  EXPECT_EQ(tags, std::vector<std::string>{"low.tag"});
  EXPECT_EQ(host::Find_Files(dir.Path() + "/*.bw"), std::vector<std::string>{"ABC.BW"});
  EXPECT_TRUE(host::Find_Files(dir.Path() + "/missing/*.tag").empty());
}
