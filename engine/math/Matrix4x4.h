#pragma once
// Matrix4x4: column-major 4x4 float matrix (m[column * 4 + row]), the layout OpenGL expects.
// Points are column vectors: (A * B) * p applies B first. Zero-initialised; use Identity().

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float Get(int row, int col) const { return m[col * 4 + row]; }
    constexpr void Set(int row, int col, float v) { m[col * 4 + row] = v; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr const float* Data() const { return m; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, Vector4 v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static constexpr Matrix4x4 Translate(Vector3 t) {
        Matrix4x4 r = Identity();
        r.m[12] = t.x;
        r.m[13] = t.y;
        r.m[14] = t.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0] = s.x;
        r.m[5] = s.y;
        r.m[10] = s.z;
        r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion q);
    // Translation * Rotation * Scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    // The same for a rotation already of unit length (a transform's), skipping the normalize.
    static Matrix4x4 RotateUnit(Quaternion q);
    static Matrix4x4 TRSUnit(Vector3 pos, Quaternion rot, Vector3 scale);
    // OpenGL-style projection: view space looks down -z, clip depth -1..1.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Object-to-world matrix placed at from with its +z toward to (like a camera's
    // transform); its Inverse() is the matching view matrix for +z-forward cameras.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * b.m[c * 4 + k];
                r.m[c * 4 + row] = s;
            }
        return r;
    }
    constexpr Vector4 operator*(Vector4 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
    }
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // Full projective transform (divides by w when w is not 0).
    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        Vector4 r = *this * Vector4{p, 1.0f};
        if (r.w != 0.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
        return r.XYZ();
    }
    // Affine transform (ignores the bottom row): faster, for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int row = 0; row < 4; ++row) r.m[row * 4 + c] = m[c * 4 + row];
        return r;
    }
    float Determinant() const;
    // General inverse; a singular matrix gives Zero() (check Determinant() first if needed).
    Matrix4x4 Inverse() const;
    static Matrix4x4 Inverse(const Matrix4x4& a) { return a.Inverse(); }
};

}  // namespace Engine
