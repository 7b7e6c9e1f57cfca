// The fight requests a map click makes, over random scenes: three other players, two map NPCs and
// up to three foreign figures with random places, fight states, parties, armies and camps; random
// answers from the cursor mode, the city, post, PK and army hooks; a random clicked figure (also
// slots past the tables and empty ones) and a random run of request operations, some with slots.
// ctest runs: 300
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "characters/CharacterSeams.h"
#include "characters/ForeignNpc.h"
#include "characters/HumManage.h"
#include "characters/MapNpc.h"
#include "characters/Player.h"
#include "fight/FightManage.h"
#include "fight/FightSeams.h"
#include "map/Map.h"
#include "net/FConnect.h"

namespace {

// Hands out the input byte by byte without owning it. Once the bytes run out U8 returns 0, so a
// short input still builds a complete scene.
class Bytes {
 public:
  Bytes(const uint8_t* Data, size_t Size) : data_(Data), size_(Size) {}
  uint8_t U8() { return pos_ < size_ ? data_[pos_++] : 0; }
  // Byte 0 gives -384, 128 gives 0 and 255 gives 381; exhausted input therefore places figures at
  // -384.
  int32_t Offset() { return (int32_t(U8()) - 128) * 3; }  // about ±400 px
  bool More() const { return pos_ < size_; }

 private:
  const uint8_t* data_;
  size_t size_, pos_ = 0;
};

// Folds a byte onto eight ids, so collisions are frequent: 0 and 8 both give 7, the id the local
// player gets below, while 0, -1 and the largest int32 cover the extremes.
int32_t IdFrom(uint8_t B) {
  static constexpr int32_t kIds[] = {7, 0, 1, 0x1234, 0x0F00, 2001, -1, 0x7FFFFFFF};
  return kIds[B % 8];
}

// Takes four bytes in a fixed order. Coordinates land in 616..1381 around the local player's 1000,
// and the fight state in 0..5.
void Place(THuman& H, Bytes& In) {
  H.MapX = 1000 + In.Offset();
  H.MapY = 1000 + In.Offset();
  H.FightState = In.U8() % 6;
  H.Id = IdFrom(In.U8());
}

}  // namespace

