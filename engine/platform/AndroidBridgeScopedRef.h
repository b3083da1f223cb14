#pragma once

// AndroidBridgeScopedRef: releases one JavaRef through its bridge when it goes out of
// scope, so a reference is given back on every path, thrown exceptions included.
// Move-only; Take() hands the reference on without releasing it.

#include "engine/platform/AndroidBridge.h"

namespace Engine {

class AndroidBridgeScopedRef {
public:
    AndroidBridgeScopedRef(AndroidBridge& bridge, JavaRef ref) : bridge_(&bridge), ref_(ref) {}
    ~AndroidBridgeScopedRef() { Reset(); }

    AndroidBridgeScopedRef(const AndroidBridgeScopedRef&) = delete;
    AndroidBridgeScopedRef& operator=(const AndroidBridgeScopedRef&) = delete;
    AndroidBridgeScopedRef(AndroidBridgeScopedRef&& other) noexcept : bridge_(other.bridge_), ref_(other.Take()) {}
    AndroidBridgeScopedRef& operator=(AndroidBridgeScopedRef&& other) noexcept {
        if (this != &other) {
            Reset();
            bridge_ = other.bridge_;
            ref_ = other.Take();
        }
        return *this;
    }

    JavaRef Get() const { return ref_; }
    explicit operator bool() const { return static_cast<bool>(ref_); }

    JavaRef Take() {
        JavaRef r = ref_;
        ref_ = {};
        return r;
    }

    void Reset() {
        if (ref_) {
            JavaRef r = Take();
            bridge_->Release(r);
        }
    }

private:
    AndroidBridge* bridge_;
    JavaRef ref_;
};

}  // namespace Engine
