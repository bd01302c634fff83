#pragma once

#include "render/ui/ScreenLayout.h"

namespace render {

/// The screen pixels a web page keeps clear at each edge (a phone's notch, from the CSS
/// safe-area insets that the page hands over); none outside a browser.
SafeAreaInsets PageInsets();

}  // namespace render