// Everything is rebuilt for each input and torn down at the end. The scene takes 48 bytes (2 for
// the player, 24 for three players, 8 for two NPCs, 8 for two foreign figures, 2 counts, 4 for the
// hooks), so a request runs only from the 49th byte on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace cs = character_seams;
  namespace fs = fight_seams;
  Bytes in(data, size);
  Map = std::make_unique<TMap>("");
  Player = std::make_unique<TPlayer>();
  Player->Id = 7;
  Player->MapX = Player->MapY = 1000;
  static constexpr uint16_t kMaps[] = {0, 10991, 10994, 12180, 12911, 1001};
  Player->MapNo = kMaps[in.U8() % 6];
  Player->SceneNumber = in.U8();
  HumManage = std::make_unique<THumManage>();
  FightManage = std::make_unique<TFightManage>();
  FConnect = std::make_unique<TFConnect>();
  SendGate = 1;
  size_t sent = 0;
  // The callback only adds up sizes, and it refers to the local variable sent, so FConnect must be
  // gone before this function returns.
  FConnect->SendQueue = [&sent](const std::string& Payload) { sent += Payload.size(); };

  for (int slot = 1; slot <= 3; ++slot) {
    auto p = std::make_unique<TPlayers>(slot);
    Place(*p, in);
    p->PartyRole = in.U8() % 3;
    p->TeamLeaderId = IdFrom(in.U8());
    p->ArmyId = in.U8() % 3;
    p->CityCamp = in.U8() % 3;
    HumManage->Players[static_cast<size_t>(slot)] = std::move(p);
  }
  // The table gets raw pointers while this array owns the NPCs, unlike the player and foreign
  // slots, which take ownership by move.
  std::unique_ptr<TMapNpc> npcs[2];
  for (int i = 0; i < 2; ++i) {
    npcs[i] = std::make_unique<TMapNpc>(i + 1);
    Place(*npcs[i], in);
    HumManage->MapNpcs[static_cast<size_t>(i + 1)] = npcs[i].get();
  }
  HumManage->MapNpcCount = in.U8() % 4;  // may name a slot that holds nothing
  for (int slot = 1; slot <= 2; ++slot) {
    auto f = std::make_unique<TForeignNpc>(slot);
    Place(*f, in);
    HumManage->ForeignNpcs[static_cast<size_t>(slot)] = std::move(f);
  }
  // Two foreign figures are built but the count runs 0..3, so 3 reaches an empty slot and 0 or 1
  // leaves built ones uncounted.
  HumManage->ForeignCount = in.U8() % 4;

  // One byte feeds six hooks: bits 0 to 4 one each, bits 5 and 6 together the camp. With 0x55,
  // InWorld and PkSwitchOn are true, PracticeScene and TableGameRunning false, ArmyRelation is 1
  // and CampOf is 2. The answers stay fixed for all steps of an input.
  const uint8_t mode = in.U8() % 8, city = in.U8() % 3, post = in.U8() % 3, flags = in.U8();
  cs::HudHooks.CursorMode = [mode] { return mode; };
  cs::ShellHooks.InWorld = [flags] { return (flags & 1) != 0; };
  cs::CityHooks.CityOfScene = [city](uint16_t, uint8_t) { return city; };
  cs::CityHooks.WarSideOf = [](uint8_t Camp, int32_t) { return Camp; };
  fs::Requests.PracticeScene = [flags] { return (flags & 2) != 0; };
  fs::Requests.PostKind = [post] { return post; };
  fs::Requests.PkSwitchOn = [flags] { return (flags & 4) != 0; };
  fs::Requests.TableGameRunning = [flags] { return (flags & 8) != 0; };
  fs::Requests.ArmyRelation = [flags](int32_t) { return uint8_t((flags >> 4) & 1); };
  fs::Requests.CampOf = [flags](int32_t) { return uint8_t((flags >> 5) & 3); };

  static constexpr uint8_t kKinds[] = {kKindPlayer, kKindMapNpc, kKindForeignNpc, 0};
  // At most eight requests run on the same scene, so later ones see what earlier ones changed. A
  // step takes four bytes; if they end midway the rest read as 0, which means ClickSlot -1, slot
  // -2 and operation 0.
  for (int step = 0; step < 8 && in.More(); ++step) {
    HumManage->ClickKind = kKinds[in.U8() % 4];
    HumManage->ClickSlot = int32_t(in.U8() % 8) - 1;
    // Ranges over -2..13, and ClickSlot over -1..6, so both fall below the first filled slot as
    // well as beyond the last.
    const int32_t slot = int32_t(in.U8() % 16) - 2;
    TFightManage& f = *FightManage;
    // Operations 0 to 9 work from the clicked figure set above; 10 to 17 are given the slot
    // instead.
    switch (in.U8() % 18) {
      case 0:
        f.PkClickedNpc();
        break;
      case 1:
        f.JoinNpcFight();
        break;
      case 2:
        f.PkClickedPlayer();
        break;
      case 3:
        f.WatchClickedFight();
        break;
      case 4:
        f.JoinClickedFight();
        break;
      case 5:
        f.AttackClickedCityRival();
        break;
      case 6:
        f.PkClickedCityPlayer();
        break;
      case 7:
        f.AttackClickedOrganRival();
        break;
      case 8:
        f.AttackClickedArmyPlayer();
        break;
      case 9:
        f.AttackClickedCampRival();
        break;
      case 10:
        f.AttackCityWarTarget(slot);
        break;
      case 11:
        f.JoinPostFight(slot);
        break;
      case 12:
        f.WatchPostFight(slot);
        break;
      case 13:
        f.WatchSpecialFight(slot);
        break;
      case 14:
        f.JoinSpecialFight(slot);
        break;
      case 15:
        f.AttackOrganGarNpc(slot);
        break;
      case 16:
        f.AttackCampGarNpc(slot);
        break;
      default:
        f.RequestCampPost(slot);
        break;
    }
  }

  // Empties the borrowed pointers while the NPCs they point to still exist.
  for (int i = 1; i <= 2; ++i) HumManage->MapNpcs[static_cast<size_t>(i)] = nullptr;
  FConnect.reset();
  SendGate = 0;
  // The hooks are globals, so they are cleared to keep this input's answers out of the next one.
  cs::HudHooks = {};
  cs::ShellHooks = {};
  cs::CityHooks = {};
  fs::Requests = {};
  FightManage.reset();
  HumManage.reset();
  Player.reset();
  Map.reset();
  return 0;
}
