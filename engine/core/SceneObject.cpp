/*
 * Works out world transforms from values stored relative to the parent, and passes changes of
 * name, tag, parent and activity on to the world. Attach ties a component to its object before the
 * world hears of it. The Component members at the end reach the world through that object, so they
 * need an attached component.
 */
#include "engine/core/SceneObject.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"

namespace sw {
namespace {
// Positive angles turn x towards y: {1, 0} by 90 degrees gives {0, 1}, up to rounding.
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;  // most objects never turn: no sine and cosine for every child's position
  float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

const Name& SceneObject::Untagged() {
  // The layout's promise, checked in a member, where the private members can be named.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(SceneObject, components_) >= 64 &&
                    offsetof(SceneObject, componentLists_) + sizeof componentLists_ <= kLookupBytes,
                "the tag in the first line, the component lists within kLookupBytes");
#pragma GCC diagnostic pop
  static const sw::Name untagged("Untagged");
  return untagged;
}

void SceneObject::SetName(std::string name) { world_->Rename(this, std::move(name)); }
void SceneObject::SetTag(std::string tag) { world_->Retag(this, std::move(tag)); }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so parenting to oneself is refused too. It runs before any
  // change, so a throw leaves the tree as it was; a cycle would make the walks up the parents
  // endless.
  for (auto* p = parent; p; p = p->parent_)
    if (p == this) throw std::invalid_argument("an object cannot be its own ancestor");
  // Read while the old parent is still linked; afterwards the same local values would describe
  // another place.
  Vec3 position = Position();
  float rotation = Rotation();
  Vec2 scale = LossyScale();
  world_->DetachFromParent(this);
  // Only a root's flag is consulted, so it is cleared here; otherwise it would count again once
  // the object became a root.
  if (parent) kept_ = false;
  world_->AttachToParent(this, parent);
  if (keepWorldPosition) {
    SetPosition(position);
    SetRotation(rotation);
    Vec2 parentScale = parent ? parent->LossyScale() : Vec2{1, 1};
    // Undoes the product in LossyScale: world scale 6 under a parent scale of 2 stores 3. A zero
    // parent scale cannot be divided out, so the world scale is stored as it is.
    localScale_ = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                   parentScale.y != 0 ? scale.y / parentScale.y : scale.y};
  }
  world_->RefreshActive(this);
}

// Descends one level per part of "arm/hand". The first child with a matching name is taken without
// backtracking, so a later twin is not searched. An empty path gives this object.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool SceneObject::KeptAcrossLoads() const {
  const SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  return root->kept_;
}

// Scales, then rotates, then moves: with origin {10, 0}, scale 2 and rotation 90, local {1, 0}
// becomes {2, 0}, {0, 2} and finally {10, 2}. z is only shifted.
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  Vec3 origin = Position();
  Vec2 scale = LossyScale();
  Vec2 p = Rotate({local.x * scale.x, local.y * scale.y}, Rotation());
  return {origin.x + p.x, origin.y + p.y, origin.z + local.z};
}

// Takes the steps of TransformPoint in reverse, so {10, 2} there leads back to {1, 0}. An axis
// with zero scale is left undivided.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = Position();
  Vec2 scale = LossyScale();
  Vec2 p = Rotate({world.x - origin.x, world.y - origin.y}, -Rotation());
  return {scale.x != 0 ? p.x / scale.x : p.x, scale.y != 0 ? p.y / scale.y : p.y, world.z - origin.z};
}

void SceneObject::SetRotation(float worldDegrees) {
  // World 90 under a parent at 30 stores 60; the result is not wrapped into one turn.
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

// Multiplies per axis up to the root and ignores rotation between the levels.
Vec2 SceneObject::LossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

// Needs a parent, which is not checked. One parent pose serves position, rotation and scale
// together.
SceneObject::Pose SceneObject::ChildWorldPose() const {
  // The same steps as TransformPoint, Rotation and LossyScale, so the answers are the same to the bit.
  const Pose p = parent_->WorldPose();
  Vec2 at = Rotate({localPosition_.x * p.scale.x, localPosition_.y * p.scale.y}, p.rotation);
  return {{p.position.x + at.x, p.position.y + at.y, p.position.z + localPosition_.z},
          p.rotation + localRotation_,
          {p.scale.x * localScale_.x, p.scale.y * localScale_.y}};
}

Vec3 SceneObject::Up() const { return Vec3(Rotate({0, 1}, Rotation()), 0); }
Vec3 SceneObject::Right() const { return Vec3(Rotate({1, 0}, Rotation()), 0); }

Component* SceneObject::AddComponent(const ComponentType& type) {
  // BareComponentType leaves create empty for abstract classes and those without a default
  // constructor.
  if (!type.create) throw std::invalid_argument("the component type " + type.name + " cannot be made");
  return Attach(type.create(), type);
}

// Keeps the address of the type, which must therefore outlive the component. The two lists stay
// parallel: the same index means the same component.
Component* SceneObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
  Component* raw = c.get();
  raw->object_ = this;
  raw->type_ = &type;
  raw->sequence_ = world_->nextSequence_++;
  componentTypes_.reserve(components_.size() + 1);  // so that the pair cannot part on a failed push
  components_.push_back(std::move(c));
  componentTypes_.push_back(&type);
  // Comes last, so the world receives a component whose object, type and sequence are already set.
  world_->ComponentAdded(raw);
  return raw;
}

// Component members that need the world.
World& Component::GetWorld() const { return object_->GetWorld(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is asleep or inactive only the flag changes, and the world is not told.
  if (object_->awake_ && object_->activeInHierarchy_)
    object_->world_->ComponentActivityChanged(this, enabled);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy_; }

void Component::SetFrameHookWanted(bool wanted) { object_->world_->SetFrameHookWanted(this, wanted); }

void Component::StartRoutine(Routine routine) { object_->world_->StartRoutine(this, std::move(routine)); }

float Component::DeltaTime() const { return object_->world_->time.deltaTime; }
float Component::GameTime() const { return object_->world_->time.time; }

}  // namespace sw
