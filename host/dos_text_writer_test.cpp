/*
 * Checks that a writer opened on a file written before appends to it, ending each line with CR LF.
 */
#include "host/dos_text_writer.h"

#include <gtest/gtest.h>

#include "testsupport/test_files.h"
#include "testsupport/written_file.h"

using host::Dos_Text_Writer;
using testing_support::As_Written;
using testing_support::Read_File;
using testing_support::Temp_Dir;
using testing_support::Write_File;

TEST(Dos_Text_Writer, EveryLineEndsWithCrLfAndAppendAdds) {
  Temp_Dir dir;
  Write_File(dir / "XR.REP", "first\r\n");
  Dos_Text_Writer out(As_Written(dir / "XR.REP"));
  out.Write_Line("second");
  out.Write("third");
  // An empty Write_Line ends the line that Write began, so "third" gets its CR LF here.
  out.Write_Line("");
  out.Close();
  EXPECT_EQ(Read_File(dir / "XR.REP"), "first\r\nsecond\r\nthird\r\n");
}
