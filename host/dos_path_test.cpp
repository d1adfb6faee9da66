#include "host/dos_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/run_error.h"
#include "testsupport/in_child.h"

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

// Folders are made with the folders on the way; whatever stands in the way
// is named, by the look that makes nothing and by the making, which leaves
// things as they were.
TEST(Make_Folders, MakesTheFoldersOnTheWayAndNamesWhatStandsInIt) {
  Temp_Dir dir;
  mkdir((dir / "there").c_str(), 0755);
  Write_File(dir / "afile", "x");
  symlink((dir / "there").c_str(), (dir / "link").c_str());
  symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str());
  struct Case {
    const char* what;
    std::string folder;
    std::string why;  // what the look says; empty: it can be made
    host::Folder_Made made = host::Folder_Made::Made;
  } cases[] = {
      {"a folder that is there", dir / "there", "", host::Folder_Made::Already_There},
      {"a link to a folder", dir / "link", "", host::Folder_Made::Already_There},
      {"one new folder", dir / "there/new", "", host::Folder_Made::Made},
      {"folders on the way, a final slash", dir / "a/b/c/", "", host::Folder_Made::Made},
      {"through a link to a folder", dir / "link/deep/er", "", host::Folder_Made::Made},
      {"a file where the folder goes", dir / "afile", dir / "afile is not a folder", {}},
      {"a file on the way", dir / "afile/t", dir / "afile is not a folder", {}},
      {"a link that leads nowhere", dir / "dangling/t", dir / "dangling is a link that leads nowhere", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(host::Why_Folder_Cannot_Be_Made(c.folder), c.why);
    if (c.why.empty()) {
      EXPECT_EQ(host::Make_Folders(c.folder, 0755), c.made);
      EXPECT_TRUE(std::filesystem::is_directory(c.folder));
      EXPECT_EQ(host::Why_Folder_Cannot_Be_Made(c.folder), "");
    } else {
      EXPECT_EQ(testing_support::Error_Code_Of([&] { host::Make_Folders(c.folder, 0755); }),
                host::Access_Denied);
    }
  }
  EXPECT_EQ(testing_support::Read_File(dir / "afile"), "x");
  EXPECT_FALSE(testing_support::Path_Exists(dir / "nowhere"));
  // The mode asked for, less the umask.
  struct stat st;
  ASSERT_EQ(host::Make_Folders(dir / "private/inner", 0700), host::Folder_Made::Made);
  ASSERT_EQ(stat((dir / "private").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A folder the user may not write in takes no new folder; the look says so
// before anything is tried (as root, the child becomes nobody).
TEST(Make_Folders, AFolderWithoutWritePermissionIsNamed) {
  Temp_Dir dir;
  chmod(dir.Path().c_str(), 0755);
  mkdir((dir / "locked").c_str(), 0555);
  const int code = testing_support::In_Child([&] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(249);
    if (host::Why_Folder_Cannot_Be_Made(dir / "locked/t/u") !=
        "no permission to make folders in " + dir / "locked")
      _exit(248);
    host::Make_Folders(dir / "locked/t/u", 0755);
  });
  EXPECT_EQ(code, host::Access_Denied);
  EXPECT_FALSE(testing_support::Path_Exists(dir / "locked/t"));
}
