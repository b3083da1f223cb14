/*
 * Compiles a vertex and a fragment body into shader objects, links them into one program and keeps
 * its GL name for Use() and Uniform(). Failures at either stage are logged with the driver's
 * message, and the GL objects made so far are deleted. The context must be current for all of it.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/GlApi.h"

namespace Engine {

using namespace gl;

namespace {
constexpr const char* kDesktopHeader = "#version 330 core\n";
constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

GLuint Compile(GLenum type, const char* body, bool gles, const char* name, const char* defines) {
    // The version line has to come first in GLSL, so defines follow it. With null lengths GL reads
    // each string up to its terminator, so none of the three may be null.
    const char* sources[3] = {gles ? kEsHeader : kDesktopHeader, defines, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("Shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ && glDeleteProgram) glDeleteProgram(program_);
}

bool ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles,
                          const char* defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, gles, name, defines ? defines : "");
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles, name, defines ? defines : "");
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // GL only flags an attached shader for deletion; it goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetProgramInfoLog(p, sizeof(info) - 1, nullptr, info);
        Log::Error(std::string("Shader ") + name + " does not link: " + info);
        glDeleteProgram(p);
        return false;
    }
    // Stored only after a successful link, so a failed Build leaves program_ untouched.
    program_ = p;
    return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace Engine
