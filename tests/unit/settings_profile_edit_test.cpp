// Edits of a profile document update what it knows in place instead of
// parsing the file again: after every edit of long random sequences, each
// answer (names, values, line numbers) equals that of a fresh parse of
// the edited bytes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/profile_document.h"

namespace {

const std::vector<std::string> kStarts = {
    "",
    "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n",
    "[A]\nx=1\n\n; note\n[B]\nz=\n",
    "[A]\rx=1\r[b]\ry = 'q'\r",
    "[A]\r\nx=1\r\n[B]\r\nz=3",  // the last line has no end
    "[A]",
    "x=before any section\r\n[A]\r\nno key here\r\n x = \"1\" \r\n[a]\r\nx=dup\r\n",
    "[A]\r\n=empty name\r\nx=\r\n\r\n[C]\r\n",
};
const std::vector<std::string> kSections = {"A", "a ", "B", "C", "New"};
const std::vector<std::string> kKeys = {"x", "X", "y", "z", "w", "1"};
const std::vector<std::string> kValues = {"", "1", " padded ", "'quoted'", "\"", "a=b", "longer value than before"};

void ExpectSameAnswers(const ProfileDocument& edited, const std::string& history) {
  const ProfileDocument fresh(edited.bytes());
  SCOPED_TRACE(history);
  ASSERT_EQ(edited.SectionNames(), fresh.SectionNames());
  for (const std::string& section : kSections) {
    ASSERT_EQ(edited.LineOfSection(section), fresh.LineOfSection(section)) << section;
    ASSERT_EQ(edited.KeyNames(section), fresh.KeyNames(section)) << section;
    for (const std::string& key : kKeys) {
      ASSERT_EQ(edited.Find(section, key), fresh.Find(section, key)) << section << "/" << key;
      ASSERT_EQ(edited.LineOfKey(section, key), fresh.LineOfKey(section, key)) << section << "/" << key;
    }
  }
}

TEST(ProfileEdits, AnswerAsAFreshParseAfterEveryEdit) {
  std::mt19937 random(20261219);
  const auto pick = [&random](const std::vector<std::string>& from) -> const std::string& {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  for (const std::string& start : kStarts) {
    for (int round = 0; round < 20; ++round) {
      ProfileDocument document(start);
      std::string history = "start: " + start;
      for (int step = 0; step < 30; ++step) {
        const auto kind = random() % 10;
        if (kind == 0) {
          const std::string& section = pick(kSections);
          (void)document.DeleteSection(section);
          history += "\ndelete [" + section + "]";
        } else if (kind == 1) {
          const std::string& section = pick(kSections);
          const std::string& key = pick(kKeys);
          (void)document.DeleteKey(section, key);
          history += "\ndelete [" + section + "] " + key;
        } else {
          const std::string& section = pick(kSections);
          const std::string& key = pick(kKeys);
          const std::string& value = pick(kValues);
          ASSERT_TRUE(document.Write(section, key, value));
          history += "\nwrite [" + section + "] " + key + "=" + value;
          ASSERT_EQ(ProfileDocument(document.bytes()).Find(section, key), document.Find(section, key)) << history;
        }
        ExpectSameAnswers(document, history);
      }
    }
  }
}

TEST(ProfileEdits, DeletingAKeyRemovesItsWholeLineOnly) {
  struct DeleteCase {
    std::string before;
    const char* section;
    const char* key;
    bool found;
    std::string after;
  };
  const DeleteCase cases[] = {
      {"[A]\r\nx=1\r\ny=2\r\n[B]\r\nx=3\r\n", "A", "x", true, "[A]\r\ny=2\r\n[B]\r\nx=3\r\n"},
      {"[A]\nx=1\ny=2\n", "a", "Y", true, "[A]\nx=1\n"},
      {"[A]\rx=1\ry=2", "A", "y", true, "[A]\rx=1\r"},
      {"[A]\r\n  x = 1 \r\n; note\r\n", "A", "x", true, "[A]\r\n; note\r\n"},
      // Of two keys of one name the first goes, as a lookup finds it.
      {"[A]\r\nx=1\r\nx=2\r\n", "A", "x", true, "[A]\r\nx=2\r\n"},
      // The section stays when its last key goes.
      {"[A]\r\nx=1\r\n", "A", "x", true, "[A]\r\n"},
      {"[A]\r\nx=1\r\n", "A", "z", false, "[A]\r\nx=1\r\n"},
      {"[A]\r\nx=1\r\n", "B", "x", false, "[A]\r\nx=1\r\n"},
  };
  for (const DeleteCase& deletion : cases) {
    ProfileDocument document(deletion.before);
    EXPECT_EQ(document.DeleteKey(deletion.section, deletion.key), deletion.found) << deletion.before;
    EXPECT_EQ(document.bytes(), deletion.after) << deletion.before;
  }
}

TEST(ProfileEdits, LineNumbersCountEveryKindOfLineEnd) {
  const ProfileDocument document("; top\r\n[A]\nx=1\ry=2\n\n[B]\r\n  z = 3");
  EXPECT_EQ(document.LineOfSection("A"), 2u);
  EXPECT_EQ(document.LineOfKey("A", "x"), 3u);
  EXPECT_EQ(document.LineOfKey("a", "Y"), 4u);
  EXPECT_EQ(document.LineOfSection("B"), 6u);
  EXPECT_EQ(document.LineOfKey("B", "z"), 7u);
  EXPECT_EQ(document.LineOfKey("B", "q"), std::nullopt);
  EXPECT_EQ(document.LineOfSection("C"), std::nullopt);
}

TEST(ProfileEdits, WritingTheSameValueChangesNothing) {
  ProfileDocument document("[A]\r\nx=1\r\n");
  const std::uint64_t revision = document.revision();
  ASSERT_TRUE(document.Write("A", "x", "1"));
  EXPECT_EQ(document.revision(), revision);
  ASSERT_TRUE(document.Write("A", "x", "2"));
  EXPECT_NE(document.revision(), revision);
}

}  // namespace
