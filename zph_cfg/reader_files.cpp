/*
 * Reads, copies and rewrites files in a reader's folder. It checks names, patches bytes of a .cfg
 * file while keeping a .bak backup, splits files into lines, writes batch files and renames.
 * Reader_File_Update pairs two replacements: the backup is filled from the current file at
 * construction and the caller writes the new content through Out(). Write_Out then forces both to
 * disk before Commit renames them into place. Patch_Copy follows that order and lets a caller see
 * the replaced bytes between the flush and the commit.
 */
#include "zph_cfg/reader_files.h"

#include <algorithm>

#include "host/ascii.h"
#include "host/dos_file.h"
#include "host/dos_path.h"
#include "host/dos_text_reader.h"
#include "lib/config.h"

namespace zph_cfg {

namespace {

// Hands the bytes of the plain file at `path` to `chunk`, a piece at a time.
void For_Each_Chunk(const std::string& path, const std::function<void(std::string_view)>& chunk) {
  host::Input_File file(path);
  // The 64 KiB buffer lives on the stack; the loop ends when Read returns 0.
  char buf[65536];
  while (size_t n = file.Read(buf, sizeof buf)) chunk(std::string_view(buf, n));
}

}  // namespace

bool Reader_File_There(const std::string& dir, std::string_view name) {
  std::string dos_name = dir + std::string(name);
  // Both checks must agree: the resolved name is a regular file, and lib::File_Exists finds the
  // DOS name.
  return host::Is_Regular_File(host::Resolve_Path(dos_name)) && lib::File_Exists(dos_name);
}

std::string Name_There(const std::string& dir, std::string_view name) {
  std::string path = host::Resolve_Path(dir + std::string(name));
  // When the resolved path exists, this returns its last part as found there; otherwise it returns
  // the name as given.
  return host::Name_Exists(path) ? path.substr(path.find_last_of('/') + 1) : std::string(name);
}

std::string Backup_Name(std::string_view name) {
  size_t dot = name.find_last_of('.');
  std::string_view extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  // The extension must hold a letter and have no lower-case ones. Examples: "READER.CFG" gives
  // "READER.BAK", "reader.Cfg" gives "reader.bak", "A.1" gives "A.bak", and "NAME" (no dot, so
  // substr takes it whole) gives "NAME.bak".
  bool capitals = std::any_of(extension.begin(), extension.end(), host::Is_Ascii_Letter) &&
                  host::Upper_Ascii(extension) == extension;
  return std::string(name.substr(0, dot)) + (capitals ? ".BAK" : ".bak");
}

Reader_File_Update::Reader_File_Update(const std::string& dir, std::string_view name,
                                       std::string_view backup_name)
    : backup_(dir + std::string(backup_name), host::At_Link::Replace), fresh_(dir + std::string(name)) {
  // The reader's file may be a link of the user's, and is rewritten where it
  // lives; the backup is made anew beside the name, as private as the file.
  backup_.Take_Permissions_Of(fresh_.Target());
  For_Each_Chunk(fresh_.Target(), [&](std::string_view bytes) { backup_.Out().Write(bytes); });
}

void Reader_File_Update::Write_Out() {
  // Closing the writers forces the data to the disk; the commits then only
  // rename.
  backup_.Out().Close(host::Durability::Forced);
  fresh_.Out().Close(host::Durability::Forced);
}

void Reader_File_Update::Commit() {
  Write_Out();
  // The backup is renamed into place before the file itself is replaced.
  backup_.Commit();
  fresh_.Commit();
}

std::string Field(std::string_view text, size_t size) {
  std::string field(text.substr(0, size));
  // Cuts or pads to exactly `size` bytes: Field("abc", 5) is "abc  " and Field("abcdef", 3) is
  // "abc".
  field.resize(size, ' ');
  return field;
}

Covered_Bytes Patch_Copy(const std::string& dir, std::string_view base, std::span<const Byte_Patch> patches,
                         const std::function<void(const Covered_Bytes&)>& before_commit) {
  Reader_File_Update update(dir, std::string(base) + ".cfg", std::string(base) + ".bak");
  Covered_Bytes covered(patches.size());
  size_t offset = 0;  // index of the chunk's first byte in the file
  For_Each_Chunk(update.Old(), [&](std::string_view chunk) {
    std::string out(chunk);
    for (size_t i = 0; i < patches.size(); ++i) {
      const Byte_Patch& patch = patches[i];
      // Positions count from 1. from and to clip each patch to this chunk, so a patch spanning two
      // chunks is written in two parts. Example: with the chunk at offset 65536 and a 4-byte patch
      // at Position 65535, first is 65534 and bytes 2 and 3 of the patch land at chunk bytes 0 and
      // 1.
      size_t first = patch.Position - 1;
      size_t from = std::max(first, offset);
      size_t to = std::min(first + patch.Bytes.size(), offset + chunk.size());
      for (size_t k = from; k < to; ++k) {
        // covered[i] collects the original bytes the patch overwrites, across all chunks.
        covered[i] += chunk[k - offset];
        out[k - offset] = patch.Bytes[k - first];
      }
    }
    update.Out().Write(out);
    offset += chunk.size();
  });
  update.Write_Out();
  // At this point the new data is on disk but not yet renamed, so before_commit sees the old bytes
  // first.
  if (before_commit) before_commit(covered);
  update.Commit();
  return covered;
}

void For_Each_Line(const std::string& path, const std::function<void(const std::string&)>& line) {
  host::Dos_Text_Reader in(path);
  while (!in.Eof()) line(in.Read_Line(255));
  in.Close();
}

void For_Each_Raw_Line(const std::string& path,
                       const std::function<void(std::string_view text, std::string_view end)>& line) {
  std::string pending;  // the start of a line that goes on in the next chunk
  For_Each_Chunk(path, [&](std::string_view bytes) {
    // Splits on LF and strips one CR before it. pending joins a line cut by a chunk boundary, so a
    // CR at the end of one chunk and the LF at the start of the next still make "\r\n".
    for (size_t nl; (nl = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(nl + 1)) {
      pending.append(bytes.substr(0, nl));
      bool cr = !pending.empty() && pending.back() == '\r';
      if (cr) pending.pop_back();
      line(pending, cr ? "\r\n" : "\n");
      pending.clear();
    }
    pending.append(bytes);
  });
  // A last line without a newline is reported with an empty end; an empty tail is not reported.
  if (!pending.empty()) line(pending, "");
}

int64_t Reader_File_Size(const std::string& dir, std::string_view name) {
  host::Input_File file(host::Resolve_Path(dir + std::string(name)));
  return file.Size();
}

long Count_Lines(const std::string& path) {
  host::Dos_Text_Reader in(path);
  long lines = long(in.Count_Lines());
  in.Close();
  return lines;
}

std::vector<std::string> Change_Folder_Lines(const std::string& dir, std::string_view below) {
  std::vector<std::string> lines;
  std::string path = dir;
  // Example: "C:\ZPH\" gives "C:" and then "cd\ZPH". The trailing separator is dropped unless the
  // path is the root alone, and a relative path gets "cd " with a space.
  if (dir.size() >= 2 && dir[1] == ':' && host::Is_Ascii_Letter(dir[0])) {
    lines.push_back(dir.substr(0, 2));
    path = dir.substr(2);
  }
  if (!below.empty()) {
    path += below;
  } else if (path.size() > 1 && Is_Separator(path.back())) {
    path.pop_back();
  }
  lines.push_back(path.empty() || path[0] == '\\' ? "cd" + path : "cd " + path);
  return lines;
}

void Write_Batch_File(const std::string& dir, std::string_view name, const std::vector<std::string>& lines) {
  host::File_Replacement batch(dir + std::string(name), host::At_Link::Replace);
  for (const std::string& line : lines) batch.Out().Write_Line(line);
  batch.Commit();
}

bool Name_Taken(const std::string& dir, std::string_view name) {
  return host::Name_Exists(host::Resolve_Path(dir + std::string(name)));
}

void Rename_Reader_File(const std::string& dir, std::string_view from, std::string_view to) {
  std::string source = host::Resolve_Path(dir + std::string(from));
  std::string target = host::Resolve_Path(dir + std::string(to));
  host::Rename_Without_Replacing(source, target);
}

}  // namespace zph_cfg
