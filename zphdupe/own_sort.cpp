#include "zphdupe/own_sort.h"

#include <algorithm>

#include "host/dos_file.h"
#include "host/dos_lines.h"
#include "host/dos_text_reader.h"
#include "host/dos_text_writer.h"
#include "host/file_replacement.h"
#include "host/scratch_file.h"
#include "zphdupe/run_merge.h"
#include "zphdupe/sorted_chunk.h"

namespace zphdupe {

namespace {

constexpr std::string_view Dos_Line_End = "\r\n";
// What a line takes in a tagline file, as a first guess before a chunk
// shows it.
constexpr double Usual_Line_Bytes = 48;

// How a chunk shares the budget: a sixteenth for the output buffers and
// the odd bits, the rest between the text and the lines' sort entries, in
// proportion to the bytes a line takes. `rest` is what is left of the file.
Chunk_Limits Limits_For(uint64_t budget, uint64_t rest, double line_bytes) {
  const uint64_t room = budget - budget / 16;
  const double per_line = double(Chunk_Sort::Bytes_Per_Line);
  uint64_t text = uint64_t(double(room) * line_bytes / (line_bytes + per_line));
  text = std::clamp<uint64_t>(text, 1, rest + 1);  // the +1: the end of the file is seen
  Chunk_Limits limits;
  limits.Max_Bytes = size_t(std::min<uint64_t>(text, SIZE_MAX / 2));
  limits.Max_Lines = size_t(std::max<uint64_t>(1, (room - std::min(room, text)) / Chunk_Sort::Bytes_Per_Line));
  return limits;
}

// The new tagline file: each block written goes to the disk at once, so
// that little is left to wait for when the file is forced there at the end.
class Final_Sink final : public Byte_Sink {
 public:
  explicit Final_Sink(host::Dos_Text_Writer& file) : file_(file) {}
  void Write_At(uint64_t offset, std::string_view bytes) override {
    file_.Write_At(offset, bytes);
    file_.Start_Writeback(offset, bytes.size());
  }

 private:
  host::Dos_Text_Writer& file_;
};

}  // namespace

Own_Sort_Counts Sort_Own(const std::string& host_path, uint64_t budget, const std::function<void()>& writing) {
  host::Input_File in(host_path);
  const uint64_t size = uint64_t(in.Size());
  const host::Text_Encoding encoding = host::Start_Encoding(in);
  host::File_Replacement out(host_path);
  Final_Sink final_sink(out.Out());
  const size_t buffer_room = size_t(std::min<uint64_t>(budget / 16, SIZE_MAX / 2));
  Own_Sort_Counts counts;
  // A byte-order mark is no part of the first line: it stays first, and the
  // lines are sorted after it.
  const uint64_t mark = host::Text_Start(in);
  if (mark > 0) final_sink.Write_At(0, host::Utf8_Bom);

  Chunk_Text chunk = Read_Chunk(in, mark, Limits_For(budget, size - mark, Usual_Line_Bytes));
  if (chunk.Last) {
    // The whole file fits.
    Chunk_Sort sort(std::move(chunk), encoding);
    writing();
    const Chunk_Sort::Written written = sort.Sort_And_Write(final_sink, mark, Dos_Line_End, buffer_room);
    counts.Lines_Read = int64_t(sort.Lines());
    counts.Lines_Written = int64_t(written.Lines);
    if (counts.Lines_Read > 0 && counts.Lines_Written == 0) {  // nothing but empty lines
      final_sink.Write_At(mark, Dos_Line_End);
      counts.Lines_Written = 1;
    }
    out.Commit();
    return counts;
  }

  Run_File runs{std::make_unique<host::Scratch_File>(out.Target()), {}};
  Sink_Of<host::Scratch_File> run_sink(*runs.File);
  uint64_t at = 0;
  while (true) {
    const bool last = chunk.Last;
    const uint64_t next = chunk.Next_Offset;
    const double line_bytes = chunk.Lines > 0 ? double(chunk.Size) / double(chunk.Lines) : Usual_Line_Bytes;
    {
      Chunk_Sort sort(std::move(chunk), encoding);
      counts.Lines_Read += int64_t(sort.Lines());
      const Chunk_Sort::Written written = sort.Sort_And_Write(run_sink, at, Run_Line_End, buffer_room);
      runs.Runs.push_back({at, written.Bytes});
      at += written.Bytes;
    }  // the chunk's memory goes before the next is read
    if (last) break;
    chunk = Read_Chunk(in, next, Limits_For(budget, size - std::min(size, next), line_bytes));
  }
  counts.Runs = int64_t(runs.Runs.size());

  writing();
  const std::string beside = out.Target();
  Out_Buffer final_out(final_sink, Merge_Buffer_Bytes(budget, runs.Runs.size()), mark);
  counts.Lines_Written =
      int64_t(Merge_Runs(std::move(runs), budget, beside, final_out, Dos_Line_End, encoding));
  if (counts.Lines_Read > 0 && counts.Lines_Written == 0) {
    final_out.Add("", Dos_Line_End);
    counts.Lines_Written = 1;
  }
  final_out.Flush();
  out.Commit();
  return counts;
}

}  // namespace zphdupe
