#pragma once

// AdManager: the single entry point for advertisements and analytics start-up.
// All of it is switched off: the operations keep their final signatures, show nothing,
// report no advertisement as ready, and the service hooks are empty; nothing is logged
// or sent. One instance lives for the whole run: the first one created becomes
// Instance, is made a root and survives scene loads; a later one destroys its own object.
//
// The attribution tokens are per-build settings on the scene object; they keep their
// placeholder until a build configures them and are never written anywhere.

#include "engine/core/ComponentT.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Olvesk::GameKit {

class AdManager : public Engine::ComponentT<AdManager> {
public:
    static constexpr const char* TokenPlaceholder = "{YourAppToken}";

    std::string adjustAndroidToken = TokenPlaceholder;
    std::string adjustIosToken = TokenPlaceholder;
    bool launched = false;

    // Master switch of all advertising: set, and nothing here changes it.
    static inline bool disabled = true;
    // Would receive whether a rewarded advertisement was watched to the end; never stored.
    static inline std::function<void(bool)> rewardedCallback;

    static AdManager* Instance();
    static bool IsEnabled() { return !disabled; }

    static void ShowBanner() {}
    static void ShowInterstitial() {}
    static void ShowRewarded(std::function<void(bool)> /*callback*/) {}
    static bool IsRewardedReady() { return false; }

    void GameLaunch() { launched = true; }
    void SkipRewarded();
    void RewardedComplete();

    void Awake() override;
    void OnDestroy() override;

private:
    // Service start-up hooks: empty, never called.
    void InitAdjust(const std::string& /*token*/) {}
    void InitFacebook() {}
    void InitGA() {}

    static inline Engine::InstanceSlot<AdManager> instance_;
};

}  // namespace Olvesk::GameKit
