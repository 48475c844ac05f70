/*
 * Tests of the INI layer. IniDocument parses Windows-style text, looking up sections and keys
 * without regard to case and keeping raw bytes as they are. It rewrites the text with CRLF line
 * ends while leaving unrelated lines alone. IniFile wraps a path: reads fall back to the caller's
 * default when the file, key or number is missing or invalid, and writes create or update the
 * file. ReadAll and WriteAll bypass both classes so the tests can check the exact bytes on disk.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/text_encoding.h"
#include "support/temp_directory.h"

namespace lhx::platform {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(IniDocument, ReadsWindowsSyntax) {
  auto doc = IniDocument::Parse(
      "; comment=1\r\n"
      "top=ignored\r\n"
      "[Main]\r\n"
      "  Path = C:\\Data\\LHP  \r\n"
      "Quoted=\"  with blanks \"\r\n"
      "Single='x'\r\n"
      "Lonely\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "[ other ]\n"
      "Key=\xE8\xED\xF8 \x9A\x9E\n"  // Windows-1250 bytes are kept as they are
      "[MAIN]\n"
      "Late=in the second section of the same name\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  } cases[] = {
      {"main", "PATH", "C:\\Data\\LHP"},
      {"Main", "Quoted", "  with blanks "},
      {"Main", "Single", "x"},
      {"Main", "Lonely", std::nullopt},
      {"Main", "Empty", ""},
      {"Main", "Dup", "first"},
      {"Main", "comment", std::nullopt},
      {"Main", "Late", std::nullopt},
      {"OTHER", "key", "\xE8\xED\xF8 \x9A\x9E"},
      {"", "top", std::nullopt},
      {"Missing", "Path", std::nullopt},
  };
  // These cases show several rules. Keys and values lose surrounding blanks, and quotes are
  // stripped while the blanks inside them are kept. Entries before the first section cannot be
  // reached. "Lonely" has no "=", so Find misses it. "Empty=" gives an empty string rather than
  // nothing. A duplicate key returns its first value. A second section with the same name is
  // ignored by Find.
  for (const auto& c : cases) {
    EXPECT_EQ(doc.Find(c.section, c.key), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"Main", "other"}));
  // Unlike Find, SectionValues lists the line without "=" with an empty value and keeps both Dup
  // entries. It still leaves out the second [MAIN] section.
  EXPECT_EQ(doc.SectionValues("main"), (IniValues{{"Path", "C:\\Data\\LHP"},
                                                  {"Quoted", "  with blanks "},
                                                  {"Single", "x"},
                                                  {"Lonely", ""},
                                                  {"Empty", ""},
                                                  {"Dup", "first"},
                                                  {"Dup", "second"}}));
}

TEST(IniDocument, SetKeepsEveryOtherLine) {
  // The input starts with a UTF-8 byte order mark, uses LF line ends and has no final newline.
  auto doc = IniDocument::Parse(
      "\xEF\xBB\xBF[A]\n"
      "; keep me\n"
      "x = 1\n"
      "y=2\n"
      "\n"
      "; about B\n"
      "[B]\n"
      "z=3");
  doc.Set("a", "X", "10");   // replaced in place, the file's spelling of the key kept
  doc.Set("A", "new", "n");  // added after the section's last entry
  doc.Set("C", "k", "v w");  // new section at the end
  // The output keeps the byte order mark, switches every line to CRLF, drops the blanks around "="
  // on the rewritten line, and puts a blank line before the added section.
  EXPECT_EQ(doc.ToText(),
            "\xEF\xBB\xBF[A]\r\n"
            "; keep me\r\n"
            "x=10\r\n"
            "y=2\r\n"
            "new=n\r\n"
            "\r\n"
            "; about B\r\n"
            "[B]\r\n"
            "z=3\r\n"
            "\r\n"
            "[C]\r\n"
            "k=v w\r\n");
  EXPECT_EQ(doc.Find("a", "x"), "10");
  EXPECT_EQ(doc.Find("c", "K"), "v w");
}

TEST(IniDocument, RefusesEntriesThatWouldNotReadBack) {
  IniDocument doc;
  // A line break, an "=" in a key, a blank key or a "]" in a section name would each parse back
  // differently, so Set throws instead.
  EXPECT_THROW(doc.Set("S", "k", "line\r\n[Injected]"), std::invalid_argument);
  EXPECT_THROW(doc.Set("S", "a=b", "v"), std::invalid_argument);
  EXPECT_THROW(doc.Set("S", "  ", "v"), std::invalid_argument);
  EXPECT_THROW(doc.Set("S]x", "k", "v"), std::invalid_argument);
  // The refused calls left no trace, so Set checks its input before it changes the document.
  EXPECT_EQ(doc.ToText(), "");
}

TEST(IniFile, ReadsDefaultsFromMissingFile) {
  testing::TempDirectory dir;
  IniFile ini(dir / "none.ini");
  EXPECT_EQ(ini.ReadString("S", "k", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("S", "k", 7), 7);
  EXPECT_TRUE(ini.ReadBool("S", "k", true));
  EXPECT_TRUE(ini.ReadSectionValues("S").empty());
  EXPECT_TRUE(ini.ReadSections().empty());
}

TEST(IniFile, ReadsIntegersAndBooleans) {
  testing::TempDirectory dir;
  WriteAll(dir / "n.ini",
           "[N]\nDec= -42\nHex=$1F\nCHex=0x10\nBig=3000000000\nText=abc\nOne=1\nZero=0\n");
  IniFile ini(dir / "n.ini");
  // The expected values show that a leading blank and a sign are accepted, that "$" and "0x" both
  // mean hexadecimal, and that a value beyond int range or plain text yields the default.
  EXPECT_EQ(ini.ReadInteger("n", "dec", 0), -42);
  EXPECT_EQ(ini.ReadInteger("n", "hex", 0), 31);
  EXPECT_EQ(ini.ReadInteger("n", "chex", 0), 16);
  EXPECT_EQ(ini.ReadInteger("n", "big", 5), 5);
  EXPECT_EQ(ini.ReadInteger("n", "text", 5), 5);
  EXPECT_TRUE(ini.ReadBool("n", "one", false));
  EXPECT_FALSE(ini.ReadBool("n", "zero", true));
  EXPECT_TRUE(ini.ReadBool("n", "text", true));
}

TEST(IniFile, WriteCreatesFileThenUpdatesIt) {
  testing::TempDirectory dir;
  const std::string path = dir / W("lhx čeština.ini");
  IniFile ini(path);
  ini.WriteString("Adresare", "Mapa", W("C:\\Mapy\\Lesní"));
  ini.WriteInteger("Volby", "Rok", 2004);
  ini.WriteBool("Volby", "Odkor", true);
  ini.WriteString("ADRESARE", "mapa", "D:\\");
  // The second write changed the existing entry and kept its first spelling. A boolean is written
  // as 1, and a blank line separates the sections.
  EXPECT_EQ(ReadAll(Utf8FromWin1250(path)),
            "[Adresare]\r\nMapa=D:\\\r\n\r\n[Volby]\r\nRok=2004\r\nOdkor=1\r\n");
  EXPECT_EQ(IniFile(path).ReadInteger("volby", "rok", 0), 2004);
  EXPECT_EQ(IniFile(path).ReadSections(), (std::vector<std::string>{"Adresare", "Volby"}));
}

TEST(IniFile, WriteFailureNamesTheFile) {
  testing::TempDirectory dir;
  // The parent directory does not exist, so the write has to fail, and its message must contain
  // this path.
  const std::string path = dir / "missing-dir/x.ini";
  try {
    IniFile(path).WriteString("S", "k", "v");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
}

TEST(IniFile, DoesNotOverwriteAFileItCannotRead) {
  // Root can read a file with mode 0200, so the refusal could not be observed.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testing::TempDirectory dir;
  const std::string path = dir / "locked.ini";
  WriteAll(path, "[S]\nkeep=1\n");
  // With write-only permission the current contents cannot be read. The write must throw instead
  // of replacing the file with just the new entry, and read permission is given back before the
  // bytes are checked.
  chmod(path.c_str(), 0200);
  EXPECT_THROW(IniFile(path).WriteString("S", "k", "v"), std::runtime_error);
  chmod(path.c_str(), 0600);
  EXPECT_EQ(ReadAll(path), "[S]\nkeep=1\n");
}

}  // namespace
}  // namespace lhx::platform
