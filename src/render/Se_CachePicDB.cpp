/*
 * Keeps a table of pictures reached by index or by folded name, and fills it from loose BMP files
 * and from archives. A lookup through FindPicture registers a name with its size; EnsureLoaded
 * later has Convert search again, this time for the pixels, and moves them into the entry.
 * Entries, names and the record of names already tried share one mutex, and the methods ending in
 * Locked expect it to be held. EnsureLoaded and Reload let it go while they read files, so they
 * fetch the entry again before writing to it. ReleasePicture empties a slot without removing it,
 * so the other indices stay valid until FreeAllPictures clears the table.
 */
#include "render/Se_CachePicDB.h"

#include <dirent.h>

#include <algorithm>
#include <map>
#include <optional>
#include <thread>

#include "platform/FileRead.h"
#include "platform/Paths.h"
#include "render/BmpReader.h"
#include "render/DamagedPictures.h"
#include "render/IJL_JpgToBmp.h"
#include "render/JpgGrids.h"
#include "runtime/MemoLines.h"

std::unique_ptr<TSe_CachePicDB> Se_CachePicDB;

namespace {

// Memo texts (Big5).
const std::string kNotFound = " \xA4\xA3\xA6\x73\xA6\x62";  // " 不存在"
const std::string kNoSuchFile =
    "\xA7\xE4\xA4\xA3\xA8\xEC\xC0\xC9\xAE\xD7"
    ":";  // "找不到檔案:"
const std::string kUnknownExtension =
    "\xA4\xA7\xB0\xC6\xC0\xC9\xA6\x57\xA4\xA3\xAC\x4F\xA5\x69\xA7\x50\xA7\x4F\xC0\xC9\xAE\xD7\xA5\xCE\xB3\x7E"
    "\xAA\xBA";  // "之副檔名不是可判別檔案用途的"

const std::string kNotReadable = ": not a readable picture";

// The file's bytes in one read, or nothing when it is missing or unreadable.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  platform::FileContents file = platform::ReadWholeFile(path);
  if (!file.Ok()) return std::nullopt;
  return std::move(file.bytes);
}

// Returns the folded text from the last dot on, the dot included, so "menu.BMg" compares equal to
// ".BMG". A name without a dot gives an empty string, which RegisterArchive reports as an unknown
// extension.
std::string ExtensionOf(const std::string& fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string::npos ? std::string() : FoldPictureName(fileName.substr(dot));
}

}  // namespace

TSe_CachePicDB::TSe_CachePicDB(int32_t ScreenWidth, int32_t ScreenHeight, std::string ProgramFolder)
    : root_(std::move(ProgramFolder)) {
  SetScreenSize(ScreenWidth, ScreenHeight);
}

// Defined here and not in the header, because the header only forward-declares the element types
// of decoders_ and grids_, and unique_ptr needs the complete type to delete them.
TSe_CachePicDB::~TSe_CachePicDB() = default;

void TSe_CachePicDB::SetDefaultFolders(const std::string& Folder, const std::string& SecondFolder) {
  std::lock_guard lock(mutex_);
  defaultFolder_ = Folder;
  defaultSecondFolder_ = SecondFolder;
}

void TSe_CachePicDB::SetSkinFolders(const std::string& Folder, const std::string& SecondFolder) {
  std::lock_guard lock(mutex_);
  skinFolder_ = Folder;
  skinSecondFolder_ = SecondFolder;
}

void TSe_CachePicDB::SetScreenSize(int32_t Width, int32_t Height) {
  std::lock_guard lock(mutex_);
  screenWidth_ = std::max(0, Width);
  screenHeight_ = std::max(0, Height);
  // Counted in size_t so that the product is not formed in 32-bit int. A screen of 800 x 600 needs
  // 480008 elements; the buffer only grows here, so going to a smaller screen keeps the larger
  // one.
  const size_t need = size_t(screenWidth_) * screenHeight_ + 8;
  if (scratch_.size() < need) scratch_.resize(need);
}

