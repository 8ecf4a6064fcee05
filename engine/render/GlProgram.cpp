// SPDX-License-Identifier: MIT
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine::render {
namespace {

// Compiles two shader stages, links them and remembers uniform locations by name. Build must
// succeed before Use or Uniform means anything; when a stage or the link fails, the driver's log
// goes to the caller and the GL objects made on the way are deleted.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte is kept, so the log is a valid empty string even when the driver
    // reports none.
    std::vector<char> log(static_cast<size_t>(len > 0 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = log.data();
    glDeleteShader(s);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {0};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    // A location of -1 is stored as well, so a missing uniform is asked for only once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine::render
