// The open-file dialog and its filter.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "platform/qt/qt_file_dialogs.h"
#include "tests/qt/support/qt_test_platform.h"
#include "tests/support/case_name.h"

namespace {

struct FilterCase {
  const char* name;
  std::string filter;
  const char* expected;
};

class FileFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTest, BecomesQtNameFilters) {
  EXPECT_EQ(ConvertFileFilter(GetParam().filter).toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTest,
    ::testing::Values(
        FilterCase{"EditorsFilter", "bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*||",
                   "bmp Files (*.bmp);;All Files (*.*)"},
        FilterCase{"PatternsComeFromThePair", "Pictures (*.gif)|*.bmp;*.dib||", "Pictures (*.bmp *.dib)"},
        FilterCase{"DescriptionWithoutPatterns", "Bitmaps|*.bmp||", "Bitmaps (*.bmp)"},
        FilterCase{"NoClosingBars", "Bitmaps|*.bmp", "Bitmaps (*.bmp)"},
        FilterCase{"EmptyDescription", "|*.bmp||", "*.bmp (*.bmp)"},
        FilterCase{"PairWithoutPatternsIsDropped", "Nothing||Bitmaps|*.bmp||", "Bitmaps (*.bmp)"},
        FilterCase{"OddTrailingDescription", "Bitmaps|*.bmp|Dangling", "Bitmaps (*.bmp)"},
        FilterCase{"Empty", "", ""}),
    CaseName());

class OpenFileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir("pictures"));
    for (const char* name : {"pictures/menu2h.bmp", "notes.txt"}) {
      QFile file(folder.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
  }
  void TearDown() override { QDir::setCurrent(previous); }

  // Acts on the file dialog that the next call opens.
  void OnNextDialog(std::function<void(QFileDialog&)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        ADD_FAILURE() << "no file dialog is open";
        return;
      }
      act(*dialog);
    });
  }

  const OpenFileRequest editorRequest{"bmp", "", kOpenHideReadOnly | kOpenFileMustExist,
                                      "bmp Files (*.bmp)|*.bmp|All Files (*.*)|*.*||"};
  QTemporaryDir folder;
  QString previous;
  FileDialogs& dialogs = QtTestEnvironment::Platform().platform().fileDialogs;
};

TEST_F(OpenFileDialogTest, ChosenFileComesBackWithItsFullPathAndBecomesTheCurrentFolder) {
  QStringList filters;
  QString startFolder;
  bool existingOnly = false;
  bool ownDialog = false;
  OnNextDialog([&](QFileDialog& dialog) {
    filters = dialog.nameFilters();
    startFolder = dialog.directory().absolutePath();
    existingOnly = dialog.fileMode() == QFileDialog::ExistingFile;
    ownDialog = dialog.testOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(folder.filePath("pictures/menu2h.bmp"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  const std::optional<std::string> chosen = dialogs.AskOpenFileName(editorRequest);
  const QString expectedFolder = QDir(folder.filePath("pictures")).canonicalPath();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(), expectedFolder + "/menu2h.bmp");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(*chosen)).isAbsolute());
  EXPECT_EQ(filters, (QStringList{"bmp Files (*.bmp)", "All Files (*.*)"}));
  EXPECT_EQ(QDir(startFolder).canonicalPath(), QDir(folder.path()).canonicalPath());
  EXPECT_TRUE(existingOnly);
  EXPECT_TRUE(ownDialog);
  EXPECT_EQ(QDir::current().canonicalPath(), expectedFolder);
}

TEST_F(OpenFileDialogTest, CancelReturnsNothingAndKeepsTheCurrentFolder) {
  OnNextDialog([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(dialogs.AskOpenFileName(editorRequest).has_value());
  EXPECT_EQ(QDir::current().canonicalPath(), QDir(folder.path()).canonicalPath());
}

}  // namespace