int TSe_CachePicDB::Count() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(table_.size());
}

int TSe_CachePicDB::IndexOfLocked(const std::string& Name) const {
  const auto it = loadedNames_.find(FoldPictureName(Name));
  return it == loadedNames_.end() ? -1 : it->second;
}

// Turns an index into its entry, or nullptr when it is negative, past the end or released. Callers
// can therefore pass on the -1 of a failed lookup and test just the pointer. The mutex must stay
// held while the entry is used.
Tse_BmpMem* TSe_CachePicDB::EntryLocked(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(table_.size())) return nullptr;
  Tse_BmpMem* e = table_[static_cast<size_t>(Index)].get();
  return e->Released ? nullptr : e;
}

int TSe_CachePicDB::AppendLocked(const std::string& Name, int32_t Width, int32_t Height) {
  auto entry = std::make_unique<Tse_BmpMem>();
  entry->Name = Name;
  entry->Width = Width;
  entry->Height = Height;
  const int index = static_cast<int>(table_.size());
  table_.push_back(std::move(entry));
  // emplace leaves an existing key alone, so when a name is registered twice the lookup keeps
  // answering the earlier index, and the later entry is reachable only by its own index.
  loadedNames_.emplace(FoldPictureName(Name), index);
  return index;
}

// Copies the folder names under the lock so that the caller can touch the disk without holding it.
// Folders come in order of precedence, and unset ones are left out because an empty prefix would
// search the program folder itself.
std::vector<std::string> TSe_CachePicDB::SearchFolders(bool withPicFolder) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> folders;
  for (const std::string* f : {&defaultSecondFolder_, &defaultFolder_, &skinSecondFolder_, &skinFolder_}) {
    if (!f->empty()) folders.push_back(*f);
  }
  if (withPicFolder) folders.push_back("pic\\");
  return folders;
}

std::string TSe_CachePicDB::ExistingFile(const std::string& windowsPath) const {
  return platform::ResolveExisting(root_, windowsPath).value_or(std::string());
}

// Copies the archive pointers in reverse order of registration, so an archive added later
// overrides the same name in an earlier one. The list keeps ownership: the pointers are good only
// while its archives live.
std::vector<TSe_MrgData*> TSe_CachePicDB::ArchivesNewestFirst(const TMrgDataList& list) const {
  std::lock_guard lock(mutex_);
  std::vector<TSe_MrgData*> out;
  for (int i = list.Count() - 1; i >= 0; --i) out.push_back(list.GetArchive(i));
  return out;
}

// Takes the first archive that has the name and leaves its bytes in out. The lock is held only
// while the pointers are gathered, so the archive search itself runs without it.
bool TSe_CachePicDB::FindInArchives(const TMrgDataList& list, const std::string& Name,
                                    std::vector<uint8_t>& out) const {
  for (TSe_MrgData* archive : ArchivesNewestFirst(list)) {
    if (archive->FindEntry(Name, out)) return true;
  }
  return false;
}

// Accepts exactly an upper-case L and five digits: "L00123" passes, while "l00123", "L0123" and
// "L0012a" do not. The test is made on the name as given, without folding.
bool TSe_CachePicDB::IsAlphaMapName(const std::string& Name) {
  if (Name.size() != 6 || Name[0] != 'L') return false;
  for (size_t i = 1; i < 6; ++i) {
    if (Name[i] < '0' || Name[i] > '9') return false;
  }
  return true;
}

