// The checker's command: the text and JSON forms of one report, the quiet
// form, the exit statuses, and the installed program itself.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <variant>

#include "checker/menu_check_command.h"
#include "common/current_folder.h"
#include "tests/behaviour/checker_test_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/piped_program.h"

namespace checker_test {
namespace {

// Just enough JSON to read the checker's documents back: objects, arrays,
// strings with every escape, integers, null, true and false. A document
// that is not JSON (raw control characters in strings included) gives no
// value.
struct JsonValue;
using JsonObject = std::map<std::string, JsonValue>;
using JsonArray = std::vector<JsonValue>;
struct JsonValue {
  std::variant<std::nullptr_t, bool, long long, std::string, JsonArray, JsonObject> value;
  bool IsNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  const std::string& String() const { return std::get<std::string>(value); }
  long long Number() const { return std::get<long long>(value); }
  const JsonArray& Array() const { return std::get<JsonArray>(value); }
  const JsonObject& Object() const { return std::get<JsonObject>(value); }
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& text) : text_(text) {}

  std::optional<JsonValue> Document() {
    std::optional<JsonValue> value = Value();
    SkipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return value;
  }

 private:
  void SkipSpace() {
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
  }
  bool Take(char c) {
    SkipSpace();
    if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
    return false;
  }
  bool TakeWord(std::string_view word) {
    if (text_.compare(at_, word.size(), word) != 0) return false;
    at_ += word.size();
    return true;
  }

  std::optional<JsonValue> Value() {
    SkipSpace();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    if (c == '{') return Object();
    if (c == '[') return Array();
    if (c == '"') {
      std::optional<std::string> text = String();
      if (!text) return std::nullopt;
      return JsonValue{*text};
    }
    if (TakeWord("null")) return JsonValue{nullptr};
    if (TakeWord("true")) return JsonValue{true};
    if (TakeWord("false")) return JsonValue{false};
    std::size_t end = at_ + (c == '-' ? 1 : 0);
    while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
    if (end == at_ || (end == at_ + 1 && c == '-')) return std::nullopt;
    const long long number = std::stoll(text_.substr(at_, end - at_));
    at_ = end;
    return JsonValue{number};
  }

  std::optional<JsonValue> Object() {
    ++at_;
    JsonObject object;
    if (Take('}')) return JsonValue{object};
    do {
      SkipSpace();
      std::optional<std::string> key = String();
      if (!key || !Take(':')) return std::nullopt;
      std::optional<JsonValue> value = Value();
      if (!value) return std::nullopt;
      object.emplace(*key, *value);
    } while (Take(','));
    if (!Take('}')) return std::nullopt;
    return JsonValue{object};
  }

  std::optional<JsonValue> Array() {
    ++at_;
    JsonArray array;
    if (Take(']')) return JsonValue{array};
    do {
      std::optional<JsonValue> value = Value();
      if (!value) return std::nullopt;
      array.push_back(*value);
    } while (Take(','));
    if (!Take(']')) return std::nullopt;
    return JsonValue{array};
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xe0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
  }

