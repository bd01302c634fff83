/*
 * Copies the GL back buffer into memory as tightly packed RGB rows and writes them out as a PNG.
 */
#include "render/window/Screenshot.h"

#include <algorithm>

#include <stb_image_write.h>

#include "render/gl/Gl.h"

namespace render {

Screenshot Screenshot::ReadBackBuffer(glm::ivec2 size) {
    Screenshot shot;
    // A negative size becomes 0, giving an empty picture that WritePng refuses.
    shot.size = glm::max(size, glm::ivec2(0));
    const auto row = static_cast<std::size_t>(shot.size.x) * 3;
    std::vector<unsigned char> bottomUp(row * static_cast<std::size_t>(shot.size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // By default GL pads rows to 4 bytes: one of 5 pixels would take 16 bytes instead of 15 and
    // overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, shot.size.x, shot.size.y, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows start at the bottom; pictures start at the top.
    shot.rgb.resize(bottomUp.size());
    for (int y = 0; y < shot.size.y; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(shot.size.y - 1 - y)), row,
                    shot.rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return shot;
}

bool Screenshot::WritePng(const std::string& path) const {
    if (size.x <= 0 || size.y <= 0) return false;
    return stbi_write_png(path.c_str(), size.x, size.y, 3, rgb.data(), size.x * 3) != 0;
}

}  // namespace render
