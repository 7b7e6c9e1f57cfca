/*
 * Reads table files into memory and, as a separate service, inflates zlib streams already held in
 * memory. LoadTableFile adapts LoadTableFileInPlace, which calls ReadTableFile and turns its three
 * outcomes into a message or a call of load. InflateTable and InflateInto drive the same Inflater:
 * they fill the allowed room first, then probe for further data. No state is kept between calls.
 */
#include "tables/TableFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "tables/TableMessages.h"

namespace {
// The largest table file is a few megabytes; anything far beyond is no table of ours.
constexpr size_t kMaxTableFile = 64u << 20;
}  // namespace

TTableFile ReadTableFile(const std::string& programFolder, std::string_view windowsPath) {
  TTableFile file;
  const std::optional<std::string> path = platform::ResolveExisting(programFolder, windowsPath);
  if (!path) return file;
  const platform::FileContents contents = platform::ReadWholeFile(*path, kMaxTableFile);
  if (contents.Missing()) return file;
  if (contents.Unreadable()) {
    file.status = TTableFile::Status::Failed;
    // Plain ASCII, so it can be joined with the Big5 suffix in LoadTableFileInPlace.
    file.error = "Unreadable file";
    return file;
  }
  file.status = TTableFile::Status::Read;
  file.bytes.assign(contents.Text());
  return file;
}

namespace {

// Past the room: inflates into scratch only to learn whether more data follows.
int ProbeForMore(z_stream& zs, bool& overflow) {
  uint8_t spill[4096];
  zs.next_out = spill;
  zs.avail_out = sizeof spill;
  const int rc = inflate(&zs, Z_NO_FLUSH);
  // One spilled byte settles the question, and reporting the end of the stream stops the caller's
  // loop as a success. With a limit of 100 and exactly 100 bytes of data nothing spills, and
  // inflate gets to read the end mark.
  if (zs.avail_out != sizeof spill) {
    overflow = true;
    return Z_STREAM_END;
  }
  return rc;
}

// Inflates into out[have..] with room bytes more; the stream continues from zs.
int InflateStep(z_stream& zs, uint8_t* at, size_t room) {
  zs.next_out = at;
  zs.avail_out = static_cast<uInt>(room);
  return inflate(&zs, Z_NO_FLUSH);
}

struct Inflater {
  // The zeroed allocator fields make zlib use its own allocator.
  z_stream zs{};
  bool ready = false;
  explicit Inflater(std::string_view stream) {
    ready = inflateInit(&zs) == Z_OK;
    // The cast only suits zlib's non-const pointer type; inflate does not write to its input. The
    // bytes are not copied, so they must outlive this object.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
  }
  ~Inflater() {
    if (ready) inflateEnd(&zs);
  }
  // A copy would make two destructors end the same zlib state.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  // A stream that ends before its end mark stops the loop instead of asking for more input.
  bool EndsEarly(int rc) const { return rc == Z_BUF_ERROR && zs.avail_in == 0; }
};

}  // namespace

bool InflateTable(std::string_view stream, size_t limit, std::vector<uint8_t>& out, bool& overflow) {
  out.clear();
  overflow = false;
  Inflater z(stream);
  if (!z.ready) return false;
  int rc = Z_OK;
  while (rc == Z_OK) {
    const size_t have = out.size();
    if (have < limit) {
      // The buffer doubles once it holds 64 KiB, capped by the limit: a limit of 200 KiB is filled
      // in steps of 64, 64 and 72 KiB.
      const size_t room = std::min(limit - have, std::max<size_t>(64 * 1024, have));
      out.resize(have + room);
      rc = InflateStep(z.zs, out.data() + have, room);
      // Cuts the unused room off again, because the next pass takes out.size() as the count of
      // bytes produced.
      out.resize(have + (room - z.zs.avail_out));
    } else {
      rc = ProbeForMore(z.zs, overflow);
    }
    if (z.EndsEarly(rc)) break;
  }
  if (rc != Z_STREAM_END) {
    out.clear();
    overflow = false;
    return false;
  }
  return true;
}

bool InflateInto(std::string_view stream, uint8_t* out, size_t room, size_t& produced, bool& overflow) {
  produced = 0;
  overflow = false;
  Inflater z(stream);
  if (!z.ready) return false;
  int rc = Z_OK;
  while (rc == Z_OK) {
    if (produced < room) {
      // avail_out is 32 bits wide: a room beyond it is filled in steps.
      const size_t step = std::min<size_t>(room - produced, UINT32_MAX);
      rc = InflateStep(z.zs, out + produced, step);
      produced += step - z.zs.avail_out;
    } else {
      rc = ProbeForMore(z.zs, overflow);
    }
    if (z.EndsEarly(rc)) break;
  }
  // Unlike InflateTable, a failure leaves produced and the bytes written so far as they are.
  if (rc != Z_STREAM_END) {
    overflow = false;
    return false;
  }
  return true;
}

// True means that load was called, not that it succeeded. The bytes belong to a local, so load
// must not keep the pointer.
bool LoadTableFileInPlace(const std::string& programFolder, std::string_view windowsPath,
                          std::string_view readSuffix, const std::function<void(std::string*)>& load) {
  TTableFile file = ReadTableFile(programFolder, windowsPath);
  switch (file.status) {
    case TTableFile::Status::Failed:
      ShowTableMessage(file.error + B5(readSuffix));
      return false;
    case TTableFile::Status::Missing:
      load(nullptr);
      return true;
    case TTableFile::Status::Read:
      break;
  }
  load(&file.bytes);
  return true;
}

bool LoadTableFile(const std::string& programFolder, std::string_view windowsPath,
                   std::string_view readSuffix,
                   const std::function<void(std::optional<std::string_view>)>& load) {
  return LoadTableFileInPlace(programFolder, windowsPath, readSuffix, [&load](std::string* file) {
    // Only a missing file becomes nullopt; an empty file arrives as an empty view.
    if (file == nullptr) {
      load(std::nullopt);
    } else {
      load(std::string_view(*file));
    }
  });
}
