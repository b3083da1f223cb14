#pragma once
// ShaderProgram: one linked GL program built from a vertex and a fragment body.
// Owns its GL name (deleted in the destructor; needs the context current).
#include <string>

namespace Engine {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles with "#version 330 core" or "#version 300 es"; logs the compiler's message and
    // returns false on failure.
    // `defines` (e.g. "#define SHADOWS\n") goes between the version line and the body.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles, const char* defines = "");
    void Use() const;
    int Uniform(const char* name) const;  // -1 when absent (GL ignores such uniforms)
    unsigned Id() const { return program_; }

private:
    unsigned program_ = 0;
};

}  // namespace Engine
