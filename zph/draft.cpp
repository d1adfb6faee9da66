#include "zph/draft.h"

#include <algorithm>
#include <cstdint>

#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/file_replacement.h"
#include "host/run_error.h"

namespace zph {

namespace {

// More than the records of Max_Draft_Records drafts ever take: a larger
// DRAFTS.ZPH is not one zph wrote, and only its start is read.
constexpr size_t Max_Record_Bytes = 1 << 20;
constexpr size_t Copy_Piece = 65536;
// The line that begins a mail's signature.
constexpr std::string_view Signature_Line = "-- ";

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// Each record: the draft's path, the number of lines, the lines; each on a
// line of its own ended by LF.
std::vector<Draft_Record> Parse_Records(std::string_view text) {
  std::vector<Draft_Record> records;
  auto next_line = [&](std::string& line) {
    size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return false;
    line = text.substr(0, lf);
    text.remove_prefix(lf + 1);
    return true;
  };
  std::string path, count_text, line;
  while (records.size() < Max_Draft_Records && next_line(path) && next_line(count_text)) {
    size_t count = 0;
    if (count_text.empty() || count_text.size() > 4 ||
        !std::all_of(count_text.begin(), count_text.end(), [](char c) { return c >= '0' && c <= '9'; }))
      break;
    count = size_t(std::stoul(count_text));
    Draft_Record r{path, {}};
    while (r.Lines.size() < count && next_line(line)) r.Lines.push_back(line);
    if (r.Lines.size() < count) break;
    records.push_back(std::move(r));
  }
  return records;
}

void Write_Records(const std::vector<Draft_Record>& records) {
  // Like XR.REP, a hand-over for the next run, not forced to the disk.
  host::File_Replacement out(Draft_Record_File, host::At_Link::Replace, host::Durability::Left_To_System);
  for (const Draft_Record& r : records) {
    out.Out().Write(r.Draft + "\n" + std::to_string(r.Lines.size()) + "\n");
    out.Out().Write(Joined(r.Lines));
  }
  out.Commit();
}

// Remembers what this run put at the end of `draft`. A record that cannot
// be written costs only the replacing on the next run: the taglines are in
// the draft, and the run goes on.
void Remember(const std::string& draft, const std::vector<std::string>& lines) {
  if (draft.find('\n') != std::string::npos) return;  // a path the record cannot hold
  std::vector<Draft_Record> records = Read_Draft_Records();
  std::erase_if(records, [&](const Draft_Record& r) { return r.Draft == draft; });
  records.insert(records.begin(), Draft_Record{draft, lines});
  if (records.size() > Max_Draft_Records) records.resize(Max_Draft_Records);
  try {
    Write_Records(records);
  } catch (const host::Run_Error&) {
  }
}

std::string Folder_Of(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// How many of the last bytes of `draft` are the lines a run put at the
// end of it before (Own_Tail_Length).
size_t Earlier_Lines_Length(std::string_view draft_end, bool whole_draft, const std::string& draft,
                            const std::vector<Draft_Record>& records) {
  for (const Draft_Record& r : records)
    if (r.Draft == draft) return Own_Tail_Length(draft_end, whole_draft, r.Lines);
  // A draft handed over again under a new name in the same folder, written
  // anew without its last line end, as MultiMail does: its last lines are
  // those of the draft it came from.
  for (const Draft_Record& r : records) {
    if (Folder_Of(r.Draft) != Folder_Of(draft)) continue;
    const size_t length = Own_Tail_Length(draft_end, whole_draft, r.Lines);
    if (length > 0 && length == Joined(r.Lines).size() - 1) return length;
  }
  return 0;
}

}  // namespace

std::vector<Draft_Record> Read_Draft_Records() {
  try {
    const std::string path = host::Resolve_Path(Draft_Record_File);
    if (!host::Name_Exists(path)) return {};
    host::Input_File in(path);
    std::string text(Max_Record_Bytes, '\0');
    size_t got = 0;
    while (got < text.size()) {
      size_t n = in.Read(text.data() + got, text.size() - got);
      if (n == 0) break;
      got += n;
    }
    in.Close();
    text.resize(got);
    return Parse_Records(text);
  } catch (const host::Run_Error&) {
    return {};
  }
}

size_t Own_Tail_Length(std::string_view draft_end, bool whole_draft, const std::vector<std::string>& lines) {
  const std::string tail = Joined(lines);
  if (tail.empty()) return 0;
  // The line of a given length that ends at `end` in the draft, whole.
  auto line_before = [&](size_t end, std::string_view line) {
    if (end < line.size() + 1 ||
        draft_end.substr(end - line.size() - 1, line.size() + 1) != std::string(line) + "\n")
      return false;
    const size_t start = end - line.size() - 1;
    return start == 0 ? whole_draft : draft_end[start - 1] == '\n';
  };
  for (std::string_view own : {std::string_view(tail), std::string_view(tail).substr(0, tail.size() - 1)}) {
    if (draft_end.size() < own.size() || draft_end.substr(draft_end.size() - own.size()) != own) continue;
    const size_t before = draft_end.size() - own.size();
    if (!(before == 0 ? whole_draft : draft_end[before - 1] == '\n')) continue;
    // Right under the signature line the same text is the signature's (a
    // tagline that zph --print gave the mail program), not what a run put
    // there: the run before wrote under the signature's own lines.
    if (line_before(before, Signature_Line)) return 0;
    return own.size();
  }
  return 0;
}

void Add_To_Draft(Zph& z, const std::string& line) {
  if (!z.Multi_Mode) z.Draft_Lines.clear();
  z.Draft_Lines.push_back(line);

  host::File_Replacement out(z.Draft_File, host::At_Link::Follow, host::Durability::Forced, host::Name_Form::Host);
  const std::string& draft = out.Target();
  const std::vector<Draft_Record> records = Read_Draft_Records();

  // The draft as it is, without the lines put there before, piece by piece.
  bool line_open = false;
  if (host::Name_Exists(draft)) {
    host::Input_File in(draft);
    const int64_t size = in.Size();
    size_t longest = 0;
    for (const Draft_Record& r : records) longest = std::max(longest, Joined(r.Lines).size());
    const size_t look = std::min<size_t>(size_t(size), longest + Signature_Line.size() + 2);
    std::string end(look, '\0');
    end.resize(in.Read_At(size - int64_t(look), end.data(), look));
    const int64_t keep =
        size - int64_t(Earlier_Lines_Length(end, end.size() == size_t(size), draft, records));
    std::string piece(Copy_Piece, '\0');
    char last = '\n';
    for (int64_t at = 0; at < keep;) {
      size_t n = in.Read(piece.data(), size_t(std::min<int64_t>(keep - at, int64_t(piece.size()))));
      if (n == 0) break;  // made shorter meanwhile
      out.Out().Write(std::string_view(piece.data(), n));
      last = piece[n - 1];
      at += int64_t(n);
    }
    in.Close();
    line_open = last != '\n';
  }
  if (line_open) out.Out().Write("\n");
  out.Out().Write(Joined(z.Draft_Lines));
  out.Commit();
  Remember(draft, z.Draft_Lines);
}

}  // namespace zph
