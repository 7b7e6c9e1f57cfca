#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Editor;
class TSe_SelectText;

// The developers' item-mixing tool: checks three ingredients and reports that no mixed item is known.
class Tjo_MixItem : public TSe_Form {
 public:
  struct TIngredient {
    int32_t ItemId = 0;
    uint8_t Count = 0;
  };
  Tjo_MixItem();
  // 1: fewer than two ingredients; 2: an id outside the item range or unknown; 3: an item of class
  // 20..22; 0 otherwise. High is the last ingredient looked at.
  static int MixCheck(const std::array<TIngredient, 3>& Ingredients, int High = 2);
  void MixClick();

  std::array<TSe_Editor*, 3> Ids{}, Counts{};
  TSe_SelectText* Messages = nullptr;
  TSe_SelectText* Results = nullptr;
};

inline std::unique_ptr<Tjo_MixItem> jo_MixItem;
