#pragma once
#include <cstdint>
#include <memory>
#include <optional>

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
  enum : uint8_t {
    kNone = 0,
    kDice = 1,
    kThreeDice = 2,
    kChessFirst = 3,
    kLotto = 4,
    kMachine = 6,
    kDemo = 255
  };

  virtual ~TSportManage();

  // The games behind the kinds: the six chess kinds are one game, a room each.
  enum class TGame : uint8_t { None, Dice, ThreeDice, Chess, Lotto, Machine, Demo };

  static bool IsChessKind(uint8_t Kind) { return Kind == 3 || (Kind >= 7 && Kind <= 11); }
  // The game a kind names; nothing for 5 and 12..254.
  static std::optional<TGame> GameOf(uint8_t Kind);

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
  TGame Game() const { return GameOf(Kind).value_or(TGame::None); }
  void CreateGame(TGame NewGame);
  // The running game's input object (three-dice, lottery, demo), nullptr for the others.
  TBaseSport* InputGame() const;
};

inline std::unique_ptr<TSportManage> SportManage;
