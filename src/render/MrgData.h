#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Picture names compare without regard to letter case: ASCII letters are folded, the two bytes of
// a Big5 character are kept as they are (a trail byte may look like an ASCII letter).
std::string FoldPictureName(std::string_view name);

// One picture archive: a 16-bit entry count, 32-byte directory entries (name length, 23 name
// bytes, data offset, stored size) and the entry data. The file stays open for the object's life;
// entries are read with positional reads, so lookups from two threads do not disturb each other.
class TSe_MrgData {
 public:
  enum Kind : uint8_t { kBmp = 0, kJpg = 1, kTga = 2, kPackedBmp = 3 };

  struct DirEntry {
    std::string Name;
    int64_t Offset = 0;
    uint32_t Size = 0;
    bool Usable = false;  // name length and data range checked against the file
  };

  // Opens nativePath and reads the directory; the kind comes from fileName's extension (the
  // name the archive was registered under). Check IsOpen() and Error() afterwards.
  TSe_MrgData(const std::string& nativePath, const std::string& fileName);
  ~TSe_MrgData();
  TSe_MrgData(const TSe_MrgData&) = delete;
  TSe_MrgData& operator=(const TSe_MrgData&) = delete;

  // Extracts the entry Name + the kind's extension into Stream (inflated for packed archives).
  // False when the archive has no such entry or the entry is damaged (then a memo line says so);
  // Stream is left as it was unless the entry was read whole.
  bool FindEntry(std::string_view Name, std::vector<uint8_t>& Stream) const;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Error() const { return error_; }
  Kind GetKind() const { return kind_; }
  const std::string& FileName() const { return fileName_; }
  const std::vector<std::string>& Names() const { return names_; }
  const std::vector<DirEntry>& Directory() const { return directory_; }

  static Kind KindOfFileName(std::string_view fileName);
  static const char* EntryExtension(Kind kind);

  // Most bytes a packed entry is inflated to. A packed entry is inflated to the end of its stream,
  // also past the size its picture states; a longer one keeps its first kMaxInflatedSize bytes, so
  // a few stored bytes cannot expand without end.
  static constexpr size_t kMaxInflatedSize = 64u << 20;

 private:
  bool ReadDirectory(int64_t fileSize);
  bool ReadAt(int64_t offset, uint8_t* out, size_t size) const;

  int fd_ = -1;
  std::string fileName_;
  std::string error_;
  Kind kind_ = kBmp;
  std::vector<std::string> names_;
  std::vector<DirEntry> directory_;
  std::unordered_map<std::string, size_t> firstByName_;
};

// Inflates one zlib stream into out. The limit is the size the data may reach; data that would
// inflate beyond it, a damaged stream or one that ends early gives false.
bool InflateZlibStream(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out);
// The same, but a stream that goes on past limit gives its first limit bytes and true; only a
// damaged stream or one that ends early gives false.
bool InflateZlibPrefix(const uint8_t* data, size_t size, size_t limit, std::vector<uint8_t>& out);

// The archives of one kind, in registration order; owns them.
class TMrgDataList {
 public:
  TMrgDataList() = default;
  ~TMrgDataList();
  TMrgDataList(const TMrgDataList&) = delete;
  TMrgDataList& operator=(const TMrgDataList&) = delete;

  // Opens the archive and appends it; false (nothing appended) when it cannot be read.
  bool AddFile(const std::string& nativePath, const std::string& fileName);
  void Add(std::unique_ptr<TSe_MrgData> Archive);
  TSe_MrgData* GetArchive(int Index) const;
  void Delete(int Index);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::unique_ptr<TSe_MrgData>> items_;
};
