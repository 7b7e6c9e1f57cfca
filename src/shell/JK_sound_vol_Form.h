#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "widgets/Se_Form.h"

class TForm1;
class TSe_Button;

// The volume window: arrows step the music and effect levels 0..10 of the sound manager, and every
// change is written to volsave.dat (player id, music level, effect level). The levels start at 0
// whatever the sound manager plays, and nothing reads the file back.
class TJK_sound_vol_Form : public TSe_Form {
 public:
  TJK_sound_vol_Form();

  void MusicDown();
  void MusicUp();
  void EffectDown();
  void EffectUp();
  void MusicButton();
  void EffectsButton();
  void CloseButton();
  void Paint() override;

  int32_t MusicLevel = 0;
  int32_t EffectLevel = 0;
  TSe_Button* Buttons[7] = {};

 private:
  void ChangeMusic(int32_t step);
  void ChangeEffect(int32_t step);
  // Writes the levels; false (and a memo line) when the file cannot be written.
  bool SaveLevels() const;
  void PlayClick() const;
};

inline std::unique_ptr<TJK_sound_vol_Form> JK_sound_vol_Form;

// The row of the window table that builds it.
TSe_Component* BuildSoundVolForm(TForm1& Form);
