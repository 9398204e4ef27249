#include "editor/pack_progress_dialog.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace {

constexpr char kProgress[] = "progress ";

std::string Megabytes(std::uintmax_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace

PackProgressDialog::PackProgressDialog(Platform& platform, Dialog* parent, PackProcess& pack)
    : Dialog(platform, kTemplateId, parent), pack_(pack) {}

bool PackProgressDialog::OnInitDialog() {
  Dialog::OnInitDialog();
  controls().SetItemText(IDC_PACK_STEP, "Starting menurun-pack\u2026");
  host().SetTimer(kPollTimer, kPollMilliseconds);
  return true;
}

void PackProgressDialog::OnTimer(int id) {
  if (id != kPollTimer) return Dialog::OnTimer(id);
  for (const std::string& line : pack_.TakeLines()) {
    if (line.starts_with(kProgress))
      Show(line.substr(sizeof kProgress - 1));
    else
      lines.push_back(line);
  }
  if ((status = pack_.Ended())) {
    host().KillTimer(kPollTimer);
    EndDialog(cancelled ? kIdCancel : kIdOk);
  }
}

void PackProgressDialog::OnCancel() {
  if (cancelled) return;
  cancelled = true;
  pack_.Interrupt();
  controls().SetItemText(IDC_PACK_STEP, "Cancelling: taking back what was written\u2026");
}

// One progress line: "checking", "gathering", "image" or
// "copying FILES TOTAL_FILES BYTES TOTAL_BYTES".
void PackProgressDialog::Show(const std::string& progress) {
  if (cancelled) return;
  std::istringstream words(progress);
  std::string step;
  words >> step;
  if (step == "checking") {
    controls().SetItemText(IDC_PACK_STEP, "Checking the project\u2026");
  } else if (step == "gathering") {
    controls().SetItemText(IDC_PACK_STEP, "Gathering the programs and their libraries\u2026");
  } else if (step == "image") {
    controls().SetItemText(IDC_PACK_STEP, "Writing the ISO image\u2026");
    controls().SetItemText(IDC_PACK_COUNTS, "");
  } else if (step == "copying") {
    std::uintmax_t files = 0, totalFiles = 0, bytes = 0, totalBytes = 0;
    if (!(words >> files >> totalFiles >> bytes >> totalBytes)) return;
    controls().SetItemText(IDC_PACK_STEP, "Copying\u2026");
    controls().SetItemText(IDC_PACK_COUNTS, std::to_string(files) + " of " + std::to_string(totalFiles) + " files, " +
                                                Megabytes(bytes) + " of " + Megabytes(totalBytes) + " MB");
  }
}
