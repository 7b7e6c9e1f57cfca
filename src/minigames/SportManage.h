#pragma once
#include <cstdint>
#include <memory>

// Base of the table-game objects that take the surface's input through the switchboard.
class TBaseSport {
 public:
  virtual ~TBaseSport() = default;
  virtual void Click() {}
  virtual void DblClick() {}
  virtual void MouseDown(uint8_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseUp(uint8_t /*Button*/, uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
  virtual void MouseMove(uint32_t /*Shift*/, int32_t /*X*/, int32_t /*Y*/) {}
};

// The table-game switchboard: the server starts a game by kind (57/1) and ends it (57/2); while
// one runs it gets the surface's input, a tick and the drawing passes of every frame.
class TSportManage {
 public:
  // The kinds of 57/1; the six chess kinds are one room each. Other bytes are no games.
  enum TKind : uint8_t {
    kNone = 0,
    kDice = 1,
    kThreeDice = 2,
    kChess3 = 3,
    kLotto = 4,
    kMachine = 6,
    kChess7 = 7,
    kChess8 = 8,
    kChess9 = 9,
    kChess10 = 10,
    kChess11 = 11,
    kDemo = 255
  };

  virtual ~TSportManage();

  static bool IsChessKind(uint8_t Kind) { return Kind == 3 || (Kind >= 7 && Kind <= 11); }

  void StartGame(uint8_t NewKind);
  void EndGame();
  void RequestLeave();
  bool IsPlaying() const;
  // A table game runs: the player does not walk by a held button.
  bool MouseHeld() const { return Kind != kNone; }

  void Click();
  void DblClick();
  virtual void MouseDown(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y);
  virtual void MouseUp(uint8_t Button, uint32_t Shift, int32_t X, int32_t Y);
  virtual void MouseMove(uint32_t Shift, int32_t X, int32_t Y);
  void Tick();
  void Draw(bool CanvasPrepared = true);
  void DrawOverlay();

  uint8_t Kind = kNone;

 private:
  // Makes the game object of a kind; false for a byte that names no game.
  bool CreateGame(uint8_t NewKind);
  // The running game's input object (three-dice, lottery, demo), nullptr for the others.
  TBaseSport* InputGame() const;
};

inline std::unique_ptr<TSportManage> SportManage;
