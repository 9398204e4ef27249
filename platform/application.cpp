#include "platform/application.h"

namespace {
Application* currentApplication = nullptr;
}

Application::Application(Platform& platform) : platform_(platform) { currentApplication = this; }

Application::~Application() {
  if (currentApplication == this) currentApplication = nullptr;
}

bool Application::OnCommand(int) { return false; }

Application* Application::Current() { return currentApplication; }
