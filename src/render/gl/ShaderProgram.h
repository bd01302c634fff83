#pragma once

#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

namespace render {

/// A linked GLSL program and its uniforms, looked up by name once.
class ShaderProgram {
public:
    /// Compiles and links; throws std::runtime_error with `name` and the driver's log on a fault.
    ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    /// Makes it the program that draws.
    void Use() const;
    /// Sets a uniform of the program in use (int, float, glm vec2/3/4, mat3/4); a name the
    /// program lacks is ignored.
    template <class T>
    void Set(const char* uniform, const T& value);

private:
    int Location(const char* uniform);

    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

}  // namespace render
