/*
 * Tests the start-tag reader. A Recorder handler turns each start tag into a line of text and
 * collects attribute errors and progress positions, and each test compares these and the returned
 * result with expected values. Reading from memory and reading through an XmlSource that hands out
 * a few bytes at a time must give identical handler calls and results. End tags only change the
 * count of open elements, and their names are not compared with the open ones.
 */
#include "islhc/xml_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace lhx::islhc {
namespace {

using platform::W;

// Records every start tag as "NAME a=1 b=2" ("NAME/" for an empty-element tag).
class Recorder : public XmlHandler {
 public:
  std::vector<std::string> tags;
  std::vector<std::string> errors;
  std::vector<size_t> progress;
  std::vector<int> lines;  // of the tags
  size_t stop_after = 0;   // 0: never stop

  bool StartElement(const XmlStartTag& tag) override {
    std::string text(tag.name);
    // has_content is false for an empty-element tag such as <B/>, and the trailing slash keeps the
    // two kinds apart in the expected lists.
    if (!tag.has_content) text += "/";
    for (const XmlAttribute& a : tag.attributes) {
      text += " " + std::string(a.name) + "=" + std::string(a.value);
    }
    tags.push_back(text);
    lines.push_back(tag.line);
    // Returning false asks the reader to stop. With stop_after 2, the second tag returns false, so
    // exactly two tags are recorded.
    return stop_after == 0 || tags.size() < stop_after;
  }
  void AttributeError(const std::string& message) override { errors.push_back(message); }
  void Progress(size_t position, size_t) override { progress.push_back(position); }
};

struct Case {
  const char* input;
  std::vector<std::string> tags;
};

TEST(XmlReader, HandsOverStartTagsWithTheirAttributes) {
  // These cases show what the reader leaves as it is. Entities such as &apos; stay undecoded,
  // spaces inside a value are kept, either quote kind works and may contain the other, and
  // comments are skipped even inside a tag. A space after < is tolerated, and text between tags is
  // ignored.
  const Case cases[] = {
      {"<ODD ODD=\"12\">", {"ODD ODD=12"}},
      {"<KAT KATEGORIE=\"10\"/>", {"KAT/ KATEGORIE=10"}},
      {"<B/>", {"B/"}},
      {"<A>", {"A"}},
      {"<PSK PSK='1a'/>", {"PSK/ PSK=1a"}},
      {"<A X='say \"hi\"' Y=\"it's\"/>", {"A/ X=say \"hi\" Y=it's"}},
      {"<A X=\"&apos;\"/>", {"A/ X=&apos;"}},
      {"<A X = \"1\"\r\n   Y=\n'2' >", {"A X=1 Y=2"}},
      {"<A X=\" a  b \"/>", {"A/ X= a  b "}},
      {"<?xml version=\"1.0\"?>\r\n<!DOCTYPE DATAISLH SYSTEM \"x.dtd\">\r\n<D>text<E/></D>",
       {"D", "E/"}},
      {"<!-- x - y -- z --><A/><!--<B/>--><C/>", {"A/", "C/"}},
      {"<!----><A/>", {"A/"}},
      {"<A <!-- note --> X=\"1\"/>", {"A/ X=1"}},
      {"< A/>", {"A/"}},
      {"no tags at all", {}},
  };
  for (const Case& c : cases) {
    Recorder r;
    const XmlReadResult result = ReadXml(c.input, r);
    EXPECT_EQ(r.tags, c.tags) << c.input;
    EXPECT_TRUE(r.errors.empty()) << c.input;
    // Every case reads to its end, so the offset equals the input length and the element count
    // equals the number of recorded tags.
    EXPECT_EQ(result.offset, std::string(c.input).size()) << c.input;
    EXPECT_EQ(result.elements, c.tags.size()) << c.input;
  }
}

TEST(XmlReader, TracksOpenElementsWithoutMatchingEndTagNames) {
  Recorder r;
  // </X> closes B even though the names differ, so only A is still open when the input ends.
  const XmlReadResult result = ReadXml("<A><B></X><C/>", r);
  EXPECT_EQ(r.tags, (std::vector<std::string>{"A", "B", "C/"}));
  EXPECT_EQ(result.open_elements, 1);  // input ended inside A: no error
  EXPECT_FALSE(result.stopped);
}

TEST(XmlReader, ValueRunningToTheEndReportsNameAndLastLine) {
  Recorder r;
  const std::string input = "<A X=\"1\"\r\n Y=\"never closed\r\n\r\n";
  const XmlReadResult result = ReadXml(input, r);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], W("CHYBA při načítání atributu \"Y\"\r\nřádek č.4"));
  EXPECT_EQ(result.errors, r.errors);
  // A is still handed over, as an empty-element tag, with only the attribute read before the
  // error.
  EXPECT_EQ(r.tags, (std::vector<std::string>{"A/ X=1"}));  // Y dropped
  EXPECT_EQ(result.offset, input.size());
  EXPECT_EQ(result.line, 4);
}

