#pragma once
// Object: base of GameObject and Component. The engine owns every object (GameObjects
// through the world's slot table, components through their GameObject); user code
// never deletes one. Identity is a slot index plus a generation that is never reused,
// so a Ref to a destroyed object reads as none instead of dangling.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/PooledString.h"

namespace Engine {

class World;
class ObjectTable;

class Object {
public:
    virtual ~Object();

    const std::string& Name() const { return name_.Str(); }
    void SetName(std::string name) { name_ = PooledString(std::move(name)); }

    // Unique for the whole run (never reused); 0 for an object the engine does not track.
    std::uint32_t InstanceId() const { return generation_; }

    // True while the engine tracks the object (created and not destroyed yet).
    bool IsAlive() const { return generation_ != 0 && !destroyed_; }
    // True from the moment destruction begins (OnDisable / OnDestroy are running or done).
    bool IsBeingDestroyed() const { return destroying_ || destroyed_; }

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t SlotGeneration() const { return generation_; }

protected:
    Object() = default;
    explicit Object(std::string name) : name_(std::move(name)) {}
    // A copy takes the name only (in reused storage); the engine gives it its own identity.
    Object(const Object& other) : name_(other.name_) {}
    Object& operator=(const Object&) = delete;

private:
    friend class World;
    friend class ObjectTable;
    PooledString name_;  // copied on every spawn
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroyed_ = false;
    bool destroying_ = false;
    bool destroyQueued_ = false;
};

// Destroys obj (a GameObject with its children, or one component) at the end of the frame.
void Destroy(Object* obj);
// Destroys obj once `seconds` of scaled game time have passed (checked at the end of a frame).
void Destroy(Object* obj, float seconds);
// Destroys obj now: OnDisable / OnDestroy run before this returns. Its memory lives
// until the end of the frame, so a caller still inside one of its methods is safe.
void DestroyImmediate(Object* obj);

}  // namespace Engine