  std::optional<std::string> String() {
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    ++at_;
    std::string out;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return std::nullopt;
      const char escape = text_[at_++];
      const std::map<char, char> simple{{'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                        {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};
      if (const auto found = simple.find(escape); found != simple.end()) {
        out += found->second;
      } else if (escape == 'u' && at_ + 4 <= text_.size()) {
        AppendUtf8(out, static_cast<unsigned>(std::stoul(text_.substr(at_, 4), nullptr, 16)));
        at_ += 4;
      } else {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  const std::string& text_;
  std::size_t at_ = 0;
};

struct CommandRun {
  int status = -1;
  std::string out;
  std::string errors;
};

CommandRun RunCommand(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream errors;
  CommandRun run;
  run.status = RunMenuCheck(arguments, out, errors);
  run.out = out.str();
  run.errors = errors.str();
  return run;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::optional<int> OptionalNumber(const JsonValue& value) {
  if (value.IsNull()) return std::nullopt;
  return static_cast<int>(value.Number());
}

class CheckerOutputTest : public CheckerTest {
 public:
  // Faults with and without a menu, a hotspot and a file, of both kinds.
  void BreakInSeveralPlaces() {
    Store("SelectSound", "1", "nosuch.wav");
    Store("Rectangles1", "2", "90,30,50,10");
    Store("Executable1", "3", "missing.exe");
    WriteMenu(3);
    Remove("menu2h.bmp");
  }
  std::string FolderName() const { return folder.path().string(); }
};

TEST_F(CheckerOutputTest, JsonHoldsTheFindingsOfTheText) {
  BreakInSeveralPlaces();
  const CommandRun text = RunCommand({FolderName()});
  const CommandRun json = RunCommand({"--format=json", FolderName()});
  EXPECT_EQ(text.status, kCheckFoundErrors);
  EXPECT_EQ(json.status, kCheckFoundErrors);

  const std::optional<JsonValue> document = JsonReader(json.out).Document();
  ASSERT_TRUE(document.has_value()) << json.out;
  const JsonObject& top = document->Object();
  EXPECT_EQ(top.at("folder").String(), FolderName());
  const JsonArray& findings = top.at("findings").Array();
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), findings.size() + 1) << text.out;
  int errors = 0;
  int warnings = 0;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    const JsonObject& entry = findings[i].Object();
    ASSERT_EQ(entry.size(), 6u);
    Finding finding;
    const std::string& severity = entry.at("severity").String();
    ASSERT_TRUE(severity == "error" || severity == "warning") << severity;
    finding.severity = severity == "error" ? Severity::Error : Severity::Warning;
    (severity == "error" ? errors : warnings) += 1;
    finding.menu = OptionalNumber(entry.at("menu"));
    finding.hotspot = OptionalNumber(entry.at("hotspot"));
    if (!entry.at("file").IsNull()) finding.file = entry.at("file").String();
    finding.message = entry.at("message").String();
    const std::optional<int> line = OptionalNumber(entry.at("line"));
    std::string expectedLine = line ? "menurun.ini:" + std::to_string(*line) + ": " : "";
    expectedLine += finding.menu ? "menu " + std::to_string(*finding.menu) : "project";
    if (finding.hotspot) expectedLine += ", hotspot " + std::to_string(*finding.hotspot);
    expectedLine += ": " + severity + ": " + finding.message;
    EXPECT_EQ(lines[i], expectedLine);
    if (finding.file) {
      EXPECT_NE(finding.message.find(*finding.file), std::string::npos) << finding.message;
    }
  }
  EXPECT_EQ(top.at("errors").Number(), errors);
  EXPECT_EQ(top.at("warnings").Number(), warnings);
  EXPECT_GT(errors, 0);
  EXPECT_GT(warnings, 0);
  EXPECT_EQ(lines.back(), std::to_string(errors) + " errors, " + std::to_string(warnings) + " warning" +
                              (warnings == 1 ? "" : "s"));
}

// Findings about stored entries start with the settings file's name and
// the entry's line, as compilers print them.
TEST_F(CheckerOutputTest, TextNamesTheLineOfEachStoredEntry) {
  BreakInSeveralPlaces();
  Store("Rectangles1", "51", "1,2,3,4");  // a new line after line 16, the last of [Rectangles1]
  Rename("menurun.ini", "MENURUN.INI");
  const std::vector<std::string> lines = Lines(RunCommand({FolderName()}).out);
  for (const char* expected : {
           "MENURUN.INI:6: project: error: the select sound \"nosuch.wav\" cannot be found",
           "MENURUN.INI:15: menu 1, hotspot 2: error: the rectangle 90,30,50,10 can never be hit",
           "MENURUN.INI:21: menu 1, hotspot 3: error: it runs \"missing.exe\", which cannot be found",
           "MENURUN.INI:17: menu 1, hotspot 51: error: it is stored under position 51, above 50",
           "menu 2: error: the highlighted picture menu2h.bmp is missing",
       }) {
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.starts_with(expected); }),
              1)
        << expected << "\n" << RunCommand({FolderName()}).out;
  }
}

