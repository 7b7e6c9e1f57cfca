/*
 * Types text into another editor through mouse clicks on keys that change places. Open binds an
 * owner and a target, shuffles the keys and shows the form; a key click runs KeyPressed, which
 * appends one character to the target and gives it the focus again. Slots are fixed places and
 * tags are characters, and PutKey joins the two. Hide drops both pointers, so Open must set them
 * again.
 */
#include "login/LH_MinKeyboard.h"

#include <random>
#include <string>

#include "widgets/EditorOptions.h"
#include "widgets/Se_Button.h"
#include "widgets/Se_Editor.h"
#include "widgets/Se_HInputDevice.h"

namespace {

constexpr int32_t kKeySize = 28;
constexpr int32_t kKeyPitch = 29;

int DefaultRandomUpTo(int n) {
  static std::mt19937 rng{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, n)(rng);
}

void FocusTarget(TSe_Editor* target) {
  if (target && Se_HInputDevice) Se_HInputDevice->SetFocus(target);
}

}  // namespace

char TLH_MinKeyboard::KeyChar(int32_t KeyTag) {
  return KeyTag < 26 ? static_cast<char>('A' + KeyTag) : static_cast<char>('0' + (KeyTag - 26));
}

// The outer columns move 3 pixels outwards to set the three blocks of a row apart. At width 279,
// slot 2 lies at 58 + 9 - 3 = 64 and slot 3 at 87 + 9 = 96, a step of 32 instead of 29.
TPoint TLH_MinKeyboard::SlotPosition(int32_t Slot, int32_t KeyboardWidth) {
  const int32_t row = Slot / 9;
  const int32_t column = Slot % 9;
  int32_t x = column * kKeyPitch + KeyboardWidth / 2 - 130;
  if (column <= 2) x -= 3;
  if (column >= 6) x += 3;
  return TPoint{x, 18 + row * kKeyPitch};
}

TLH_MinKeyboard::TLH_MinKeyboard() {
  Name = "TLH_MinKeyboard";
  RandomUpTo = DefaultRandomUpTo;
  SetupPicture("panel_MinKeyboard", 0, 0, 279, 181, true, 0, 0, 279, 181);
  SetMargins(21, 21, 21, 21);
  for (int32_t slot = 0; slot < kKeys; ++slot) {
    TSe_Button* key = new TSe_Button(this);
    key->OnLeftUpTag = [this](int32_t tag) { KeyPressed(tag); };
    Keys[static_cast<size_t>(slot)] = key;
    PutKey(slot, slot);
  }
  ChangeButton = new TSe_Button(this);
  ChangeButton->SetupPicture("btn_Change", Width / 3 - 38, 142, 72, 25, false);
  ChangeButton->TextColor = 0xFFFF;
  ChangeButton->OnLeftUp = [this] {
    ShuffleKeys();
    FocusTarget(Target);
  };
  ClearButton = new TSe_Button(this);
  ClearButton->SetupPicture("btn_Clear_B", 2 * (Width / 3) - 38, 142, 72, 25, false);
  ClearButton->TextColor = 0xFFFF;
  ClearButton->OnLeftUp = [this] {
    if (!Target) return;
    Target->SetText("");
    FocusTarget(Target);
  };
  Fixed = false;
}

void TLH_MinKeyboard::PutKey(int32_t Slot, int32_t KeyTag) {
  TSe_Button* key = Keys[static_cast<size_t>(Slot)];
  const TPoint at = SlotPosition(Slot, Width);
  key->SetupPicture(std::string("btn_") + KeyChar(KeyTag), at.X, at.Y, kKeySize, kKeySize, false);
  key->Tag = KeyTag;
}

// Draws triples without repeats: the one taken is overwritten by the last unused one and the list
// shrinks. If block 0 draws 4, tags 12 to 14 (M, N, O) go to slots 0 to 2 and entry 4 becomes 33,
// the former last entry.
void TLH_MinKeyboard::ShuffleKeys() {
  std::array<int32_t, kTriples> triples{};
  for (int32_t i = 0; i < kTriples; ++i) triples[static_cast<size_t>(i)] = i * 3;
  int32_t remaining = kTriples;
  for (int32_t block = 0; block < kTriples; ++block) {
    int r = RandomUpTo ? RandomUpTo(kTriples - 1 - block) : 0;
    if (r < 0 || r >= remaining) r = 0;
    const int32_t first = triples[static_cast<size_t>(r)];
    for (int32_t k = 0; k < 3; ++k) PutKey(block * 3 + k, first + k);
    triples[static_cast<size_t>(r)] = triples[static_cast<size_t>(remaining - 1)];
    --remaining;
  }
}

void TLH_MinKeyboard::Open(TSe_GrBasic* NewOwner, TSe_Editor* Editor) {
  Target = Editor;
  Owner = NewOwner;
  if (Owner) SetPosition(Owner->Width / 2 - Width / 2, Owner->Y + Owner->Height);
  ShuffleKeys();
  Fixed = false;
  TSe_Form::Show();
}

void TLH_MinKeyboard::KeyPressed(int32_t KeyTag) {
  if (!Visible || !Target || KeyTag < 0 || KeyTag >= kKeys) return;
  // Measured before the append, so a full target takes no further character.
  if (editor_options::TextBytes(*Target) >= Target->MaxLength) return;
  Target->SetText(Target->Text + KeyChar(KeyTag));
  FocusTarget(Target);
}

void TLH_MinKeyboard::Hide() {
  TSe_Form::Hide();
  Target = nullptr;
  Owner = nullptr;
}

// Owner must not be null here; Render tests it before the call. The left side is the last resort
// and is taken without a test for room.
void TLH_MinKeyboard::FollowOwner() {
  int32_t surfaceWidth = 0, surfaceHeight = 0;
  WindowSurfaceSize(Layer, surfaceWidth, surfaceHeight);
  const TSe_GrBasic& o = *Owner;
  if (Height < surfaceHeight - (o.Y + o.Height)) {
    SetPosition(o.X, o.Y + o.Height);
  } else if (Width < surfaceWidth - (o.X + o.Width)) {
    SetPosition(o.X + o.Width, o.Y);
  } else {
    SetPosition(o.X - Width, o.Y);
  }
}

void TLH_MinKeyboard::Render(TSe_HInputDevice& Input) {
  if (!Fixed && Owner && Visible) FollowOwner();
  TSe_Form::Render(Input);
}
