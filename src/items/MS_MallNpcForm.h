#pragma once
#include <cstdint>
#include <memory>

#include "widgets/LH_Form.h"

class TLH_RoleImage;

// The figure preview: a right-click on an item that turns the character into an NPC figure shows
// that figure.
class TMS_MallNpcForm : public TLH_Form {
 public:
  static constexpr int32_t kWidth = 222, kHeight = 277;
  static constexpr uint8_t kNpcFigureUse = 31;

  TMS_MallNpcForm();

  bool CanPreview(uint16_t ItemNumber) const;
  void Preview(uint16_t ItemNumber);

  TLH_RoleImage* Figure = nullptr;
};

inline std::unique_ptr<TMS_MallNpcForm> MS_MallNpcForm;
