#include "zph/take.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "testsupport/test_files.h"

using testing_support::Dos_Lines;
using testing_support::Path_Exists;
using testing_support::Read_File;
using testing_support::Run_Program_With_Input;
using testing_support::Temp_Dir;
using testing_support::Write_File;

namespace {

TEST(Taglines_Of, TheLinesOfTheBodyThatAreTaglines) {
  const std::string headers = "From: Alice <a@example.org>\nSubject: Lunch\n\n";
  struct Case {
    const char* what;
    std::string message;
    std::string padding;
    std::vector<std::string> taglines;
  } cases[] = {
      {"after the headers", headers + "Hi.\n... One\n", "", {"One"}},
      {"a header is no tagline", "Subject: x\nX-Note: ... no\n\n... yes\n", "", {"yes"}},
      {"mbox From line, CR LF lines",
       "From a@example.org Mon Jan  1\r\nFrom: a\r\n\r\n... crlf \r\n",
       "",
       {"crlf"}},
      {"no headers: all of it is body", "... bare\n...also\n", "", {"bare", "also"}},
      {"the last line without a line end", headers + "... last", "", {"last"}},
      {"quoted lines are not", headers + "> ... quoted\n>> ... deeper\n... mine\n", "", {"mine"}},
      {"only after the last quote", headers + "... before\n> quote\ntext\n... after\n", "", {"after"}},
      {"initials before the quote mark", headers + "... before\n JD> a quote\nABC> another\n", "", {}},
      {"more letters are no initials", headers + "... kept\nWORD> text\n", "", {"kept"}},
      {"the configured padding", headers + "-=> Padded one\n... dotted\n", "-=>", {"Padded one", "dotted"}},
      {"a blank padding marks nothing", headers + "  indented\n", "  ", {}},
      {"in the signature", headers + "text\n-- \n... sig line\n", "", {"sig line"}},
      {"nothing but the mark", headers + "...\n...   \n.....\n", "", {".."}},
      {"indented is no tagline", headers + "  ... indented\n", "", {}},
      {"a blank line ends the headers only once",
       headers + "... one\n\nTo: nobody\n... two\n",
       "",
       {"one", "two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(zph::Taglines_Of(c.message, c.padding), c.taglines);
  }
}

// A folder with ZPH.CFG (padding "...", tagline folder TAGS\).
struct Take_Folder {
  Temp_Dir dir;
  Take_Folder() {
    std::vector<std::string> cfg = {"3.5+"};
    for (int i = 1; i <= 34; ++i) cfg.push_back("7");
    for (auto v : {"2", "1", "1", "0", "80", "...", "", "", "TAGS\\", ""}) cfg.push_back(v);
    Write_File(dir / "ZPH.CFG", Dos_Lines(cfg));
    mkdir((dir / "tags").c_str(), 0755);
  }
};

const std::string Message =
    "From: Bob <bob@example.org>\n"
    "Subject: Re: taglines\n"
    "\n"
    "Bob wrote:\n"
    "> ... not this one\n"
    "\n"
    "Agreed.\n"
    "... A new one\n"
    "... OLD one!\n"
    "... a new ONE.\n" +
    std::string("... ") + std::string(77, 'x') + "\n";

TEST(Zph_Take, AddsEachTaglineNotInTheFileOnceAndSaysWhatItDid) {
  Take_Folder f;
  Write_File(f.dir / "tags/TAKEN.TAG", Dos_Lines({"Old one", "Zebra"}));
  auto r = Run_Program_With_Input("zph", {"--take", "taken.tag"}, f.dir.Path(), Message);
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(r.Out,
            "Added to taken.tag: A new one\n"
            "Already in taken.tag: OLD one!\n"
            "Longer than a tagline: " +
                std::string(77, 'x') + "\n");
  EXPECT_EQ(r.Err, "");
  // In its sorted place, as INS puts it.
  EXPECT_EQ(Read_File(f.dir / "tags/TAKEN.TAG"), Dos_Lines({"A new one", "Old one", "Zebra"}));

  // Again: nothing more.
  r = Run_Program_With_Input("zph", {"--take=TAKEN.TAG"}, f.dir.Path(), Message);
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_NE(r.Out.find("Already in TAKEN.TAG: A new one\n"), std::string::npos) << r.Out;
  EXPECT_EQ(Read_File(f.dir / "tags/TAKEN.TAG"), Dos_Lines({"A new one", "Old one", "Zebra"}));

  // A file that is not there yet is made.
  r = Run_Program_With_Input("zph", {"--take", "NEW.TAG"}, f.dir.Path(), Message);
  EXPECT_EQ(r.Exit_Code, 0) << r.Err;
  EXPECT_EQ(Read_File(f.dir / "tags/NEW.TAG"), Dos_Lines({"A new one", "OLD one!"}));

  r = Run_Program_With_Input("zph", {"--take", "NEW.TAG"}, f.dir.Path(), "Just text.\n");
  EXPECT_EQ(r.Out, "No tagline in the message.\n");

  // A name's control characters reach the terminal as the screen shows them.
  r = Run_Program_With_Input("zph", {"--take", "e\x1b[2J.tag"}, f.dir.Path(), "... Fresh\n");
  EXPECT_EQ(r.Out, "Added to e\u2190[2J.tag: Fresh\n");
  // So do those of a tagline: a message is anyone's text.
  r = Run_Program_With_Input("zph", {"--take", "NEW.TAG"}, f.dir.Path(), "... Ring\x1b]0;owned\x07 twice\n");
  EXPECT_EQ(r.Out, "Added to NEW.TAG: Ring\u2190]0;owned\u2022 twice\n");
}

// The letter key of each line of the file counts, however long the line.
TEST(Zph_Take, ALineOfTheFileWithTheSameLettersIsTheSameTagline) {
  Take_Folder f;
  const std::string long_same = "a " + std::string(5000, '-') + " new ONE";
  Write_File(f.dir / "tags/A.TAG", Dos_Lines({"", long_same, "a new one and more"}) +
                                       "\x1a"
                                       "A new one\r\n");
  auto r = Run_Program_With_Input("zph", {"--take", "A.TAG"}, f.dir.Path(), "... A new one\n... 42!\n");
  EXPECT_EQ(r.Out, "Already in A.TAG: A new one\nAdded to A.TAG: 42!\n");
  // An empty line has no key: "42!" is new. The new line goes before the
  // Ctrl-Z and what follows it.
  EXPECT_EQ(Read_File(f.dir / "tags/A.TAG"), Dos_Lines({"", "42!", long_same, "a new one and more"}) +
                                                 "\x1a"
                                                 "A new one\r\n");
  // Nor has a first line that holds only the byte-order mark: the mark is
  // no part of it, as the dupe deleter reads it.
  Write_File(f.dir / "tags/B.TAG", "\xEF\xBB\xBF" + Dos_Lines({"", "Old one"}));
  r = Run_Program_With_Input("zph", {"--take", "B.TAG"}, f.dir.Path(), "... 42!\n");
  EXPECT_EQ(r.Out, "Added to B.TAG: 42!\n");
}

// The letters of a UTF-8 file count in every script and case, as the dupe
// deleter compares them; in a code page 437 file only a to z count (its
// \x82 and the \x90 that the message's \xC3\x89 becomes there are no letters).
TEST(Zph_Take, ATaglineAlreadyThereInAnotherCaseIsLeftOut) {
  const std::string message =
      "... CAF\xC3\x89 AU LAIT!\n"
      "... \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82\n"  // Greek, in small letters
      "... Cafe au lait\n";
  struct Case {
    const char* what;
    std::string file;
    std::string out;
  } cases[] = {
      {"UTF-8", Dos_Lines({"Caf\xC3\xA9 au lait", "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x8C\xCE\xA3"}),
       "Already in X.TAG: CAF\xC3\x89 AU LAIT!\n"
       "Already in X.TAG: \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82\n"
       "Added to X.TAG: Cafe au lait\n"},  // e is not \xC3\xA9
      {"code page 437", Dos_Lines({"Caf\x82 au lait"}),
       "Already in X.TAG: CAF\xC3\x89 AU LAIT!\n"
       "Not in the character set of X.TAG: \xCF\x83\xCE\xBF\xCF\x86\xCF\x8C\xCF\x82\n"
       "Added to X.TAG: Cafe au lait\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Take_Folder f;
    Write_File(f.dir / "tags/X.TAG", c.file);
    auto r = Run_Program_With_Input("zph", {"--take", "X.TAG"}, f.dir.Path(), message, {"LC_ALL=C.UTF-8"});
    EXPECT_EQ(r.Exit_Code, 0) << r.Err;
    EXPECT_EQ(r.Out, c.out);
  }
}

TEST(Zph_Take, RefusalsSayWhyOnStandardErrorAndChangeNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool config;
    int code;
    std::string err;
  } cases[] = {
      {"a path",
       {"--take", "../OUT.TAG"},
       true,
       2,
       "zph: --take needs the name of a file in the tagline folder, not ../OUT.TAG\n"},
      {"a path with escape sequences",
       {"--take", "../x\x1b]0;PWNED\x07"},
       true,
       2,
       "zph: --take needs the name of a file in the tagline folder, not ../x\u2190]0;PWNED\u2022\n"},
      {"no file", {"--take"}, true, 2, "zph: --take needs a file\n"},
      {"no configuration",
       {"--take", "A.TAG"},
       false,
       1,
       "Configuration file ZPH.CFG not found. Run zph_cfg to create.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Take_Folder f;
    if (!c.config) std::remove((f.dir / "ZPH.CFG").c_str());
    auto r = Run_Program_With_Input("zph", c.args, f.dir.Path(), Message);
    EXPECT_EQ(r.Exit_Code, c.code);
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(r.Err, c.err);
    EXPECT_FALSE(Path_Exists(f.dir / "OUT.TAG"));
    EXPECT_FALSE(Path_Exists(f.dir / "tags/A.TAG"));
  }
}

}  // namespace
