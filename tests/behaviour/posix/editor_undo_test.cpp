// Undo, redo and changes while a second editor holds the folder's lock:
// each compares and takes its "before" under the lock. Only Linux shows
// who waits for a lock (/proc/locks), which these tests watch for.
#include <string>
#include <vector>

#include "tests/behaviour/editor_undo_fixture.h"
#include "tests/support/posix/second_writer.h"

namespace {

using namespace editor_test;

// A second editor on the folder stores while undo or redo waits for the
// lock: the command must compare the file once it holds the lock, and
// refuse, as the file is no longer what the step left.
TEST_F(EditorUndoTest, UndoAndRedoNeverOverwriteWhatAWriterHoldingTheLockStored) {
  const std::string other = "[Other]\r\nKept=1\r\n";
  struct Command {
    const char* name;
    int key;
    KeyModifiers modifiers;
  };
  for (const Command& command : {Command{"Undo", 'Z', kControl}, Command{"Redo", 'Z', kControlShift}}) {
    fs::remove(SettingsFile());
    EditorDialog& editor = StartOnMenuOne();
    AnswerActions({"a.exe", -1, 0, true});
    // The first change: the step's "before" is no file at all.
    Drag(Point{10, 10}, Point{60, 40});
    if (command.name == std::string("Redo")) editor.Undo();
    recorder.calls.clear();

    SecondWriter writer(SettingsFile(), other);
    Key(command.key, command.modifiers);
    const SecondWriter::Outcome outcome = writer.Finish();
    ASSERT_TRUE(outcome.sawWaiter) << command.name << " did not wait for the lock";
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(SettingsBytes(), other) << command.name;
    EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"),
              std::vector<std::string>{"ShowMessageBox " + SettingsFile().string() +
                                       " was changed outside the editor since the editor last wrote it. " +
                                       command.name + " would overwrite that change, so nothing was done."});
  }
}

// A write that lands while a change waits for the lock is not part of that
// change: its "before" is taken under the same hold as its writes, so its
// undo keeps the other writer's part.
TEST_F(EditorUndoTest, AChangeThatWaitedForTheLockUndoesOnlyItself) {
  const std::string first = "[General]\r\nTitle=First\r\n";
  const std::string withOther = first + "[Other]\r\nKept=1\r\n";
  WriteSettings(first);
  EditorDialog& editor = StartOnMenuOne();
  AnswerActions({"a.exe", -1, 0, true});
  SecondWriter writer(SettingsFile(), withOther);
  Drag(Point{10, 10}, Point{60, 40});
  const SecondWriter::Outcome outcome = writer.Finish();
  ASSERT_TRUE(outcome.sawWaiter) << "the change did not wait for the lock";
  ASSERT_TRUE(outcome.stored);
  EXPECT_EQ(Stored("Rectangles1", "1"), "10,10,60,40");
  EXPECT_EQ(Stored("Other", "Kept"), "1");

  editor.Undo();
  EXPECT_EQ(SettingsBytes(), withOther);
  editor.Redo();
  EXPECT_EQ(Stored("Rectangles1", "1"), "10,10,60,40");
  EXPECT_EQ(Stored("Other", "Kept"), "1");
  EXPECT_EQ(recorder.CallsStartingWith("ShowMessageBox"), std::vector<std::string>{});
}

}  // namespace
