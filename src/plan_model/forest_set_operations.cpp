// Operations of a set over its members: maxima, sums, joined texts, look-ups by a property's
// value and the run search over members sorted by an integer property.
#include <fmt/format.h>

#include "framework/number_text.h"
#include "framework/text_utils.h"
#include "plan_model/forest_set.h"
#include "platform/user_interface.h"

namespace lhx {

namespace {
// The text compared by the look-ups: trimmed and upper-cased.
std::string Key(std::string_view text) {
  // Both sides of each look-up comparison pass through this, so " ab " matches "AB".
  return UpperCase(Trim(text));
}
}  // namespace

TElement* TLesniMnozina::PrvekSMaximem(const std::string& property) {
  TElement* best = nullptr;
  // Starts far below any ordinary value; the strict > keeps the first of equal maxima, and null
  // comes back when no child has the property.
  double maximum = -1e21;
  for (TElement* child : Elements()) {
    if (child == nullptr || !child->HasProperty(property)) continue;
    const double value = TextToFloat(child->GetPropertyText(property));
    if (value > maximum) {
      maximum = value;
      best = child;
    }
  }
  return best;
}

double TLesniMnozina::SoucetProperty(const std::string& property) {
  double sum = 0;
  for (TElement* child : Elements()) {
    if (child != nullptr && child->HasProperty(property)) {
      sum += TextToFloat(child->GetPropertyText(property));
    }
  }
  return sum;
}

std::string TLesniMnozina::SpojeniProperty(const std::string& property,
                                           const std::string& separator) {
  std::string joined;
  bool any = false;
  for (TElement* child : Elements()) {
    if (child == nullptr || !child->HasProperty(property)) continue;
    // The separator goes only between children that have the property: 10 and 32E joined with "/"
    // give "10/32E".
    if (any) joined += separator;
    joined += child->GetPropertyText(property);
    any = true;
  }
  return joined;
}

void TLesniMnozina::NastavPropertyVsem(const std::string& property, const std::string& value) {
  // Loops over a copy of the children, so a setter that changes them does not disturb the loop.
  for (TElement* child : std::vector<TElement*>(Elements())) {
    if (child != nullptr) child->SetPropertyText(property, value);
  }
}

void TLesniMnozina::RozdelDoPrvku(const std::string& property, const std::string& text,
                                  char separator) {
  if (text.empty()) return;
  // For NAME each item gets the prefix, so the members stay findable by key.
  const bool is_name = UpperCase(property) == "NAME";
  size_t start = 0;
  // The k-th item goes to the k-th child, counted over all children, and missing children are
  // created as members; "10/32E" in an empty KTG set makes "KTG 10" and "KTG 32E". Empty items
  // between separators are kept.
  for (int k = 0;; ++k) {
    const size_t end = text.find(separator, start);
    std::string item =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (GetCount() <= k) {
      TElement* member = MemberClass().Create();
      if (member == nullptr) return;
      SetNextElement(member);
      // When adding did not raise the count, the remaining items are dropped.
      if (GetCount() <= k) return;  // refused by the set
    }
    if (is_name) item = MemberName(item);
    GetElement(k)->SetPropertyText(property, item);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

std::string TLesniMnozina::HodnotaPodleProperty(const std::string& key_property,
                                                const std::string& key,
                                                const std::string& value_property) {
  // An empty set gives "*0", no match gives "*", and with several matches the last one's value
  // wins.
  if (GetCount() == 0) return "*0";
  std::string value = "*";
  const std::string wanted = Key(key);
  for (TElement* child : Elements()) {
    if (child == nullptr || !child->HasProperty(key_property)) continue;
    if (Key(child->GetPropertyText(key_property)) == wanted) {
      value = child->GetPropertyText(value_property);
    }
  }
  return value;
}

TElement* TLesniMnozina::PrvekPodleHodnotyProperty(const std::string& property,
                                                   const std::string& value) {
  const std::string wanted = Key(value);
  try {
    // The current member is checked first so it wins over other matches; otherwise the last
    // matching child is returned.
    TElement* current = AktualniJePlatny() ? AktualniPrvek() : nullptr;
    if (current != nullptr && Key(current->GetPropertyText(property)) == wanted) return current;
    TElement* found = nullptr;
    for (TElement* child : Elements()) {
      if (child != nullptr && Key(child->GetPropertyText(property)) == wanted) found = child;
    }
    return found;
  } catch (const std::exception&) {
    platform::Ui().ShowMessage(
        fmt::format("chyba PrvekPodleHodnotyProperty \"{}\"{}\"", property, value));
    return nullptr;
  }
}

bool TLesniMnozina::ExistujePrvekSHodnotou(const std::string& property, const std::string& value) {
  return PrvekPodleHodnotyProperty(property, value) != nullptr;
}

std::pair<int, int> TLesniMnozina::RozsahPodleProperty(const std::string& property, int value) {
  const int n = GetCount();
  if (n == 0) return {0, 0};
  auto p = [&](int index) { return GetElement(index)->GetPropertyInt(property); };
  // Halving search for the last index whose value is at most `value`; the clamp keeps i + step
  // within the last index. Example: values 1,2,2,2,3 and value 2: i goes 0 to 3, is clamped to 2,
  // then steps back to 3.
  int step = n;
  int i = 0;
  while (step > 1) {
    step = (step + 1) / 2;
    if (i + step > n - 1) i = n - step - 1;
    if (value >= p(i + step)) i += step;
  }
  // No match gives a zero count at the index where the search stopped.
  if (p(i) != value) return {i, 0};
  while (i > 0 && p(i) == value) --i;
  // The walk back stops at index 0 or one before the run, and this step puts i on the run's first
  // member; in the example i walks to 0, moves to 1, and the count of 3 gives {1, 3}.
  if (p(i) != value) ++i;
  int count = 0;
  while (i + count < n && p(i + count) == value) ++count;
  return {i, count};
}

void TLesniMnozina::NastavPrvniJakoAktualni(TElement* element) {
  // Depth-first over the tree: each set makes its first member current, and every child that is a
  // plan element is visited in turn.
  auto* set = ElementCast<TLesniMnozina>(element);
  if (set != nullptr) {
    if (TElement* first = set->FirstMember()) set->SetAktualniPrvek(first);
  }
  auto* entity = ElementCast<TEntity>(element);
  if (entity == nullptr) return;
  for (TElement* child : entity->Elements()) {
    if (ElementCast<TObecnyLesniPrvek>(child) != nullptr) NastavPrvniJakoAktualni(child);
  }
}

}  // namespace lhx
