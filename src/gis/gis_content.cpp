/*
 * Keeps each layer's features as byte records in an unlinked temporary file, buffering them in
 * memory until about a megabyte gathers, and reads any one back by its offset. Add encodes a
 * feature through Record, registers its attribute names without regard to case, notes whether each
 * attribute's values are all numbers, and widens the layer's extent. Read flushes what is
 * buffered, then decodes through RecordReader. The order of fields that Add writes and Read reads
 * must stay the same, or every later field is misread. GisContent finds layers by exact name, and
 * the free functions classify attribute names and look up values.
 */
#include "gis/gis_content.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "framework/text_utils.h"

namespace lhx::gis {

namespace {

// A number that keeps its value as a real; a code written with a leading zero ("05") does not.
bool IsNumber(const std::string& text) {
  // A leading zero not followed by a decimal point marks a code: "05" and "00" are refused here,
  // while "0" and "0.5" go on to the parse.
  if (text.size() > 1 && text[0] == '0' && text[1] != '.') return false;
  double value = 0;
  // The whole text must be consumed and the value finite, so "12a" fails because end stops short,
  // an empty text fails with an error, and "inf" fails on isfinite.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// The features are written to the file in batches of about this many bytes.
constexpr size_t kWriteBatch = 1 << 20;

// Called straight after the failed system call, so errno still describes that failure.
[[noreturn]] void FileFailed(const char* what) {
  throw std::runtime_error(
      fmt::format("a temporary file cannot be {}: {}", what, std::strerror(errno)));
}

// Calls `move(done)` (a pread or pwrite of the rest after `done` bytes) until `size` bytes are
// moved.
template <typename Move>
void MoveAll(size_t size, const char* what, Move move) {
  // A short count only advances `done`. For example, with size 10 a call moving 6 bytes is
  // followed by one given done = 6 for the last 4. EINTR retries, and a zero count throws, so the
  // loop cannot spin at end of file.
  for (size_t done = 0; done < size;) {
    const ssize_t count = move(done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) FileFailed(what);
    done += static_cast<size_t>(count);
  }
}

platform::FileDescriptor OpenUnlinkedFile() {
  std::error_code unusable;
  std::filesystem::path directory = std::filesystem::temp_directory_path(unusable);
  // Falls back to /tmp when the system's temporary directory cannot be determined.
  if (unusable) directory = "/tmp";
  std::string name = (directory / "lhx-gis-XXXXXX").string();
  const int file = mkstemp(name.data());
  if (file < 0) FileFailed("created");
  // After the unlink the file is reachable only through the descriptor, so it disappears once the
  // descriptor closes.
  unlink(name.c_str());
  return platform::FileDescriptor(file);
}

// A feature as bytes: its label, line, attributes (by their index in the layer) and geometry.
class Record {
 public:
  // Holds a reference and appends to the caller's string, which must outlive the Record.
  explicit Record(std::string& bytes) : bytes_(bytes) {}

  // Counts and attribute indices are stored as 32-bit values in the machine's byte order.
  void Count(size_t count) { Number(static_cast<uint32_t>(count)); }
  void Text(const std::string& text) {
    Count(text.size());
    bytes_.append(text);
  }
  void Points(const std::vector<Point>& points) {
    Count(points.size());
    // Points are copied as their in-memory bytes, which works because only this process reads the
    // file back.
    Raw(points.data(), points.size() * sizeof(Point));
  }
  template <typename T>
  void Number(T value) {
    Raw(&value, sizeof value);
  }

 private:
  void Raw(const void* data, size_t size) {
    // A zero size is skipped, so an empty vector's data pointer is never handed to append.
    if (size > 0) bytes_.append(static_cast<const char*>(data), size);
  }
  std::string& bytes_;
};

class RecordReader {
 public:
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}

  size_t Count() { return Number<uint32_t>(); }
  std::string Text() {
    const size_t size = Count();
    return std::string(Take(size), size);
  }
  std::vector<Point> Points() {
    std::vector<Point> points(Count());
    const char* data = Take(points.size() * sizeof(Point));
    // As in Record::Raw, an empty vector's data pointer is never passed to memcpy.
    if (!points.empty()) std::memcpy(points.data(), data, points.size() * sizeof(Point));
    return points;
  }
  template <typename T>
  T Number() {
    T value;
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
  }

 private:
  const char* Take(size_t size) {
    // Compares with the bytes remaining rather than computing at_ + size, so a huge count from
    // damaged bytes cannot overflow; at_ never passes bytes_.size().
    if (size > bytes_.size() - at_) throw std::runtime_error("a temporary file is damaged");
    const char* data = bytes_.data() + at_;
    at_ += size;
    return data;
  }
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

void Extent::Add(const Point& point) {
  // The first point sets both corners, so the initial zeros never take part in min or max.
  if (empty) {
    min_e = max_e = point.e;
    min_n = max_n = point.n;
    empty = false;
    return;
  }
  min_e = std::min(min_e, point.e);
  max_e = std::max(max_e, point.e);
  min_n = std::min(min_n, point.n);
  max_n = std::max(max_n, point.n);
}

Layer::Layer(std::string layer_name, GeometryKind layer_geometry)
    : name(std::move(layer_name)), geometry(layer_geometry), file_(OpenUnlinkedFile()) {}

size_t Layer::AttributeIndex(const std::string& attribute_name, size_t guess) {
  // The features of a layer mostly give the same attributes in the same order.
  if (guess < names_.size() && names_[guess] == attribute_name) return guess;
  // The map is keyed by the upper-case name, so "Lhc_kod" and "LHC_KOD" share one index, and
  // names_ keeps the spelling met first.
  const auto [at, added] = index_of_name_.try_emplace(UpperAscii(attribute_name), names_.size());
  if (added) {
    names_.push_back(attribute_name);
    // Keys and codes are texts whatever their values.
    values_.push_back({false, !IsKeyAttribute(attribute_name) && !IsCodeAttribute(attribute_name)});
  }
  return at->second;
}

void Layer::Add(const Feature& feature) {
  // The record will land after the bytes already written and those still buffered.
  starts_.push_back(written_ + unwritten_.size());
  Record record(unwritten_);
  record.Text(feature.label);
  record.Number(static_cast<int32_t>(feature.source_line));
  record.Count(feature.attributes.size());
  size_t guess = 0;
  for (const Attribute& attribute : feature.attributes) {
    const size_t index = AttributeIndex(attribute.name, guess);
    guess = index + 1;
    record.Count(index);
    record.Text(attribute.value);
    // A blank value neither sets `any` nor clears `numbers`, so blanks do not turn a numeric field
    // into text.
    if (attribute.value.empty()) continue;
    AttributeValues& values = values_[index];
    values.any = true;
    values.numbers = values.numbers && IsNumber(attribute.value);
  }
  record.Count(feature.polygons.size());
  for (const Polygon& polygon : feature.polygons) {
    record.Points(polygon.shell);
    record.Count(polygon.holes.size());
    for (const Point& point : polygon.shell) extent_.Add(point);
    for (const Ring& hole : polygon.holes) {
      record.Points(hole);
      for (const Point& point : hole) extent_.Add(point);
    }
  }
  record.Count(feature.lines.size());
  for (const Ring& line : feature.lines) {
    record.Points(line);
    for (const Point& point : line) extent_.Add(point);
  }
  record.Points(feature.points);
  // Only the first point enters the extent, because a point feature holds one point.
  if (!feature.points.empty()) extent_.Add(feature.points.front());
  // A single feature larger than the batch size is flushed whole.
  if (unwritten_.size() >= kWriteBatch) Flush();
}

// Declared const so that Read can call it; the buffer and counter it changes are mutable.
void Layer::Flush() const {
  MoveAll(unwritten_.size(), "written", [&](size_t done) {
    return pwrite(file_.get(), unwritten_.data() + done, unwritten_.size() - done,
                  static_cast<off_t>(written_ + done));
  });
  written_ += unwritten_.size();
  unwritten_.clear();
}

Feature Layer::Read(size_t index) const {
  // After flushing, every record, the last one included, lies wholly in the file.
  if (!unwritten_.empty()) Flush();
  const uint64_t start = starts_.at(index);
  // The last feature ends at written_, which holds only because the buffer was just flushed. With
  // starts {0, 120, 300} and written_ 410, feature 2 spans bytes 300 to 410.
  const uint64_t end = index + 1 < starts_.size() ? starts_[index + 1] : written_;
  std::string bytes(end - start, '\0');
  MoveAll(bytes.size(), "read", [&](size_t done) {
    return pread(file_.get(), bytes.data() + done, bytes.size() - done,
                 static_cast<off_t>(start + done));
  });
  RecordReader record(bytes);
  Feature feature;
  feature.label = record.Text();
  feature.source_line = record.Number<int32_t>();
  feature.attributes.resize(record.Count());
  for (Attribute& attribute : feature.attributes) {
    // at() throws std::out_of_range for an index that no attribute name has.
    attribute.name = names_.at(record.Count());
    attribute.value = record.Text();
  }
  feature.polygons.resize(record.Count());
  for (Polygon& polygon : feature.polygons) {
    polygon.shell = record.Points();
    polygon.holes.resize(record.Count());
    for (Ring& hole : polygon.holes) hole = record.Points();
  }
  feature.lines.resize(record.Count());
  for (Ring& line : feature.lines) line = record.Points();
  feature.points = record.Points();
  return feature;
}

// When a layer of that name already exists it is returned unchanged, whatever geometry is given.
// Appending may move the existing layers, so a reference from an earlier call must not be held
// across one that appends.
Layer& GisContent::LayerNamed(const std::string& name, GeometryKind geometry) {
  for (Layer& layer : layers) {
    if (layer.name == name) return layer;
  }
  layers.emplace_back(name, geometry);
  return layers.back();
}

const Layer* GisContent::FindLayer(const std::string& name) const {
  for (const Layer& layer : layers) {
    if (layer.name == name) return &layer;
  }
  return nullptr;
}

bool IsKeyAttribute(const std::string& name) {
  static constexpr std::array<const char*, 10> kKeys = {"LHC_KOD", "ODD", "DIL", "POR",  "PSK",
                                                        "BZL",     "JP",  "OST", "ETAZ", "DR_ZKR"};
  for (const char* key : kKeys) {
    if (SameTextAscii(name, key)) return true;
  }
  return false;
}

bool IsCodeAttribute(const std::string& name) {
  static constexpr std::array<const char*, 5> kCodeEndings = {"_KOD", "_DRUH", "_ZNACKA", "_BARVA",
                                                              "_STYL"};
  static constexpr std::array<const char*, 22> kCodes = {"LES_URAD",
                                                         "TER_TYP",
                                                         "Terenni_skupina",
                                                         "Uzivatel",
                                                         "HOSP_ZP",
                                                         "POT_VLAST",
                                                         "SKUPPARC",
                                                         "INV_CIS",
                                                         "DRUH_POZ",
                                                         "PAS_OHR",
                                                         "LES_OBL",
                                                         "KAT_SPEC",
                                                         "CIL_HS",
                                                         "ORG_UROVEN1",
                                                         "ORG_UROVEN2",
                                                         "ORG_UROVEN3",
                                                         "OLH",
                                                         "HS",
                                                         "TO_DUVOD",
                                                         "DR_PUVOD",
                                                         "DR_STAV_ZPRAC",
                                                         "METODA_ZJISTENI_PRIRUSTU"};
  for (const char* ending : kCodeEndings) {
    const size_t length = std::char_traits<char>::length(ending);
    // The name must be longer than the ending, so "_KOD" alone is not a code while "LHC_KOD" is.
    if (name.size() > length && SameTextAscii(name.substr(name.size() - length), ending)) {
      return true;
    }
  }
  for (const char* code : kCodes) {
    if (SameTextAscii(name, code)) return true;
  }
  return false;
}

const std::string& AttributeValue(const Feature& feature, const std::string& name) {
  // A static empty string keeps the returned reference valid. The match here is by exact name,
  // unlike the case-insensitive matching in AttributeIndex.
  static const std::string kNone;
  for (const Attribute& attribute : feature.attributes) {
    if (attribute.name == name) return attribute.value;
  }
  return kNone;
}

}  // namespace lhx::gis
