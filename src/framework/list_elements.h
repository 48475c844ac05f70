// List elements: a list of integers, a list of named strings (name=value items), and a
// property list whose values are read from another element's properties.
#pragma once

#include <string>
#include <vector>

#include "framework/entity.h"
#include "framework/value_elements.h"

namespace lhx {

class TIntegerListElement : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TIntegerListElement, TOwnerEntity)

 public:
  TIntegerListElement() = default;
  TIntegerListElement(bool sorted, bool duplicates) : sorted_(sorted), duplicates_(duplicates) {}

  bool Sorted() const { return sorted_; }
  bool Duplicates() const { return duplicates_; }

  // Appends; a sorted list inserts after the equal values instead, and drops a value it
  // already holds unless duplicates are allowed.
  void Add(int value);
  // Adds every part of a comma-separated text that is an integer.
  void AddFromText(const std::string& text);
  int ValueAt(int index);
  bool Contains(int value);
  std::vector<int> Values();

 private:
  bool sorted_ = false;
  bool duplicates_ = false;
};

class TStringListElement : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TStringListElement, TOwnerEntity)

 public:
  TStringElement* ItemAt(int index);
  std::string NameAt(int index);
  std::string UpperNameAt(int index);
  std::string ValueAt(int index);
  void SetValueAt(int index, const std::string& text);
  void SetNameAt(int index, const std::string& name);

  TStringElement* FindItem(const std::string& name);
  std::string ValueOf(const std::string& name);
  int IntValueOf(const std::string& name);
  void SetValue(const std::string& name, const std::string& text);
  TStringElement* AddItem(const std::string& name, const std::string& text);

  void SetNextValue(const std::string& text);
  void SetNextName(const std::string& name);
  void SetNextNameIsValue(const std::string& text);
  // Every non-empty line: with "=" as name=value, otherwise as a name.
  void SetNextStringList(const std::vector<std::string>& lines);
  // The published form takes the lines as one text.
  void SetNextStringListText(const std::string& text);
  void SetLoadFromFile(const std::string& path);
  void SetSaveToFile(const std::string& path);

  std::vector<std::string> ToStrings();
  void SplitNameValues();

  // The items act as extra properties: a published property answers first when it has a
  // value; otherwise the item of that name.
  std::string GetPropertyText(const std::string& name) override;
  void SetPropertyText(const std::string& name, const std::string& text) override;
};

class TPropertyList : public TStringListElement {
  LHX_ELEMENT_CLASS(TPropertyList, TStringListElement)

 public:
  std::string GetDelimiter() const { return delimiter_; }
  void SetDelimiter(const std::string& delimiter) { delimiter_ = delimiter; }
  // Fills every item's text from the element's property of the item's name; a name with a
  // leading "-" negates the value.
  void SetElement(TElement* element);
  std::string GetCatenation();

 private:
  std::string delimiter_;
};

// The base of property bags.
class TProperties : public TOwnerEntity {
  LHX_ELEMENT_CLASS(TProperties, TOwnerEntity)
};

// A property bag: its children are value elements, one per property, named by it.
class TDynamicProperties : public TProperties {
  LHX_ELEMENT_CLASS(TDynamicProperties, TProperties)

 public:
  bool HasProperty(const std::string& name) override;
  std::string GetPropertyText(const std::string& name) override;
  void SetPropertyText(const std::string& name, const std::string& text) override;
  int GetPropertyInt(const std::string& name) override;
  void SetPropertyInt(const std::string& name, int value) override;
  bool GetPropertyBool(const std::string& name) override;
  void SetPropertyBool(const std::string& name, bool value) override;

 private:
  TTypeElement* Child(const std::string& name);
};

}  // namespace lhx
