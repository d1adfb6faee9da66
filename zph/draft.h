// zph --edit: the taglines that ENTER, M, T and ALT T write go to the end of
// the message draft that a mail program hands to its editor, instead of to
// XR.REP.
//
// The draft is a file the user keeps: it is replaced in one step
// (host::File_Replacement, with its mode; a link to it is followed). What
// a run put at its end is remembered, per draft, in DRAFTS.ZPH in the folder
// zph works in, so that a later run on the same draft (the mail program's
// "edit the message again") puts its taglines in the place of those instead
// of under them. They are taken away only while they are still the draft's
// last lines exactly as they were written (a missing line end after the
// last one excepted: MultiMail hands a draft over without it); a user's
// own text is never changed. MultiMail also writes the message it hands
// over again to a file of a new name in the same folder: a draft without a
// record of its own, whose last line has no line end, is taken for the
// draft of that folder whose lines it ends with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "zph/zph_state.h"

namespace zph {

// The file of the folder zph works in that remembers the taglines put into
// the last drafts, and how many drafts it remembers.
inline constexpr const char* Draft_Record_File = "DRAFTS.ZPH";
inline constexpr size_t Max_Draft_Records = 16;

// Puts `line` (a reply line in the locale's character set, without its line
// end) at the end of the draft z.Draft_File, each line ended by LF. The first
// line of a run (z.Multi_Mode false) takes the place of the lines the run
// before put there; later ones go under it. A draft that does not exist is
// made. A failure is the run-time error stop, the draft as it was.
void Add_To_Draft(Zph& z, const std::string& line);

struct Draft_Record {
  std::string Draft;               // the draft's host path (where a link led)
  std::vector<std::string> Lines;  // what the last run put at its end
  bool operator==(const Draft_Record&) const = default;
};

// The records of DRAFTS.ZPH, the newest first; none when it is missing or
// cannot be read (it only helps the next run).
std::vector<Draft_Record> Read_Draft_Records();

// How many of the last bytes of a draft are `lines` (each ended by LF; the
// last LF may be missing), standing at the start of a line; 0 when the draft
// does not end with them, or when they stand right under the signature line
// "-- " (then they are the signature's). `draft_end` holds the draft's last
// bytes, at least five more than the lines take where the draft has them;
// `whole_draft` says whether it is the whole draft.
size_t Own_Tail_Length(std::string_view draft_end, bool whole_draft, const std::vector<std::string>& lines);

}  // namespace zph
