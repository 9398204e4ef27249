// The floor of the whole-process start-up benchmark: the least a Qt Widgets
// program does to show one BMP file at the screen's top left corner.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(const QImage& picture) : picture_(picture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(picture_.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, picture_); }

 private:
  QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  const QImage picture(QString::fromLocal8Bit(argv[1]));
  if (picture.isNull()) return 1;
  PictureWidget widget(picture);
  widget.move(0, 0);
  widget.show();
  return QApplication::exec();
}
