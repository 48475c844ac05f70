/*
 * Holds posted callbacks in one function-local deque and runs them in posting order; a flag stops
 * a nested delivery from re-entering.
 */
#include "platform/event_queue.h"

#include <deque>

namespace lhx::platform {
namespace {
std::deque<std::function<void()>>& Queue() {
  static std::deque<std::function<void()>> queue;
  return queue;
}
bool delivering = false;
}  // namespace

void PostEvent(std::function<void()> event) {
  Queue().push_back(std::move(event));
}

bool HasPostedEvents() {
  return !Queue().empty();
}

int DeliverPostedEvents() {
  if (delivering) return 0;
  delivering = true;
  int count = 0;
  try {
    while (!Queue().empty()) {
      // The event is removed before it runs, so an event that throws is not delivered again, and
      // anything it posts is picked up by this same loop.
      auto event = std::move(Queue().front());
      Queue().pop_front();
      ++count;
      event();
    }
  } catch (...) {
    delivering = false;
    throw;
  }
  delivering = false;
  return count;
}

}  // namespace lhx::platform