TEST(XmlReader, MissingOpeningQuoteIsReported) {
  Recorder r;
  ReadXml("<A\nX=1", r);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0],
            W("CHYBA při načítání atributu \"X\", nenalezen úvodní apostrof nebo uvozovka\r\n"
              "řádek č.2"));
}

TEST(XmlReader, LinesCountLfOnlyFilesToo) {
  Recorder r;
  const XmlReadResult result = ReadXml("<A>\n<B>\n<C>\n", r);
  EXPECT_EQ(result.line, 4);
}

TEST(XmlReader, HandlerCanStopTheReadingAndTheResultTellsWhere) {
  Recorder r;
  r.stop_after = 2;
  const std::string input = "<A>\r\n<B X=\"1\"/>\r\n<C/>";
  const XmlReadResult result = ReadXml(input, r);
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(r.tags.size(), 2u);
  // The offset points just past the /> of B, the tag whose handler call returned false, so C is
  // never reached.
  EXPECT_EQ(result.offset, input.find("/>") + 2);
  EXPECT_EQ(result.line, 2);
}

TEST(XmlReader, ReportsProgressEvery200Bytes) {
  Recorder r;
  std::string input;
  while (input.size() < 1000) input += "<E X=\"1234567890\"/>\r\n";
  ReadXml(input, r);
  ASSERT_FALSE(r.progress.empty());
  for (size_t i = 0; i < r.progress.size(); ++i) EXPECT_EQ(r.progress[i], 200 * (i + 1));
  EXPECT_EQ(r.progress.back(), input.size() - input.size() % 200);
  EXPECT_EQ(XmlProgressText(200, 1000), W("200 bytů z celkových 1000"));
}

TEST(XmlReader, MissingFileIsNotOpened) {
  Recorder r;
  EXPECT_FALSE(ReadXmlFile("/nonexistent/dir/file.xml", r).opened);
}

// Hands a text out a few bytes at a time, so that tokens, values, comments and line ends are
// cut by the end of what the reader holds.
class Trickle : public XmlSource {
 public:
  Trickle(std::string_view text, size_t step) : text_(text), step_(step) {}
  size_t Read(char* into, size_t size) override {
    // Never hands out more than was asked for, more than step_, or more than is left. Once the
    // text is used up it returns 0, which ends the input.
    const size_t count = std::min({size, step_, text_.size()});
    std::copy_n(text_.data(), count, into);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
  size_t step_;
};

TEST(XmlReader, StreamedInSmallPiecesReadsAsFromMemory) {
  std::string long_text;
  while (long_text.size() < 700) long_text += "<E X=\"1\"\r\n Y='2'/><!-- a -- b -->\r";
  const std::string inputs[] = {
      "<?xml version=\"1.0\"?>\r\n<!DOCTYPE DATAISLH SYSTEM \"x.dtd\">\r\n<D>text<E/></D>",
      "<!-- x - y -- z --><A/><!--<B/>--><C/>",
      "<A <!-- note --> X=\"1\"/>",
      "<A X = \"1\"\r\n   Y=\n'2' >\r\n\r\n<B\rZ=\"3\"/>",
      "<A X=\"1\"\r\n Y=\"never closed\r\n\r\n",
      "<A\nX=1",
      "<A><B></X><C/>",
      long_text,
  };
  for (const std::string& input : inputs) {
    Recorder memory;
    const XmlReadResult expected = ReadXml(input, memory);
    // Steps of 1, 2, 3 and 7 bytes cut tokens, quoted values, comments and CR/LF pairs at
    // different places. Every handler call and result field must match the one-piece read.
    for (size_t step : {1, 2, 3, 7}) {
      SCOPED_TRACE(input + " by " + std::to_string(step));
      Recorder streamed;
      Trickle source(input, step);
      const XmlReadResult result = ReadXml(source, input.size(), streamed);
      EXPECT_EQ(streamed.tags, memory.tags);
      EXPECT_EQ(streamed.lines, memory.lines);
      EXPECT_EQ(streamed.errors, memory.errors);
      EXPECT_EQ(streamed.progress, memory.progress);
      EXPECT_EQ(result.offset, expected.offset);
      EXPECT_EQ(result.line, expected.line);
      EXPECT_EQ(result.elements, expected.elements);
      EXPECT_EQ(result.open_elements, expected.open_elements);
    }
  }
}

TEST(XmlStartTag, FindsAttributesByName) {
  XmlStartTag tag;
  tag.attributes = {{"OST", "3"}, {"OP", "4"}};
  // Lookups compare names exactly, case included, and a name that is not present gives an empty
  // value.
  EXPECT_EQ(tag.Value("OP"), "4");
  EXPECT_TRUE(tag.Has("OST"));
  EXPECT_FALSE(tag.Has("ost"));
  EXPECT_EQ(tag.Value("X"), "");
}

}  // namespace
}  // namespace lhx::islhc