// Answers the index of a loaded name, or else searches the folders and then the archives once. The
// first folder that has the file settles the matter: if that file turns out to be damaged, the
// result is -1 and neither later folders nor archives are tried.
int TSe_CachePicDB::FindPicture(const std::string& Name) {
  // An element set up with no picture asks for none: nothing to look up, nothing missing.
  if (Name.empty()) return -1;
  const std::string key = FoldPictureName(Name);
  {
    std::unique_lock lock(mutex_);
    const int index = IndexOfLocked(Name);
    if (index >= 0) return index;
    // The name is marked as tried under the same lock as the index lookup, so of two threads
    // asking for it together only one goes on to search. The other gets -1, as does a repeated
    // request for a name that was not found.
    if (!triedNames_.insert(key).second) {
      lock.unlock();
      std::this_thread::yield();
      return -1;
    }
  }
  for (const std::string& folder : SearchFolders(false)) {
    if (!ExistingFile(folder + Name + ".bmp").empty()) {
      LoadBmpFile(folder, Name);
      std::lock_guard lock(mutex_);
      return IndexOfLocked(Name);
    }
  }
  LoadFromArchive(Name, 0);
  std::lock_guard lock(mutex_);
  return IndexOfLocked(Name);
}

// Registers a loose file by its header, or counts one more user when the name is already loaded.
// The use count is what ReleasePicture later counts down before it gives up the pixels.
void TSe_CachePicDB::LoadBmpFile(const std::string& Folder, const std::string& Name) {
  {
    std::lock_guard lock(mutex_);
    const int index = IndexOfLocked(Name);
    if (index >= 0) {
      ++table_[static_cast<size_t>(index)]->UseCount;
      return;
    }
  }
  const std::string path = ExistingFile(Folder + Name + ".bmp");
  // Registering needs the size only: the pixels are read when the picture is first drawn.
  const platform::FileHead head =
      path.empty() ? platform::FileHead{} : platform::ReadFileHead(path, TBmpReader::kHeadBytes);
  if (!head.Ok()) {
    Memo1.Add(Folder + Name + ".bmp" + kNotFound);
    return;
  }
  TBmpReader reader;
  switch (reader.CheckHeader(head.bytes.data(), head.bytes.size(), head.size)) {
    case TBmpReader::HeaderCheck::kValid: {
      std::lock_guard lock(mutex_);
      AppendLocked(Name, reader.Width(), reader.Height());
      return;
    }
    case TBmpReader::HeaderCheck::kInvalid:
      Memo1.Add(Name + kNotReadable);
      NoteDamagedPicture(Folder + Name + ".bmp");
      return;
    // The head alone could not settle the size, so control leaves the switch and the whole file is
    // read and opened below.
    case TBmpReader::HeaderCheck::kNeedsWholeFile:
      break;
  }
  const auto bytes = ReadWholeFile(path);
  if (!bytes) {
    Memo1.Add(Folder + Name + ".bmp" + kNotFound);
    return;
  }
  if (RegisterPicture(*bytes, Name) < 0) NoteDamagedPicture(Folder + Name + ".bmp");
}

// Opens the bytes only to check them and learn the size; the pixels are not kept. An entry is
// appended even when the name is already loaded, so callers who want one entry per name must look
// first.
int TSe_CachePicDB::RegisterPicture(const std::vector<uint8_t>& Stream, const std::string& Name) {
  TBmpReader reader;
  if (!reader.Open(Stream)) {
    Memo1.Add(Name + kNotReadable);
    return -1;
  }
  std::lock_guard lock(mutex_);
  return AppendLocked(Name, reader.Width(), reader.Height());
}

void TSe_CachePicDB::LoadFromArchive(const std::string& Name, int Kind, uint32_t /*Colour*/) {
  std::vector<uint8_t> bytes;
  switch (Kind) {
    case 0: {
      {
        std::lock_guard lock(mutex_);
        const int index = IndexOfLocked(Name);
        if (index >= 0) {
          ++table_[static_cast<size_t>(index)]->UseCount;
          return;
        }
      }
      if (FindInArchives(BmpArchives, Name, bytes)) {
        RegisterPicture(bytes, Name);
        return;
      }
      break;
    }
    case 1:
      if (FindJpg(Name) >= 0) return;
      if (FindInArchives(jpgArchives_, Name, bytes)) {
        LoadJpgFromStream(bytes, Name);
        return;
      }
      break;
    case 2: {
      {
        std::lock_guard lock(mutex_);
        for (const auto& n : tgaNames_) {
          if (FoldPictureName(n) == FoldPictureName(Name)) return;
        }
      }
      if (FindInArchives(tgaArchives_, Name, bytes)) return;
      break;
    }
    default:
      return;
  }
  {
    // Each missing name is told once: a row of sprites asking for one picture would flood the memo.
    std::lock_guard lock(mutex_);
    // The \1 prefix and the kind keep these marks apart from the plain folded names that
    // FindPicture puts in the same set. Without them, the mark FindPicture has just made would
    // silence the first report.
    if (!triedNames_.insert("\1missing " + std::to_string(Kind) + " " + FoldPictureName(Name)).second) return;
  }
  Memo1.Add(Name + kNotFound);
}

