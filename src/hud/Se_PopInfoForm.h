#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/LH_StringList.h"
#include "widgets/Se_Form.h"

class TCL_StarLight;
class TLight;
class TFightSoulImage;
class TSe_ItemImage;
class TSe_Memo;

// What the item tooltip reads of windows and managers above the HUD. Each is empty until its owner
// wires it; an empty hook answers as if the window were closed (no character shown, no pieces
// worn, no sender, switches off).
struct TPopInfoHooks {
  // The level of the character the equipment window shows, -1 when it shows none.
  std::function<int32_t()> EquipWindowLevel;
  // The worn pieces of a set counted for an icon of the equipment window or the other player's view.
  std::function<int32_t(uint16_t SetNumber, const TSe_ItemImage& Icon)> WornSetPieces;
  // Whether the character of that window meets a worn skill's required level.
  std::function<bool(int32_t Level, const TSe_ItemImage& Icon)> MeetsSkillLevel;
  // Whether the character of that window rides the set's mount item.
  std::function<bool(uint16_t MountItem, const TSe_ItemImage& Icon)> RidesMount;
  std::function<std::string(const TSe_ItemImage& Icon)> GiftSender;    // mall gift box (kind 23)
  std::function<std::string(const TSe_ItemImage& Icon)> EscortSender;  // consigned goods (kind 19)
  std::function<bool(uint16_t ItemId)> OpensRepeatedly;                // the bliss-bag check
  std::function<bool(uint8_t Byte)> FeatureSwitch;                     // the server's switch bytes
  std::function<int32_t()> ResetCounter;                               // the player's reset counter
  std::function<double()> ServerNow;
};
inline TPopInfoHooks PopInfoHooks;

// The item tooltip: a translucent framed window describing the item under the mouse (name,
// binding, position, requirements, attributes, durability, strengthening, sockets, set bonuses,
// spirituality, fight-soul data, trade limits, description and usage hints). Rebuilt only when the
// hovered 49-byte record differs from the shown one.
class TSe_PopInfoForm : public TSe_Form {
 public:
  static constexpr int32_t kWidth = 286;
  static constexpr int kRecordSize = 49;

  TSe_PopInfoForm();
  ~TSe_PopInfoForm() override;

  // The tooltip of an item icon; false for anything else.
  bool ShowFor(TSe_ItemImage* Icon);
  void BuildItemInfo(TSe_ItemImage* Icon);
  // The description of a fight-soul cell; false when it holds no soul.
  bool BuildSoulInfo(const TFightSoulImage* Icon);
  // The light of a soul's grade 1..3 beside its name; another grade has none. A light of the same
  // grade keeps playing, as the tooltip is built again every frame.
  void StartGradeLight(int Grade);
  bool IsOtherRecord(const uint8_t* Record) const;
  static std::string ItemNameWithSex(uint16_t ItemId);
  // The pieces of a "#13"-separated text, every non-empty one a detail line.
  void AddSplitLines(const std::string& Text, uint32_t Color);

  void Hide() override;
  void Paint() override;

  std::array<uint8_t, kRecordSize> ShownRecord{};
  uint16_t ShownItem = 0;
  TLH_StringList TitleLines;
  TLH_StringList DetailLines;
  TSe_ItemImage* ItemIcon = nullptr;
  std::array<TSe_ItemImage*, 3> SocketIcons{};
  std::array<std::string, 3> SocketTexts{};
  int32_t SocketCount = 0;
  std::string DescriptionText;
  TSe_Memo* DescriptionBox = nullptr;
  TCL_StarLight* Sparkle = nullptr;
  std::unique_ptr<TLight> GradeLight;
  uint8_t SoulLayout = 0;
  bool Strengthened = false;

 private:
  void AddTitleLines(const TSe_ItemImage& Icon, const std::string& Item);
  void LayOutSockets();
  void AddSetBlock(const TSe_ItemImage& Icon, const std::string& Item);
  void AddSpiritBlock(uint16_t ItemId, uint16_t RequiredLevel);
  void AddSoulBlock(uint32_t SoulId);
  // The soul's set skills with their texts (game text ids, 0: the skill's status effects); entry
  // Active (1..3) yellow, the others red. The number of entries listed.
  int AddSoulResistances(uint32_t SoulId, const std::array<int32_t, 3>& Texts, int Active);
  void PaintSoulLayout();
  void AddTradeLines(uint16_t ItemId, const std::string& Item);
  void FillBox(const TSe_ItemImage& Icon, const std::string& Item);
  std::string UsageHint(uint8_t Class, uint8_t SubClass, uint16_t ItemId) const;
  void PlaceAndSize(const TSe_ItemImage& Icon);
  void FitToContent();
  int32_t BoxLines() const;
};

inline std::unique_ptr<TSe_PopInfoForm> Se_PopInfoForm;
