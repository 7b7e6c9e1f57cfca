/*
 * Reads picture archives and hands out single entries by name. Opening an archive loads its whole
 * directory, checks each entry against the file size and indexes the usable ones by folded name;
 * picture data stays on disk until a lookup asks for it. A lookup adds the extension of the
 * archive's kind, reads the stored bytes and, for packed archives, runs them through the zlib
 * helpers. The list owns its archives and addresses them by position.
 */
#include "render/MrgData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>

#include "runtime/MemoLines.h"
#include "runtime/MemoTally.h"

namespace {

// 1 + 23 + 4 + 4 bytes, which puts the offset at byte 24 and the size at byte 28.
constexpr size_t kDirEntrySize = 32;
constexpr size_t kMaxNameLength = 23;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string ExtensionOf(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return {};
  return FoldPictureName(fileName.substr(dot));
}

}  // namespace

std::string FoldPictureName(std::string_view name) {
  std::string out(name);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    // A lead byte that ends the string has no partner; it falls through and stays as it is.
    if (c >= 0x81 && c <= 0xFE && i + 1 < out.size()) {
      ++i;  // Big5 double byte: the trail byte is not a letter
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    }
  }
  return out;
}

TSe_MrgData::Kind TSe_MrgData::KindOfFileName(std::string_view fileName) {
  const std::string ext = ExtensionOf(fileName);
  if (ext == ".BMG") return kBmp;
  if (ext == ".JMG") return kJpg;
  if (ext == ".TMG") return kTga;
  if (ext == ".BZP") return kPackedBmp;
  return kBmp;
}

const char* TSe_MrgData::EntryExtension(Kind kind) {
  switch (kind) {
    case kJpg:
      return ".jpg";
    case kTga:
      return ".tga";
    default:
      return ".bmp";
  }
}

TSe_MrgData::TSe_MrgData(const std::string& nativePath, const std::string& fileName)
    : fileName_(fileName), kind_(KindOfFileName(fileName)) {
  fd_ = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = "cannot open";
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !ReadDirectory(st.st_size)) {
    ::close(fd_);
    // With fd_ at -1, IsOpen and FindEntry report failure and the destructor does not close the
    // descriptor a second time.
    fd_ = -1;
    names_.clear();
    directory_.clear();
    firstByName_.clear();
  }
}

TSe_MrgData::~TSe_MrgData() {
  if (fd_ >= 0) ::close(fd_);
}

