#include "host/dos_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "host/dos_text_reader.h"
#include "host/dos_text_writer.h"
#include "host/run_error.h"
#include "testsupport/in_child.h"
#include "testsupport/test_files.h"
#include "testsupport/written_file.h"

using host::Dos_Text_Reader;
using host::Dos_Text_Writer;
using testing_support::As_Written;
using testing_support::Error_Code_Of;
using testing_support::In_Child;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

TEST(Dos_Files, HostErrorsBecomeDosErrorNumbers) {
  Temp_Dir dir;
  Write_File(dir / "exists", "x\r\n");
  mkdir((dir / "sub").c_str(), 0755);
  EXPECT_EQ(Error_Code_Of([&] { Dos_Text_Reader in(dir / "missing"); }), 2);
  EXPECT_EQ(Error_Code_Of([&] { Dos_Text_Reader in(dir / "nodir/file"); }), 3);
  EXPECT_EQ(Error_Code_Of([&] { Dos_Text_Writer out(host::Written_File{dir / "nodir/file"}); }), 3);
  EXPECT_EQ(Error_Code_Of([&] { Dos_Text_Writer out(host::Written_File{dir / "missing"}); }), 2);
  EXPECT_EQ(Error_Code_Of([&] { host::Erase_File(dir / "missing"); }), 2);
  if (geteuid() != 0) {  // root may write anywhere
    chmod((dir / "exists").c_str(), 0);
    EXPECT_EQ(Error_Code_Of([&] { Dos_Text_Reader in(dir / "exists"); }), 5);
  }
  // A full disk is a write error; a file size limit stands for it here.
  EXPECT_EQ(In_Child([&] {
              signal(SIGXFSZ, SIG_IGN);
              rlimit limit{100, 100};
              setrlimit(RLIMIT_FSIZE, &limit);
              Write_File(dir / "big", "");
              Dos_Text_Writer out(As_Written(dir / "big"));
              out.Write_Line(std::string(200, 'x'));
              out.Close();
            }),
            101);
  EXPECT_FALSE(host::Can_Open_For_Reading(""));
  EXPECT_FALSE(host::Can_Open_For_Reading(dir / "sub"));
  EXPECT_FALSE(host::Can_Open_For_Reading(dir / "missing"));
}

// A FIFO or a device is never opened in a way that could wait: reading or
// writing one, or erasing a FIFO, is error 5 at once. (A child process whose
// alarm ends it stands for "at once": a wait would be 128 + SIGALRM.)
TEST(Dos_Files, SpecialFilesAreError5WithoutWaiting) {
  Temp_Dir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  for (const std::string& name : {dir / "fifo", std::string("/dev/null"), std::string("/dev/zero")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(In_Child([&] { Dos_Text_Reader in(name); }, 10), 5);
    EXPECT_EQ(In_Child([&] { Dos_Text_Writer out(As_Written(name)); }, 10), 5);
    // It counts as there, so that the program goes on to the error 5.
    EXPECT_EQ(In_Child([&] { if (!host::Can_Open_For_Reading(name)) throw 0; }, 10), 0);
  }
  EXPECT_EQ(In_Child([&] { host::Erase_File(dir / "fifo"); }, 10), 5);
  EXPECT_TRUE(testing_support::Path_Exists(dir / "fifo"));
  // A link is erased, not the file it points to.
  Write_File(dir / "kept", "x");
  ASSERT_EQ(symlink("kept", (dir / "link").c_str()), 0);
  host::Erase_File(dir / "link");
  EXPECT_FALSE(testing_support::Path_Exists(dir / "link"));
  EXPECT_EQ(Read_File(dir / "kept"), "x");
}

// No write bit at all is the DOS read-only attribute: such a file is not
// written, not even by root; nor is a file this user may not write.
TEST(Dos_Files, AReadOnlyFileIsNotWrittenByAnyone) {
  Temp_Dir dir;
  const std::string name = dir / "XR.REP";
  for (mode_t mode : {0444, 0400, 0555}) {
    SCOPED_TRACE(mode);
    Write_File(name, "old\r\n");
    chmod(name.c_str(), mode);
    EXPECT_EQ(Error_Code_Of([&] {
                Dos_Text_Writer out(As_Written(name));
                out.Write_Line("new");
                out.Close();
              }),
              5);
    EXPECT_EQ(Read_File(name), "old\r\n");
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    chmod(name.c_str(), 0644);
  }
  Write_File(name, "old\r\n");
  auto append = [&] {
    Dos_Text_Writer out(As_Written(name));
    out.Write_Line("new");
    out.Close();
  };
  EXPECT_EQ(testing_support::Run_Without_Write_Permission(name, append), 5);
  EXPECT_EQ(Read_File(name), "old\r\n");
}

TEST(Dos_Files, ReplaceFilePutsTheNewFileInThePlaceOfTheOld) {
  Temp_Dir dir;
  Write_File(dir / "ZPH.CFG", "old");
  Write_File(dir / "zph.001", "new");
  host::Replace_File(dir / "zph.001", dir / "zph.cfg");
  EXPECT_EQ(Read_File(dir / "ZPH.CFG"), "new");
  EXPECT_FALSE(testing_support::Path_Exists(dir / "zph.001"));
  EXPECT_FALSE(testing_support::Path_Exists(dir / "zph.cfg"));
}
