// Writing profile files: the exact bytes each change makes, and that every
// other byte stays as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/profile_document.h"

namespace {

struct WriteCase {
  const char* what;
  std::string before;
  std::string section;
  std::string key;
  std::string value;
  std::string after;
};

void PrintTo(const WriteCase& entry, std::ostream* out) { *out << entry.what; }

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesExactlyTheseBytes) {
  const WriteCase& entry = GetParam();
  ProfileDocument document(entry.before);
  EXPECT_TRUE(document.Write(entry.section, entry.key, entry.value)) << entry.what;
  EXPECT_EQ(document.bytes(), entry.after) << entry.what;
  // What was written reads back, from the edited document and from its bytes.
  const std::string_view trimmed = TrimBlanks(entry.value);
  EXPECT_EQ(document.Find(entry.section, entry.key).value_or("<missing>"), trimmed) << entry.what;
  EXPECT_EQ(ProfileDocument(document.bytes()).Find(entry.section, entry.key).value_or("<missing>"), trimmed)
      << entry.what;
}

const WriteCase kWrites[] = {
    {"new file", "", "Rectangles2", "1", "10,20,110,70", "[Rectangles2]\r\n1=10,20,110,70\r\n"},
    {"new section at the end", "[A]\r\na=1\r\n", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"new section after an unterminated last line", "[A]\r\na=1", "B", "b", "2", "[A]\r\na=1\r\n[B]\r\nb=2\r\n"},
    {"new section after a CR-only last line", "[A]\ra=1\r", "B", "b", "2", "[A]\ra=1\r[B]\r\nb=2\r\n"},
    {"new section in an LF file", "[A]\na=1\n", "B", "b", "2", "[A]\na=1\n[B]\r\nb=2\r\n"},
    {"new section after lines of no section", "; notes\r\nk=0\r\n", "S", "k", "1",
     "; notes\r\nk=0\r\n[S]\r\nk=1\r\n"},
    {"new key after the last key line, before comments and blanks",
     "[A]\r\na=1\r\n\r\n;note\r\n[B]\r\nb=2\r\n", "A", "c", "3", "[A]\r\na=1\r\nc=3\r\n\r\n;note\r\n[B]\r\nb=2\r\n"},
    {"new key after a line without =", "[A]\r\na=1\r\nflag\r\nb=2\r\ntail\r\n", "A", "c", "3",
     "[A]\r\na=1\r\nflag\r\nb=2\r\nc=3\r\ntail\r\n"},
    {"new key in a section without keys", "[A]\r\n;x\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n;x\r\n[B]\r\n"},
    {"new key after an unterminated header", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"new key after an unterminated key line", "[A]\r\na=1", "A", "b", "2", "[A]\r\na=1\r\nb=2\r\n"},
    {"new key in an LF file", "[A]\na=1\n[B]\n", "A", "c", "3", "[A]\na=1\nc=3\r\n[B]\n"},
    {"new key keeps the caller's spelling", "[General]\r\n", "GENERAL", "Title", "x", "[General]\r\nTitle=x\r\n"},
    {"key 51 is just a key", "[Rectangles1]\r\n50=1,1,2,2\r\n", "Rectangles1", "51", "3,3,4,4",
     "[Rectangles1]\r\n50=1,1,2,2\r\n51=3,3,4,4\r\n"},
    {"replacing keeps the file's spelling and line end", "[Sect]\nKey = old \n[X]\r\n", "SECT", "key", "new",
     "[Sect]\nKey = new\n[X]\r\n"},
    {"replacing keeps a CR-only line end", "[A]\ra=1\rb=2", "A", "a", "9", "[A]\ra=9\rb=2"},
    {"replacing an unterminated last line", "[A]\r\na=1", "A", "a", "22", "[A]\r\na=22"},
    {"replacing a quoted value", "[A]\r\nt=\"old\"\r\n", "A", "t", "new", "[A]\r\nt=new\r\n"},
    {"replacing an empty value", "[A]\r\nt=\r\nu=1\r\n", "A", "t", "x", "[A]\r\nt=x\r\nu=1\r\n"},
    {"replacing the first of duplicate keys", "[A]\r\nk=1\r\nK=2\r\n", "a", "k", "3", "[A]\r\nk=3\r\nK=2\r\n"},
    {"writing into the first of duplicate sections", "[A]\r\na=1\r\n[A]\r\nb=2\r\n", "A", "b", "3",
     "[A]\r\na=1\r\nb=3\r\n[A]\r\nb=2\r\n"},
    {"a key before the first header is not replaced", "k=0\r\n[S]\r\n", "S", "k", "1", "k=0\r\n[S]\r\nk=1\r\n"},
    {"values are written as given", "", "S", "k", "  spaced \"out\"  ", "[S]\r\nk=  spaced \"out\"  \r\n"},
    {"an empty value", "", "QuitAfterExecute3", "7", "", "[QuitAfterExecute3]\r\n7=\r\n"},
    {"names are trimmed", "", " S\t", " k ", "v", "[S]\r\nk=v\r\n"},
    {"letter case of values is kept", "[Debug]\r\nLogging=TRUE\r\n", "Debug", "Logging", "true",
     "[Debug]\r\nLogging=true\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileWrite, testing::ValuesIn(kWrites));

struct RefusedCase {
  const char* what;
  std::string section;
  std::string key;
  std::string value;
};

void PrintTo(const RefusedCase& entry, std::ostream* out) { *out << entry.what; }

class ProfileRefusedWrite : public testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileRefusedWrite, ChangesNothing) {
  const RefusedCase& entry = GetParam();
  const std::string before = "[A]\r\na=1\r\n";
  ProfileDocument document(before);
  EXPECT_FALSE(document.Write(entry.section, entry.key, entry.value)) << entry.what;
  EXPECT_EQ(document.bytes(), before) << entry.what;
}

const RefusedCase kRefused[] = {
    {"empty section", "", "k", "v"},
    {"blank section", " \t", "k", "v"},
    {"empty key", "A", "", "v"},
    {"] in a section name", "a]b", "k", "v"},
    {"line break in a section name", "a\nb", "k", "v"},
    {"= in a key", "A", "a=b", "v"},
    {"key that would be a comment", "A", ";k", "v"},
    {"key that would be a header", "A", "[k", "v"},
    {"CR LF in a value", "A", "a", "x\r\n[B]"},
    {"CR in a value", "A", "a", "x\ry"},
    {"LF in a key", "A", "a\nb", "v"},
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileRefusedWrite, testing::ValuesIn(kRefused));

struct DeleteCase {
  const char* what;
  std::string before;
  std::string section;
  std::string after;
};

void PrintTo(const DeleteCase& entry, std::ostream* out) { *out << entry.what; }

class ProfileDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(ProfileDelete, RemovesTheSectionAndItsLines) {
  const DeleteCase& entry = GetParam();
  ProfileDocument document(entry.before);
  EXPECT_TRUE(document.DeleteSection(entry.section)) << entry.what;
  EXPECT_EQ(document.bytes(), entry.after) << entry.what;
  EXPECT_TRUE(document.KeyNames(entry.section).empty()) << entry.what;
}

const DeleteCase kDeletes[] = {
    {"middle section with its comments and blank lines", "[A]\r\na=1\r\n[B]\r\nb=2\r\n;c\r\n\r\n[C]\r\nc=3\r\n",
     "b", "[A]\r\na=1\r\n[C]\r\nc=3\r\n"},
    {"last section, unterminated", "[A]\r\na=1\r\n[B]\r\nb=2", "B", "[A]\r\na=1\r\n"},
    {"first section after lines of no section", "; top\r\nk=0\r\n[A]\r\na=1\r\n[B]\r\n", "A",
     "; top\r\nk=0\r\n[B]\r\n"},
    {"every section of the name", "[A]\r\n1=1\r\n[B]\r\n2=2\r\n[a]\r\n3=3\r\n", "A", "[B]\r\n2=2\r\n"},
    {"a header with text after it", "[Rectangles3] old\nx\n[AviFileName3]\n1=clip.avi\n", "RECTANGLES3",
     "[AviFileName3]\n1=clip.avi\n"},
    {"the only section", "[A]\r\na=1\r\n", "A", ""},
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileDelete, testing::ValuesIn(kDeletes));

TEST(ProfileDelete, MissingSectionChangesNothing) {
  const std::string before = "[A]\r\na=1\r\n;[B]\r\n";
  ProfileDocument document(before);
  EXPECT_FALSE(document.DeleteSection("B"));
  EXPECT_EQ(document.bytes(), before);
}

TEST(ProfileDelete, LaterWritesSeeTheRemainingSections) {
  ProfileDocument document("[A]\r\na=1\r\n[B]\r\nb=2\r\n");
  ASSERT_TRUE(document.DeleteSection("A"));
  ASSERT_TRUE(document.Write("B", "c", "3"));
  ASSERT_TRUE(document.Write("A", "a", "4"));
  EXPECT_EQ(document.bytes(), "[B]\r\nb=2\r\nc=3\r\n[A]\r\na=4\r\n");
}

// A file written by hand, with every kind of line the reader knows.
const std::string kMessyFile =
    "; made by hand\r\n"
    "orphan = 0\n"
    "\r\n"
    "  [ General ]  trailing text\r\n"
    "Title = \"My menu\"  \r\n"
    "\tJunk line without equals\r\n"
    "# not a comment = really\n"
    "[Rectangles1]\r"
    "1=10,20,110,60\r"
    "2 =\t5,5,6,6\r\n"
    ";2=commented\r\n"
    "[rectangles1]\r\n"
    "3=shadowed\r\n"
    "[Executable1]\r\n"
    "1=_menu2\r\n"
    "1=duplicate\r\n"
    "2='notepad.exe readme.txt'\r\n"
    "[Debug]\n"
    "Logging=TRUE";

struct MessyKey {
  std::string section;
  std::string key;
  std::string value;
  std::string line;         // the line that holds it, without its end
  std::string changedLine;  // that line once the value is X
};

const std::vector<MessyKey> kMessyKeys = {
    {"General", "Title", "My menu", "Title = \"My menu\"  ", "Title = X"},
    {"General", "# not a comment", "really", "# not a comment = really", "# not a comment = X"},
    {"Rectangles1", "1", "10,20,110,60", "1=10,20,110,60", "1=X"},
    {"Rectangles1", "2", "5,5,6,6", "2 =\t5,5,6,6", "2 =\tX"},
    {"Executable1", "1", "_menu2", "1=_menu2", "1=X"},
    {"Executable1", "2", "notepad.exe readme.txt", "2='notepad.exe readme.txt'", "2=X"},
    {"Debug", "Logging", "TRUE", "Logging=TRUE", "Logging=X"},
};

TEST(ProfilePreservation, ReplacingOneValueLeavesEveryOtherByte) {
  for (const MessyKey& target : kMessyKeys) {
    SCOPED_TRACE(target.section + "/" + target.key);
    ProfileDocument document(kMessyFile);
    ASSERT_TRUE(document.Write(target.section, target.key, "X"));

    std::string expected = kMessyFile;
    const std::size_t line = expected.find(target.line);
    ASSERT_NE(line, std::string::npos);
    expected.replace(line, target.line.size(), target.changedLine);
    EXPECT_EQ(document.bytes(), expected);

    for (const MessyKey& other : kMessyKeys) {
      const std::string wanted = &other == &target ? "X" : other.value;
      EXPECT_EQ(document.Find(other.section, other.key).value_or("<missing>"), wanted)
          << other.section << "/" << other.key;
    }
    EXPECT_EQ(document.Find("rectangles1", "3"), std::nullopt) << "a duplicate section came to light";
  }
}

TEST(ProfilePreservation, AddingAndDeletingLeaveOtherLinesAlone) {
  ProfileDocument document(kMessyFile);
  ASSERT_TRUE(document.Write("Rectangles1", "4", "1,2,3,4"));
  ASSERT_TRUE(document.Write("Sounds", "1", "chimes.wav"));
  ASSERT_TRUE(document.DeleteSection("Executable1"));
  const std::string expected =
      "; made by hand\r\n"
      "orphan = 0\n"
      "\r\n"
      "  [ General ]  trailing text\r\n"
      "Title = \"My menu\"  \r\n"
      "\tJunk line without equals\r\n"
      "# not a comment = really\n"
      "[Rectangles1]\r"
      "1=10,20,110,60\r"
      "2 =\t5,5,6,6\r\n"
      "4=1,2,3,4\r\n"
      ";2=commented\r\n"
      "[rectangles1]\r\n"
      "3=shadowed\r\n"
      "[Debug]\n"
      "Logging=TRUE\r\n"
      "[Sounds]\r\n"
      "1=chimes.wav\r\n";
  EXPECT_EQ(document.bytes(), expected);
}

}  // namespace
