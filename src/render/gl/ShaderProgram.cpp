/*
 * Builds a program from two shader sources and writes its uniforms. The constructor runs Compile
 * for each stage, links the results, and turns a failed status into an exception that carries the
 * text from InfoLog. Set gets its target from Location, which asks the driver once per name and
 * keeps the answer in locations. Set writes to whichever program is current, so Use has to come
 * first.
 */
#include "render/gl/ShaderProgram.h"

#include <stdexcept>
#include <type_traits>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl/Gl.h"

namespace render {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null, so a log of 20 characters gives 21 here and
    // the string keeps that null as its last character. Length 0 still gives a string of one null.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data()) : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader is deleted, because it goes with the object.
        const std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(const std::string& name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion here; it goes once the program
    // does, so the program needs no further care for its shaders.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        throw std::runtime_error("shader " + name + " (link): " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program); }

void ShaderProgram::Use() const { glUseProgram(program); }

int ShaderProgram::Location(const char* uniform) {
    auto found = locations.find(uniform);
    // A name the program lacks is stored as -1, so it is not asked for again, and glUniform calls
    // ignore that location.
    if (found == locations.end()) found = locations.emplace(uniform, glGetUniformLocation(program, uniform)).first;
    return found->second;
}

template <class T>
void ShaderProgram::Set(const char* uniform, const T& value) {
    const int at = Location(uniform);
    if constexpr (std::is_same_v<T, int>) glUniform1i(at, value);
    else if constexpr (std::is_same_v<T, float>) glUniform1f(at, value);
    else if constexpr (std::is_same_v<T, glm::vec2>) glUniform2fv(at, 1, glm::value_ptr(value));
    else if constexpr (std::is_same_v<T, glm::vec3>) glUniform3fv(at, 1, glm::value_ptr(value));
    else if constexpr (std::is_same_v<T, glm::vec4>) glUniform4fv(at, 1, glm::value_ptr(value));
    else if constexpr (std::is_same_v<T, glm::mat3>) glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(value));
    else glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(value));
}

// The body of Set lives in this file, so other files can link only against the types listed here.
// A new type needs a line here and a branch above; without the branch it would fall to the last
// else and be sent as a 4x4 matrix.
template void ShaderProgram::Set(const char*, const int&);
template void ShaderProgram::Set(const char*, const float&);
template void ShaderProgram::Set(const char*, const glm::vec2&);
template void ShaderProgram::Set(const char*, const glm::vec3&);
template void ShaderProgram::Set(const char*, const glm::vec4&);
template void ShaderProgram::Set(const char*, const glm::mat3&);
template void ShaderProgram::Set(const char*, const glm::mat4&);

}  // namespace render
