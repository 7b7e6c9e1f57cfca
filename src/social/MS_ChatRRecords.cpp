/*
 * Turns a category number into its display name, using a table that is converted by B5 once, on
 * the first call.
 */
#include "social/MS_ChatRRecords.h"

#include "runtime/Big5Text.h"

const std::string& ChatRoomCategoryName(int32_t Category) {
  // Entry 0 is empty so that categories 1..8 index directly; it also answers numbers outside that
  // range. Being static, the table keeps the returned reference valid after the call.
  static const std::array<std::string, kChatRoomCategories + 1> names{"",
                                                                      B5("遊戲討論"),
                                                                      B5("買賣交易"),
                                                                      B5("徵召戰友"),
                                                                      B5("成員聚會"),
                                                                      B5("疑難雜症"),
                                                                      B5("吃喝玩樂"),
                                                                      B5("談天說地"),
                                                                      B5("來自何方")};
  return Category >= 1 && Category <= kChatRoomCategories ? names[size_t(Category)] : names[0];
}