TEST_F(CheckerOutputTest, JsonEscapesEveryStoredByte) {
  // A quote, a backslash, a tab, a Windows-1252 e acute and a UTF-8 u umlaut.
  Store("Executable1", "3", "a\"b\\c\td\xe9.run");
  Store("SelectSound", "1", "s\xc3\xbc.wav");
  const CommandRun json = RunCommand({"--format=json", FolderName()});
  EXPECT_EQ(json.out.find('\t'), std::string::npos);
  EXPECT_EQ(json.out.find('\xe9'), std::string::npos) << "a byte that is not UTF-8 is converted";
  const std::optional<JsonValue> document = JsonReader(json.out).Document();
  ASSERT_TRUE(document.has_value()) << json.out;
  const JsonArray& findings = document->Object().at("findings").Array();
  ASSERT_EQ(findings.size(), 2u) << json.out;
  EXPECT_EQ(findings[0].Object().at("file").String(), "s\xc3\xbc.wav");
  EXPECT_EQ(findings[1].Object().at("file").String(), "a\"b\\c\td\xc3\xa9.run");
}

// Control characters in stored names would act on the user's terminal:
// escape sequences, a bell, a title change. The text report writes them out.
TEST_F(CheckerOutputTest, TextEscapesControlCharacters) {
  Store("Executable1", "3", "\x1b[2J\x1b]0;owned\x07.run");
  Store("PassOverSound", "1", "tab\there\x7f.wav");
  Store("SelectSound", "1", "csi\xc2\x9b" "31m.wav");  // UTF-8 of the one-character CSI
  Store("MenuChangeSound", "1", "caf\xe9\x81.wav");  // Windows-1252, with a byte it leaves open
  const CommandRun run = RunCommand({FolderName()});
  for (const char c : run.out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(c == '\n' || (byte >= 0x20 && byte != 0x7f)) << "raw control byte " << int{byte} << " in\n" << run.out;
  }
  EXPECT_EQ(run.out.find("\xc2\x9b"), std::string::npos) << run.out;
  for (const char* shown : {"\"\\x1b[2J\\x1b]0;owned\\x07.run\"", "\"tab\\x09here\\x7f.wav\"",
                            "\"csi\\u009b31m.wav\"", "\"caf\xc3\xa9\\u0081.wav\""}) {
    EXPECT_NE(run.out.find(shown), std::string::npos) << shown << " in\n" << run.out;
  }
}

TEST_F(CheckerOutputTest, QuietPrintsOnlyTheCounts) {
  BreakInSeveralPlaces();
  const CommandRun full = RunCommand({FolderName()});
  const CommandRun quiet = RunCommand({"--quiet", FolderName()});
  EXPECT_EQ(quiet.status, full.status);
  EXPECT_EQ(quiet.out, Lines(full.out).back() + "\n");

  const CommandRun json = RunCommand({"--quiet", "--format=json", FolderName()});
  const std::optional<JsonValue> document = JsonReader(json.out).Document();
  ASSERT_TRUE(document.has_value()) << json.out;
  EXPECT_FALSE(document->Object().contains("findings"));
  EXPECT_GT(document->Object().at("errors").Number(), 0);
}

TEST_F(CheckerOutputTest, CleanProjectPrintsTheEmptySummary) {
  const CommandRun run = RunCommand({FolderName()});
  EXPECT_EQ(run.status, kCheckClean);
  EXPECT_EQ(run.out, "0 errors, 0 warnings\n");
  const CommandRun json = RunCommand({"--format=json", FolderName()});
  const std::optional<JsonValue> document = JsonReader(json.out).Document();
  ASSERT_TRUE(document.has_value()) << json.out;
  EXPECT_TRUE(document->Object().at("findings").Array().empty());
}

