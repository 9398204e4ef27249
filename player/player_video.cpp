#include "player/player_dialog.h"
#include "shared/video_placement.h"

void PlayerDialog::OnTimer(int id) {
  if (id == kIdleTimer) {
    // Back to menu 1 as a click on a go-to-menu hotspot would go, but
    // quietly: nobody is there to hear it.
    if (currentMenu != 1)
      changeMenu(1, MenuChangeSound::Silent);
    else
      host().KillTimer(kIdleTimer);
  } else {
    // Every other tick starts the pending clip.
    startPendingVideo();
  }
  Dialog::OnTimer(id);
}

void PlayerDialog::startPendingVideo() {
  if (pendingVideo < 0 || pendingVideo >= kMenuCount) {
    host().KillTimer(kVideoTimer);
    return;
  }
  // At most one view: a stray tick replaces the view instead of adding one.
  videoWindow.reset();
  videoWindow = host().CreateVideoView(project.videoPlayBar);
  const int result = openVideoClip(videoWindow.get(), project.videoFiles[pendingVideo], project.videoAlignment);
  host().KillTimer(kVideoTimer);
  if (result != 0) videoWindow.reset();
}

int PlayerDialog::openVideoClip(VideoView* window, const std::string& name, int alignment) {
  // No view means nothing can be open in it.
  if (!window) {
    videoOpen = false;
    return 1;
  }
  if (videoOpen) window->Close();
  videoOpen = true;
  if (!window->Open(name)) {
    videoOpen = false;
    return 1;
  }
  const Rect client = host().GetClientRect();
  const Rect own = window->WindowRect();
  const VideoPlacement place =
      PlaceVideo(alignment, client.right, client.bottom, own.right - own.left, own.bottom - own.top);
  window->Move(place.x, place.y, place.width, place.height, true);
  window->Play();
  return 0;
}

void PlayerDialog::applyVideoStopStyle() {
  switch (project.videoStopStyle) {
    case StopVideo:
      videoWindow.reset();
      break;
    case PauseVideo:
      // A halt, not a pause: nothing resumes it until the menu changes.
      if (videoWindow) videoWindow->Stop();
      break;
    default:
      break;
  }
}

void PlayerDialog::OnDestroy() {
  Dialog::OnDestroy();
  images.deletePalettes();
  if (videoOpen && videoWindow) videoWindow->Close();
  videoWindow.reset();
}
