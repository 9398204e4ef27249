#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editor/pack_process.h"
#include "platform/dialog.h"
#include "resources/resources.h"

// "Making Hand-on Copy": what menurun-pack is doing (its --progress-lines)
// while it runs, and Cancel, which interrupts it; the dialog stays until
// the pack has ended, so that a cancelled copy is taken back before the
// author is told. The pack's other lines are kept for the closing message.
class PackProgressDialog : public Dialog {
 public:
  static constexpr int kTemplateId = IDD_HAND_ON_PROGRESS;
  static constexpr int kPollTimer = 1;
  static constexpr unsigned kPollMilliseconds = 100;

  PackProgressDialog(Platform& platform, Dialog* parent, PackProcess& pack);

  bool OnInitDialog() override;
  void OnTimer(int id) override;
  void OnCancel() override;

  // Once the dialog has ended.
  std::optional<int> status;
  bool cancelled = false;
  std::vector<std::string> lines;

 private:
  void Show(const std::string& line);

  PackProcess& pack_;
};
