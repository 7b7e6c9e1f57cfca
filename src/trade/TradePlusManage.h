#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// The combined trade manager (items, money and a general): the request in cursor mode 19, the
// invitation, and the messages that open, fill and close the combined trade window.
class TTradePlusManage {
 public:
  void RequestPlusTrade();
  void RevPlusTradeOpen(std::string_view Payload);     // 25/51
  void RevPlusTradeResult(std::string_view Payload);   // 25/52
  void RevPlusPartnerOffer(std::string_view Payload);  // 25/53
  void RevPlusTradeInvite(std::string_view Payload);   // 25/54

  int32_t PartnerId = 0;
};

inline std::unique_ptr<TTradePlusManage> TradePlusManage;
