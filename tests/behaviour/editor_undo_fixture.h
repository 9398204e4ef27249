#pragma once
// The editor on menu 1 of a project with highlighted pictures 1 and 3, and
// the keys of undo and redo: the undo tests of both systems start here.
#include "tests/behaviour/editor_test_fixture.h"

namespace editor_test {

constexpr KeyModifiers kControl{.control = true};
constexpr KeyModifiers kControlShift{.shift = true, .control = true};

class EditorUndoTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    WriteSplash(300, 200);
    WriteHighlight(1, 300, 200);
    WriteHighlight(3, 300, 200);
  }
};

}  // namespace editor_test
