#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "widgets/LH_Form.h"

class TSe_Button;

// What the service page needs of the shell; the shell wires them. Empty hooks: no address, nothing
// opened.
struct TForumHooks {
  std::function<std::string()> ServiceAddress;  // e.g. "https://service.example.com"
  std::function<std::string()> ClientVersion;   // "%d.%d.%d.%d"
  std::function<double()> ServerNow;
  std::function<void(const std::string& address)> OpenAddress;
};
inline TForumHooks ForumHooks;

// The customer-service page behind the status panel's service button: showing it opens the page in
// the browser with the player's data; the window itself is never drawn. Family 79 fills its links.
class TSM_ForumForm : public TLH_Form {
 public:
  struct TLink {
    std::string Title;    // up to 40
    std::string Address;  // up to 150
    uint16_t ClaimDay = 0;
  };

  TSM_ForumForm();

  // Opens the page; the window stays hidden.
  void Show() override;
  void OpenServicePage();
  void Reset();
  // 79/1 from the sub-code on: [1][heading][heading][8 × (title, address, claim day u16)].
  void LoadLinks(std::string_view Payload);
  // 79/2 from the sub-code on: [2][link 1..8][reward u16].
  void LinkRewarded(std::string_view Payload);
  // 79/3 from the sub-code on: [3][1 on].
  void SetButtonAttention(std::string_view Payload);

  // The page's address for the player's data, or empty without a service address.
  std::string ServicePageAddress() const;
  // Whole days from 2008-01-01 to a date-time (days since 1899-12-30).
  static uint16_t DayNumber(double DateTime);

  std::array<std::string, 2> Headings;
  std::array<TLink, 9> Links{};  // 1..8
  std::array<TSe_Button*, 9> LinkButtons{};
  bool OpenedThisEntry = false;
};

inline std::unique_ptr<TSM_ForumForm> SM_ForumForm;
