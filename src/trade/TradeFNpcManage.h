#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

// The general trade manager: the request in cursor mode 10, the invitation, and the messages that
// open and close the general trade window.
class TTradeFNpcManage {
 public:
  void RequestGeneralTrade();
  void RevGeneralTradeOpen(std::string_view Payload);    // 25/10
  void RevGeneralTradeResult(std::string_view Payload);  // 25/11
  void RevGeneralTradeInvite(std::string_view Payload);  // 25/13

  int32_t PartnerId = 0;
};

inline std::unique_ptr<TTradeFNpcManage> TradeFNpcManage;
