// The own sort of the dupe deleter, one chunk at a time. A chunk is a
// stretch of whole lines of a tagline file taken into memory (all of the file
// when it fits the memory budget); it is sorted by letter key, cut down to
// one line per key, and written out in key order: to the tagline file's
// replacement, or as one sorted run to a temporary file for a merge.
//
// Which line of equal keys stays: the last one in the chunk that is not
// empty. A chunk keeps no empty line at all (the caller decides about a file
// of nothing but empty lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/big_allocator.h"
#include "host/dos_file.h"
#include "zphdupe/byte_sink.h"
#include "zphdupe/packed_key.h"

namespace zphdupe {

// How much of a file one chunk may take in.
struct Chunk_Limits {
  // The text buffer; a line longer than it is taken whole all the same.
  size_t Max_Bytes = 0;
  size_t Max_Lines = 0;
};

// The text of a chunk: whole lines (host/dos_lines.h), each
// ended by a line feed; a last line without one gets it.
struct Chunk_Text {
  host::Big_Vector<char> Bytes;
  size_t Size = 0;           // the bytes in use
  size_t Lines = 0;
  bool Last = true;          // the chunk ends the file (or a Ctrl-Z does)
  uint64_t Next_Offset = 0;  // otherwise, where in the file the next one begins
};

// Reads the chunk of `file` that begins at `offset`: as many whole lines as
// fit the limits, at least one.
Chunk_Text Read_Chunk(const host::Input_File& file, uint64_t offset, const Chunk_Limits& limits);

// A chunk's lines spread over buckets by the first letters of their keys,
// for the workers to sort. `file`: the encoding of the file they are of
// (packed_key.h).
class Chunk_Sort {
 public:
  Chunk_Sort(Chunk_Text text, host::Text_Encoding file);

  size_t Lines() const { return text_.Lines; }

  struct Written {
    size_t Lines = 0;
    uint64_t Bytes = 0;
  };
  // Sorts the lines and writes those that stay, in key order, each followed
  // by `line_end`, to `sink` from `offset` on. Sorting and writing go on at
  // once: the buckets are sorted in groups, and each group is written as soon
  // as it and the groups before it are sorted, so that the writing, and the
  // disk, need not wait for all of the sort. The workers' buffers share
  // `buffer_room` bytes.
  Written Sort_And_Write(Byte_Sink& sink, uint64_t offset, std::string_view line_end, size_t buffer_room);

  // The memory it takes per line beyond the text, for planning.
  static constexpr size_t Bytes_Per_Line = 26;

  // The place of the sort of each line (internal).
  struct Entry {
    Key_Chunk Key;   // the piece of the key the sort is at
    uint32_t Start;  // where the line begins in the text
    // Where the rest of the key begins; once the sort is done, for the
    // lines that stay, where the line ends.
    uint32_t Rest;
  };
  // A run of neighbouring buckets, sorted by one worker (internal).
  struct Group {
    size_t First = 0, Last = 0;                // its entries
    size_t First_Bucket = 0, Last_Bucket = 0;  // its buckets
    size_t Kept = 0;  // the lines that stay, moved to the front of its entries
    uint64_t Line_Bytes = 0;
  };
  // Entries of a bucket that the sort is at (internal).
  struct Range {
    size_t First, Last;
  };

 private:
  // Sorts the group's buckets; its lines that stay go to the front of its
  // entries.
  void Sort_Group(Group& group, std::vector<Range>& stack);
  // Writes the lines that stay of a sorted group, each followed by
  // `line_end`, through `out` from `at` on.
  void Write_Group(const Group& group, uint64_t at, std::string_view line_end, Out_Buffer& out) const;

  Chunk_Text text_;
  Line_Letters letters_;
  host::Big_Vector<Entry> entries_;
  std::vector<size_t> bucket_start_;
  std::vector<Group> groups_;
};

}  // namespace zphdupe
