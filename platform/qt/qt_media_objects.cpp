#include "platform/qt/qt_media_objects.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/qt/qt_video_backend.h"

namespace {

// Owned by the application while it waits, so that it goes before Qt does.
QPointer<QtMediaObjects>& Spare() {
  static QPointer<QtMediaObjects> spare;
  return spare;
}

}  // namespace

QtMediaObjects::BackendChoice::BackendChoice() { SelectMediaBackend(); }

QtMediaObjects::QtMediaObjects() {
  player.setAudioOutput(&audio);
  player.setVideoOutput(&sink);
}

QtMediaObjects::~QtMediaObjects() { player.stop(); }

std::unique_ptr<QtMediaObjects> TakeMediaObjects() {
  QPointer<QtMediaObjects>& spare = Spare();
  if (!spare) return std::make_unique<QtMediaObjects>();
  std::unique_ptr<QtMediaObjects> taken(spare.data());
  spare = nullptr;
  taken->setParent(nullptr);
  return taken;
}

void PrepareMediaObjects() {
  QPointer<QtMediaObjects>& spare = Spare();
  if (spare || QCoreApplication::instance() == nullptr || !SelectMediaBackend()) return;
  spare = new QtMediaObjects();
  spare->setParent(QCoreApplication::instance());
}
