#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/Se_Form.h"

class TSe_Button;
class TSe_Editor;

// A small keyboard typed with the mouse into one target editor. Its 36 keys (A..Z, 0..9) stay in
// 12 triples of consecutive characters, and the triples are shuffled over the 12 three-key blocks
// every time it opens, so the positions clicked do not give the text away.
class TLH_MinKeyboard : public TSe_Form {
 public:
  static constexpr int kKeys = 36;
  static constexpr int kTriples = 12;

  TLH_MinKeyboard();

  virtual void ShuffleKeys();
  void Open(TSe_GrBasic* NewOwner, TSe_Editor* Editor);
  void KeyPressed(int32_t KeyTag);

  void Hide() override;
  void Render(TSe_HInputDevice& Input) override;

  // The character a key tag types: A..Z for 0..25, 0..9 for 26..35.
  static char KeyChar(int32_t KeyTag);
  // Where slot k (row k div 9, column k mod 9) sits on a keyboard of this width.
  static TPoint SlotPosition(int32_t Slot, int32_t KeyboardWidth);

  TSe_GrBasic* Owner = nullptr;
  TSe_Editor* Target = nullptr;
  TSe_Button* ClearButton = nullptr;
  TSe_Button* ChangeButton = nullptr;
  std::array<TSe_Button*, kKeys> Keys{};  // by slot
  bool Fixed = false;
  // Uniform integer in 0..n; replaceable for tests.
  std::function<int(int n)> RandomUpTo;

 protected:
  // Gives slot k the key with tag t: picture, place and tag.
  void PutKey(int32_t Slot, int32_t KeyTag);
  // Places the keyboard under, right or left of its owner.
  void FollowOwner();
};

inline std::unique_ptr<TLH_MinKeyboard> LH_MinKeyboard;
