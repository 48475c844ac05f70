// The grouper: files its input element into a hierarchy of group entities below its
// output, one level per property list of its criterion. At each level the property values
// of the input, joined, name the group; missing groups are created.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/list_elements.h"
#include "framework/tool.h"

namespace lhx {

// A criterion level that also names the class of its group entities and, optionally, a
// sub-element (name and class) placed in every new group, into which the walk continues.
class TPropsAndClass : public TPropertyList {
  LHX_ELEMENT_CLASS(TPropsAndClass, TPropertyList)

 public:
  std::string group_class_name;
  std::string sub_element_name;
  std::string sub_element_class_name;
};

class TGroupper : public TTool {
  LHX_ELEMENT_CLASS(TGroupper, TTool)

 public:
  ~TGroupper() override;

  TEntity* GetCriterion() const { return criterion_.Get(); }
  // Frees the criterion held so far and holds the new one as a child.
  void SetCriterion(TEntity* criterion);
  const std::string& GetOwnerClass() const { return owner_class_; }
  void SetOwnerClass(const std::string& name) { owner_class_ = name; }
  // "target=source": after filing, the group's property target is set from the input's
  // property source.
  void SetNextAssigment(const std::string& pair);
  bool GetDoItEmpty() const { return do_it_empty_; }
  void SetDoItEmpty(bool on) { do_it_empty_ = on; }

  // When there is no output yet, a TOwnerEntity is created as output. It is freed with the
  // grouper unless an entity has taken it over by then.
  void Execute() override;

  // Called with the final group and the element filed into it, so that groups with a
  // bounding rectangle can enlarge it (and those of their owners). Installed by the
  // geometry; null when none.
  using GroupFiledHook = void (*)(TEntity& group, TElement& element);
  static void SetGroupFiledHook(GroupFiledHook hook);

 private:
  TEntity* GroupForLevel(TEntity& current, TPropertyList& level, TElement& input);
  TEntity* NewGroup(const std::string& class_name, const std::string& name);

  WeakRef<TEntity> criterion_;
  std::string owner_class_ = "TNameEntity";
  std::vector<std::pair<std::string, std::string>> assignments_;  // target, source
  bool do_it_empty_ = false;
  WeakRef<TEntity> created_output_;
};

}  // namespace lhx
