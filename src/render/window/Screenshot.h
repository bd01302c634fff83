#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace render {

/// A picture of the drawn frame.
class Screenshot {
public:
    /// Reads the back buffer of `size` framebuffer pixels after drawing and before the
    /// swap, as RGB rows from the top.
    static Screenshot ReadBackBuffer(glm::ivec2 size);

    /// Writes it as a PNG file; false when the file cannot be written.
    bool WritePng(const std::string& path) const;

private:
    glm::ivec2 size{0};
    std::vector<unsigned char> rgb;
};

}  // namespace render
