// SPDX-License-Identifier: MIT
#pragma once
// A linked GL shader program with its uniform locations looked up once.
// Needs a current GL context for its whole life; owned by the GL renderer.

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine::render {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Use() const { glUseProgram(program_); }
    // Location of a uniform (-1 when the program lacks it; GL ignores -1).
    GLint Uniform(const char* name);

  private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::render
