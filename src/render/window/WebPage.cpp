#include "render/window/WebPage.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace render {

namespace {

bool& Hidden() {
    static bool hidden = false;
    return hidden;
}

}  // namespace

namespace WebPage {

bool TakeHidden() { return std::exchange(Hidden(), false); }

#ifdef __EMSCRIPTEN__
bool Exists() { return true; }
bool KeepsProgress() { return EM_ASM_INT({ return window.holeKeepsProgress && window.holeKeepsProgress() ? 1 : 0; }) != 0; }
void SetKeepsProgress(bool keep) {
    EM_ASM({ if (window.holeSetKeepProgress) window.holeSetKeepProgress($0 != 0); }, keep ? 1 : 0);
}
#else
bool Exists() { return false; }
bool KeepsProgress() { return false; }
void SetKeepsProgress(bool) {}
#endif

}  // namespace WebPage

}  // namespace render

#ifdef __EMSCRIPTEN__
/// Called by the page when it is hidden (another tab, the phone locked).
extern "C" EMSCRIPTEN_KEEPALIVE void hole_page_hidden() { render::Hidden() = true; }
#endif
