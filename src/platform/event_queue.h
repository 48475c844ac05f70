// The program's one queue of posted events. Posting never runs anything; the events are
// delivered one at a time, in posting order, when the front end processes its pending
// events (the window's event loop, or ProcessEvents of the scripted interface).
#pragma once

#include <functional>

namespace lhx::platform {

void PostEvent(std::function<void()> event);
// Delivers the events posted so far and those they post in turn; answers how many ran.
// A delivery already in progress is not re-entered: a nested call returns 0.
int DeliverPostedEvents();
bool HasPostedEvents();

}  // namespace lhx::platform
