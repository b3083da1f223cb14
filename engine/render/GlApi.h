/*
 * Lists the OpenGL functions once, as two tables of type and name pairs, and expands the tables
 * with different macros: here into extern declarations, in the source file into definitions and
 * the lookups that fill them. A new entry in a table is thus declared, defined and loaded
 * together. Load has to succeed with a context current before the renderer calls through the
 * pointers, because they start out null. The optional table does not affect Load's result, so its
 * pointer has to be checked through HasTimerQueries before use.
 */
#pragma once
// GlApi: the OpenGL entry points the renderer uses, loaded at run time through the window's
// lookup (Window::GlProcAddress) once a context exists (no link-time dependency on a GL
// library's exports, as on Android/WebGL).
// Only functions shared by OpenGL 3.3 core and OpenGL ES 3.0 are listed, plus the timer
// query, which the renderer treats as optional.
#include <GL/glcorearb.h>

// One entry a line; the formatter would pack the table into one unreadable run.
// clang-format off
#define TREVANE_GL_REQUIRED(X)                                     \
    X(PFNGLGETSTRINGPROC, glGetString)                             \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                         \
    X(PFNGLGETERRORPROC, glGetError)                               \
    X(PFNGLVIEWPORTPROC, glViewport)                               \
    X(PFNGLCLEARPROC, glClear)                                     \
    X(PFNGLCLEARCOLORPROC, glClearColor)                           \
    X(PFNGLENABLEPROC, glEnable)                                   \
    X(PFNGLDISABLEPROC, glDisable)                                 \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)             \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                             \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                             \
    X(PFNGLCULLFACEPROC, glCullFace)                               \
    X(PFNGLFRONTFACEPROC, glFrontFace)                             \
    X(PFNGLSCISSORPROC, glScissor)                                 \
    X(PFNGLCOLORMASKPROC, glColorMask)                             \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                         \
    X(PFNGLREADPIXELSPROC, glReadPixels)                           \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                           \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                         \
    X(PFNGLFINISHPROC, glFinish)                                   \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                   \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                         \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                           \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                     \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                     \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                           \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                           \
    X(PFNGLBUFFERDATAPROC, glBufferData)                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                     \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                 \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)         \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)         \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)     \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                           \
    X(PFNGLCREATESHADERPROC, glCreateShader)                       \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                       \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                         \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                     \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)           \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                             \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                             \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                             \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                             \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)               \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)           \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)       \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer) \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)               \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)         \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)               \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)   \
    X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                 \
    X(PFNGLGENQUERIESPROC, glGenQueries)                           \
    X(PFNGLDELETEQUERIESPROC, glDeleteQueries)                     \
    X(PFNGLBEGINQUERYPROC, glBeginQuery)                           \
    X(PFNGLENDQUERYPROC, glEndQuery)                               \
    X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv)
// clang-format on

// Desktop-only: GPU timings (ES 3.0 has them only as an extension).
#define TREVANE_GL_OPTIONAL(X) X(PFNGLGETQUERYOBJECTUI64VPROC, glGetQueryObjectui64v)

namespace Engine::gl {

// Each table entry hands its pair to this macro, so the first becomes extern PFNGLGETSTRINGPROC
// glGetString; inside Engine::gl. Without extern, each source file including this header would
// define its own set of pointers and the link would fail on duplicates. The names match the GL
// functions, so code that opens the namespace calls them with the usual syntax although they are
// variables.
#define TREVANE_GL_DECLARE(type, name) extern type name;
// The type in an entry must be the right one for its name: the lookup returns an untyped pointer
// and Load casts it, so the compiler cannot catch a mismatched pair. The name serves twice, as the
// variable and, turned into a string, as the lookup key. An entry moved here from the optional
// table would make Load fail wherever the driver lacks it.
TREVANE_GL_REQUIRED(TREVANE_GL_DECLARE)
TREVANE_GL_OPTIONAL(TREVANE_GL_DECLARE)
#undef TREVANE_GL_DECLARE

// Loads every entry point through the current context; false (with the missing name in
// `missing`) when a required one is absent.
bool Load(void* (*getProcAddress)(const char*), const char** missing);
// Tells whether the 64-bit query result function was found, the one pointer that may still be null
// after a successful Load. The backend asks this before it creates, begins or polls a timer query;
// where the answer is false, it records frames with a GPU time of 0 instead. The functions that
// begin and end a query are in the required table, so their presence says nothing about timing
// support.
bool HasTimerQueries();

}  // namespace Engine::gl
