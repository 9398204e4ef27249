#pragma once
#include <windows.h>
#include <oleacc.h>

#include <optional>

#include "platform/window_placement.h"

// What assistive technology reads of a window's client area: its client
// targets (the hotspots of the menu on show) as push buttons under their
// names, where they are shown on the screen, and the one with the
// keyboard's focus.
class AccessibleTargets {
 public:
  virtual ~AccessibleTargets() = default;
  virtual HWND window() const = 0;
  virtual const ClientTargets& targets() const = 0;
  virtual int focusedTarget() const = 0;  // -1: none
  // A target's place on the screen, none where it is not shown.
  virtual std::optional<RECT> TargetOnScreen(int index) const = 0;
};

// The client area's accessible object (Microsoft Active Accessibility),
// handed out for WM_GETOBJECT with OBJID_CLIENT. Its children are simple
// elements, child id i + 1 for target i. The window keeps one reference
// and disconnects it when it goes; a client holding another then gets
// "disconnected" answers.
class HotspotAccessibility {
 public:
  explicit HotspotAccessibility(const AccessibleTargets& targets) : targets_(targets) {}
  ~HotspotAccessibility();
  HotspotAccessibility(const HotspotAccessibility&) = delete;
  HotspotAccessibility& operator=(const HotspotAccessibility&) = delete;

  // The answer to WM_GETOBJECT (its two parameters); 0 for other objects.
  LRESULT Answer(WPARAM flags, LPARAM objectId);
  // The targets changed, or the focus moved to one of them.
  void TargetsChanged() const;
  void TargetFocused(int index) const;
  // The window is going: every object handed out is disconnected.
  void Disconnect();

 private:
  const AccessibleTargets& targets_;
  IAccessible* object_ = nullptr;
};
