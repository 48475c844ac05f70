// Reads element streams. The current format ("KSR0") is read by class definitions and
// records; class definitions map the stored properties to this program's classes by name,
// so a property that a class lost or changed is reported and skipped. A file in the older
// format ("TPF0") goes to OldStreamReader. Damage that leaves the stream unreadable raises
// StreamFormatError naming the file and the offset; everything the reader can step over is
// reported as a protocol text, and loading goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/element.h"
#include "persistence/protocol_sink.h"

namespace lhx::persistence {

class StreamReader {
 public:
  explicit StreamReader(ProtocolSink protocol = {}) : protocol_(std::move(protocol)) {}

  // Called after a record whose end lies at a multiple of 200 bytes, with that position
  // and the size of the stream.
  void SetProgress(std::function<void(size_t position, size_t size)> progress) {
    progress_ = std::move(progress);
  }

  // Reads the file. Raises KasorError "Chybné jméno souboru :  !" for an empty name,
  // "Soubor {file} neexistuje!" for a missing file, "{file} ... neznámý typ souboru" for
  // a file of another kind, and StreamFormatError for a damaged one.
  std::unique_ptr<TElement> ReadFile(const std::string& file_name);
  // Reads a stream held in memory (magic included); `name` names it in texts.
  std::unique_ptr<TElement> Read(std::string_view data, const std::string& name);

  // The protocol texts of the last read, in order.
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  ProtocolSink protocol_;
  std::function<void(size_t, size_t)> progress_;
  std::vector<std::string> warnings_;
};

// Nesting of inline records deeper than this is taken as damage.
inline constexpr int kMaxStreamNesting = 256;
// How many levels of children below one element a file may build. Freeing a graph goes down
// its levels one call at a time, so a deeper chain from a damaged file would exhaust the
// stack; real element graphs are a few dozen levels deep.
inline constexpr int kMaxChildLevels = 1000;

}  // namespace lhx::persistence
