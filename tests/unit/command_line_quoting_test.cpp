// A program started on Windows gets one command line, which its C runtime
// splits again: the line must split into exactly the arguments given.
#include "platform/command_line_quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QuotedCommandLineTest, EachArgumentComesBackAsItWas) {
  struct Case {
    std::vector<std::string> arguments;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      // The program's name is read up to the next quote, backslashes and all.
      {{"C:\\Program Files\\tool.exe"}, "\"C:\\Program Files\\tool.exe\""},
      {{"C:\\tools\\"}, "\"C:\\tools\\\""},
      {{"p", "plain", "/x", "C:\\dir\\file.txt"}, "\"p\" plain /x C:\\dir\\file.txt"},
      {{"p", ""}, "\"p\" \"\""},
      {{"p", "two words", "tab\there", "line\nbreak"}, "\"p\" \"two words\" \"tab\there\" \"line\nbreak\""},
      // A quote is escaped, and so are the backslashes right before it.
      {{"p", "say \"hi\""}, "\"p\" \"say \\\"hi\\\"\""},
      {{"p", "a\\\"b"}, "\"p\" \"a\\\\\\\"b\""},
      // Backslashes before the closing quote are doubled; elsewhere they stay.
      {{"p", "C:\\my dir\\"}, "\"p\" \"C:\\my dir\\\\\""},
      {{"p", "C:\\dir\\"}, "\"p\" C:\\dir\\"},
      {{"p", "a\\\\b c"}, "\"p\" \"a\\\\b c\""},
      // Other bytes go through untouched.
      {{"p", "caf\xC3\xA9", "%PATH%", "a&b|c"}, "\"p\" caf\xC3\xA9 %PATH% a&b|c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(QuotedCommandLine(c.arguments), c.line);
  }
}

}  // namespace
