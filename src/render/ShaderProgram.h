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
    /// Sets a uniform of the program in use; a name the program lacks is ignored.
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    int Location(const char* uniform);

    unsigned program = 0;
    std::unordered_map<std::string, int> locations;
};

}  // namespace render
