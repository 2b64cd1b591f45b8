/*
 * Merges a draw list's images and texts into one back-to-front run of callbacks.
 */
#include "app/draw/DrawList.h"

namespace app {

void ForEachInterfaceElement(const DrawList& list, const std::function<void(const ScreenImage&)>& onImage,
                             const std::function<void(const ScreenText&)>& onText) {
  std::size_t image = 0;
  std::size_t text = 0;
  while (image < list.images.size() || text < list.texts.size()) {
    // Both lists must already ascend by order; on a tie the image goes first, under the text.
    if (text >= list.texts.size() || (image < list.images.size() && list.images[image].order <= list.texts[text].order)) {
      onImage(list.images[image++]);
    } else {
      onText(list.texts[text++]);
    }
  }
}

}  // namespace app
