#include "render/window/PageInsets.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace render {

namespace {

SafeAreaInsets& Insets() {
    static SafeAreaInsets insets;
    return insets;
}

}  // namespace

SafeAreaInsets PageInsets() { return Insets(); }

}  // namespace render

#ifdef __EMSCRIPTEN__
/// Called by the page (src/app/web/shell.js) when the insets change, in canvas pixels.
extern "C" EMSCRIPTEN_KEEPALIVE void hole_set_safe_area(float left, float top, float right, float bottom) {
    render::Insets() = {left, top, right, bottom};
}
#endif