void TSe_CachePicDB::RegisterArchive(const std::string& FileName) {
  const std::string path = ExistingFile(FileName);
  if (path.empty()) {
    Memo1.Add(kNoSuchFile + FileName);
    return;
  }
  const std::string ext = ExtensionOf(FileName);
  TMrgDataList* list = nullptr;
  if (ext == ".BMG" || ext == ".BZP") {
    list = &BmpArchives;
  } else if (ext == ".JMG") {
    list = &jpgArchives_;
  } else if (ext == ".TMG") {
    list = &tgaArchives_;
  } else {
    Memo1.Add(FileName + kUnknownExtension);
    return;
  }
  // The archive is opened before the lock is taken, so drawing is not held up by it. Only an
  // archive that opened is handed to the list, which then owns it.
  auto archive = std::make_unique<TSe_MrgData>(path, FileName);
  if (!archive->IsOpen()) {
    Memo1.Add(FileName + ": " + archive->Error());
    return;
  }
  std::lock_guard lock(mutex_);
  list->Add(std::move(archive));
}

// Scans the pixels once per key colour and remembers the answer. KeyScanFor is wider than a key,
// so its -1 matches no colour and forces a scan. Only Width x Height elements are looked at,
// because a key value among the spare ones at the end must not count.
bool Tse_BmpMem::OpaqueFor(uint16_t Key) const {
  if (KeyScanFor != Key) {
    const size_t n = std::min(Pixels.size(), size_t(std::max(Width, 0)) * size_t(std::max(Height, 0)));
    HasKey = std::find(Pixels.begin(), Pixels.begin() + ptrdiff_t(n), Key) != Pixels.begin() + ptrdiff_t(n);
    KeyScanFor = Key;
  }
  return !HasKey;
}

// Must follow every change of the pixels, or OpaqueFor and InkOf would answer for the old ones.
// HasKey can stay as it is, since OpaqueFor works it out anew once KeyScanFor is -1.
void Tse_BmpMem::ForgetScans() const {
  KeyScanFor = -1;
  InkKey = -1;
  InkBoxes.clear();
}