bool TSe_MrgData::ReadAt(int64_t offset, uint8_t* out, size_t size) const {
  size_t done = 0;
  // pread may deliver less than asked, so the loop goes on from where it stopped; meeting the end
  // of the file first is a failure. A size of 0 succeeds at once.
  while (done < size) {
    const ssize_t n = ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool TSe_MrgData::ReadDirectory(int64_t fileSize) {
  uint8_t countBytes[2];
  if (fileSize < 2 || !ReadAt(0, countBytes, 2)) {
    error_ = "no entry count";
    return false;
  }
  const size_t count = countBytes[0] | countBytes[1] << 8;
  const size_t dirBytes = count * kDirEntrySize;
  // At most 65535 entries, or 2,097,120 bytes, so the sum cannot overflow. A count of 0 passes and
  // gives an open, empty archive.
  if (static_cast<int64_t>(2 + dirBytes) > fileSize) {
    error_ = "directory shorter than its entry count";
    return false;
  }
  std::vector<uint8_t> dir(dirBytes);
  if (!ReadAt(2, dir.data(), dirBytes)) {
    error_ = "directory unreadable";
    return false;
  }
  directory_.resize(count);
  names_.reserve(count);
  TMemoTally damaged(fileName_);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* raw = dir.data() + i * kDirEntrySize;
    DirEntry& e = directory_[i];
    const size_t nameLength = raw[0];
    e.Name.assign(reinterpret_cast<const char*>(raw + 1), std::min(nameLength, kMaxNameLength));
    // A stored offset of 0x80000000 or more turns negative here and fails the check below.
    e.Offset = static_cast<int32_t>(ReadU32(raw + 24));
    e.Size = ReadU32(raw + 28);
    // The sum is formed in 64 bits, so a huge size cannot wrap round to a value inside the file.
    e.Usable =
        nameLength <= kMaxNameLength && e.Offset >= 0 && e.Offset + static_cast<int64_t>(e.Size) <= fileSize;
    // Damaged entries are listed as well, so names_[i] and directory_[i] stay the same entry.
    names_.push_back(e.Name);
    if (!e.Usable) {
      damaged.Add(fileName_ + ": damaged entry " + std::to_string(i) + " skipped");
      continue;
    }
    // emplace leaves an existing key alone: of usable entries whose names fold alike, the first
    // one wins.
    firstByName_.emplace(FoldPictureName(e.Name), i);
  }
  return true;
}

bool TSe_MrgData::FindEntry(std::string_view Name, std::vector<uint8_t>& Stream) const {
  if (fd_ < 0) return false;
  std::string key(Name);
  // In a .JMG archive, "face" becomes "face.jpg" and is looked up as "FACE.JPG".
  key += EntryExtension(kind_);
  const auto it = firstByName_.find(FoldPictureName(key));
  if (it == firstByName_.end()) return false;
  const DirEntry& e = directory_[it->second];
  std::vector<uint8_t> stored(e.Size);
  if (!ReadAt(e.Offset, stored.data(), stored.size())) {
    Memo1.Add(fileName_ + ": entry " + key + " unreadable");
    return false;
  }
  if (kind_ != kPackedBmp) {
    Stream = std::move(stored);
    return true;
  }
  std::vector<uint8_t> inflated;
  if (!InflateZlibPrefix(stored.data(), stored.size(), kMaxInflatedSize, inflated)) {
    Memo1.Add(fileName_ + ": entry " + key + " does not inflate");
    return false;
  }
  Stream = std::move(inflated);
  return true;
}

namespace {

enum class InflateEnd : uint8_t { kStreamEnd, kLimit, kBroken };

// Inflates one zlib stream into out, never past limit bytes.
InflateEnd InflateUpTo(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return InflateEnd::kBroken;
  out.clear();
  zs.next_in = const_cast<Bytef*>(data);
  zs.avail_in = static_cast<uInt>(size);
  InflateEnd end = InflateEnd::kBroken;
  for (;;) {
    const size_t have = out.size();
    if (have == limit) {
      // The stream may end exactly here: one more byte tells.
      uint8_t spare = 0;
      zs.next_out = &spare;
      zs.avail_out = 1;
      const int rc = inflate(&zs, Z_NO_FLUSH);
      // A written spare byte means more data than limit; a stream end without it is an exact fit;
      // neither means the input ran out or is damaged.
      end = rc == Z_STREAM_END && zs.avail_out == 1 ? InflateEnd::kStreamEnd
            : zs.avail_out == 0                     ? InflateEnd::kLimit
                                                    : InflateEnd::kBroken;
      break;
    }
    // Grows by half, at least 64 KiB: 200,000 bytes so far make room for 100,000 more, unless
    // limit is nearer.
    const size_t room = std::min(std::max<size_t>(64 * 1024, have / 2), limit - have);
    out.resize(have + room);
    zs.next_out = out.data() + have;
    zs.avail_out = static_cast<uInt>(room);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    out.resize(have + (room - zs.avail_out));
    if (rc == Z_STREAM_END) {
      end = InflateEnd::kStreamEnd;
      break;
    }
    // Input that runs out early ends here too: zlib reports Z_BUF_ERROR once it can make no
    // progress.
    if (rc != Z_OK) break;
  }
  inflateEnd(&zs);
  if (end == InflateEnd::kBroken) out.clear();
  return end;
}

}  // namespace

bool InflateZlibStream(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  if (InflateUpTo(data, size, limit, out) == InflateEnd::kStreamEnd) return true;
  out.clear();
  return false;
}

bool InflateZlibPrefix(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out) {
  return InflateUpTo(data, size, limit, out) != InflateEnd::kBroken;
}

TMrgDataList::~TMrgDataList() {
  while (!items_.empty()) items_.pop_back();
}

bool TMrgDataList::AddFile(const std::string& nativePath, const std::string& fileName) {
  auto archive = std::make_unique<TSe_MrgData>(nativePath, fileName);
  if (!archive->IsOpen()) return false;
  items_.push_back(std::move(archive));
  return true;
}

// Null is ignored; an archive that did not open is accepted, and its lookups return false.
void TMrgDataList::Add(std::unique_ptr<TSe_MrgData> Archive) {
  if (Archive) items_.push_back(std::move(Archive));
}

// The list keeps ownership: the pointer is dead after Delete or Clear removes its archive.
TSe_MrgData* TMrgDataList::GetArchive(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return items_[static_cast<size_t>(Index)].get();
}

void TMrgDataList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  items_.erase(items_.begin() + Index);
}

void TMrgDataList::Clear() {
  while (!items_.empty()) items_.pop_back();
}
