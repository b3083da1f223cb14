// World: deep-copy instantiation. Two passes: first every object and component of the
// source tree gets a reserved slot for its copy (so a Ref can name a copy that does
// not exist yet), then the components are cloned with the remap table active, which
// re-points every copied Ref that targets the source tree.
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SpareLists.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

// Returns the root of the copy, or nullptr if the original is dead. Outside templates and scene
// builds, the copy is linked, placed and activated before the return.
GameObject* World::Instantiate(const GameObject& original, const Vector3* position, const Quaternion* rotation,
                               Transform* parent) {
    if (!original.IsAlive() || original.IsBeingDestroyed()) {
        Log::Error("Instantiate: the original is destroyed");
        return nullptr;
    }
    // A dying parent counts as none, so the copy becomes a root in the active scene.
    if (parent && parent->GetGameObject().IsBeingDestroyed()) parent = nullptr;

    // The copy's bookkeeping lists are kept between calls (no allocation per spawn in steady
    // state); a copy constructor that instantiated in turn gets lists of its own.
    using Node = InstantiateNode;
    std::vector<Node> ownNodes;
    std::vector<RefId> ownIds;
    std::vector<std::pair<const Transform*, int>> ownStack;
    std::vector<GameObject*> ownCopies;
    const bool reuse = !instantiating_;
    instantiating_ = true;
    // A nested call must not take the scratch lists: the outer call still holds references into
    // them.
    std::vector<Node>& nodes = reuse ? instantiateScratch_.nodes : ownNodes;
    std::vector<RefId>& componentIds = reuse ? instantiateScratch_.componentIds : ownIds;
    std::vector<GameObject*>& copies = reuse ? instantiateScratch_.copies : ownCopies;
    nodes.clear();
    componentIds.clear();
    {
        std::vector<std::pair<const Transform*, int>>& stack = reuse ? instantiateScratch_.stack : ownStack;
        stack.clear();
        // Depth-first walk that records each parent before its children; -1 marks the root. A root
        // with children A and B, where A has a child A1, gives the order root, A, A1, B with
        // parentNode -1, 0, 1, 0.
        stack.push_back({original.transform_, -1});
        while (!stack.empty()) {
            auto [t, parentNode] = stack.back();
            stack.pop_back();
            int self = static_cast<int>(nodes.size());
            // firstComponent is the node's offset into the flat componentIds list: objects with 2
            // and 3 components start at 0 and 2, and the list ends with 5 entries.
            nodes.push_back(Node{&t->GetGameObject(), parentNode, RefId{}, componentIds.size()});
            componentIds.resize(componentIds.size() + t->GetGameObject().components_.size());
            // Pushed in reverse so that the stack pops siblings in their original order.
            for (std::size_t i = t->children_.size(); i-- > 0;) stack.push_back({t->children_[i], self});
        }
    }

    remap_.Clear();
    for (Node& n : nodes) {
        n.id = objects_.Reserve();
        remap_.Add(RefId{n.source->SlotIndex(), n.source->SlotGeneration()}, n.id);
        const auto& comps = n.source->components_;
        for (std::size_t i = 0; i < comps.size(); ++i) {
            RefId cid = objects_.Reserve();
            componentIds[n.firstComponent + i] = cid;
            remap_.Add(RefId{comps[i]->SlotIndex(), comps[i]->SlotGeneration()}, cid);
        }
    }
    remap_.Seal();

    copies.assign(nodes.size(), nullptr);
    // Active only while components are cloned. It is switched off before Activate, so Refs copied
    // by game code are not re-pointed.
    ObjectTable::SetActiveRemap(&remap_);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const GameObject& src = *nodes[k].source;
        std::unique_ptr<GameObject> go(new GameObject(std::string()));
        GameObject* copy = go.get();
        copy->name_ = src.name_;
        copy->tag_ = src.tag_;
        copy->layer_ = src.layer_;
        copy->activeSelf_ = src.activeSelf_;
        objects_.Bind(nodes[k].id, copy);
        detail::PrepareComponentList(copy->components_, src.components_.size());
        for (std::size_t i = 0; i < src.components_.size(); ++i) {
            std::unique_ptr<Component> c = src.components_[i]->Clone();
            c->gameObject_ = copy;
            c->hookMask_ = src.components_[i]->hookMask_;
            c->type_ = src.components_[i]->type_;
            // Rebuilds the count from the copied masks; DestroyComponent later subtracts one for
            // each such component.
            if (c->hookMask_ & kHookContacts) ++copy->contactListeners_;
            if (i == 0) {
                // The cast relies on component 0 being the Transform. It is marked awoken here
                // without an Awake call.
                copy->transform_ = static_cast<Transform*>(c.get());
                c->awoken_ = true;
            }
            objects_.Bind(componentIds[nodes[k].firstComponent + i], c.get());
            copy->components_.push_back(std::move(c));
        }
        SpareLists<Transform*>::Prepare(copy->transform_->children_, src.transform_->children_.size());
        // owned_ is indexed by slot, so it grows to reach the new one: slot 9 with a size of 8
        // makes it 10. DestroyTree finds the owner by the same index.
        if (owned_.size() <= copy->SlotIndex()) owned_.resize(copy->SlotIndex() + 1);
        owned_[copy->SlotIndex()] = std::move(go);
        copies[k] = copy;
    }
    ObjectTable::SetActiveRemap(nullptr);

    GameObject* root = copies[0];
    // Being a template comes from the new parent, not from the original: a template copied without
    // a parent becomes an ordinary object in the active scene.
    bool templ = parent ? parent->GetGameObject().template_ : false;
    int scene = parent ? parent->GetGameObject().sceneHandle_ : scenes.active.handle;
    if (templ) scene = 0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        GameObject* copy = copies[k];
        copy->template_ = templ;
        copy->sceneHandle_ = scene;
        Transform* p =
            nodes[k].parentNode < 0 ? parent : copies[static_cast<std::size_t>(nodes[k].parentNode)]->transform_;
        // Nodes are in walk order, so push_back repeats the sibling order of the source. The root
        // copy goes last among its new parent's children.
        if (p) {
            copy->transform_->parent_ = p;
            p->children_.push_back(copy->transform_);
        }
        copy->transform_->Touch();
    }
    if (parent) parent->Touch();

    Transform& rt = *root->transform_;
    // A pose counts only if both parts are given. With a parent and no pose, the copy keeps its
    // cloned local values under that parent. This follows the linking because the pose is in world
    // space.
    if (position && rotation) {
        rt.SetPositionAndRotation(*position, *rotation);
    } else if (!parent) {
        // At the root, the copy takes the original's world pose.
        const Transform& ot = *original.transform_;
        // An original without a parent needs nothing here, since its local values are already its
        // world pose.
        if (ot.parent_) {
            rt.SetLocalScale(ot.LossyScale());
            rt.SetPositionAndRotation(ot.Position(), ot.Rotation());
        }
    }

    if (buildDepth_ > 0 && !templ) {
        for (GameObject* c : copies) {
            // During a scene build the copies are only listed; EndSceneBuild awakens them in
            // creation order.
            c->pendingBuild_ = true;
            building_.emplace_back(c);
        }
    }
    if (reuse) instantiating_ = false;  // Activate below runs game code (Awake, OnEnable)
    // Templates are returned without being activated, so their components get no Awake or OnEnable
    // from here.
    if (templ || buildDepth_ > 0) return root;
    Activate(*root);
    return root;
}

}  // namespace Engine
