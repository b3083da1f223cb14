#pragma once
// GLSL sources shared by desktop GL 3.3 core and GL ES 3.00: the bodies use only the common
// subset; ShaderProgram puts the right #version line (and ES precision) in front.
namespace Engine::ShaderSources {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;

}  // namespace Engine::ShaderSources
