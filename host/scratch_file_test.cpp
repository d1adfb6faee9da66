/*
 * Checks that a Scratch_File leaves no entry in its folder, keeps two threads' writes at their own
 * offsets, reads back short at the end of its data and is gone once destroyed, and that a folder
 * that does not exist raises Path_Not_Found.
 */
#include "host/scratch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "host/run_error.h"
#include "testsupport/test_files.h"

using testing_support::Error_Code_Of;
using testing_support::Temp_Dir;

TEST(ScratchFile, HasNoNameAndHoldsWhatIsWrittenWhereItIsWritten) {
  Temp_Dir dir;
  {
    host::Scratch_File file(dir / "a.tag");
    EXPECT_EQ(file.Name(), "a temporary file in " + dir.Path());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "nothing in the folder shows it";
    // Two threads, each its own stretch; the second beyond the first.
    const std::string first(100000, 'a'), second(70000, 'b');
    std::thread t([&] { file.Write_At(first.size(), second); });
    file.Write_At(0, first);
    t.join();
    // Ten bytes more than was written, so the read has to stop at the end of the data: 170000
    // bytes come back, not 170010.
    std::string back(first.size() + second.size() + 10, '\0');
    EXPECT_EQ(file.Read_At(0, back.data(), back.size()), first.size() + second.size()) << "short at the end";
    back.resize(first.size() + second.size());
    EXPECT_TRUE(back == first + second);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
  EXPECT_EQ(Error_Code_Of([&] { host::Scratch_File file(dir / "missing/a.tag"); }), host::Path_Not_Found);
}
