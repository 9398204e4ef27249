#include "platform/qt/gst_functions.h"

#include <dlfcn.h>

#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/qt/gst_libraries.h"

namespace {

// The handles stay open for the process: Qt's media backend uses the same
// libraries, and the registered element lives in them.
std::optional<GstFunctions> Resolve() {
  std::vector<void*> handles;
  const auto closeAll = [&] {
    for (void* handle : handles) dlclose(handle);
    return std::nullopt;
  };
  for (const char* library : kGstreamerLibraries) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return closeAll();
    handles.push_back(handle);
  }
  GstFunctions functions{};
  bool complete = true;
  const auto find = [&](auto& entry, const char* name) {
    void* address = nullptr;
    for (std::size_t index = 0; address == nullptr && index < handles.size(); ++index)
      address = dlsym(handles[index], name);
    entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(address);
    complete = complete && address != nullptr;
  };
#define MENURUN_GSTREAMER_FIND(name) find(functions.name, #name);
  MENURUN_GSTREAMER_FUNCTIONS(MENURUN_GSTREAMER_FIND)
#undef MENURUN_GSTREAMER_FIND
  if (!complete) return closeAll();
  return functions;
}

const std::optional<GstFunctions>& Loaded() {
  static const std::optional<GstFunctions> functions = Resolve();
  return functions;
}

}  // namespace

bool LoadGstreamer() { return Loaded().has_value(); }

const GstFunctions& Gst() { return *Loaded(); }

void ConnectSignal(gpointer instance, const char* signal, GCallback handler) {
  Gst().g_signal_connect_data(instance, signal, handler, nullptr, nullptr, static_cast<GConnectFlags>(0));
}

bool IsVideoStreamPad(GstPad* pad) {
  gchar* name = Gst().gst_object_get_name(GST_OBJECT_CAST(pad));
  const bool video = name != nullptr && std::string_view(name).starts_with("video_");
  Gst().g_free(name);
  return video;
}
