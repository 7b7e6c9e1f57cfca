#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/MrgData.h"
#include "render/Rect.h"
#include "render/Surface16.h"

class TIJL_JpgToBmp;
struct TSe_JpgGrids;

// One registered picture. Its size is known from registration; its pixels arrive on first use.
struct Tse_BmpMem {
  std::vector<uint16_t> Pixels;   // Width x Height 5-6-5 pixels (+8 spare), empty until converted
  std::vector<uint8_t> AlphaMap;  // one byte 0..31 per pixel, only for alpha-map pictures
  int32_t Height = 0;
  int32_t Width = 0;
  uint8_t UseCount = 1;
  std::string Name;
  bool Failed = false;    // found nowhere or unreadable: not searched (or reported) again
  bool Released = false;  // given up; the slot stays so that later indices do not move
  // Whether the pixels hold the key colour KeyScanFor (-1: not looked yet). A picture without a key
  // pixel is drawn keyed by plain row copies, as most window backgrounds are.
  // Draws look under the store's lock, so a const picture keeps what it found.
  mutable int32_t KeyScanFor = -1;
  mutable bool HasKey = true;
  // Whether a keyed draw of these pixels may copy them plainly (looks once per key colour).
  bool OpaqueFor(uint16_t Key) const;

  // Where the non-key pixels of a part drawn keyed lie: a draw then copies that box alone, plainly
  // when it holds no key pixel, and nothing when it is empty (a frame's hollow middle, the blank
  // rows of its edges). Windows draw the same parts every frame, so each is looked at once.
  struct InkBox {
    TRect Part;
    TRect Ink;   // empty when the part is all key
    bool Solid;  // no key pixel inside Ink
  };
  // The box of Part (inside the picture) for Key; nullptr once kMaxInkBoxes parts are known.
  const InkBox* InkOf(const TRect& Part, uint16_t Key) const;
  // The pixels changed: what was found about them is looked for again.
  void ForgetScans() const;
  static constexpr size_t kMaxInkBoxes = 64;
  mutable std::vector<InkBox> InkBoxes;
  mutable int32_t InkKey = -1;
};

// The picture store: pictures by name, held by index (-1 none), found in the default and skin
// folders and then in the picture archives (newest first), converted to 5-6-5 on first use, and
// drawn into the current target. JPEG pictures live here too, as 64 x 64 tiles decoded on demand.
//
// Threads: during loading the loading thread registers archives and looks pictures up while the
// main thread draws. One lock guards the tables; entries are heap objects that never move, and
// file reads and decoding happen outside the lock. A name is looked for once: a second lookup
// while the first is still reading answers -1.
//
// Folders and archive names are Windows-style paths relative to the program folder
// ("menu\skins\default\"), each folder ending in '\'.
class TSe_CachePicDB {
 public:
  TSe_CachePicDB(int32_t ScreenWidth, int32_t ScreenHeight, std::string ProgramFolder);
  ~TSe_CachePicDB();
  TSe_CachePicDB(const TSe_CachePicDB&) = delete;
  TSe_CachePicDB& operator=(const TSe_CachePicDB&) = delete;

  // Folders searched by name, in the order second default, default, second skin, skin.
  void SetDefaultFolders(const std::string& Folder, const std::string& SecondFolder);
  void SetSkinFolders(const std::string& Folder, const std::string& SecondFolder);
  // The screen size of the stretched draws' screen test and the JPEG tile window.
  void SetScreenSize(int32_t Width, int32_t Height);

  // Names and loading.
  int FindPicture(const std::string& Name);
  void LoadBmpFile(const std::string& Folder, const std::string& Name);
  // Kind 0 bmp archives, 1 jpg archives, 2 tga archives; Colour has no effect.
  void LoadFromArchive(const std::string& Name, int Kind, uint32_t Colour = 0);
  void RegisterArchive(const std::string& FileName);
  void EnsureLoaded(int Index);
  // Appends a picture for the BMP bytes in Stream; -1 (nothing appended) when they are no picture.
  int RegisterPicture(const std::vector<uint8_t>& Stream, const std::string& Name);
  void ReleasePicture(int Index);
  void FreeAllPictures();
  void FreeAllTga();
  void ReloadFolder(const std::string& Folder, uint32_t ColorOffset);

