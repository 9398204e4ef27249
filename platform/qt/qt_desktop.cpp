#include <utility>

#include "platform/desktop.h"
#include "platform/qt/qt_platform.h"

namespace {

class QtDesktop : public Desktop {
 public:
  QtDesktop(int argc, char** argv, ProgramResources resources, std::optional<std::string> folderArgument)
      : qt_(argc, argv, resources, std::move(folderArgument)) {}
  Platform& platform() override { return qt_.platform(); }

 private:
  QtPlatform qt_;
};

}  // namespace

std::unique_ptr<Desktop> MakeDesktop(int argc, char** argv, ProgramResources resources,
                                     std::optional<std::string> folderArgument) {
  return std::make_unique<QtDesktop>(argc, argv, resources, std::move(folderArgument));
}
