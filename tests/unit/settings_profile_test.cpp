// Reading profile files as Windows programs and people write them.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "common/profile_document.h"

namespace {

struct LookupCase {
  const char* what;
  std::string bytes;
  std::string section;
  std::string key;
  std::optional<std::string> expected;
};

void PrintTo(const LookupCase& entry, std::ostream* out) { *out << entry.what; }

class ProfileLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ProfileLookup, FindsWhatTheFileSays) {
  const LookupCase& entry = GetParam();
  const ProfileDocument document(entry.bytes);
  const std::optional<std::string_view> found = document.Find(entry.section, entry.key);
  if (entry.expected) {
    ASSERT_TRUE(found.has_value()) << entry.what;
    EXPECT_EQ(std::string(*found), *entry.expected) << entry.what;
  } else {
    EXPECT_FALSE(found.has_value()) << entry.what << ": found '" << std::string(found.value_or("")) << "'";
  }
}

const LookupCase kLookups[] = {
    {"plain", "[General]\r\nTitle=Hello\r\n", "General", "Title", "Hello"},
    {"section and key in other case", "[general]\r\ntitle=Hi\r\n", "GENERAL", "TiTlE", "Hi"},
    {"names asked for with blanks", "[General]\r\nTitle=Hi\r\n", " General\t", "\tTitle ", "Hi"},
    {"blanks and tabs around everything", "  [ General ]  \r\n \t Title \t=\t Hello World \t\r\n", "General",
     "Title", "Hello World"},
    {"blanks inside a name stay", "[Sect ion]\r\nmy key=1\r\n", "Sect ion", "my key", "1"},
    {"LF line ends", "[S]\nk=v\nj=w\n", "S", "j", "w"},
    {"CR line ends", "[S]\rk=v\rj=w\r", "S", "j", "w"},
    {"unterminated last line", "[S]\r\nk=v", "S", "k", "v"},
    {"CR before CR LF is a line of its own", "[S]\r\r\nk=v\r\n", "S", "k", "v"},
    {"mixed line ends", "[A]\r\na=1\n[B]\rb=2\r\n", "B", "b", "2"},
    {"double quotes stripped", "[S]\r\nk=\"quoted value\"\r\n", "S", "k", "quoted value"},
    {"single quotes stripped", "[S]\r\nk='x'\r\n", "S", "k", "x"},
    {"quotes after trimming", "[S]\r\nk=  \" padded \"  \r\n", "S", "k", " padded "},
    {"only one pair of quotes", "[S]\r\nk=\"\"a\"\"\r\n", "S", "k", "\"a\""},
    {"unmatched quotes stay", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
    {"a lone quote stays", "[S]\r\nk=\"\r\n", "S", "k", "\""},
    {"inner quotes stay", "[S]\r\nk=say \"hi\"\r\n", "S", "k", "say \"hi\""},
    {"empty quotes give empty", "[S]\r\nk=\"\"\r\n", "S", "k", ""},
    {"empty value is a value", "[S]\r\nk=\r\n", "S", "k", ""},
    {"value holding =", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"semicolon line is a comment", "[S]\r\n;k=v\r\n", "S", "k", std::nullopt},
    {"indented comment", "[S]\r\n \t;k=v\r\n", "S", "k", std::nullopt},
    {"semicolon after a value is text", "[S]\r\nk=v ;note\r\n", "S", "k", "v ;note"},
    {"hash is ordinary text", "[S]\r\nk=#x\r\n", "S", "k", "#x"},
    {"hash line is a key", "[S]\r\n#k=v\r\n", "S", "#k", "v"},
    {"rest of a header line ignored", "[S] junk=1\r\nk=v\r\n", "S", "k", "v"},
    {"rest of a header line is no key", "[S] junk=1\r\n", "S", "junk", std::nullopt},
    {"header name ends at the first ]", "[a]b]\r\nk=v\r\n", "a", "k", "v"},
    {"header without ]", "[Open\r\nk=v\r\n", "Open", "k", "v"},
    {"indented header", "   [S]\r\nk=v\r\n", "S", "k", "v"},
    {"indented bracket inside a section is a header", "[A]\r\n [B]\r\nk=v\r\n", "A", "k", std::nullopt},
    {"lines before the first header", "k=v\r\n[S]\r\n", "S", "k", std::nullopt},
    {"lines before the first header are no section", "k=v\r\n[S]\r\n", "", "k", std::nullopt},
    {"first of duplicate sections wins", "[S]\r\nk=1\r\n[s]\r\nk=2\r\n", "S", "k", "1"},
    {"keys of a later duplicate section are not found", "[S]\r\nk=1\r\n[S]\r\nj=3\r\n", "S", "j", std::nullopt},
    {"first of duplicate keys wins", "[S]\r\nk=1\r\nK=2\r\n", "S", "k", "1"},
    {"line without = is no key", "[S]\r\nflag\r\n", "S", "flag", std::nullopt},
    {"line without = does not hide later keys", "[S]\r\nk\r\nk=v\r\n", "S", "k", "v"},
    {"blank lines between", "[S]\r\n\r\n  \r\nk=v\r\n", "S", "k", "v"},
    {"missing section", "[S]\r\nk=v\r\n", "T", "k", std::nullopt},
    {"missing key", "[S]\r\nk=v\r\n", "S", "j", std::nullopt},
    {"empty file", "", "S", "k", std::nullopt},
    {"key 51 is just a key", "[Rectangles1]\r\n51=1,2,3,4\r\n", "Rectangles1", "51", "1,2,3,4"},
    {"letter case of a value is the caller's business", "[Debug]\r\nLogging=true\r\n", "debug", "LOGGING", "true"},
    {"value keeps its case", "[AviAlignment]\r\n1=center\r\n", "AviAlignment", "1", "center"},
    {"section names with digits", "[Rectangles1]\r\n1=a\r\n[Rectangles12]\r\n1=b\r\n", "Rectangles12", "1", "b"},
    {"a zero byte is an ordinary byte", std::string("[S]\r\nk=a\0b\r\n", 11), "S", "k", std::string("a\0b", 3)},
};

INSTANTIATE_TEST_SUITE_P(Table, ProfileLookup, testing::ValuesIn(kLookups));

TEST(ProfileNames, ListsEachSectionOnceInFileOrderAsSpelled) {
  const ProfileDocument document("k=0\r\n[Beta]\r\n[alpha]\r\nx=1\r\n[BETA]\r\n; [Gamma]\r\n[Gamma] tail\r\n");
  EXPECT_EQ(document.SectionNames(), (std::vector<std::string_view>{"Beta", "alpha", "Gamma"}));
}

TEST(ProfileNames, ListsTheKeysOfTheFirstSectionOnce) {
  const ProfileDocument document("[S]\r\nb=1\r\nflag\r\na = 2\r\nB=3\r\n;c=4\r\n[s]\r\nd=5\r\n");
  EXPECT_EQ(document.KeyNames("s"), (std::vector<std::string_view>{"b", "a"}));
  EXPECT_TRUE(document.KeyNames("missing").empty());
}

TEST(ProfileNames, EmptyDocumentHasNothing) {
  const ProfileDocument document;
  EXPECT_TRUE(document.bytes().empty());
  EXPECT_TRUE(document.SectionNames().empty());
  EXPECT_FALSE(document.Find("S", "k").has_value());
}

}  // namespace
