#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/HumManage.h"
#include "characters/Player.h"
#include "characters/WHumManage.h"
#include "runtime/Big5Text.h"

// A crowd of figures over one screen of the map, for pictures and benchmarks: map NPCs, one-piece
// players and layered players of both sets, standing and walking in all eight directions, with
// names. Uses bodies 1000..1005 of "001" and 0..2 of "002"/"003" (the sample folder's figures).
struct WorldCrowd {
  std::vector<std::unique_ptr<TMapNpc>> Npcs;  // the registry keeps only pointers to map NPCs

  // With a world-player table, players come the way the server announces them: a record, then
  // the figure shown from it with its whole look.
  static TPlayers* FromRecord(int32_t Id, uint8_t Set, uint8_t Body, uint8_t Hair, uint8_t Face,
                              const std::string& Name) {
    std::string r(1, '\x03');
    for (int b = 0; b < 4; ++b) r += char(uint32_t(Id) >> (8 * b));
    r +=
        std::string{char(Set), 0, 0, 10, 0, 0, char(0xEA), 3, 0, 0, 0, 0, char(Face), char(Hair), char(Body)};
    r.append(18, '\0');
    r += Name;
    WHumManage->AddFromRecord(r);
    TPlayers* p = HumManage->ShowWorldPlayer(Id);
    if (p) WHumManage->CopyWorldLook(Id, *p);
    return p;
  }

  void Fill(int Count, int32_t ViewX, int32_t ViewY, int Width, int Height) {
    const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(Count * double(Width) / Height))));
    const int rows = (Count + cols - 1) / cols;
    const int32_t dx = Width / cols, dy = (Height - 120) / std::max(rows, 1);
    for (int i = 0; i < Count; ++i) {
      const int32_t sx = dx / 2 + (i % cols) * dx, sy = 100 + (i / cols) * dy;
      THuman* f = nullptr;
      if (i % 4 == 0 && Npcs.size() < THumManage::kMapNpcs) {
        Npcs.push_back(std::make_unique<TMapNpc>(1801 + int32_t(Npcs.size())));
        f = Npcs.back().get();
        f->BodyId = static_cast<uint16_t>(i / 4 % 6);
        HumManage->MapNpcs[++HumManage->MapNpcCount] = Npcs.back().get();
      } else {
        const uint8_t set = static_cast<uint8_t>(i % 4 == 1 ? 0 : i % 4 - 1);
        const uint8_t body = static_cast<uint8_t>(set == 0 ? i % 6 : i % 3);
        TPlayers* p = WHumManage ? FromRecord(100 + i, set, body, uint8_t(i % 8), uint8_t(i % 12),
                                              B5("路人") + std::to_string(i))
                                 : HumManage->ShowPlayer(100 + i);
        if (!p) break;
        f = p;
        p->Present = 1;
        p->BodySet = set;
        p->BodyId = body;
        p->HairId = static_cast<uint8_t>(i % 8);
        p->FaceId = static_cast<uint16_t>(i % 12);
      }
      f->Id = 100 + i;
      f->Name = B5("路人") + std::to_string(i);
      f->MapKind = 1;
      f->ScreenX = sx;
      f->ScreenY = sy;
      f->MapX = ViewX + sx;
      f->MapY = ViewY + sy;
      f->TargetX = f->MapX;
      f->TargetY = f->MapY;
      const bool walking = i / cols % 2 == 1;
      f->SpriteRow = static_cast<uint8_t>((walking ? 0 : 8) + i % 8);
      f->Action = walking ? 0 : 8;
      f->Idle = walking ? 0 : 1;
      f->Frame = static_cast<uint8_t>(i % 2);
    }
  }
};
