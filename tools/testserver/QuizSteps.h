#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "WorldSteps.h"

namespace testserver {

class GameServer;

// The account "scholar" enters the world like the walker, as character 1006 "Scholar".
WorldCharacter Scholar();
// The other player of the quiz scene, standing beside the scholar.
constexpr int32_t kQuizNeighbour = 2001;
// After its world entry: the quiz scene entered (80/2, activity 2), the neighbour's record and
// place, the sample question (75/9) and the 3-second countdown (75/2).
std::vector<std::string> QuizEntryMessages();
// Question Number (75/1): the question and its four answers; answer 1 is right.
std::string QuizQuestion(int Number);
// The answers to the scholar's 75/1: the neighbour's answer 2 (75/3), the right answer 1 (75/4),
// the scholar's score (75/5; 10 a right answer, kept from question to question) and a top ten of
// three (75/6).
std::vector<std::string> QuizResult(uint16_t Score = 10);
// Some 3 s after the result: the wait for the next question (75/8), which clears the score shown,
// question 2 and the score kept (75/5).
std::vector<std::string> QuizNext(uint16_t Score = 10);
// The end (75/7 of 11 bytes: 3000 experience, 40 martial points, prize item 36).
std::string QuizEnd();
// Leaving the quiz scene (80/4, activity 2), 1.5 s after the end.
std::string QuizLeave();
// Leaving the connect-the-paths game (80/4, activity 11).
std::string CircuitLeave();
// One line for a family 75 message.
std::string QuizLine(const std::string& Message);

// The steps: the account, the entry messages after 95/4 and question 1 3 s later; the answers to
// 75/1 and 3 s later 75/8 with question 2; 3 s after its answer the end, the leave, then the irrigation
// game's opening (72/24, 72/25 level 1, 72/26), whose 72/11 the puzzle steps answer with 72/27;
// leaving it (72/12) opens the connect-the-paths game (CircuitOpening), which ends with 80/4 on its
// leave request (72/18), 3 s after the solving turn's result, or 3 s after a result of nothing
// once its 90 s have run out. Every 75/x request is logged.
void AddQuizSteps(GameServer& Server, std::function<void(const std::string&)> Log);

}  // namespace testserver