// Finds the smallest box around the non-key pixels of Part and remembers it. Boxes are kept for
// one key at a time, so asking with another key drops them all. The pointer leads into a vector:
// use it before the next call of InkOf or ForgetScans, either of which may invalidate it.
const Tse_BmpMem::InkBox* Tse_BmpMem::InkOf(const TRect& Part, uint16_t Key) const {
  if (InkKey != Key) {
    InkBoxes.clear();
    InkKey = Key;
  }
  for (const InkBox& box : InkBoxes) {
    if (box.Part == Part) return &box;
  }
  // Known parts were answered above, so a full list only stops new ones from being added. The
  // other tests keep the scan inside the pixel buffer, also when the pixels are not converted yet.
  if (InkBoxes.size() >= kMaxInkBoxes || IsRectEmpty(Part) || Part.Left < 0 || Part.Top < 0 ||
      Part.Right > Width || Part.Bottom > Height || Pixels.size() < size_t(Width) * size_t(Height))
    return nullptr;
  // Ink starts inside out so that the first row with ink sets every edge. For Part {0,0,8,4} it
  // starts as {8,4,0,0}; if the only non-key pixels are in row 1 at columns 2 and 5, it becomes
  // {2,1,6,2}, and Solid turns false because columns 3 and 4 hold the key.
  InkBox box{Part, TRect{Part.Right, Part.Bottom, Part.Left, Part.Top}, true};
  for (int32_t y = Part.Top; y < Part.Bottom; ++y) {
    const uint16_t* row = Pixels.data() + size_t(y) * size_t(Width);
    int32_t first = Part.Left;
    while (first < Part.Right && row[first] == Key) ++first;
    if (first == Part.Right) continue;
    // The backward scan needs no lower bound: the pixel at first is not the key, so it stops there
    // at the latest.
    int32_t last = Part.Right - 1;
    while (row[last] == Key) --last;
    box.Ink.Left = std::min(box.Ink.Left, first);
    box.Ink.Right = std::max(box.Ink.Right, last + 1);
    box.Ink.Top = std::min(box.Ink.Top, y);
    box.Ink.Bottom = y + 1;
  }
  if (IsRectEmpty(box.Ink)) {
    box.Ink = TRect{};
  } else {
    for (int32_t y = box.Ink.Top; y < box.Ink.Bottom && box.Solid; ++y) {
      const uint16_t* row = Pixels.data() + size_t(y) * size_t(Width);
      box.Solid = std::find(row + box.Ink.Left, row + box.Ink.Right, Key) == row + box.Ink.Right;
    }
  }
  InkBoxes.push_back(box);
  return &InkBoxes.back();
}

// Reads and decodes a picture without touching the table. Found and Readable let the caller tell a
// missing picture from a damaged one. A file that can be read but is no picture ends the search,
// so an archive entry of the same name does not stand in for it.
TSe_CachePicDB::Converted TSe_CachePicDB::Convert(const std::string& Name) {
  Converted c;
  const bool wantsAlpha = IsAlphaMapName(Name);
  auto take = [&](const std::vector<uint8_t>& bytes) {
    c.Found = true;
    TBmpReader reader;
    if (!reader.Open(bytes)) return;
    c.Readable = true;
    c.Pixels = reader.ToPixels16(0);
    c.Width = reader.Width();
    c.Height = reader.Height();
  };
  // Compares with the size that take stored in c, so it may run only after take has succeeded. A
  // refused map leaves the picture usable without one.
  auto takeAlpha = [&](const std::vector<uint8_t>& bytes) {
    TBmpReader reader;
    if (!reader.Open(bytes)) return;
    // The map is read with the picture's width: a map of another size would be read wrongly.
    if (reader.Width() != c.Width || reader.Height() != c.Height) {
      Memo1.Add(Name + "a: alpha map size differs from the picture");
      return;
    }
    c.AlphaMap = reader.ToAlphaMap();
  };
  for (const std::string& folder : SearchFolders(true)) {
    const std::string path = ExistingFile(folder + Name + ".bmp");
    const auto bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
    if (!bytes) continue;
    take(*bytes);
    if (!c.Readable) NoteDamagedPicture(folder + Name + ".bmp");
    if (c.Readable && wantsAlpha) {
      // The map is looked for only beside the picture, in the same folder; a picture from a folder
      // does not get its map from an archive.
      const std::string alphaPath = ExistingFile(folder + Name + "a.bmp");
      if (!alphaPath.empty()) takeAlpha(ReadWholeFile(alphaPath).value_or(std::vector<uint8_t>()));
    }
    return c;
  }
  std::vector<uint8_t> bytes;
  if (!FindInArchives(BmpArchives, Name, bytes)) return c;
  take(bytes);
  if (c.Readable && wantsAlpha && FindInArchives(BmpArchives, Name + "a", bytes)) takeAlpha(bytes);
  return c;
}

