/*
 * Runs the merge show in two parts: StartMerge sets up models, sound and triggers at once, then
 * the MergeSequence coroutine handles the timed vibration, event and clean-up. Both use Hide,
 * first as a reset and later as the ending.
 */
#include "screens/MergeEffect.h"

#include <string>

#include "kit/Haptic.h"

namespace Trevane {

namespace {

void ShowOnly(const std::vector<Engine::Ref<Engine::GameObject>>& models, int chosen) {
    for (std::size_t i = 0; i < models.size(); ++i)
        if (Engine::GameObject* model = models[i].Get()) model->SetActive(static_cast<int>(i) == chosen);
}

}  // namespace

void MergeEffect::StartMerge(WeaponTypes weaponType, BoosterTypes boosterType) {
    playing = true;
    if (Engine::AudioSource* sound = mergeSound.Get()) {
        // Stop first so the sound always plays from its beginning.
        sound->Stop();
        sound->Play();
    }
    Hide();
    ShowOnly(guns, static_cast<int>(weaponType));
    ShowOnly(boosters, static_cast<int>(boosterType));
    if (Engine::Animator* a = animator.Get()) a->SetTrigger("Merge");
    if (Engine::Animator* overlay = uiEffect.Get()) {
        // Hide has just switched this object off, so it is activated again before its trigger is
        // set.
        overlay->GetGameObject().SetActive(true);
        overlay->SetTrigger("Booster_" + std::to_string(static_cast<int>(boosterType)));
    }
    StartRoutine(MergeSequence());
}

void MergeEffect::Hide() {
    if (Engine::Animator* overlay = uiEffect.Get()) overlay->GetGameObject().SetActive(false);
    // No index equals -1, so this switches off the whole list.
    ShowOnly(guns, -1);
    ShowOnly(boosters, -1);
}

Engine::Routine MergeEffect::MergeSequence() {
    co_await Engine::WaitForSeconds(MergeMoment);
    Olvesk::GameKit::Haptic::Vibrate(30, 30, Olvesk::GameKit::ImpactStyle::Light);
    mergeDone.Invoke();
    // 3.0 - 2.2 leaves 0.8 s, which keeps the end measured from StartMerge.
    co_await Engine::WaitForSeconds(SequenceLength - MergeMoment);
    Hide();
    playing = false;
}

}  // namespace Trevane