  // Sizes; they load no pixels.
  int32_t PictureWidth(int Index) const;
  int32_t PictureHeight(int Index) const;
  TRect GetPictureRect(int Index) const;
  int Count() const;

  // Decoding.
  void ConvertBmp(int Index, const std::vector<uint8_t>& Stream);
  void LoadAlphaMap(int Index, const std::vector<uint8_t>& Stream);
  void ReloadBmp(const std::string& Folder, const std::string& Name, uint32_t ColorOffset);
  void ReloadBmpDirect(const std::string& Folder, const std::string& Name, uint32_t ColorOffset);

  // JPEG pictures.
  void LoadJpgFile(const std::string& Folder, const std::string& Name);
  void LoadJpgFromStream(const std::vector<uint8_t>& Stream, const std::string& Name);
  int FindJpg(const std::string& Name) const;
  void DrawJpg(int JpgIndex, int32_t X, int32_t Y, uint32_t ColorOffset);
  uint16_t* GetJpgTile(int JpgIndex, int Column, int Row, bool Decode, uint32_t ColorOffset);
  // Decodes the undecoded tiles of rows FirstRow..LastRow (all columns) in one pass.
  void DecodeJpgRows(int JpgIndex, int FirstRow, int LastRow, uint32_t ColorOffset);
  int32_t JpgWidth(int JpgIndex) const;
  int32_t JpgHeight(int JpgIndex) const;
  int32_t JpgColumns(int JpgIndex) const;
  int32_t JpgRows(int JpgIndex) const;
  void ReleaseJpg(int JpgIndex);
  void FreeAllJpgs();
  // Changes whenever JPEG indices may have moved (a release or freeing them all), so a holder of an
  // index knows to look its picture up again by name.
  uint32_t JpgGeneration() const;
  int32_t TotalDecodedTiles() const;
  bool IsJpgTileDecoded(int JpgIndex, int Column, int Row) const;

  // Drawing target: the surface whose size clips every draw, and the pixels drawn into.
  void SetTargetDraw(const rSurface16* Surface);
  void SetTargetBuffer(uint16_t* Pixels);

  // Draws. A Target of nullptr is the current target; an explicit Target clips with its own size.
  void Draw(int Index, int32_t X, int32_t Y, bool Keyed = true);
  void DrawPart(int Index, int32_t X, int32_t Y, const TRect& SrcRect, bool Keyed = true);
  void DrawPartAt(int Index, const TRect& DestRect, const TRect& SrcRect, bool Keyed = true);
  // Fills Dest with the Tile of the picture repeated from Dest's top left corner, as keyed DrawPart
  // calls of whole tiles and cut ones at the right and bottom would. Done only for a tile wholly
  // inside a picture without key pixels (then whole rows are copied); false where it was not done.
  bool DrawTiled(int Index, const TRect& Dest, const TRect& Tile);
  void DrawTo(int Index, int32_t X, int32_t Y, const rSurface16* Target = nullptr);
  void DrawPartMasked(int Index, int32_t X, int32_t Y, const TRect& SrcRect,
                      const rSurface16* Target = nullptr, bool Mirrored = false);
  void DrawAdditive(int Index, int32_t X, int32_t Y, uint8_t Level);
  void DrawPartAdditive(int Index, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level,
                        bool Mirrored = false);
  void DrawHalfBlend(int Index, int32_t X, int32_t Y);
  void DrawPartHalfBlend(int Index, int32_t X, int32_t Y, const TRect& SrcRect);
  void StretchDraw(int Index, const TRect& DestRect, const TRect& SrcRect, const rSurface16* Target,
                   uint8_t Level);
  void StretchDrawKeyed(int Index, const TRect& DestRect, const rSurface16* Target = nullptr);

  // Pixel queries; they load the pixels first.
  bool IsPictureOpaqueAt(int Index, int32_t X, int32_t Y, uint16_t KeyValue);
  uint16_t FirstOpaqueColumn(int Index, const TRect& Rect);
  uint16_t LastOpaqueColumn(int Index, const TRect& Rect);

  // Whether the name gets an alpha map from name + "a": six characters, an upper-case L and a
  // whole number.
  static bool IsAlphaMapName(const std::string& Name);