TEST_F(CheckerOutputTest, WithoutAFolderTheCurrentOneIsChecked) {
  Store("Executable1", "3", "missing.exe");
  const CurrentFolder inside(folder.path());
  ASSERT_TRUE(inside.entered());
  const CommandRun run = RunCommand({});
  EXPECT_EQ(run.status, kCheckFoundErrors);
  EXPECT_NE(run.out.find("menu 1, hotspot 3: error: it runs \"missing.exe\", which cannot be found with \".\" as "
                         "the current folder nor on PATH"),
            std::string::npos)
      << run.out;
}

struct StatusCase {
  std::string name;
  std::function<std::vector<std::string>(CheckerOutputTest&)> arguments;
  int status;
};

void PrintTo(const StatusCase& status, std::ostream* out) { *out << status.name; }

const std::vector<StatusCase> kStatuses = {
    {"Clean", [](CheckerOutputTest& t) { return std::vector<std::string>{t.FolderName()}; }, kCheckClean},
    {"WarningsOnly",
     [](CheckerOutputTest& t) {
       t.WriteMenu(3);
       return std::vector<std::string>{t.FolderName()};
     },
     kCheckClean},
    {"Errors",
     [](CheckerOutputTest& t) {
       t.Remove("menu2h.bmp");
       return std::vector<std::string>{"--quiet", t.FolderName()};
     },
     kCheckFoundErrors},
    {"MissingFolder", [](CheckerOutputTest& t) { return std::vector<std::string>{t.Path("nowhere")}; },
     kCheckCannotRead},
    {"FileForAFolder", [](CheckerOutputTest& t) { return std::vector<std::string>{t.Path("menu1.bmp")}; },
     kCheckCannotRead},
    {"UnknownOption", [](CheckerOutputTest& t) { return std::vector<std::string>{"--fast", t.FolderName()}; },
     kCheckCannotRead},
    {"TwoFolders",
     [](CheckerOutputTest& t) { return std::vector<std::string>{t.FolderName(), t.FolderName()}; },
     kCheckCannotRead},
};

class CheckerStatusTest : public CheckerOutputTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(CheckerStatusTest, ExitsWithItsStatus) {
  const CommandRun run = RunCommand(GetParam().arguments(*this));
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.errors;
  // A folder that cannot be checked gives a reason and no report.
  if (GetParam().status == kCheckCannotRead) {
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.errors.rfind("menucheck: ", 0), 0u) << run.errors;
  } else {
    EXPECT_EQ(run.errors, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Statuses, CheckerStatusTest, testing::ValuesIn(kStatuses),
                         CaseName());

TEST_F(CheckerOutputTest, UnreadableFolderExitsWith2) {
  const std::filesystem::path locked = folder / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  std::error_code error;
  const std::filesystem::directory_iterator listing(locked, error);
  const bool readable = !error;
  if (!readable) {
    const CommandRun run = RunCommand({locked.string()});
    EXPECT_EQ(run.status, kCheckCannotRead);
    EXPECT_NE(run.errors.find("cannot read the folder"), std::string::npos) << run.errors;
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  if (readable) GTEST_SKIP() << "permissions do not keep this user out of a folder";
}

// The program built beside the tests, run as an author would.
TEST_F(CheckerOutputTest, ProgramExitsWithTheCommandsStatus) {
  const char* binaryDir = std::getenv("MENURUN_BINARY_DIR");
  const std::filesystem::path program =
      std::filesystem::path(binaryDir ? binaryDir : "") / "bin" / ProgramFileName("menucheck");
  if (!binaryDir || !std::filesystem::exists(program)) GTEST_SKIP() << "menucheck is not built";
  const auto status = [&](const std::vector<std::string>& arguments) {
    std::optional<PipedProgram> run = PipedProgram::Start(program, arguments);
    if (!run) return -1;
    run->ReadAll();
    return run->Wait().value_or(-1);
  };
  EXPECT_EQ(status({FolderName()}), kCheckClean);
  EXPECT_EQ(status({Path("nowhere")}), kCheckCannotRead);
  Remove("menu2h.bmp");
  EXPECT_EQ(status({"--format=json", FolderName()}), kCheckFoundErrors);
}

}  // namespace
}  // namespace checker_test
