#include "tables/TableFile.h"

#include <zlib.h>

#include <algorithm>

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
    file.error = "Unreadable file";
    return file;
  }
  file.status = TTableFile::Status::Read;
  file.bytes.assign(contents.Text());
  return file;
}

bool InflateTable(std::string_view stream, size_t limit, std::vector<uint8_t>& out, bool& overflow) {
  out.clear();
  overflow = false;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return false;
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  zs.avail_in = static_cast<uInt>(stream.size());
  uint8_t spill[4096];
  int rc = Z_OK;
  while (rc == Z_OK) {
    const size_t have = out.size();
    if (have < limit) {
      const size_t room = std::min(limit - have, std::max<size_t>(64 * 1024, have));
      out.resize(have + room);
      zs.next_out = out.data() + have;
      zs.avail_out = static_cast<uInt>(room);
      rc = inflate(&zs, Z_NO_FLUSH);
      out.resize(have + (room - zs.avail_out));
    } else {
      // Past the limit: inflate into scratch only to learn whether more data follows.
      zs.next_out = spill;
      zs.avail_out = sizeof spill;
      rc = inflate(&zs, Z_NO_FLUSH);
      if (zs.avail_out != sizeof spill) {
        overflow = true;
        rc = Z_STREAM_END;
      }
    }
    if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // the stream ends early
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    out.clear();
    overflow = false;
    return false;
  }
  return true;
}

bool LoadTableFile(const std::string& programFolder, std::string_view windowsPath,
                   std::string_view readSuffix,
                   const std::function<void(std::optional<std::string_view>)>& load) {
  const TTableFile file = ReadTableFile(programFolder, windowsPath);
  switch (file.status) {
    case TTableFile::Status::Failed:
      ShowTableMessage(file.error + B5(readSuffix));
      return false;
    case TTableFile::Status::Missing:
      load(std::nullopt);
      return true;
    case TTableFile::Status::Read:
      break;
  }
  load(file.bytes);
  return true;
}
