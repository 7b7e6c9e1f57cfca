#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/Player.h"
#include "missions/AwardUI.h"
#include "missions/GC_CountDownForm.h"
#include "missions/LoginAwardData.h"
#include "missions/PassBuyUI.h"
#include "missions/PassDocUI.h"
#include "missions/RD_RedeemMgr.h"
#include "missions/RD_SelectItem.h"
#include "missions/Read_PassDocument.h"
#include "missions/SelectItemForm.h"
#include "tables/FSwapItem.h"
#include "tables/FSwapRequire.h"

// The six pass tables, the three award tables and the two swap tables come from the program folder, family
// 95, family 63, 23/90 and 23/130 from the server: any bytes must load or be dropped, and the windows must
// stay within the loaded tables whatever pass, period, level, award or result the server names. The first
// byte chooses the input.
// ctest runs: 6000
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!Player) Player = std::make_unique<TPlayer>();
  Player->Level = 40;
  Player->RoleCountValues[11] = 150;
  RD_PassDocMgr = std::make_unique<TRD_PassDocMgr>();
  TRD_PassDocMgr& m = *RD_PassDocMgr;
  switch (data[0] % 13) {
    case 0:
      m.LoadGoodAward(bytes);
      break;
    case 1:
      m.LoadAwards(bytes);
      break;
    case 2:
      m.LoadLevels(bytes);
      for (uint32_t p : {0u, 1u, 150u, 65535u}) {
        uint8_t level = 0;
        uint16_t rest = 0;
        m.LevelOf(uint16_t(p), level, rest);
      }
      break;
    case 3:
      m.LoadTimes(bytes);
      break;
    case 4:
      m.LoadMissions(bytes);
      (void)m.SortMissions(m.MissionsOfPeriod(1));
      break;
    case 5:
      m.LoadInfo(bytes);
      break;
    case 6: {
      TRD_SelectItem t;
      t.LoadFromBytes(bytes);
      break;
    }
    case 7: {
      TLoginAwardData t;
      t.LoadFromBytes(bytes);
      for (int id = 0; id <= 33; ++id) (void)t.Find(id);
      break;
    }
    case 8: {
      TRD_RedeemMgr t;
      t.LoadFromBytes(bytes);
      (void)t.ListOfKind(1, true, 45000.0);
      break;
    }
    case 10: {
      // The swap tables (scrambled, records 0..500), built once as their arrays are large.
      static TFSwapItem offers;
      offers.LoadFromBytes(bytes);
      for (uint32_t r = 0; r <= offers.Count && r <= TFSwapItem::kLastRecord; ++r)
        (void)offers.GetRecord(offers.RecordAt(r).OfferId);
      break;
    }
    case 11: {
      static TFSwapRequire costs;
      costs.LoadFromBytes(bytes);
      for (int64_t id : {0, 1, 3, 500, 65535}) (void)costs.GetRecord(id);
      break;
    }
    case 9: {
      // The award windows' answers, each message one input line of bytes, its first byte choosing
      // the handler.
      TSelectItemForm choose;
      TAwardUI awards;
      TGC_CountDownForm countdown;
      awards.Show();
      size_t at = 0;
      while (at + 1 < bytes.size()) {
        const size_t length = uint8_t(bytes[at + 1]) % 8;
        const std::string_view message = bytes.substr(at + 2, length);
        switch (uint8_t(bytes[at]) % 3) {
          case 0:
            choose.HandleResult(message);
            break;
          case 1:
            awards.RevAward(message);
            break;
          default:
            countdown.Receive(message);
            countdown.Paint();
            break;
        }
        at += 2 + length;
      }
      break;
    }
    default: {
      // Family 95 against windows over a small table; each message is one input line of bytes.
      m.LoadLevels(std::string("\x02\x00\x00\x00\x01\x00\x00\x02\x64\x00", 10));
      PassDocUI = std::make_unique<TPassDocUI>();
      PassBuyUI = std::make_unique<TPassBuyUI>();
      size_t at = 0;
      while (at < bytes.size()) {
        const size_t length = uint8_t(bytes[at]) % 12;
        RevRedeem(bytes.substr(at + 1, length));
        at += 1 + length;
      }
      PassCounterChanged(11);
      PassDocUI->ShowPage(2);
      PassDocUI->ShowPage(1);
      PassBuyUI.reset();
      PassDocUI.reset();
      break;
    }
  }
  RD_PassDocMgr.reset();
  PassId = 0;
  PassPeriod = 0;
  return 0;
}
