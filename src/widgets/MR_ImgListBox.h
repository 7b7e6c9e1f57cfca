#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "widgets/BK_ImgListBox.h"

// What a skill line carries beside its text: Kind 0 is the disabled look; the two values are drawn
// in digit pictures when not negative.
struct TSkillLineRecord {
  uint8_t Kind = 0;
  int32_t ValueA = -1;
  int32_t ValueB = -1;
  uint16_t SkillId = 0;
  uint8_t Level = 0;
};

// The skill list: a picture list whose lines also carry two numbers in digit pictures, a gauge, a
// skill id and level, and a disabled look with its own hint.
class TMR_ImgListBox : public TBK_ImgListBox {
 public:
  explicit TMR_ImgListBox(TSe_GrBasic* Parent = nullptr);

  virtual void AddSkillLine(const std::string& Text, const std::string& PictureName, int32_t ValueA,
                            int32_t ValueB, uint8_t Kind, uint16_t SkillId, uint8_t Level);
  void Clear() override;
  void DeleteLine(int32_t Index) override;
  void Paint() override;
  void DrawDisabledBar(int32_t Row);

  // The gauge fill's width for a fill GaugeFillWidth wide; 64-bit and never wider than the fill.
  int32_t GaugeWidth() const;
  const TSkillLineRecord* RecordOf(int32_t Line) const;

  uint8_t PicOffsetX = 0;
  uint8_t PicOffsetY = 0;
  int32_t NumAX = 0, NumBX = 0, NumAY = 0, NumBY = 0;
  uint8_t NumADigits = 1;
  uint8_t NumBDigits = 1;
  int32_t OverlayPicture = -1;
  int32_t GaugeBackPicture = -1;
  int32_t GaugeFillPicture = -1;
  int16_t OverlayX = 0, OverlayY = 0;
  int16_t GaugeX = 0, GaugeY = 0;
  int32_t GaugeFillWidth = 0;
  int32_t GaugeFillHeight = 0;
  int32_t GaugeValue = 0;
  int32_t GaugeMax = 0;
  std::vector<TSkillLineRecord> LineRecords;
  TColor DisabledColor = 12632256;
  TColor DisabledOutline = 1978176;
  TColor DisabledBarColor = 0x2D2D2D;
  std::string DisabledLineHint;

 private:
  void DrawRowExtras(int32_t Row, const TSkillLineRecord* Record, TPoint At);
};