  // Read directly by the ground-object loader: the ".BMg" and ".BZp" archives in registration
  // order, and which BMP reader to use (false: the full reader).
  TMrgDataList BmpArchives;
  bool PlatformFlag = false;

 private:
  struct DrawTarget {
    uint16_t* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Pitch = 0;
  };
  struct Converted {
    std::vector<uint16_t> Pixels;
    std::vector<uint8_t> AlphaMap;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Found = false;     // a file or entry held the name
    bool Readable = false;  // and its bytes were a picture
  };

  int IndexOfLocked(const std::string& Name) const;
  Tse_BmpMem* EntryLocked(int Index) const;
  int AppendLocked(const std::string& Name, int32_t Width, int32_t Height);
  std::vector<TSe_MrgData*> ArchivesNewestFirst(const TMrgDataList& list) const;
  bool FindInArchives(const TMrgDataList& list, const std::string& Name, std::vector<uint8_t>& out) const;
  std::vector<std::string> SearchFolders(bool withPicFolder) const;
  std::string ExistingFile(const std::string& windowsPath) const;
  Converted Convert(const std::string& Name);
  void Reload(const std::string& Folder, const std::string& Name, uint32_t ColorOffset);

  // Drawing helpers (callers hold the lock).
  DrawTarget CurrentTarget() const;
  DrawTarget TargetOf(const rSurface16* Surface) const;
  const Tse_BmpMem* DrawableLocked(int Index) const;
  // DrawableLocked, loading the pixels first (with Lock let go meanwhile) when they are not there.
  const Tse_BmpMem* LoadedLocked(int Index, std::unique_lock<std::recursive_mutex>& Lock);
  void DrawPartLocked(const Tse_BmpMem& e, const DrawTarget& t, int32_t X, int32_t Y, const TRect& SrcRect,
                      bool Keyed);
  void DrawAlphaMapLocked(const Tse_BmpMem& e, int32_t X, int32_t Y, const TRect& SrcRect, uint8_t Level);
  void DrawMirroredLocked(const Tse_BmpMem& e, const DrawTarget& t, int32_t X, int32_t Y,
                          const TRect& SrcRect, bool Additive, uint8_t Level);
  bool InsideScreenAndTarget(const TRect& r, const DrawTarget& t) const;
  void DecodeTileLocked(int JpgIndex, int Column, int Row, uint32_t ColorOffset);
  void DecodeVisibleBandLocked(int JpgIndex, int32_t X, int32_t Y, int32_t firstColumn, int32_t lastColumn,
                               int32_t firstRow, int32_t lastRow, uint32_t ColorOffset);
  void DecodeTileBandLocked(int JpgIndex, int FirstColumn, int LastColumn, int FirstRow, int LastRow,
                            uint32_t ColorOffset);
  void FreeTileLocked(TSe_JpgGrids& grid, int Column, int Row);

  mutable std::recursive_mutex mutex_;
  std::string root_;
  const rSurface16* targetSurface_ = nullptr;
  uint16_t* targetBuffer_ = nullptr;
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;

  std::vector<std::unique_ptr<Tse_BmpMem>> table_;
  std::unordered_map<std::string, int> loadedNames_;  // folded name -> first live index
  std::unordered_set<std::string> triedNames_;        // folded names ever looked for

  TMrgDataList tgaArchives_;
  std::vector<std::string> tgaNames_;
  TMrgDataList jpgArchives_;
  std::vector<std::string> jpgNames_;
  std::vector<std::unique_ptr<TIJL_JpgToBmp>> decoders_;
  std::vector<std::unique_ptr<TSe_JpgGrids>> grids_;
  int32_t totalDecodedTiles_ = 0;
  uint32_t jpgGeneration_ = 0;

  std::vector<uint16_t> scratch_;  // one screen of pixels for stretched and alpha-scaled draws
  std::vector<uint8_t> alphaScratch_;

  std::string defaultFolder_;
  std::string defaultSecondFolder_;
  std::string skinFolder_;
  std::string skinSecondFolder_;
};

// The single picture store, created by the screen-mode set-up.
extern std::unique_ptr<TSe_CachePicDB> Se_CachePicDB;
