#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TLH_RoleImage;
class TSe_Button;

// The dye window: used from a dye item, the player sets the red, green and blue levels (0..9) of
// one body part on a preview of his own figure and sends them with the item (23/38); opened by a
// right-click on a dye or face item, it only previews the item's look.
class THairdye_Form1 : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 222, kDyeHeight = 350, kPreviewHeight = 277;
  static constexpr uint16_t kFixedColours[2] = {21686, 21699};

  THairdye_Form1();
  ~THairdye_Form1() override;

  void OpenWithItem(int CarriedSlot);
  bool CanPreview(uint16_t ItemNumber) const;
  void SetItem(uint16_t ItemNumber, bool OnlyPreview);
  void CopyPlayerLook();
  void Show() override;
  void Paint() override;
  // Colour 0 red, 1 green, 2 blue; Tag 0 one level up, 1 one level down.
  void ChangeLevel(int Colour, int Tag);
  void Confirm();

  TLH_RoleImage* Preview = nullptr;
  uint8_t DyeSlot = 0;
  bool PreviewOnly = false;
  uint8_t DyePart = 0;
  std::string TitleName;
  std::string ColorText;
  TSe_Button* OkButton = nullptr;
  TSe_Button* CancelButton = nullptr;
  TSe_Button* CloseButton = nullptr;
  std::array<TSe_Button*, 6> LevelButtons{};  // up and down per colour
};

inline std::unique_ptr<THairdye_Form1> Hairdye_Form1;