// Loads the pixels of an entry on first use and does nothing when they are there or an earlier try
// failed. Two threads may convert the same picture at once; the second to come back finds the
// pixels in place and drops its own copy.
void TSe_CachePicDB::EnsureLoaded(int Index) {
  std::string name;
  {
    std::lock_guard lock(mutex_);
    const Tse_BmpMem* e = EntryLocked(Index);
    if (!e || !e->Pixels.empty() || e->Failed) return;
    name = e->Name;
  }
  Converted c = Convert(name);
  std::lock_guard lock(mutex_);
  Tse_BmpMem* e = EntryLocked(Index);
  if (!e || !e->Pixels.empty() || e->Failed) return;  // released or converted meanwhile
  if (!c.Readable) {
    Memo1.Add(c.Found ? name + ": not a readable picture" : name + kNotFound);
    e->Failed = true;
    return;
  }
  e->Pixels = std::move(c.Pixels);
  e->ForgetScans();
  // The size is taken over together with the pixels, since the file found now need not be the one
  // whose header was registered, and rows are addressed by Width.
  e->Width = c.Width;
  e->Height = c.Height;
  if (!c.AlphaMap.empty()) e->AlphaMap = std::move(c.AlphaMap);
}

// Replaces the pixels of a live entry with those of Stream. Bytes that are no picture are reported
// and leave the entry as it was, unlike Reload, which drops the old pixels first.
void TSe_CachePicDB::ConvertBmp(int Index, const std::vector<uint8_t>& Stream) {
  TBmpReader reader;
  const bool ok = reader.Open(Stream);
  std::lock_guard lock(mutex_);
  Tse_BmpMem* e = EntryLocked(Index);
  if (!e) return;
  if (!ok) {
    Memo1.Add(e->Name + ": not a readable picture");
    return;
  }
  e->Pixels = reader.ToPixels16(0);
  e->ForgetScans();
  e->Width = reader.Width();
  e->Height = reader.Height();
}

void TSe_CachePicDB::LoadAlphaMap(int Index, const std::vector<uint8_t>& Stream) {
  TBmpReader reader;
  const bool ok = reader.Open(Stream);
  std::lock_guard lock(mutex_);
  Tse_BmpMem* e = EntryLocked(Index);
  if (!e || !ok) return;
  if (reader.Width() != e->Width || reader.Height() != e->Height) {
    Memo1.Add(e->Name + "a: alpha map size differs from the picture");
    return;
  }
  e->AlphaMap = reader.ToAlphaMap();
}

// Counts one user down, and frees the pixels and retires the slot when the last one goes. An index
// already released is ignored.
void TSe_CachePicDB::ReleasePicture(int Index) {
  std::lock_guard lock(mutex_);
  Tse_BmpMem* e = EntryLocked(Index);
  if (!e) return;
  if (e->UseCount > 1) {
    --e->UseCount;
    return;
  }
  // The slot stays (released) so that every other index callers hold keeps its picture.
  e->Pixels = {};
  e->ForgetScans();
  e->AlphaMap = {};
  e->Width = e->Height = 0;
  e->Released = true;
  const std::string key = FoldPictureName(e->Name);
  loadedNames_.erase(key);
  // Another live entry may carry the same name, and the lookup must then lead to the first of
  // them. With entries 3 and 7 both named TREE, releasing 3 makes the name answer 7, and releasing
  // 7 puts 3 back.
  for (size_t i = 0; i < table_.size(); ++i) {
    if (!table_[i]->Released && FoldPictureName(table_[i]->Name) == key) {
      loadedNames_.emplace(key, static_cast<int>(i));
      break;
    }
  }
}

// Ends the validity of all picture indices: numbering starts again at 0, so an index kept from
// before would later name a different picture.
void TSe_CachePicDB::FreeAllPictures() {
  std::lock_guard lock(mutex_);
  table_.clear();
  loadedNames_.clear();
  // A second start-up must find again what the first one looked up.
  triedNames_.clear();
}

void TSe_CachePicDB::FreeAllTga() {
  std::lock_guard lock(mutex_);
  tgaNames_.clear();
}

