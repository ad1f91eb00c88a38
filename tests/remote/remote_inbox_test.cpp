/*
 * Checks the queue that holds remote actions between their arrival and the moment the window takes
 * them. post() answers true for the first arrival into an empty inbox and false for later ones, so
 * the window is woken once per batch. take() hands over the batch and leaves the inbox empty.
 */
#include "remote/remote_inbox.h"

#include <gtest/gtest.h>

#include <variant>

#include "remote_settings.h"

namespace {

using namespace remote_testing;

remote::Received set(std::size_t row, int value) { return {remote::SetSetting{row, value}, {}}; }
remote::Received query(std::size_t row) { return {remote::QuerySetting{row}, {}}; }

TEST(RemoteInbox, ASettingSetAgainKeepsItsPlaceWithTheLastValue) {
  remote::RemoteInbox inbox(someSettings().size());
  EXPECT_TRUE(inbox.post(set(Population, 100)));
  EXPECT_FALSE(inbox.post(query(Rule)));
  // These 500 changes overwrite the first one in place, so the batch ends up with three entries:
  // population at 600, the query, then the rule.
  for (int value = 101; value <= 600; ++value) EXPECT_FALSE(inbox.post(set(Population, value)));
  EXPECT_FALSE(inbox.post(set(Rule, 4)));

  const auto taken = inbox.take();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(std::get<remote::SetSetting>(taken[0].action).value, 600);
  EXPECT_TRUE(std::holds_alternative<remote::QuerySetting>(taken[1].action));
  EXPECT_EQ(std::get<remote::SetSetting>(taken[2].action).row, Rule);
}

TEST(RemoteInbox, AfterATakeTheNextArrivalWakesTheWindowAndIsNotCoalescedWithTheTaken) {
  remote::RemoteInbox inbox(someSettings().size());
  inbox.post(set(Population, 100));
  inbox.take();
  // The taken change is no longer there to be overwritten, so this one counts as a first arrival
  // again.
  EXPECT_TRUE(inbox.post(set(Population, 200)));
  const auto taken = inbox.take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(std::get<remote::SetSetting>(taken[0].action).value, 200);
  EXPECT_TRUE(inbox.take().empty());
}

TEST(RemoteInbox, BeyondItsBoundOtherMessagesAreDroppedButSettingsStillTakeTheirLastValue) {
  remote::RemoteInbox inbox(someSettings().size());
  // Posts ten queries more than the bound; the surplus is dropped, yet the setting posted
  // afterwards is still accepted, hence MostPending + 1 entries with the setting last.
  for (std::size_t k = 0; k < remote::RemoteInbox::MostPending + 10; ++k) inbox.post(query(Rule));
  inbox.post(set(Rule, 7));
  const auto taken = inbox.take();
  EXPECT_EQ(taken.size(), remote::RemoteInbox::MostPending + 1);
  EXPECT_EQ(std::get<remote::SetSetting>(taken.back().action).value, 7);
}

}  // namespace
