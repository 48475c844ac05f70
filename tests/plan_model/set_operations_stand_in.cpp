// Stand-ins for set operations that the plan base provides in full; weak, so that the full
// versions replace them as soon as the plan base defines them.
#include "framework/text_utils.h"
#include "plan_model/forest_set.h"

namespace lhx {

// Walks the members in order and appends the named property's text plus the separator for each
// member that has the property, then cuts the trailing separator. Members "A" and "B" with ", "
// give "A, B". No matching member gives an empty string.
__attribute__((weak)) std::string TLesniMnozina::SpojeniProperty(const std::string& property,
                                                                 const std::string& separator) {
  std::string text;
  for (TElement* m : Members()) {
    if (!m->HasProperty(property)) continue;
    text += m->GetPropertyText(property) + separator;
  }
  // The empty check stops the length from going below zero when nothing was appended.
  return text.empty() ? text : text.substr(0, text.size() - separator.size());
}

// Writes the k-th separator-delimited piece of the text into the k-th member, creating a member
// whenever the set is too short. Empty text changes nothing, while "a,,b" writes three pieces with
// an empty middle one.
__attribute__((weak)) void TLesniMnozina::RozdelDoPrvku(const std::string& property,
                                                        const std::string& text, char separator) {
  if (text.empty()) return;
  size_t start = 0;
  for (int k = 0;; ++k) {
    const size_t at = text.find(separator, start);
    // On the last piece the length is npos, so substr takes the rest of the text.
    std::string item = text.substr(start, at == std::string::npos ? at : at - start);
    std::vector<TElement*> members = Members();
    if (static_cast<int>(members.size()) <= k) {
      SetNextElement(MemberClass().Create());
      // The members are read again after the new one is added, so members[k] exists on the next
      // line.
      members = Members();
    }
    // Pieces written to the NAME property pass through MemberName first.
    if (UpperCase(property) == "NAME") item = MemberName(item);
    members[k]->SetPropertyText(property, item);
    if (at == std::string::npos) return;
    start = at + 1;
  }
}

// Compares the key property with the key after trimming and upper-casing both, so the last
// matching member wins. Returns "*0" for an empty set and "*" when no member matches.
__attribute__((weak)) std::string TLesniMnozina::HodnotaPodleProperty(
    const std::string& key_property, const std::string& key, const std::string& value_property) {
  std::vector<TElement*> members = Members();
  if (members.empty()) return "*0";
  std::string answer = "*";
  for (TElement* m : members) {
    if (UpperCase(Trim(m->GetPropertyText(key_property))) == UpperCase(Trim(key))) {
      answer = m->GetPropertyText(value_property);
    }
  }
  return answer;
}

// Returns the index of the first member whose integer property equals the value, and the count of
// matches over the whole set, which need not be adjacent. No match gives {0, 0}.
__attribute__((weak)) std::pair<int, int> TLesniMnozina::RozsahPodleProperty(
    const std::string& property, int value) {
  std::vector<TElement*> members = Members();
  int first = -1, count = 0;
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    if (members[i]->GetPropertyInt(property) != value) continue;
    if (first < 0) first = i;
    ++count;
  }
  return {first < 0 ? 0 : first, count};
}

}  // namespace lhx