int32_t TSe_CachePicDB::PictureWidth(int Index) const {
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = EntryLocked(Index);
  return e ? e->Width : 0;
}

int32_t TSe_CachePicDB::PictureHeight(int Index) const {
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = EntryLocked(Index);
  return e ? e->Height : 0;
}

TRect TSe_CachePicDB::GetPictureRect(int Index) const {
  std::lock_guard lock(mutex_);
  const Tse_BmpMem* e = EntryLocked(Index);
  return e ? TRect{0, 0, e->Width, e->Height} : TRect{};
}

// Reads the file again for a name that is already loaded; other names are ignored before any disk
// access. The index is looked up a second time after reading, because the picture may have been
// released while the lock was free.
void TSe_CachePicDB::Reload(const std::string& Folder, const std::string& Name, uint32_t ColorOffset) {
  {
    std::lock_guard lock(mutex_);
    if (IndexOfLocked(Name) < 0) return;
  }
  const std::string path = ExistingFile(Folder + Name + ".bmp");
  const auto bytes = path.empty() ? std::nullopt : ReadWholeFile(path);
  TBmpReader reader;
  const bool ok = bytes && reader.Open(*bytes);
  std::lock_guard lock(mutex_);
  Tse_BmpMem* e = EntryLocked(IndexOfLocked(Name));
  if (!e) return;
  e->Pixels = {};
  e->ForgetScans();
  e->UseCount = 1;
  e->Failed = false;  // a rejected file leaves the picture to the normal search at its next draw
  if (!ok) {
    Memo1.Add(Folder + Name + ".bmp: not a readable picture");
    return;
  }
  e->Pixels = reader.ToPixels16(ColorOffset);
  e->ForgetScans();
  e->Width = reader.Width();
  e->Height = reader.Height();
  // A map made for another size would be read with the wrong row length, so it is dropped. It is
  // kept when its length is the pixel count plus 16, which is 116 for a picture of 10 x 10.
  if (!e->AlphaMap.empty() && e->AlphaMap.size() != size_t(e->Width) * e->Height + 16) e->AlphaMap = {};
}

void TSe_CachePicDB::ReloadBmp(const std::string& Folder, const std::string& Name, uint32_t ColorOffset) {
  Reload(Folder, Name, ColorOffset);
}

// Our one reader already reads every layout soundly, so the direct reader is the same reader.
void TSe_CachePicDB::ReloadBmpDirect(const std::string& Folder, const std::string& Name,
                                     uint32_t ColorOffset) {
  Reload(Folder, Name, ColorOffset);
}

// Gathers all names first and reloads afterwards, so a clash stops the run before any picture has
// changed. Names clash when they fold alike, as "Tree.bmp" and "TREE.BMP" do on a case-sensitive
// file system.
void TSe_CachePicDB::ReloadFolder(const std::string& Folder, uint32_t ColorOffset) {
  const std::string dirPath = ExistingFile(Folder);
  if (dirPath.empty()) return;
  std::map<std::string, std::string> names;  // folded name -> name, sorted
  bool duplicate = false;
  if (DIR* dir = opendir(dirPath.c_str())) {
    while (const dirent* d = readdir(dir)) {
      const std::string file = d->d_name;
      // The length test must come first: size() is unsigned, so subtracting 4 from a shorter name
      // such as "." would wrap around and make substr throw.
      if (file.size() < 4 || FoldPictureName(file.substr(file.size() - 4)) != ".BMP") continue;
      const std::string name = file.substr(0, file.find('.'));
      if (!names.emplace(FoldPictureName(name), name).second) {
        Memo1.Add(Folder + ": two pictures named " + name + ", reload stopped");
        duplicate = true;
        break;
      }
    }
    closedir(dir);
  }
  if (duplicate) return;
  for (const auto& [key, name] : names) {
    if (PlatformFlag) {
      ReloadBmpDirect(Folder, name, ColorOffset);
    } else {
      ReloadBmp(Folder, name, ColorOffset);
    }
  }
}
