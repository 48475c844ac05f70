// The cost of the framework's generic machinery against hand-written equivalents measured
// in the same run: a recursor walk (its hooks, depth and cycle guard) against a plain
// recursive loop over the same graph, and posted framework messages (allocation, weak
// references, delivery through the world to the main tool) against bare posted events.
#include <fmt/format.h>

#include <chrono>
#include <functional>

#include "framework/kasor_message.h"
#include "framework/recursor.h"
#include "framework/technology.h"
#include "framework/world.h"
#include "platform/event_queue.h"

namespace {

using namespace lhx;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// 1,000 entities of 1,000 elements each.
void BuildGraph(TOwnerEntity& root) {
  for (int i = 0; i < 1000; ++i) {
    auto* entity = new TOwnerEntity("e");
    for (int j = 0; j < 1000; ++j) entity->SetNextElement(new TOwnerElement("x"));
    root.SetNextElement(entity);
  }
}

class TCounter : public TRecursor {
 public:
  long count = 0;
  bool QProcessBefore(TElement*) override { return true; }
  void Process(TElement*) override { ++count; }
};

long PlainWalk(TElement* element) {
  long count = 1;
  if (auto* entity = dynamic_cast<TEntity*>(element)) {
    for (TElement* child : entity->Elements()) count += PlainWalk(child);
  }
  return count;
}

class TSink : public TTechnology {
 public:
  long count = 0;
  void HandleMessage(TKasorMessage&, bool& handled) override {
    ++count;
    handled = true;
  }
};

}  // namespace

int main() {
  TOwnerEntity root("root");
  BuildGraph(root);
  TCounter counter;
  counter.SetInput(&root);
  long plain = 0;
  const double plain_s = Seconds([&] { plain = PlainWalk(&root); });
  const double walk_s = Seconds([&] { counter.Execute(); });
  fmt::print("walk of {} elements: plain {:.3f} s, recursor {:.3f} s, ratio {:.2f}\n", plain,
             plain_s, walk_s, walk_s / plain_s);
  if (counter.count != plain) fmt::print("MISMATCH: recursor visited {}\n", counter.count);

  constexpr int kMessages = 200000;
  TWorld world;
  auto* sink = new TSink();
  world.SetMainTool(sink);
  SetWorld(&world);
  TOwnerElement sender("sender");
  long bare = 0;
  const double bare_s = Seconds([&] {
    for (int i = 0; i < kMessages; ++i) platform::PostEvent([&bare] { ++bare; });
    platform::DeliverPostedEvents();
  });
  const double message_s = Seconds([&] {
    for (int i = 0; i < kMessages; ++i) sender.Post(8, nullptr, nullptr);
    DeliverPostedMessages();
  });
  fmt::print("{} posted: bare events {:.3f} s, framework messages {:.3f} s, ratio {:.2f}\n",
             kMessages, bare_s, message_s, message_s / bare_s);
  if (sink->count != kMessages) fmt::print("MISMATCH: main tool got {}\n", sink->count);
  return 0;
}
