#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "login/IpLockRules.h"
#include "widgets/LH_Form.h"

class TLH_RadioBox;
class TSe_Button;
class TSe_Editor;
class TSe_Memo;
class TSe_panel;

// The IP lock wizard: up to five address groups the account may log in from. Page 1 explains,
// page 2 edits the groups the server holds, page 3 shows them for confirmation, page 4 the result.
// Every step forward is a round trip: 78 with the page as sub-code out, 78 back moves on.
class TLH_IPBurglarLock : public TLH_Form {
 public:
  enum Radio : uint8_t { kFixed, kFloating, kNoLock };

  TLH_IPBurglarLock();

  void Show() override;
  void Paint() override;

  void SetPage(uint8_t P);
  // Message 78 from the server, after the family byte.
  void RevState(std::string_view Payload);
  void Start();  // OK on page 1
  void Next();
  void Prev();
  // Group = 1..5.
  void ChooseFixed(int Group);
  void ChooseFloating(int Group);
  void ChooseNoLock(int Group);

  iplock::Fields GroupFields(int Group) const;
  // Group's radio button from its fields; with Editable, also which fields take typing.
  void FollowFields(int Group, bool Editable);

  uint8_t Page = 1;
  std::string CurrentIp;
  iplock::Octets CurrentOctets{};
  std::array<int32_t, iplock::kGroups> LockAddresses{};
  std::string ResultText;

  TSe_Memo* HelpMemo = nullptr;
  TSe_panel* RadioArea = nullptr;
  TSe_panel* Grid = nullptr;
  std::array<TSe_Editor*, iplock::kGroups> Labels{};
  std::array<std::array<TSe_Editor*, 4>, iplock::kGroups> OctetFields{};
  std::array<TSe_panel*, iplock::kGroups> RadioPanels{};
  std::array<std::array<TLH_RadioBox*, 3>, iplock::kGroups> Radios{};
  TSe_Button* OkButton = nullptr;
  TSe_Button* PrevButton = nullptr;
  TSe_Button* NextButton = nullptr;
  TSe_Button* BottomCloseButton = nullptr;

 private:
  void LoadHelpText();
  void SetFields(int Group, const iplock::Fields& Fields);
  void CheckRadio(int Group, Radio Which);
  void ShowGroups(const std::array<iplock::Octets, iplock::kGroups>& Groups, bool Editable);
  void SendLockAddresses();
  void PaintCentred(int32_t Top, const std::string& Text, uint32_t Outline, uint32_t Colour);
};

inline std::unique_ptr<TLH_IPBurglarLock> LH_IPBurglarLock;
