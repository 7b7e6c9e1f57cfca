#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TLH_ItemImage;
class TSe_Button;

// The award preview: one award set, its always-given items and each random group in a section of
// its own, two icons a row.
class TActivityAwardUI : public TSe_Form {
 public:
  static constexpr size_t kSlots = 50;
  static constexpr size_t kSections = 10;

  struct TSection {
    uint8_t Kind = 0;  // 0 always given, 1 one at random
    uint8_t Group = 0;
    std::string Heading;
    int32_t FirstSlot = 0, LastSlot = 0;  // 1-based icon slots
  };

  TActivityAwardUI();

  // Does nothing for an unknown set; the caller then shows the window.
  void ShowAward(const std::string& NewTitle, uint16_t NewAwardId, int32_t NewGroupFilter);
  void Paint() override;

  std::string Title;
  uint16_t AwardId = 0;
  int32_t GroupFilter = 0;
  std::array<TSection, kSections> Sections{};
  int32_t SectionCount = 0;
  int32_t UsedSlots = 0;
  std::array<TLH_ItemImage*, kSlots> Icons{};
  std::array<int32_t, kSlots> Counts{};
  std::array<uint16_t, kSlots> ItemIds{};
  TSe_Button* SmallClose = nullptr;
  TSe_Button* CloseButton = nullptr;
};

inline std::unique_ptr<TActivityAwardUI> ActivityAwardUI;
