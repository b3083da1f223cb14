/*
 * Turns a level's sizes into scene objects and sets the two props around them. The sizes and the
 * template counts go into a LayoutRequest; LevelLayout::Build then calls back into SceneBuilder
 * during its walk, and SceneBuilder spawns copies of the templates under this object. The template
 * counts bound the indices the builder receives, and TemplatesPresent has to pass first, because
 * the builder dereferences the handles unchecked. The props move last: they need the finished path
 * and the standing spot the builder noted.
 */
#include "level/Generator.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "flow/GameController.h"
#include "kit/Utils.h"
#include "level/Enemy.h"

namespace Trevane {

using Engine::Quaternion;
using Engine::Vector3;

// Turns layout placements into children of the generator's object.
class Generator::SceneBuilder final : public ILayoutBuilder {
public:
    explicit SceneBuilder(Generator& generator) : generator_(generator) {}

    // Runs before every attempt of the layout, so the objects of a failed walk go too. With
    // lastSector back at -1 the next attempt's first enemy in sector 0 counts as a new building
    // again, and countInSector restarts at 0 with it.
    void Clear() override {
        generator_.Clear();
        lastSector = -1;
    }

    void PlacePlank(int index, Vector3 pos, Quaternion rot) override {
        generator_.Spawn(*generator_.planks[static_cast<size_t>(index)].Get(), pos, rot);
    }

    void PlaceBuilding(int index, Vector3 pos, Quaternion rot) override {
        generator_.Spawn(*generator_.buildings[static_cast<size_t>(index)].Get(), pos, rot);
    }

    void PlaceEnemy(int index, Vector3 pos, int sector) override {
        Enemy* enemy =
            generator_.Spawn(*generator_.enemies[static_cast<size_t>(index)].Get(), pos, Quaternion::Identity());
        if (enemy != nullptr) enemy->SetSector(sector);
        // Enemies of a building stand close together: their health bars step up in turn, so
        // neighbouring bars stay apart instead of merging into one.
        countInSector = sector == lastSector ? countInSector + 1 : 0;
        // With four enemies in a building the bars rise by 0, 0.24, 0.48 and 0 units. The count
        // has to be taken before lastSector changes below, or a building's first enemy would
        // continue the previous count.
        if (enemy != nullptr)
            if (Engine::Transform* bar = enemy->canvas.Get())
                bar->SetLocalPosition(bar->LocalPosition() +
                                      Vector3(0.0f, HealthBarStep * static_cast<float>(countInSector % 3), 0.0f));
        // The first enemy of a building stands exactly on its standing spot.
        if (sector > lastSector) {
            lastSector = sector;
            lastSpot = pos;
        }
    }

    // The standing spot of the last building that has enemies, or null.
    const Vector3* LastSpot() const { return lastSector >= 0 ? &lastSpot : nullptr; }
    int LastSector() const { return lastSector; }

private:
    Generator& generator_;
    static constexpr float HealthBarStep = 0.24f;  // units; a bar is about half as tall
    int lastSector = -1;
    int countInSector = 0;
    Vector3 lastSpot;
};

std::vector<Vector3> Generator::Generate(int buildingsCount, int maxEnemies, int maxEnemyIndex) {
    LayoutRequest request;
    request.buildingsCount = buildingsCount;
    request.maxEnemies = maxEnemies;
    request.maxEnemyIndex = maxEnemyIndex;
    request.levelIndex = Olvesk::GameKit::GameController::LevelIndex();
    request.buildingTemplates = static_cast<int>(buildings.size());
    request.plankTemplates = static_cast<int>(planks.size());
    request.enemyTemplates = static_cast<int>(enemies.size());
    return Generate(request);
}

std::vector<Vector3> Generator::Generate(const LayoutRequest& request) {
    if (!TemplatesPresent()) {
        Clear();
        Engine::Log::Error("Generator: cannot build a level: a template entry is missing");
        return {};
    }
    SceneBuilder builder(*this);
    std::vector<Vector3> path = LevelLayout::Build(request, builder);
    if (path.size() < 2) return path;

    if (Engine::Transform* h = helicopter.Get()) {
        h->SetPosition(path.back());
        // The path holds the entry point before the centres, so the last building's index is the
        // size less two: 6 points mean 5 buildings, the last one 4. That building may have no
        // enemies, and the noted spot would then belong to an earlier one.
        const int last = static_cast<int>(path.size()) - 2;
        h->SetRotation(
            LevelLayout::HelicopterRotation(path, builder.LastSector() == last ? builder.LastSpot() : nullptr));
    }
    if (Engine::Transform* e = entrance.Get()) {
        e->SetPosition(LevelLayout::EntrancePosition(path));
        e->SetRotation(LevelLayout::EntranceRotation(path));
    }
    return path;
}

void Generator::Clear() { Olvesk::GameKit::Utils::ClearChildren(GetTransform()); }

template <class T>
T* Generator::Spawn(const T& t, Vector3 pos, Quaternion rot) {
    T* copy = Engine::Instantiate(t, pos, rot);
    if (copy == nullptr) return nullptr;
    copy->GetTransform().SetParent(&GetTransform(), true);
    return copy;
}

bool Generator::TemplatesPresent() const {
    for (const auto& b : buildings)
        if (b.Get() == nullptr) return false;
    for (const auto& p : planks)
        if (p.Get() == nullptr) return false;
    for (const auto& e : enemies)
        if (e.Get() == nullptr) return false;
    return true;
}

}  // namespace Trevane
