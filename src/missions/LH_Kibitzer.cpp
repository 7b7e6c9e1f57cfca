/*
 * Turns the victory and defeat conditions of a fight into one numbered text and shows it in the
 * message box. ShowConditions starts from the text of an ordinary fight and replaces it only when
 * the hooks supply lists for a special fight. BuildConditionText then runs both lists through
 * AppendList, which calls VictoryText or DefeatText for each condition. These in turn use Rounds,
 * Hp and Comparison.
 */
#include "missions/LH_Kibitzer.h"

#include "runtime/Big5Text.h"
#include "tables/FNpc.h"
#include "widgets/Se_TalkMsgFormPlus.h"

namespace {

// Compare indexes the sign table, so Compare 3 with Value 50 gives " <= 50". Entry 0 only fills
// the unused index.
std::string Comparison(const TFightCondition& C) {
  static const char* kSigns[] = {"", " < ", " > ", " <= ", " >= ", " = ", " <> "};
  if (C.Compare < 1 || C.Compare > 6) return {};
  return kSigns[C.Compare] + std::to_string(C.Value);
}

// Unlike Comparison, this has no wording for Compare 6 and returns an empty text for it.
std::string Rounds(const TFightCondition& C) {
  const std::string v = " " + std::to_string(C.Value) + " " + B5("回合");
  switch (C.Compare) {
    case 1:
      return B5("戰鬥少於") + v;
    case 2:
      return B5("戰鬥超過") + v;
    case 3:
      return B5("戰鬥持續") + v + B5("以下");
    case 4:
      return B5("戰鬥持續") + v + B5("以上");
    case 5:
      return B5("戰鬥持續") + v;
    default:
      return {};
  }
}

// An HP condition of the enemy's or the own side; nothing when no fighter stands at the position.
std::string Hp(const TFightCondition& C, bool Enemy) {
  if (C.Position < 1 || C.Position > 10 || !KibitzerHooks.FighterAt) return {};
  // Positions run along rows of five: position 7 gives row 1, column 1.
  const int row = (C.Position - 1) / 5, column = (C.Position - 1) % 5;
  const bool test = KibitzerHooks.SideTest && KibitzerHooks.SideTest() == 1;
  // The two sides swap halves of the field with the side test. For position 7 and a test of 1, an
  // enemy is looked up in row 1 and an own fighter in row 3; otherwise it is the reverse.
  const int fieldRow = Enemy == test ? row : row + 2;
  const std::string name = KibitzerHooks.FighterAt(fieldRow, column);
  if (name.empty()) return {};
  return B5(Enemy ? "敵方人員 " : "我方人員 ") + name + " HP" + Comparison(C);
}

std::string VictoryText(const TFightCondition& C) {
  switch (C.CondKind) {
    case 1:
      return B5("敵方全滅");
    case 2:
      return Hp(C, true);
    case 3:
      return Rounds(C);
    case 5:
      return Hp(C, false);
    default:
      return {};
  }
}

// The kind numbers are not shared with VictoryText: kind 5 is an own fighter's HP there but an
// enemy's here, and rounds are kind 3 there but 4 here.
std::string DefeatText(const TFightCondition& C) {
  switch (C.CondKind) {
    case 1:
      return B5("我方全滅");
    case 4:
      return Rounds(C);
    case 5:
      return Hp(C, true);
    case 7:
      return Hp(C, false);
    case 8: {
      const std::string npc = FNpc ? FNpc->GetName(C.Position) : std::string();
      if (npc.empty()) return {};
      return B5("隊長武將") + " " + npc + " " + B5("死亡或離開戰鬥");
    }
    default:
      return {};
  }
}

void AppendList(std::string& Text, const std::vector<TFightCondition>& List,
                std::string (*Describe)(const TFightCondition&)) {
  int n = 0;
  for (const TFightCondition& c : List) {
    if (c.AndFlag != 0) {
      Text += " " + B5("且") + " ";
    } else {
      Text += "\r" + std::to_string(++n) + ".";
    }
    Text += Describe(c);
  }
}

}  // namespace

std::string TLH_Kibitzer::BuildConditionText(const TFightConditions& Conditions) {
  std::string text = B5("勝利條件：") + std::string(21, ' ');
  AppendList(text, Conditions.Victory, &VictoryText);
  text += "\r\r" + B5("敗戰條件：");
  AppendList(text, Conditions.Defeat, &DefeatText);
  return text;
}

void TLH_Kibitzer::ShowConditions() {
  std::string text = B5("勝利條件：") + std::string(21, ' ') + "\r" + B5("敵方全滅") + "\r\r" +
                     B5("敗戰條件：") + "\r" + B5("我方全滅");
  const uint8_t number = KibitzerHooks.SpecialFight ? KibitzerHooks.SpecialFight() : 0;
  // A number the loaded map defines no fight for is fought as an ordinary fight.
  TFightConditions conditions;
  if (number != 0 && KibitzerHooks.Conditions && KibitzerHooks.Conditions(number, conditions))
    text = BuildConditionText(conditions);
  if (DialogBox) DialogBox->ShowText(text, 5000, true, false);
}
