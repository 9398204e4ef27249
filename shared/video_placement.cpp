#include "shared/video_placement.h"

#include "shared/project_loading.h"

VideoPlacement PlaceVideo(int alignment, int cw, int ch, int w, int h) {
  switch (alignment) {
    case AlignTop: return {cw / 2 - w / 2, ch / 20, w, h};
    case AlignLeft: return {cw / 20, ch / 2 - h / 2, w, h};
    case AlignCenter: return {cw / 2 - w / 2, ch / 2 - h / 2, w, h};
    case AlignRight: return {cw - cw / 20 - w, ch / 2 - h / 2, w, h};
    case AlignBottom: return {cw / 2 - w / 2, ch - ch / 20 - h, w, h};
    default: return {0, 0, cw, ch};
  }
}
