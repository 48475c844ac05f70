/*
 * Tests path expressions evaluated from an element. Each dot-separated step reads a property,
 * follows an object property, or searches an entity's children with FINDELEMENTBYNAME or
 * FINDELEMENTBYCLASS, and the search keywords may be written in any case. The fixture builds root
 * holding DATA holding sample, with sample's Link pointing back at DATA. Error tests check the
 * exact messages, which cite the character position where parsing stopped.
 */
#include <gtest/gtest.h>

#include "framework/class_registry.h"
#include "framework/entity.h"
#include "framework/kasor_error.h"
#include "platform/text_encoding.h"
#include "test_classes.h"

namespace lhx {
namespace {

using platform::W;
using testing::TSample;

// Returns the message of the KasorError the path throws, or "no error" when it evaluates without
// one.
std::string PathError(TElement& start, const std::string& path) {
  try {
    start.GetValueByPath(path);
  } catch (const KasorError& e) {
    return e.what();
  }
  return "no error";
}

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Paths name TSample by class, so it must be in the global registry. Registration is skipped
    // when an earlier test already did it.
    if (FindClass("TSample") == nullptr) RegisterClass(TSample::StaticClass());
    data = new TOwnerEntity("DATA");
    sample = new TSample();
    sample->SetName("sample");
    sample->text = "hello";
    root.SetNextElement(data);
    data->SetNextElement(sample);
    sample->link = data;
  }
  TOwnerEntity root{"root"};
  TOwnerEntity* data = nullptr;
  TSample* sample = nullptr;
};

TEST_F(PathsTest, ReadsValuesThroughSearchesAndObjectProperties) {
  EXPECT_EQ(root.GetValueByPath("FINDELEMENTBYNAME(DATA).Name"), "DATA");
  EXPECT_EQ(root.GetValueByPath("findElementByName( data ).findelementbyclass(TSample).Text"),
            "hello");
  // Link is an object property, so the step moves to the linked DATA entity before reading Name.
  EXPECT_EQ(sample->GetValueByPath("Link.Name"), "DATA");
  EXPECT_EQ(root.GetValuesByPath("FINDELEMENTBYNAME(DATA).Count"), std::vector<std::string>{"1"});
  EXPECT_EQ(root.GetValuesByPath("ELEMENT.Name"), std::vector<std::string>{"DATA"});
  EXPECT_EQ(root.GetValuesByPath("FINDELEMENTBYNAME(DATA).ELEMENT.Text"),
            std::vector<std::string>{"hello"});
}

TEST_F(PathsTest, ElementPaths) {
  EXPECT_EQ(root.GetElementByPath("FINDELEMENTBYNAME(DATA)"), data);
  // When GetElementByPath ends on a search, text after the closing parenthesis is not read.
  EXPECT_EQ(root.GetElementByPath("FINDELEMENTBYNAME(DATA)ignored"), data);
  EXPECT_EQ(root.GetElementByPath("FINDELEMENTBYNAME(DATA).FINDELEMENTBYNAME(sample).Link"), data);
}

TEST_F(PathsTest, ErrorsNameThePosition) {
  // In this path the character b sits at index 4 counting from 0, where a dot has to follow the
  // closing parenthesis.
  EXPECT_EQ(PathError(root, "X(a)b"), W("Chyba syntaxe. .. na pozici 4 očekávám \".\""));
  TOwnerElement leaf("leaf");
  EXPECT_EQ(PathError(leaf, "Name(a)"), W("Objekt na pozici 4 není Entita ... nelze prohledávat"));
  EXPECT_EQ(PathError(root, "FINDELEMENTBYNAME(DATA.Name"),
            W("Chyba syntaxe. .. na pozici 23 očekávám \")\""));
  EXPECT_EQ(PathError(root, "FINDELEMENTBYNAME(nothing).Name"),
            W("Chyba ... nenalezl jsem objekt nothing"));
  // An unknown search keyword fails the same way as a search that finds nothing, naming the
  // argument.
  EXPECT_EQ(PathError(root, "UNKNOWN(x).Name"), W("Chyba ... nenalezl jsem objekt x"));
  // ELEMENT fails when started from an element that is not an entity, and it also fails when the
  // path runs on past a plain value.
  EXPECT_THROW(leaf.GetValuesByPath("ELEMENT.Name"), KasorError);
  EXPECT_THROW(root.GetValuesByPath("ELEMENT.Name.More"), KasorError);
}

}  // namespace
}  // namespace lhx
