// Writes an element graph in the current stream format ("KSR0"): a header, then class
// definitions and one record per element in post-order (children before their entity, the
// root last). Shared elements are written once. An element referenced by a class-typed
// property that lies outside the graph is written inline (-2 and a nested list); a
// reference to an element of the graph that is written later carries the number that
// element will have.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/element.h"
#include "persistence/protocol_sink.h"

namespace lhx::persistence {

class StreamWriter {
 public:
  explicit StreamWriter(ProtocolSink protocol = {}) : protocol_(std::move(protocol)) {}

  // Called with the count of elements written so far, every `step` elements.
  void SetProgress(std::function<void(int written)> progress, int step = 500) {
    progress_ = std::move(progress);
    progress_step_ = step;
  }

  // "No comment" when empty.
  void SetComment(std::string comment) { comment_ = std::move(comment); }

  // The bytes of the stream of the graph below `root`. Afterwards every element of the
  // graph holds its number in the file in its ID; inline elements hold -1 again.
  std::string Write(TElement& root);
  // Write, then create (or replace) the file; a file that cannot be written raises
  // KasorError naming it and leaves an existing file unchanged.
  void WriteFile(TElement& root, const std::string& file_name);

  // The protocol texts of the last Write, in order.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  int ElementCount() const { return element_count_; }

 private:
  ProtocolSink protocol_;
  std::function<void(int)> progress_;
  int progress_step_ = 500;
  std::string comment_;
  std::vector<std::string> warnings_;
  int element_count_ = 0;
};

// The application identifier and format version written into the header.
inline constexpr const char* kStreamApplication = "KonvXml";
inline constexpr const char* kStreamVersion = "2000.01 ";

}  // namespace lhx::persistence
