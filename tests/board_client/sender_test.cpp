/*
 * Tests OutboxSender against a Board whose fetcher is a lambda in place of HTTP, so each test can
 * count requests or hold one open. BoardIn writes an identity file into a scratch folder, and the
 * second test uses a fresh folder without one to check what a sender does without a name. Each
 * test adds entries through Outbox, constructs the sender, and polls with Eventually. The sender's
 * requests run while the test thread waits, which the third test uses to destroy a sender while a
 * request is still in flight.
 */
#include "board_client/sender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "board_client/identity.h"
#include "board_client/outbox.h"
#include "tests/board_client/scratch_folder.h"

namespace sixshot::board_client {
namespace {

using testing::ScratchFolder;

// Polls for up to a minute (a shared, busy machine): the sender's pace is
// not what is tested.
bool Eventually(const std::function<bool()>& done) {
  // 6000 rounds of 10 ms make the minute; the check after the loop counts a change that lands
  // during the last sleep.
  for (int i = 0; i < 6000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

Board BoardIn(const ScratchFolder& folder, Fetcher fetch) {
  Board board{"http://board.test", folder.path(), std::move(fetch)};
  std::filesystem::create_directories(folder.path());
  // The name "Ann" gives the sender a name; the nameless case relies on this file being absent.
  std::ofstream(board.IdentityPath()) << IdentityText({"Ann", std::string(64, 'a')});
  return board;
}

TEST(OutboxSender, SendsTheOutboxAndEndsByItself) {
  ScratchFolder folder;
  // A shared atomic, so every copy of the lambda, on whatever thread calls it, counts into one
  // place.
  auto posts = std::make_shared<std::atomic<int>>(0);
  Board board = BoardIn(folder, [posts](const std::string&, const std::string&, const std::string&,
                                        const std::string&, int) {
    // Each post gets a fresh id, "1" then "2", for the two entries.
    return HttpAnswer{
        202, "{\"id\": \"" + std::to_string(++*posts) + "\", \"status\": \"pending\"}", "", ""};
  });
  const Outbox outbox(board.OutboxPath());
  std::string error;
  ASSERT_TRUE(outbox.Add("a.rec", "A", error)) << error;
  ASSERT_TRUE(outbox.Add("b.rec", "B", error)) << error;
  OutboxSender sender(board);
  EXPECT_TRUE(Eventually([&] { return sender.Done(); }));
  // One post per entry, and Done only once the outbox is empty.
  EXPECT_EQ(*posts, 2);
  EXPECT_TRUE(outbox.Entries().empty());
}

TEST(OutboxSender, StartsNoRequestWithAnEmptyOutboxOrWithoutAName) {
  ScratchFolder folder;
  auto posts = std::make_shared<std::atomic<int>>(0);
  // Counts every call; this test expects none, so the default answer is never used.
  const Fetcher counting = [posts](const std::string&, const std::string&, const std::string&,
                                   const std::string&, int) {
    ++*posts;
    return HttpAnswer{};
  };
  {
    // The scope destroys the first sender before the nameless case reuses `posts`.
    OutboxSender sender(BoardIn(folder, counting));
    EXPECT_TRUE(Eventually([&] { return sender.Done(); }));
  }
  ScratchFolder nameless;
  const Board board{"http://board.test", nameless.path(), counting};
  std::string error;
  ASSERT_TRUE(Outbox(board.OutboxPath()).Add("a.rec", "A", error)) << error;
  OutboxSender sender(board);
  EXPECT_TRUE(Eventually([&] { return sender.Done(); }));
  EXPECT_EQ(*posts, 0);
  // The entry stays because nothing was sent.
  EXPECT_EQ(Outbox(board.OutboxPath()).Entries().size(), 1u);
}

// A request under way when the program ends: the end does not wait for it.
struct Held {
  // Guards all three flags: `started` and `returned` are set by the fetcher, and `released` by the
  // test.
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool released = false;
  bool returned = false;
};

TEST(OutboxSender, LetsTheProgramEndWhileARequestIsUnderWay) {
  ScratchFolder folder;
  auto held = std::make_shared<Held>();
  Board board = BoardIn(folder, [held](const std::string&, const std::string&, const std::string&,
                                       const std::string&, int) {
    std::unique_lock<std::mutex> lock(held->mutex);
    held->started = true;
    held->changed.notify_all();
    // Blocks the request until the test releases it, keeping it under way past the sender's life.
    held->changed.wait(lock, [&] { return held->released; });
    held->returned = true;
    held->changed.notify_all();
    // Status 0 with an error text reports a failed request, so the entry is not removed.
    return HttpAnswer{0, "", "", "cut short"};
  });
  std::string error;
  ASSERT_TRUE(Outbox(board.OutboxPath()).Add("a.rec", "A", error)) << error;
  {
    OutboxSender sender(board);
    std::unique_lock<std::mutex> lock(held->mutex);
    // The request must have begun before the closing brace destroys the sender.
    held->changed.wait(lock, [&] { return held->started; });
  }
  // The sender is gone while its request still hangs.
  std::unique_lock<std::mutex> lock(held->mutex);
  // The sender's destructor returned while the fetch was still blocked.
  EXPECT_FALSE(held->returned);
  held->released = true;
  held->changed.notify_all();
  // Waits for the fetch to finish before the outbox is checked and the folder removed.
  held->changed.wait(lock, [&] { return held->returned; });
  lock.unlock();
  // The run stays in the outbox for the next time.
  EXPECT_TRUE(Eventually([&] { return Outbox(board.OutboxPath()).Entries().size() == 1; }));
}

}  // namespace
}  // namespace sixshot::board_client
