#pragma once
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "render/FigurePaletteCache.h"
#include "render/FigureServices.h"
#include "render/JmpList.h"

// One figure sprite set: its archive index, and the decoding and drawing of a frame with dyeing,
// highlight, per-pixel mouse picking, scaling and a mirrored reflection.
class Trole_show {
 public:
  struct rFrameRecord {
    uint16_t CanvasWidth = 0;
    uint16_t CanvasHeight = 0;
    int16_t OffsetX = 0;
    int16_t OffsetY = 0;
    uint32_t DataSize = 0;
    uint32_t DataOffset = 0;
    int32_t Width = 0;
    int32_t Height = 0;
  };

  // Reads "jma\Name.jma" with its ".jxa" under the program folder; without the archive Kind stays
  // 0 and the set draws only what later merges bring in.
  Trole_show(const std::string& programFolder, const std::string& Name, int Kind);
  ~Trole_show();
  Trole_show(const Trole_show&) = delete;
  Trole_show& operator=(const Trole_show&) = delete;

  // Merges a further archive pair; its figures replace those with the same id.
  void AddArchive(const std::string& Name);
  uint8_t ActionCount(int32_t Id) const;
  uint8_t ActionFrameCount(int32_t Id, int Action) const;
  // Loads frame Frame of Action (ids below 1000 do nothing); false when the figure or the frame is
  // missing or damaged, and then nothing is drawn until the next successful load.
  bool LoadFrameHeader(int32_t Id, int Frame, int Action);
  // Draws one layer of a figure; true when the mouse is on it.
  bool DrawFigure(int32_t Id, int Action, uint8_t& FrameCountOut, uint8_t& FrameVar, TSpriteFigure& Figure,
                  uint8_t ForceFrame, int Mode, uint8_t Alpha, uint32_t Colour, int Layer);
  // Draws the frame LoadFrameHeader loaded; true when the mouse is on one of its opaque pixels.
  bool DrawFrame(int32_t Id, TSpriteFigure& Figure, int Mode, uint8_t Alpha, uint32_t Colour);

  const std::string& Name() const { return name_; }
  int Kind() const { return kind_; }
  TJmpList& List() { return list_; }
  const rFrameRecord& Frame() const { return frame_; }

  bool Hovered = false;
  bool GroupHovered = false;
  int32_t Width = 0;
  int32_t Height = 0;

 private:
  struct Placement;
  // LoadFrameHeader with the figure's index entry looked up already and the tick count of the draw.
  bool LoadFrameHeader(int32_t Id, const rJmpInfo* info, int Frame, int Action, uint32_t Now);
  bool FrameUsable() const;
  // One memo line per figure; always false.
  bool ReportDamage(int32_t Id, const std::string& what);
  void Recolour(const TSpriteFigure& Figure, int32_t Id);
  // The 5-6-5 colours of the entry palette Source dyed as K says: kept from an earlier frame, or
  // built now.
  const uint16_t* DyedColours(TSpriteFigure& Figure, const TFigurePaletteCache::Key& K, const uint8_t* Source,
                              uint64_t& Serial);
  // The current frame through Colours (named by Serial) at DrawnWidth x DrawnHeight, kept in the
  // shared frame cache: converted now, or from an earlier draw; nullptr the first time it is asked
  // for, and when the cache cannot hold it.
  const uint16_t* ConvertedFrame(const uint8_t* Pixels, int32_t Pitch, bool Mirror, int32_t DrawnWidth,
                                 int32_t DrawnHeight, const uint16_t* Colours, uint64_t Serial);
  bool Pick(const Placement& at, const figure_services::WorldState& world);
  void SetGroupHovered();
  bool FirstOfGroupHovered() const;

  std::string name_;
  int kind_ = 0;
  TJmpList list_;
  int slot_ = 0;
  uint32_t frameCount_ = 0;  // of the current sprite entry
  rFrameRecord frame_;
  bool frameValid_ = false;
  uint8_t palette_[1024] = {};
  TFigurePaletteCache palettes_;
  std::vector<uint8_t> scratch_;
  std::unordered_set<int32_t> damageReported_;
};
