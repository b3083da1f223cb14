/*
 * Holds the GLSL bodies as vertex and fragment pairs for meshes, shadow depth, particles, 2D lists
 * and the final stretch. None has a #version line, because ShaderProgram::Build puts it and the
 * defines in front. Within a pair the outputs and inputs match by name, and both mesh stages must
 * be built with the same defines, since SHADOWS and TEXTURED add variables to each. Uniforms are
 * also found by name, so a rename here must be repeated where they are set.
 */
#include "engine/render/ShaderSources.h"

namespace Engine::ShaderSources {

// Attribute slots: mesh 0..3, per-instance model matrix 4..7 and colour 8.
// Lighting is per vertex: the game's surfaces are flat low-poly faces, where per-pixel
// diffuse looks the same, and the software rasteriser pays per pixel. Only the shadow
// lookup stays per pixel. Variants: SHADOWS, TEXTURED (defined or not).
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
uniform mat4 uViewProj;
uniform int uLit;
uniform vec3 uLightDir;  // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadowPos;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vBase;    // what stays where the sun is blocked (ambient, or the unlit colour)
out vec3 vDirect;  // what the sun adds
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 color = aColor * iColor;
  if (uLit == 1) {
    // Inverse-transpose of rotation * scale without an inverse: divide by the squared scale.
    mat3 m3 = mat3(model);
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    vec3 n = normalize(m3 * (aNormal / max(s2, vec3(1e-8))));
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 direct = color.rgb * uLightColor * ndl;
    // Shadow strength s keeps (1 - s) of the sun inside shadows.
    vBase = vec4(color.rgb * uAmbient + direct * (1.0 - uShadowStrength), color.a);
    vDirect = direct * uShadowStrength;
  } else {
    vBase = color;
    vDirect = vec3(0.0);
  }
#ifdef SHADOWS
  vec4 sp = uShadowMatrix * world;
  vShadowPos = sp.xyz / sp.w;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
  gl_Position = uViewProj * world;
}
)";

// Adds the sun's share back where the shadow lookup allows it. With white colour and light, the
// surface facing the sun, ambient 0.2 and strength 0.75, vBase is 0.2 + 0.25 = 0.45 and vDirect
// 0.75: full shadow shows 0.45, full sun 1.2. Unlit surfaces have a zero vDirect, so shadows
// cannot darken them. The texture multiplies the lit result, alpha included.
const char* const kMeshFragment = R"(
in vec4 vBase;
in vec3 vDirect;
#ifdef SHADOWS
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
  float sun = 1.0;
#ifdef SHADOWS
  // One comparison tap; the map's filter gives hard (nearest) or 2x2-filtered soft edges.
  // Outside the map (beyond the shadow distance) everything is sunlit.
  vec3 p = vShadowPos;
  if (p.x > 0.0 && p.x < 1.0 && p.y > 0.0 && p.y < 1.0 && p.z < 1.0) sun = texture(uShadowMap, p);
#endif
  vec4 c = vec4(vBase.rgb + vDirect * sun, vBase.a);
#ifdef TEXTURED
  c *= texture(uTexture, vUv);
#endif
  fragColor = c;
}
)";

// Reads position and the instance matrix from the same slots as kMeshVertex (0 and 4..7), so the
// mesh and instance layouts can serve both passes. The transform must stay in step with
// kMeshVertex, or shadows would drift away from the surfaces that cast them.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Depth only: no colour output at all.
const char* const kShadowFragment = R"(
void main() {}
)";

// Positions arrive in world space, as there is no model matrix. Slots 1 and 2 carry uv and colour
// here, not normal and uv as in the mesh layout. Each quad's uv must span 0..1, because
// kParticleFragment measures distance from its centre: uv (0.5, 0.5) gives d = 0 and full alpha,
// while uv (1, 0.5) gives d = 1 and is discarded.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Round, soft-edged particles.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float d = length(vUv * 2.0 - 1.0);
  float a = 1.0 - smoothstep(0.7, 1.0, d);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Maps pixels, origin bottom left, to clip space. On a 1920-wide target x = 960 gives 960 / 1920 *
// 2 - 1 = 0, the centre. A capture at uScale 2 needs uTargetSize 3840 to land on the same spot, so
// the two uniforms have to change together.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;  // pixels of the target being drawn into
uniform float uScale;      // capture multiplier (1 on screen)
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition * uScale / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A one-channel texture samples as (r, 0, 0, 1), which would tint everything red and opaque. With
// uAlphaTexture at 1 the red value therefore scales only the vertex alpha: alpha 0.5 with coverage
// 0.5 gives 0.25. Other textures are multiplied by the vertex colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uAlphaTexture == 1) fragColor = vec4(vColor.rgb, vColor.a * t.r);
  else fragColor = vColor * t;
}
)";

// The scene target stretched over the window: one triangle covering the screen, made from
// the vertex index (no buffers). A plain draw costs a software rasteriser less than a
// framebuffer blit with filtering.
const char* const kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Needs kStretchVertex drawn as three vertices: indices 0, 1, 2 give corners (-1, -1), (3, -1),
// (-1, 3) and uv (0, 0), (2, 0), (0, 2), so the visible part covers exactly 0..1. Alpha is forced
// to 1 so that whatever blending left in the scene target's alpha does not reach the window.
const char* const kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uTexture, vUv).rgb, 1.0);
}
)";

}  // namespace Engine::ShaderSources
