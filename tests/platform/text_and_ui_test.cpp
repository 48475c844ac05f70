/*
 * Checks the platform layer's text helpers and its scripted user interface: conversion between
 * Win1250 and UTF-8, Czech letter case, short date text and parsing, recorded dialog answers, the
 * busy cursor and the queue of posted events.
 */
#include <gtest/gtest.h>

#include "platform/event_queue.h"
#include "platform/letter_case.h"
#include "platform/number_settings.h"
#include "platform/scripted_ui.h"
#include "platform/text_encoding.h"
#include "platform/user_interface.h"

namespace lhx::platform {
namespace {

TEST(TextEncoding, Win1250AndUtf8RoundTrip) {
  const std::string utf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy ĽĹŔ €";
  const std::string win = W(utf8);
  EXPECT_EQ(win,
            "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
            "belsk\xE9 \xF3"
            "dy \xBC\xC5\xC0 \x80");
  EXPECT_EQ(Utf8FromWin1250(win), utf8);
  std::string every_byte;
  // Byte zero is left out; every other Win1250 byte must come back unchanged after a trip through
  // UTF-8.
  for (int b = 1; b < 256; ++b) every_byte += static_cast<char>(b);
  EXPECT_EQ(Win1250FromUtf8(Utf8FromWin1250(every_byte)), every_byte);
  EXPECT_EQ(Win1250FromUtf8("日本"), "??");
}

TEST(LetterCase, CzechLettersAndOthersStay) {
  EXPECT_EQ(UpperWin1250('a'), 'A');
  // Both strings list the same letters in the same order, so index i pairs a lower-case byte with
  // its upper-case byte.
  const std::string lower = W("áčďéěíňóřšťúůýžľĺŕ"), upper = W("ÁČĎÉĚÍŇÓŘŠŤÚŮÝŽĽĹŔ");
  for (size_t i = 0; i < lower.size(); ++i) {
    EXPECT_EQ(UpperWin1250(lower[i]), upper[i]) << i;
    EXPECT_EQ(LowerWin1250(upper[i]), lower[i]) << i;
  }
  // Signs, sharp s and digits have no other case and come back as they were.
  for (char c : W("×÷ß1;")) EXPECT_EQ(UpperWin1250(c), c);
}

TEST(ShortDate, TextsOfDaysTheMonthHas) {
  EXPECT_EQ(platform::ShortDateText({2004, 6, 30}), "30.6.2004");
  for (const auto& [text, valid] :
       {std::pair{"30.6.2004", true}, {"29.2.2004", true}, {"29.2.2003", false},
        {"29.2.1900", false}, {"29.2.2000", true}, {"31.4.2004", false}, {"1.13.2004", false},
        {"1.1.2004x", false}, {" 1.1.2001", true}, {"Dle Ruxu", false}}) {
    // 29 February is valid only in leap years: 1900 is divisible by 100 but not by 400, so it is
    // rejected, while 2000 passes. Trailing text is rejected, but a leading space is not.
    EXPECT_EQ(platform::ParseShortDate(text).has_value(), valid) << text;
  }
}

TEST(ScriptedUi, AnswersFromListsAndRecords) {
  ScriptedUi ui;
  ScopedUi scoped(ui);
  // Each answer list is taken in order; once it is empty, AskYesNo gives false and ChooseDirectory
  // gives kNothingChosen.
  ui.yes_no_answers = {true};
  ui.directory_answers = {"/plan"};
  Ui().ShowMessage("hello");
  EXPECT_TRUE(Ui().AskYesNo("sure?"));
  EXPECT_FALSE(Ui().AskYesNo("again?"));
  EXPECT_EQ(Ui().ChooseDirectory("c", "/"), "/plan");
  EXPECT_EQ(Ui().ChooseDirectory("c", "/"), kNothingChosen);
  {
    // The hourglass lasts only for this scope; leaving it restores the default cursor.
    BusyCursor busy;
    EXPECT_EQ(Ui().GetCursor(), Cursor::kHourglass);
  }
  EXPECT_EQ(Ui().GetCursor(), Cursor::kDefault);
  EXPECT_EQ(ui.messages, std::vector<std::string>{"hello"});
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"sure?", "again?"}));
}

TEST(EventQueue, DeliversInPostingOrderWhenEventsAreProcessed) {
  ScriptedUi ui;
  ScopedUi scoped(ui);
  std::vector<int> order;
  // An event posted while another runs joins the end of the queue, so it runs after event 2 in the
  // same ProcessEvents.
  PostEvent([&] {
    order.push_back(1);
    PostEvent([&] { order.push_back(3); });
  });
  PostEvent([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  Ui().ProcessEvents();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(HasPostedEvents());
}

}  // namespace
}  // namespace lhx::platform
