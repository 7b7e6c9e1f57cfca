#pragma once
#include <cstdint>
#include <string>

// State the mission, activity and title requests read.
struct TMissionStage {
  uint16_t Mission = 0;  // 24/3
  uint8_t MissionStep = 0;
  uint16_t Activity = 0;      // 80/1
  uint8_t ForumLink = 0;      // 79/2
  std::string LadderRequest;  // 81/2
  uint16_t PrefixTitle = 0;   // 89/1
  uint16_t SuffixTitle = 0;
  uint16_t ClearedTitle = 0;    // 89/4
  int32_t QueriedPlayerId = 0;  // 89/5
  std::string AchievementText;  // 89/6, 89/7
};

// State the table games, quizzes, puzzles, the wish tree and the poke board prepared.
struct TMiniGameStage {
  uint8_t ChessTable = 0;  // 57/4
  uint8_t DiceChoice = 0;  // 58/x: sent in place of the sub-code
  int32_t DiceAmount = 0;
  int32_t TableValue = 0;   // 59/x
  std::string ChessMove;    // 60/1
  std::string LottoPicks;   // 61/1: the five numbers in the order they were picked
  std::string LottoTicket;  // 61/11: four numbers, then the kind byte
  uint8_t TrainMove1 = 0;   // 72/2
  uint8_t TrainMove2 = 0;
  std::string PuzzleRecord;  // 72/5 to 72/20
  uint8_t QuizAnswer = 0;    // 75/1: 1 to 4
  uint8_t MatchValue = 0;    // 76/1
  uint8_t MatchLine = 0;     // 76/2
  uint8_t MatchEntries = 0;
  uint8_t MatchThird = 0;
  uint8_t WishCard = 0;  // 85/1
  std::string Wish;
  uint16_t WishNumber = 0;  // 85/2
  uint8_t PokeValues[3] = {0, 0, 0};
  uint8_t FingerPackage = 0;  // 88/3
};

// GM tools: the mark, item and money windows.
struct TGmStage {
  uint16_t Mark = 0;  // 24/1, 24/2: 10000 to 60000
  uint8_t MarkValue = 0;
  uint16_t ItemNumber = 0;  // 23/4
  uint16_t ItemCount = 0;
  int32_t MoneyAmount = 0;  // 26/1, 26/2
  // The GM command set's fields that no control of this client fills: the targets of the GM tools,
  // the texts of the GM form's edits (IDEdit, StrEdit, Edit1, Edit3 to Edit5), its two combo boxes
  // and the lines of its memo as one text.
  int32_t LookupTarget = 0;  // 16/5, 16/7 to 16/10
  int32_t QueryTarget = 0;   // 16/6
  int32_t ExtraTarget = 0;   // 16/35, 16/36
  uint8_t ExtraValue = 0;
  std::string IdText, CommandText, MemoLines, Edit1Text, Edit3Text, Edit4Text, Edit5Text;
  uint8_t ComboValue = 0, ComboIndex = 0;
};
