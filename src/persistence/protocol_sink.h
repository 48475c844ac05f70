// Where stream writers and readers send their warnings (the protocol texts): a callback,
// so tools can post them as messages and tests can collect them.
#pragma once

#include <functional>
#include <string>

namespace lhx::persistence {

using ProtocolSink = std::function<void(const std::string& text)>;

}  // namespace lhx::persistence
