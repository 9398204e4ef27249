#pragma once
#include <windows.h>

#include <utility>

// A handle of the system's closed when it goes out of scope, unless
// released. Both of the system's "no handle" values (null and
// INVALID_HANDLE_VALUE) count as none.
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }
  // Closes the handle held and takes `handle` instead.
  void Reset(HANDLE handle) {
    if (valid()) ::CloseHandle(handle_);
    handle_ = handle;
  }
  // Closes now, so that a late write error is seen before the file is
  // trusted.
  bool Close() { return ::CloseHandle(Release()) != 0; }

 private:
  HANDLE handle_;
};
