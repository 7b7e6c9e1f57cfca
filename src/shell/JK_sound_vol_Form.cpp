/*
 * Draws the volume window and turns its seven buttons into calls on the sound manager. An arrow
 * goes through ChangeMusic or ChangeEffect, which limits the level, passes it to Ogg and saves
 * both levels through SaveLevels. The click sound after an arrow therefore also tells that the
 * file was written. The other three buttons click without saving.
 */
#include "shell/JK_sound_vol_Form.h"

#include <algorithm>

#include "characters/Player.h"
#include "platform/Paths.h"
#include "runtime/Big5Text.h"
#include "runtime/MemoLines.h"
#include "shell/Ogg.h"
#include "shell/SharedUtils.h"
#include "text/wb_Chinese.h"
#include "widgets/Se_Button.h"

namespace {

constexpr char kLevelsFile[] = "volsave.dat";

struct TButtonRow {
  const char* caption;
  int32_t x, y, width, height;
};

// The constructor pairs row i with handler i, so the order matters: music down and up, effect down
// and up, then the three captioned buttons.
constexpr TButtonRow kButtons[7] = {
    {"<", 20, 30, 40, 30},     {">", 140, 30, 40, 30},     {"<", 20, 60, 40, 30},     {">", 140, 60, 40, 30},
    {"音樂", 40, 100, 70, 25}, {"音效", 100, 100, 70, 25}, {"關閉", 70, 140, 70, 25},
};

}  // namespace

TJK_sound_vol_Form::TJK_sound_vol_Form() {
  Name = "TJK_sound_vol_Form";
  SetupPicture("form_module", 570, 90, 200, 175, true, 0, 0, 242, 242);
  SetMargins(55, 55, 55, 55);
  // Same order as kButtons. A new button needs an entry in both arrays, and a larger count here,
  // in the loop and in Buttons.
  void (TJK_sound_vol_Form::*const handlers[7])() = {
      &TJK_sound_vol_Form::MusicDown,   &TJK_sound_vol_Form::MusicUp,     &TJK_sound_vol_Form::EffectDown,
      &TJK_sound_vol_Form::EffectUp,    &TJK_sound_vol_Form::MusicButton, &TJK_sound_vol_Form::EffectsButton,
      &TJK_sound_vol_Form::CloseButton,
  };
  for (int i = 0; i < 7; ++i) {
    const TButtonRow& row = kButtons[i];
    auto* button = new TSe_Button(this);
    button->SetupPicture("btn_module", row.x, row.y, row.width, row.height, true, 0, 0, 0, 0);
    button->SetMargins(10, 10, 10, 10);
    button->SetCaption(B5(row.caption));
    // The member pointer is copied into the lambda, because the handlers array is gone once the
    // constructor returns, long before a click.
    button->OnLeftUp = [this, handler = handlers[i]] { (this->*handler)(); };
    Buttons[i] = button;
  }
}

TSe_Component* BuildSoundVolForm(TForm1&) {
  // The global owns the window. A second call returns the same one, with its levels kept, and the
  // caller must not delete the pointer.
  if (!JK_sound_vol_Form) JK_sound_vol_Form = std::make_unique<TJK_sound_vol_Form>();
  return JK_sound_vol_Form.get();
}

void TJK_sound_vol_Form::ChangeMusic(int32_t step) {
  // At 10 a further step up gives 11, which is cut back to 10; the volume is still sent and the
  // file written again. The range also makes the level fit uint8_t.
  MusicLevel = std::clamp(MusicLevel + step, 0, 10);
  if (Ogg) Ogg->SetMusicVolume(static_cast<uint8_t>(MusicLevel));
  // A failed save gives a memo line in place of the click; the new level stays in force.
  if (SaveLevels()) PlayClick();
}

void TJK_sound_vol_Form::ChangeEffect(int32_t step) {
  EffectLevel = std::clamp(EffectLevel + step, 0, 10);
  if (Ogg) Ogg->SetEffectVolume(static_cast<uint8_t>(EffectLevel));
  if (SaveLevels()) PlayClick();
}

void TJK_sound_vol_Form::MusicDown() {
  ChangeMusic(-1);
}
void TJK_sound_vol_Form::MusicUp() {
  ChangeMusic(1);
}
void TJK_sound_vol_Form::EffectDown() {
  ChangeEffect(-1);
}
void TJK_sound_vol_Form::EffectUp() {
  ChangeEffect(1);
}

void TJK_sound_vol_Form::MusicButton() {
  if (Ogg) {
    // The music-on flag stays set, so the game's next music call starts music again.
    if (Ogg->MusicOn) {
      Ogg->StopMusic();
    } else if (Player && Player->InFight) {
      Ogg->PlayBattleMusic("Sound\\" + B5("戰鬥2.ogg"));
    }
  }
  PlayClick();
}

void TJK_sound_vol_Form::EffectsButton() {
  if (Ogg && Ogg->MusicOn) Ogg->ResumeMusic(0);
  PlayClick();
}

void TJK_sound_vol_Form::CloseButton() {
  Hide();
  PlayClick();
}

void TJK_sound_vol_Form::Paint() {
  // The base paints first, so the two texts lie over the window's picture. They are placed from
  // the absolute position and so follow the window. Offset 70 falls between the arrows, which end
  // at 20 + 40 = 60 and start again at 140.
  TSe_Form::Paint();
  const TPoint at = GetAbsolutePos();
  Twb_Chinese::TextOut(at.X + 70, at.Y + 35, 0, 31, 0, 0, 15, "music:" + std::to_string(MusicLevel), nullptr,
                       0);
  Twb_Chinese::TextOut(at.X + 70, at.Y + 67, 0, 31, 0, 0, 15, "sound:" + std::to_string(EffectLevel), nullptr,
                       0);
}

bool TJK_sound_vol_Form::SaveLevels() const {
  const int32_t id = Player ? Player->Id : 0;
  const std::string text = std::to_string(id) + "\r\n" + std::to_string(MusicLevel) + "\r\n" +
                           std::to_string(EffectLevel) + "\r\n";
  const auto path = platform::ResolveForWrite(ProgramFolder(), kLevelsFile);
  if (path && platform::WriteFileAtomically(*path, text)) return true;
  Memo1.Add(std::string(kLevelsFile) + " could not be written");
  return false;
}

void TJK_sound_vol_Form::PlayClick() const {
  if (Ogg) Ogg->PlayEffect("sound\\WA0018.ogg");
}
